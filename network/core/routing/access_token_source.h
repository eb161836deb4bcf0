#pragma once
// Where service calls get their bearer token and A/B tags: the signed-in
// user's cached access token, which the response cache owns. The cache binds
// its implementation here once; the routings reach it through this seam, so
// this layer does not depend on the cache. Tests bind a fake.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "network/core/status/request_status.h"
#include "platform/async/task.h"

namespace network::core::routing {

// What a token source yields: the status of the token read, the token and the
// A/B tags text (both none without an answer).
struct TokenAndTags {
    status::RequestStatus status;
    std::optional<std::string> token;
    std::optional<std::string> abTags;
};

// The cached access token of the signed-in user.
class IAccessTokenSource {
public:
    virtual ~IAccessTokenSource() = default;

    // Awaits the cached access-token answer (fetching it when absent or
    // expired): the status of that read, the answer's token, and the answer's
    // A/B tags with the calling flow's own tag appended. Errors of the fetch
    // reach the caller.
    virtual platform::async::Task<TokenAndTags> GetAccessTokenAndTagsAsync() = 0;

    // Awaits the same answer and yields the status and, on success, only the
    // answer's A/B tags text (nothing appended); none on a failing status.
    virtual platform::async::Task<std::pair<status::RequestStatus, std::optional<std::string>>>
    GetAnswerAbTagsAsync() = 0;

    // The constant A/B tags joined by ";", none when there are none. Never
    // waits and never fails.
    virtual std::optional<std::string> GetConstantTags() = 0;

    // The Token of the refresh-token entry's cached answer, copied under that
    // entry's lock; none when nothing is cached. Never waits.
    virtual std::optional<std::string> GetCachedRefreshToken() = 0;

    // Awaits the access-token answer (fetching it when absent or expired) and
    // yields the status of that read and the answer's token; a failing status
    // and none when the read fails.
    virtual platform::async::Task<std::pair<status::RequestStatus, std::optional<std::string>>>
    GetAccessTokenAsync() = 0;
};

// The process-wide binding.
class AccessTokenSource {
public:
    // Binds `source` (none unbinds) and returns what was bound before. Calls
    // that already asked for a token keep the source they got.
    static std::shared_ptr<IAccessTokenSource> Bind(std::shared_ptr<IAccessTokenSource> source);

    // The bound source; raises InvalidOperationError "No access-token source
    // is bound" when none is.
    static std::shared_ptr<IAccessTokenSource> Bound();

    AccessTokenSource() = delete;
};

}  // namespace network::core::routing
