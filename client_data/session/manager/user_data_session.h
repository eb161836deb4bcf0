#pragma once
// The game account's operations that start sessions: creating an account
// (retried while the service refuses) and resuming from a saved refresh
// token. They belong with the game-account record, which sits below the
// session library, so they live here beside the session start.

#include <optional>
#include <string>
#include <utility>

#include "client_data/session/manager/session_manager.h"
#include "network/core/status/request_status.h"
#include "platform/async/task.h"
#include "platform/time/time_span.h"

namespace client_data::session {

class UserDataSession {
public:
    using RequestStatus = network::core::status::RequestStatus;
    // The status and the new account's refresh-token text (none on failure).
    using CreateResult = std::pair<RequestStatus, std::optional<std::string>>;
    template <class T>
    using Task = platform::async::Task<T>;

    // How long account creation is retried after the first attempt.
    static constexpr platform::time::TimeSpan TIMEOUT =
        platform::time::TimeSpan::FromTicks(15 * platform::time::TimeSpan::kTicksPerSecond);
    // The pause before each further attempt, so a refusing service is not
    // asked as fast as it answers.
    static constexpr platform::time::TimeSpan RETRY_PAUSE =
        platform::time::TimeSpan::FromTicks(platform::time::TimeSpan::kTicksPerSecond);

    UserDataSession() = delete;

    // Creates a game account and starts its session as a new account
    // (accountIsSetup false), whatever the session's outcome; the creation's
    // status and the refresh token. A refused creation is retried.
    static Task<CreateResult> CreateAccountAsync(BuildEnvironment buildEnvironment);
    // Attempts after a failure `lastcode`, RETRY_PAUSE apart, while less than
    // TIMEOUT has passed since `start` (the monotonic clock's reading when the
    // first attempt failed): the first success, else the last failure and no
    // token.
    static Task<CreateResult> RetryCreateAccountAsync(BuildEnvironment environment, RequestStatus lastcode,
                                                      platform::time::TimeSpan start);
    // The session start of a set-up account from a saved refresh token.
    static Task<RequestStatus> ResumeSessionAsync(std::string refreshToken, BuildEnvironment buildEnvironment);
};

}  // namespace client_data::session
