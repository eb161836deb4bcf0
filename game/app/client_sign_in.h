#pragma once
// The client command's sign-in, the action of the loader's login segment. A
// component of the base scene's managers, woken after the login and network
// managers:
//   - with a saved refresh token, the login manager resumes it;
//   - without one, with `newAccount`, a device account is created and kept
//     as a new club's sign-in is kept (CreateDeviceAccount),
//     and the login manager finishes the sign-in;
//   - without one and without `newAccount`, nobody is signed in and the
//     loader ends on the login screen.
// The segment's callback comes one pump tick after the answer (so the pump
// has read the statuses the sign-in queued), or as soon as the server status
// turns to maintenance or a required new version: their sign-out drops the
// sign-in's answer.

#include <functional>
#include <optional>

#include "engine/loop/routine.h"
#include "engine/scene/scene_object.h"
#include "network/core/status/request_status.h"

namespace game::app {

class StatusBoard;

// Creates a device account (BuildEnvironment::OTHER) and, on success, saves
// its refresh token and the login time as a new account's sign-in is kept;
// `answered` gets the creation's status on the main thread. The caller
// finishes the sign-in.
void CreateDeviceAccount(std::function<void(network::core::status::RequestStatus)> answered);

class ClientSignIn final : public engine::Component {
public:
    ClientSignIn(StatusBoard& board, bool newAccount) : board_(board), newAccount_(newAccount) {}

    // Starts the sign-in; `finished` runs as said above. Once per component.
    void Start(std::function<void()> finished);

    // The sign-in's status code once it has answered; none when no sign-in
    // was tried.
    const std::optional<int>& SignInCode() const noexcept { return signInCode_; }

private:
    engine::Routine SignIn(std::function<void()> finished);

    StatusBoard& board_;
    bool newAccount_;
    bool started_ = false;
    std::optional<int> signInCode_;
};

}  // namespace game::app
