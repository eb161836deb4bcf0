#pragma once
// LoginManager: signs the user in with the saved refresh token or with
// e-mail and password, keeps the sign-in on the device, and clears it at a
// logout. A SceneSingleton of the base scene's managers, woken after the
// event manager, whose events it raises (OnLogIn, OnLogOut,
// OnLoginAndLoadingCompleted) and reads (OnLoadingCompleted).
//
// The saved sign-in: the refresh token in the secure store ("login_token"),
// the login time, and the registered and platform-login flags in the
// preference store. The token never reaches a log line.
//
// Every callback runs later on the main thread, never inside the call; once
// the manager is gone, an answer still pending calls nobody back.
//
// This desktop client has no platform game services: their sign-in and
// linking forms answer NotFound (704) in the next frame.
//
// Main thread only, like every manager.

#include <cstdint>
#include <functional>
#include <string>

#include "game/framework/core/singleton/scene_singleton.h"
#include "network/core/status/request_status.h"

namespace game::services::login {

using ::network::core::status::RequestStatus;

// How a sign-in was made.
enum class LoginMethod : std::int32_t { NONE = 0, EMAIL = 1 };

class LoginManager final : public framework::core::singleton::SceneSingleton<LoginManager> {
public:
    using Callback = std::function<void(RequestStatus)>;
    // Whether the server status is unauthorised.
    using ServerStatusUnauthorized = std::function<bool()>;

    // The network manager, which sits above this manager, binds the slot
    // when it starts; unbound, the status is not unauthorised. Returns the
    // slot bound before.
    static ServerStatusUnauthorized BindServerStatusUnauthorized(ServerStatusUnauthorized slot);

    // True from a successful sign-in to the next logout; false without an
    // instance.
    static bool IsLoggedIn();
    // Signed in, and OnLoadingCompleted raised since the sign-in.
    static bool IsLoggedInAndLoadingCompleted();
    // Whether a refresh token is saved.
    static bool LoginTokenExists();
    // Whether the platform has game services to sign in with; false on this
    // desktop client, where their forms answer NotFound.
    static bool HasGameServices() noexcept { return false; }
    // True while a sign-in request sent here waits for its answer; a logout
    // ends the wait, since it may drop the answer.
    static bool IsLoginRequestRunning();

    // Resumes with the saved refresh token; without one, NotFound and
    // nothing is sent.
    void AttemptLoginWithSavedToken(Callback callback);
    // Signs in with e-mail and password; on success saves the returned
    // refresh token, the login time (UTC) and the registered flag first.
    void AttemptLogin(std::string email, std::string password, Callback callback);
    void AttemptLoginWithGooglePlayGames(Callback callback);
    void AttemptLoginWithGameCenter(Callback callback);
    void AttemptAddGooglePlayGamesToAccount(Callback callback);
    void AttemptAddGameCenterToAccount(Callback callback);

    // On success: signed in, the callback, OnLogIn, and
    // OnLoginAndLoadingCompleted when loading has completed before. On a
    // failure only the callback.
    void FinishedLogin(const RequestStatus& status, LoginMethod method, const Callback& callback);

    // Removes the saved refresh token, the login time, the arena level, the
    // platform-login flag and the registered flag.
    static void ClearLoginData();

    // Runs on the data layer's OnLogout: OnLogOut when somebody was signed
    // in; the saved sign-in is cleared unless the logout was forced, where
    // a forced one with 401 or while the server status is unauthorised
    // counts as not forced.
    void HandleLogout(const RequestStatus& status, bool forced);

    // The screen step of a logout, last in HandleLogout: bound by the
    // transition manager (a layer above), which opens the sign-in screen.
    using LogoutScreenStep = std::function<void(bool forced)>;
    static void SetLogoutScreenStep(LogoutScreenStep step);

protected:
    void Initiated() override;

private:
    static LogoutScreenStep& LogoutScreenStepSlot();
    static void OnDataLayerLogout(RequestStatus status, bool forced);
    void OnLoadingCompleted();
    // Calls back with `status` in the next frame, while the manager lives.
    void AnswerNextFrame(Callback callback, RequestStatus status);
    void AnswerNoGameServices(Callback callback);
    // Marks a sign-in request sent; the token ends it in its answer.
    std::uint64_t StartLoginRequest();
    void EndLoginRequest(std::uint64_t token);

    bool isLoggedIn_ = false;
    bool loadingCompleted_ = false;
    bool loadingCompletedSinceLogin_ = false;
    int loginRequestsRunning_ = 0;
    // Moves on at each logout, so an answer from before it ends nothing.
    std::uint64_t loginRequestEpoch_ = 0;
};

}  // namespace game::services::login
