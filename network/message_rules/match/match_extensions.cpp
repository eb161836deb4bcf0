/*
 * Decides from the request's type alone whether a match has a pre-match chat, after rejecting a
 * null request.
 */
#include "network/message_rules/match/match_extensions.h"

#include "platform/errors/errors.h"

namespace Config::MatchExtensions {

bool ShouldGetPrematchChat(const std::shared_ptr<const ::Message::Services::Match::MatchRequest>& request) {
    if (!request) throw ::platform::errors::MakeArgumentNullError("request");
    return request->Type == ::Enum::Services::Match::MatchType::LEAGUE;
}

}  // namespace Config::MatchExtensions
