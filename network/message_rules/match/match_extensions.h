#pragma once
// The match rules that read a match message, beside those of the match
// document (network/config/match/match_extensions.h), in one namespace.

#include <memory>

#include "network/config/match/match_extensions.h"
#include "network/messages/match/match.h"

namespace Config::MatchExtensions {

// A league match gets a pre-match chat, any other type none. An absent
// request raises ArgumentNullError.
bool ShouldGetPrematchChat(const std::shared_ptr<const ::Message::Services::Match::MatchRequest>& request);

}  // namespace Config::MatchExtensions
