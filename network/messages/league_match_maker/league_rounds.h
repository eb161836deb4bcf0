#pragma once
// A matchup with its teams and a round of such matchups over their generated
// bases, with the round-robin pairing of a deterministic round's matchups.

#include <cstdint>
#include <memory>

#include "common/reflection/type_info.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "network/messages/league_match_maker/leagues.h"

namespace Message::Services::LeagueMatchMaker {

// A match of a round with its two teams.
class LeagueGroupMatchup : public LeagueGroupMatchupBase {
public:
    using Users = ::common::reflection::Array<std::shared_ptr<LeagueUser>>;

    // The position the rotation never moves.
    static constexpr std::int32_t LOCKED_INDEX = 0;

    LeagueGroupMatchup() = default;
    // The base matchup's MatchId, StartTime and Result (the same object), and
    // the two users that the circle pairing gives matchup matchupIndex of
    // round roundIndex: user 0 plays matchup 0 of every round, at home in even
    // rounds; the other matchups' sides follow the matchup index's parity.
    // With an odd number of users one matchup of each round names the same
    // user twice (the bye). An absent base matchup, an absent user chosen, or
    // an absent or empty users array raises ArgumentNullError or
    // ArgumentError; a position outside the users array IndexOutOfRangeError.
    LeagueGroupMatchup(const std::shared_ptr<const LeagueGroupBaseMatchup>& baseMatchup, const Users& users,
                       std::int32_t roundIndex, std::int32_t matchupIndex);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }

private:
    // index turned `rotations` places towards the lower positions within 1 to
    // maxIndex (wrapping once); LOCKED_INDEX stays. Formed in 64 bits and
    // saturated, so arguments outside the pairing's bounds give a position
    // outside the users array rather than a wrapped one.
    static std::int32_t RoundRobinRotatedIndex(std::int32_t index, std::int32_t maxIndex, std::int32_t rotations);
};

// A round whose matchups name their teams.
class LeagueGroupRound : public LeagueGroupRoundBase {
public:
    using Users = LeagueGroupMatchup::Users;
    using Entries = ::common::reflection::Array<std::shared_ptr<::Message::Services::Leaderboard::LeaderboardEntryResponse>>;

    // Matchups absent.
    LeagueGroupRound() = default;
    // Matchup k is the pairing of the deterministic round's matchup k in round
    // `round`. An absent round, an absent Matchups or an absent matchup in it
    // raises ArgumentNullError and nothing is built.
    LeagueGroupRound(const std::shared_ptr<const LeagueGroupDeterministicRound>& deterministicRound,
                     const Users& users, std::int32_t round);
    // The entries paired in order, entry 2i at home against entry 2i + 1 (by
    // their ids); an odd last entry gets no matchup. An absent array or an
    // absent entry among those paired raises ArgumentNullError.
    explicit LeagueGroupRound(const Entries& leaderboardEntries);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::LeagueMatchMaker
