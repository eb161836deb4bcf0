#pragma once
// LastFinishedLeagueMatchData: the signed-in user's last finished league
// match, a match record keyed by the user's id. Its fetch also files the
// record in MatchManager::Matches() (unless a logout cleared the caches during
// the call), so the match has its own entry there. The record stays valid
// until the user's next league match is due, by the signed-in user's
// unfinished league list's NextMatchStart on the server clock: never while
// nobody is signed in or before that list has computed its expiry.
//
// MyLastFinishedLeagueMatch() holds the one instance, replaced by Setup at
// each sign-in; null before the first.

#include <memory>
#include <optional>
#include <string>

#include "client_data/match/cache/match_data.h"

namespace client_data::match::cache {

class LastFinishedLeagueMatchData final : public MatchData {
public:
    LastFinishedLeagueMatchData(const network::cache::entry::EntryConstruction& c, std::optional<std::string> userId)
        : MatchData(c, std::move(userId)) {}

    // A new instance for `userId` replaces the held one.
    static void Setup(std::string userId);
    static std::shared_ptr<LastFinishedLeagueMatchData> MyLastFinishedLeagueMatch();

    // The plain read: the call's status and no record on failure.
    Task<Result> GetResponseAsync() { return MatchData::GetResponseAsync(); }

protected:
    GetResponseByRequestData DefaultComm() const override;
    Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override;
};

}  // namespace client_data::match::cache
