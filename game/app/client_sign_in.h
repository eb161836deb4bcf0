#pragma once
// The client command's sign-in, the action of the loader's login segment. A
// component of the base scene's managers, woken after the login and network
// managers:
//   - with a saved refresh token, the login manager resumes it;
//   - without one, a device account is created and, as the registration's
//     finish does, its refresh token and the login time are saved and the
//     login manager finishes the sign-in.
// The segment's callback comes one pump tick after the answer (so the pump
// has read the statuses the sign-in queued), or as soon as the server status
// turns to maintenance or a required new version: their sign-out drops the
// sign-in's answer.

#include <functional>
#include <optional>

#include "engine/loop/routine.h"
#include "engine/scene/scene_object.h"

namespace game::app {

class StatusBoard;

class ClientSignIn final : public engine::Component {
public:
    explicit ClientSignIn(StatusBoard& board) : board_(board) {}

    // Starts the sign-in; `finished` runs as said above. Once per component.
    void Start(std::function<void()> finished);

    // The sign-in's status code once it has answered.
    const std::optional<int>& SignInCode() const noexcept { return signInCode_; }

private:
    engine::Routine SignIn(std::function<void()> finished);
    void CreateDeviceAccount();

    StatusBoard& board_;
    bool started_ = false;
    std::optional<int> signInCode_;
};

}  // namespace game::app
