/*
 * Validates team names against limits and patterns from the configuration documents, then against
 * the profanity check. ValidateTeamName runs the three checks in a row and returns the code of the
 * first that fails; the other methods run one check each and request only the document it needs. A
 * failed document request gives Fail.
 */
#include "network/rules/validation/team_utils.h"

#include <memory>
#include <utility>

#include "network/config/platform/public_document.h"
#include "network/config/team/team_document.h"
#include "network/config/translation/config_utils.h"
#include "network/core/requests/request_factory.h"
#include "network/rules/validation/name_checks.h"
#include "network/rules/validation/vkd_account_utils.h"

namespace network::rules {

using ::Config::ConfigUtils;
using ::Config::PublicConfig;
using ::Config::PublicConfigExtensions;
using ::Config::TeamConfig;
using ::Config::TeamConfigExtensions;
using core::requests::RequestFactory;
using core::status::RequestStatus;
using core::status::RequestStatusCode;
using platform::async::Task;

// The name is taken by value so that the coroutine frame owns it across the suspensions; a
// reference could dangle once the caller moves on.
Task<RequestStatusCode> TeamUtils::ValidateTeamName(std::string teamName) {
    auto [status, documents] = co_await RequestFactory::Swizzle::Create(TeamConfig::Request(), PublicConfig::Request());
    if (!status.IsSuccess()) co_return RequestStatusCode::Fail;
    const auto* generation = name_checks::TeamGeneration(TeamConfigExtensions::TeamConfig(documents));
    const auto publicConfig = PublicConfigExtensions::PublicConfig(documents);
    // Fail here means that a rule could not be read, not that the name broke one.
    if (!generation || !publicConfig) co_return RequestStatusCode::Fail;
    // Length and pattern need only the documents already at hand, so a name they reject never
    // reaches the profanity check.
    if (auto length = name_checks::Length(teamName, generation->TeamNameMaxCharacters);
        length != RequestStatusCode::HttpOK)
        co_return length;
    if (RequestStatus pattern = ConfigUtils::RegexValidateName(publicConfig, teamName); pattern.IsFail())
        co_return pattern.Code();
    // The name can be moved because this is its last use.
    auto profanity = ValidateTeamNameProfanitycheck(std::move(teamName));
    co_return co_await profanity;
}

Task<RequestStatusCode> TeamUtils::ValidateTeamNameLength(std::string teamName) {
    auto [status, documents] = co_await RequestFactory::Swizzle::Create(TeamConfig::Request());
    if (!status.IsSuccess()) co_return RequestStatusCode::Fail;
    const auto* generation = name_checks::TeamGeneration(TeamConfigExtensions::TeamConfig(documents));
    if (!generation) co_return RequestStatusCode::Fail;
    co_return name_checks::Length(teamName, generation->TeamNameMaxCharacters);
}

Task<RequestStatusCode> TeamUtils::ValidateTeamNameRegex(std::string teamName) {
    auto [status, documents] = co_await RequestFactory::Swizzle::Create(PublicConfig::Request());
    if (!status.IsSuccess()) co_return RequestStatusCode::Fail;
    const RequestStatus pattern = ConfigUtils::RegexValidateName(PublicConfigExtensions::PublicConfig(documents), teamName);
    // Any status that is not a failure becomes HttpOK, so callers have one success code to compare
    // with.
    co_return pattern.IsFail() ? pattern.Code() : RequestStatusCode::HttpOK;
}

Task<RequestStatusCode> TeamUtils::ValidateTeamNameProfanitycheck(std::string teamName) {
    // Team names go through the account name check, so a change to that check affects both.
    auto profanity = VKDAccountUtils::ValidateAccountNameProfanitycheck(std::move(teamName));
    co_return co_await profanity;
}

}  // namespace network::rules
