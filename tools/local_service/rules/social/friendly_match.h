#pragma once
// The friendly an accepted friend match request makes: a CHALLENGE match of
// the FRIEND type between the request's two users, the challenger at home,
// its terms (handicap, stake) and the user's paid-in stake as its entry
// transactions. It waits for the client to start it (ForceStartMatch), as
// the user's league matches do, and plays on the local simulator host.
//
// Each side stakes the request's coins, so at the end the winner takes both
// stakes and a draw gives each its own back. Bots keep no wallet: only the
// user's coins move, through the wallet with its transaction and a
// currency-change push. The friendship with the other user counts the
// user's outcome.

#include <memory>
#include <string>
#include <string_view>

#include "network/messages/match/match_response.h"
#include "network/messages/social/friends.h"
#include "platform/time/date_time.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::rules {

// The id of the friendly that the request `requestId` makes.
std::string FriendlyMatchId(std::string_view requestId);

// Whether `record` is a friendly (a challenge match of the FRIEND type).
bool IsFriendly(const ::Message::Services::Match::MatchResponse& record);

// Stages the friendly of the accepted `request` into `world` at `now`; one
// already made is left as it is. Its record.
std::shared_ptr<::Message::Services::Match::MatchResponse> MakeFriendly(
    world::Transaction& world, const ::Message::Services::Social::FriendMatchRequestResponse& request,
    platform::time::DateTime now);

// Stages what the end of the friendly `record` (with its result) gives the
// account: the stakes by its outcome, and the friendship's tally. Nothing
// for a match the account does not play or one without a result.
void SettleFriendly(world::Transaction& world, const ::Message::Services::Match::MatchResponse& record,
                    platform::time::DateTime now);

}  // namespace tools::local_service::rules
