#pragma once
// OAuthManager: the sign-in to the account platform (Talvik) whose access
// token links a Talvik login to the game account. A SceneSingleton of the
// base scene's managers.
//
// The sign-in itself sits behind the seam OAuthAuthenticator, which the
// application or a test binds. This desktop client builds no browser flow:
// unbound, Authenticate fails in the next frame with UNAVAILABLE_MESSAGE,
// logged at WARNING, and opens nothing.
//
// A successful answer is kept and handed to later callers unless they force
// a new sign-in; a logout forgets it, so the next user never links the
// previous user's login. Tokens never reach a log line.
//
// Every callback runs on the main thread in a later frame, never inside the
// call, and only while the manager lives. Main thread only, like every
// manager.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/singleton/binding.h"
#include "game/framework/core/singleton/scene_singleton.h"

namespace game::services::oauth {

// The account platform's token answer.
struct AuthenticationResponse {
    std::string AccessToken;
    std::string TokenType;
    std::int64_t ExpiresIn = 0;
    std::string Scope;
    std::string RefreshToken;
};

// One sign-in's outcome: the answer, or the failure's message.
struct AuthenticationResult {
    std::optional<AuthenticationResponse> response;
    std::string error;

    bool Succeeded() const noexcept { return response.has_value(); }
};

// The platform's sign-in; `done` may run on any thread, once.
class OAuthAuthenticator {
public:
    virtual ~OAuthAuthenticator() = default;
    virtual void Authenticate(std::function<void(AuthenticationResult)> done) = 0;
};
using OAuthAuthenticatorBinding = common::singleton::Binding<OAuthAuthenticator>;

class OAuthManager final : public framework::core::singleton::SceneSingleton<OAuthManager> {
public:
    using Callback = std::function<void(const AuthenticationResult&)>;

    static constexpr const char* UNAVAILABLE_MESSAGE =
        "The account-platform sign-in is not available on this desktop client";

    struct Settings {
        // The account platform's web address of the game (no trailing "/").
        std::string gamePath;
    };

    OAuthManager() = default;
    explicit OAuthManager(Settings settings) : settings_(std::move(settings)) {}

    // The instance's game address; empty without an instance.
    static std::string GAME_PATH();

    // The kept answer unless `force` or none is kept, else a new sign-in.
    void Authenticate(Callback callback, bool force = false);

    bool HasCachedResponse() const noexcept { return cached_.has_value(); }

protected:
    void Initiated() override;
    void OnDestroyed() override;

private:
    void OnLogOut();
    void Answer(Callback callback, AuthenticationResult result);

    Settings settings_;
    std::optional<AuthenticationResponse> cached_;
};

}  // namespace game::services::oauth
