#pragma once
// A league season's end in the account's world, once the user's group has a
// result for every fixture (its last round played): the final table by the
// shared league-table rule; every team's season summary with its placement,
// its placement bonus and the table's league tallies; the user's placement
// bonus and next season's start cash (the two amounts the client's table
// shows for a placement) through the wallet, with the first-promotion bonus
// when the user reaches a league above any before; the move up or down the
// ladder by the league rules; an inbox message; then the next season's
// tracker, tracked group league and the user's planned league matches, with
// the same bots in the same order.
//
// The ladder is the finished tracker's group-league snapshot followed by the
// league document's void leagues, as the client reads it. Placements count
// in a group size of the season length, as the shared cash rules and the
// client's zones take it: placement p is promoted when a league lies above
// and p <= its promotions, demoted when a league lies below and
// p > season length - its demotions. Bots hold no wallet here: their summaries
// name the bonus their placement earned and nothing is paid. The local world
// has one group, so the bots follow the user into the next season's league.
//
// Called by the match's end inside its transaction, after the result and the
// round's other results are written: it only stages, and queues its pushes
// (PushGameCurrencyChange, PushNewInboxMessage) to the thread's outbox. A
// season not yet complete, or a world without a current league, changes
// nothing. The next season's fixtures follow from the world alone (no draw),
// so the same world gives the same season.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/player/player_document.h"
#include "network/core/enums/league_match_maker.h"
#include "network/messages/league_match_maker/league_rounds.h"
#include "platform/time/date_time.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::season {

// The documents a season's end reads; all three required.
struct SeasonDocuments {
    // Points, the calendar, the leagues' rewards and the void leagues.
    std::shared_ptr<const ::Config::LeagueConfig> league;
    // The base salary the league's cash is counted in.
    std::shared_ptr<const ::Config::PlayerConfig> player;
    // The rounding of cash amounts.
    std::shared_ptr<const ::Config::AccountConfig> account;
};

enum class SeasonEndState {
    // The user's group still has a fixture without a result: nothing changed.
    NOT_COMPLETE,
    // No current tracker, no team league of the user, or no tracked group of
    // it in the tracker's season that lists the user: nothing changed.
    NO_LEAGUE,
    // The season was finished and the next one made.
    FINISHED,
};

struct SeasonEnd {
    SeasonEndState state = SeasonEndState::NOT_COMPLETE;
    // The finished season and the user's league and group in it.
    std::uint32_t season = 0;
    std::string league;
    // The user's final placement (from 1) and what it paid.
    std::int32_t placement = 0;
    std::uint32_t placementBonusCash = 0;
    std::uint32_t seasonStartCash = 0;
    std::uint32_t promotionBonusCash = 0;
    ::Enum::Services::LeagueMatchMaker::LeagueMovement movement = ::Enum::Services::LeagueMatchMaker::LeagueMovement::STAY;
    // The league of the next season.
    std::string nextLeague;
};

// See the top of this file. The account is the transaction's; `now` stamps
// the payments and the inbox message. std::invalid_argument without a
// document; the shared rules' errors (a league the document does not list, an
// outcome without points) and the wallet's (the user has no game account)
// pass through, so the caller commits nothing.
SeasonEnd FinishSeasonIfComplete(world::Transaction& world, const SeasonDocuments& documents,
                                 platform::time::DateTime now);

// The home and away team of fixture `matchupIndex` of round `roundIndex` (from
// 0) of a season of `users`: the shared round-robin pairing of the rounds
// 0 to n - 2 (n users), then the same pairs with the sides changed, and so on
// round after round, so a season of 2 (n - 1) rounds is a double round robin.
// The shared pairing alone repeats or breaks its pairs past round n - 1; with
// an even n the first user's fixture (matchup 0) is still the pairing's in
// every round, so the client shows the user's match as its record names it.
// The bots' fixtures of a round are read with this too. The errors of the
// shared pairing (no users, an index outside them) pass through.
std::pair<std::optional<std::string>, std::optional<std::string>> FixtureTeams(
    const ::Message::Services::LeagueMatchMaker::LeagueGroupMatchup::Users& users, std::int32_t roundIndex,
    std::int32_t matchupIndex);

}  // namespace tools::local_service::season
