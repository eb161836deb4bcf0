#pragma once
// The checks of a club name before it is sent, as VKDAccountUtils does for
// account names: the length reads the team document, the pattern the public
// document, and the full check both (team first).

#include <string>

#include "network/core/status/request_status_code.h"
#include "platform/async/task.h"

namespace network::rules {

class TeamUtils {
public:
    using RequestStatusCode = core::status::RequestStatusCode;

    TeamUtils() = delete;

    // Configuration, length, pattern, profanity.
    static platform::async::Task<RequestStatusCode> ValidateTeamName(std::string teamName);
    // The team document, length.
    static platform::async::Task<RequestStatusCode> ValidateTeamNameLength(std::string teamName);
    // The public document, pattern.
    static platform::async::Task<RequestStatusCode> ValidateTeamNameRegex(std::string teamName);
    // VKDAccountUtils::ValidateAccountNameProfanitycheck.
    static platform::async::Task<RequestStatusCode> ValidateTeamNameProfanitycheck(std::string teamName);
};

}  // namespace network::rules
