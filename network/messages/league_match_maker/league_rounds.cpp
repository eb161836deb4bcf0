/*
 * Turns a group's users into the home and away sides of a round, either by rotating positions
 * round-robin or by pairing leaderboard entries in order. The round constructor makes one matchup
 * per base matchup and passes on its index and the round number. The matchup constructor derives
 * two positions from these, looks up both users and takes their identifiers. Positions are
 * computed in 64 bits and clamped, and the lookup then refuses those outside the users array.
 */
#include "network/messages/league_match_maker/league_rounds.h"

#include <limits>
#include <string>
#include <vector>

#include "network/messages/hand_written_desc.h"
#include "platform/errors/errors.h"

namespace Message::Services::LeagueMatchMaker {

using ::network::messages::HandWrittenDesc;

namespace {

std::int32_t Saturated(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// The user at a pairing position, which must lie inside the array.
const LeagueUser& UserAt(const LeagueGroupMatchup::Users& users, std::int32_t position) {
    if (position < 0 || static_cast<std::size_t>(position) >= users->size())
        throw platform::errors::IndexOutOfRangeError("Index was outside the bounds of the array.");
    const auto& user = (*users)[static_cast<std::size_t>(position)];
    // Only the users a matchup picks are checked, so an absent user elsewhere in the array goes
    // unnoticed. The message names the position, such as users[3].
    if (!user) throw platform::errors::MakeArgumentNullError("users[" + std::to_string(position) + "]");
    return *user;
}

}  // namespace

LeagueGroupMatchup::LeagueGroupMatchup(const std::shared_ptr<const LeagueGroupBaseMatchup>& baseMatchup,
                                       const Users& users, std::int32_t roundIndex, std::int32_t matchupIndex) {
    if (!baseMatchup) throw platform::errors::MakeArgumentNullError("baseMatchup");
    if (!users) throw platform::errors::MakeArgumentNullError("users");
    // This check comes before the size is used: with no users maxIndex would be -1 and the lookup
    // would report a bad index instead of an empty array.
    if (users->empty()) throw platform::errors::MakeArgumentError("The users array is empty.", "users");
    const std::int32_t maxIndex = Saturated(static_cast<std::int64_t>(users->size()) - 1);
    const std::int32_t a = RoundRobinRotatedIndex(matchupIndex, maxIndex, roundIndex);
    // The opponent's position mirrors the first from the far end: with 6 users in round 1, matchup
    // 1 starts from positions 1 and 4, which turn to 5 and 3.
    const std::int32_t b = RoundRobinRotatedIndex(Saturated(std::int64_t{maxIndex} - matchupIndex), maxIndex, roundIndex);
    const LeagueUser& first = UserAt(users, a);
    const LeagueUser& second = UserAt(users, b);
    // Matchup 0 has the locked user as first, so its own index would put that user at home in
    // every round; the round number makes the side alternate.
    const std::int32_t side = matchupIndex == 0 ? roundIndex : matchupIndex;
    const bool even = (side & 1) == 0;
    MatchId = baseMatchup->MatchId;
    StartTime = baseMatchup->StartTime;
    Result = baseMatchup->Result;
    Home = even ? first.Identifier : second.Identifier;
    Away = even ? second.Identifier : first.Identifier;
}

std::int32_t LeagueGroupMatchup::RoundRobinRotatedIndex(std::int32_t index, std::int32_t maxIndex,
                                                        std::int32_t rotations) {
    if (index == LOCKED_INDEX) return LOCKED_INDEX;
    std::int64_t j = std::int64_t{index} - rotations;
    // One addition is enough for rounds 0 to maxIndex. Index 1 turned 7 places with maxIndex 5
    // gives -6, then -1, which the lookup refuses.
    if (j < 1) j += maxIndex;
    return Saturated(j);
}

const ::common::reflection::ClassDesc& LeagueGroupMatchup::Desc() {
    return HandWrittenDesc<LeagueGroupMatchup, LeagueGroupMatchupBase>("LeagueGroupMatchup");
}

LeagueGroupRound::LeagueGroupRound(const std::shared_ptr<const LeagueGroupDeterministicRound>& deterministicRound,
                                   const Users& users, std::int32_t round) {
    if (!deterministicRound) throw platform::errors::MakeArgumentNullError("deterministicRound");
    const auto& matchups = deterministicRound->Matchups;
    if (!matchups) throw platform::errors::MakeArgumentNullError("deterministicRound.Matchups");
    auto paired = std::make_shared<std::vector<std::shared_ptr<LeagueGroupMatchup>>>();
    paired->reserve(matchups->size());
    for (std::size_t k = 0; k < matchups->size(); ++k) {
        if (!(*matchups)[k])
            throw platform::errors::MakeArgumentNullError("deterministicRound.Matchups[" + std::to_string(k) + "]");
        // The users array is first checked inside this constructor, so a round without matchups is
        // built even when users is absent.
        paired->push_back(std::make_shared<LeagueGroupMatchup>((*matchups)[k], users, round, Saturated(std::int64_t(k))));
    }
    Matchups = std::move(paired);
}

LeagueGroupRound::LeagueGroupRound(const Entries& leaderboardEntries) {
    if (!leaderboardEntries) throw platform::errors::MakeArgumentNullError("leaderboardEntries");
    const auto& entries = *leaderboardEntries;
    auto paired = std::make_shared<std::vector<std::shared_ptr<LeagueGroupMatchup>>>();
    // Adding to i, rather than subtracting from size(), keeps an empty array from wrapping the
    // unsigned size. With 5 entries i takes 0 and 2.
    for (std::size_t i = 0; i + 1 < entries.size(); i += 2) {
        for (const std::size_t at : {i, i + 1}) {
            if (!entries[at])
                throw platform::errors::MakeArgumentNullError("leaderboardEntries[" + std::to_string(at) + "]");
        }
        auto matchup = std::make_shared<LeagueGroupMatchup>();
        matchup->Home = entries[i]->Identifier;
        matchup->Away = entries[i + 1]->Identifier;
        paired->push_back(std::move(matchup));
    }
    Matchups = std::move(paired);
}

const ::common::reflection::ClassDesc& LeagueGroupRound::Desc() {
    return HandWrittenDesc<LeagueGroupRound, LeagueGroupRoundBase>("LeagueGroupRound");
}

}  // namespace Message::Services::LeagueMatchMaker
