/*
 * Fills the rating tab through a chain of asynchronous steps. LoadContent obtains the match
 * result, whose callback hands both team identifiers to SetupPlayerRatingEntries. The reply there
 * fills the two columns through Fill, which calls SetMVP for a player whose GUID matches the
 * server's choice, and that starts one more request group. The steps share matchGUID_ and loads_.
 * Every callback keeps a handle to the controller and the load number it began under, and does
 * nothing if the controller is gone or a newer load has started.
 */
#include "game/screens/match/summary/match_summary_rating_data_controller.h"

#include <cmath>
#include <limits>
#include <utility>

#include "client_data/match/records/match_result_records.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/team/requests/team_emblem_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "common/logging/logger.h"
#include "game/screens/match/summary/match_summary_common_start.h"
#include "game/shell/text/string_utilities.h"
#include "game/views/match/summary/match_summary_widgets.h"
#include "game/views/player/simple/simple_player.h"

namespace game::screens::match::summary {

namespace {

using client_data::match::live::LivePlayerDataContainer;
using client_data::match::records::MatchResultDataContainer;
using client_data::match::requests::MatchSummaryRequests;
using client_data::player::containers::PlayerDataContainer;
using client_data::player::requests::PlayerRequests;
using client_data::team::containers::TeamEmblemDataContainer;
using client_data::team::containers::TeamJerseyDataContainer;
using client_data::team::requests::TeamEmblemRequests;
using client_data::team::requests::TeamInfoRequests;
using common::logging::Logger;
using network::core::status::RequestStatus;
using views::match::summary::MatchSummaryPlayerRatingEntry;

// Truncated toward zero; 0 for a rating that is no number.
std::int32_t WholeRating(float rating) {
    // Must come before the clamp: fmin returns its other argument when one is NaN, so a NaN would
    // otherwise come out as 1000000000. Infinities also end here and give 0, not the limit.
    if (!std::isfinite(rating)) return 0;
    // Exactly representable as a float and inside the int32 range, which ends at 2147483647.
    // Converting a float outside that range would be undefined behaviour. Examples: 7.9 gives 7,
    // -0.5 gives 0 and 3.0e9 gives 1000000000.
    constexpr float LIMIT = 1.0e9F;
    return static_cast<std::int32_t>(std::trunc(std::fmax(-LIMIT, std::fmin(LIMIT, rating))));
}

void HideAll(const MatchSummaryRatingDataController::Entries& entries) {
    for (const auto& entry : entries) {
        if (MatchSummaryPlayerRatingEntry* live = entry.Get()) live->Object().SetActive(false);
    }
}

}  // namespace

void MatchSummaryRatingDataController::LoadContent() {
    // Counted before the early return below, so replies to an earlier load go stale even when the
    // new load has no match.
    ++loads_;
    matchGUID_ = DataContext() ? DataContext()->ID() : std::string();
    // Without a match the root closes the summary.
    if (matchGUID_.empty()) return;
    const auto self = engine::Handle<MatchSummaryRatingDataController>(*this);
    const std::uint64_t load = loads_;
    // Yields the controller only while it exists and is still on the load that made this lambda.
    // If load 1's result arrives after load 2 has begun, the captured 1 differs from loads_ at 2
    // and the caller gets null.
    const auto current = [self, load]() -> MatchSummaryRatingDataController* {
        MatchSummaryRatingDataController* live = self.Get();
        return live != nullptr && live->loads_ == load ? live : nullptr;
    };
    StartWithMatchResult(
        *this, DataContext(), matchGUID_,
        [current]() -> std::shared_ptr<framework::core::requests::RequestGroup> {
            // The group is looked up when this callback runs, not when it is created; a stale load
            // gets null instead of the newer load's group.
            MatchSummaryRatingDataController* live = current();
            return live != nullptr ? live->ActiveRequestGroup() : nullptr;
        },
        [current](const std::string&, MatchResultDataContainer result, bool isMyViewpoint) {
            MatchSummaryRatingDataController* shown = current();
            // Other teams' ratings are not shown.
            if (shown == nullptr || !isMyViewpoint) return;
            shown->SetupPlayerRatingEntries(result.TeamHome().Identifier(), result.TeamAway().Identifier());
        });
}

// Expects matchGUID_ to be set already, as LoadContent does. The three results arrive together in
// one callback whose parameters follow the order of the AddRequest calls. Both player lists have
// the same type, so swapping the first two requests would still compile but put each team in the
// other's column.
void MatchSummaryRatingDataController::SetupPlayerRatingEntries(const std::optional<std::string>& homeTeamGUID,
                                                                const std::optional<std::string>& awayTeamGUID) {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&MatchSummaryRequests::RequestGetPlayersInTeam, {}, MatchSummaryRequests::Id(matchGUID_),
                      MatchSummaryRequests::Id(homeTeamGUID));
    group->AddRequest(&MatchSummaryRequests::RequestGetPlayersInTeam, {}, MatchSummaryRequests::Id(matchGUID_),
                      MatchSummaryRequests::Id(awayTeamGUID));
    group->AddRequest(&MatchSummaryRequests::RequestGetMostValuablePlayer, {}, MatchSummaryRequests::Id(matchGUID_));
    // The combined status is not tested: a missing most valuable player
    // (NotFound) still shows the ratings.
    group->StartRequests([self = engine::Handle<MatchSummaryRatingDataController>(*this), load = loads_](
                             RequestStatus, Players homePlayers, Players awayPlayers,
                             MatchSummaryRequests::Id mvpGUID) {
        MatchSummaryRatingDataController* live = self.Get();
        if (live == nullptr || live->loads_ != load) return;
        if (!mvpGUID || mvpGUID->empty()) Logger::LogInfo("Match Summary - MVP was null");
        // Written with or without a choice: value_or turns a missing GUID into an empty string, so
        // the text then simply ends after "is".
        Logger::LogInfo("Match Summary - MVP is " + mvpGUID.value_or(std::string()));
        // One team's ratings alone would read as the whole match: none are shown.
        if (!homePlayers || !awayPlayers) {
            Logger::LogWarning(std::string("Match Summary - No player list for the ") +
                               (!homePlayers && !awayPlayers ? "home and away teams"
                                : !homePlayers              ? "home team"
                                                            : "away team") +
                               ", player ratings hidden");
            // Both columns are hidden explicitly because their entries may still show players from
            // an earlier load.
            HideAll(live->homeTeamPlayerRatingEntries);
            HideAll(live->awayTeamPlayerRatingEntries);
            return;
        }
        // A list that is present but empty gets this far: Fill then hides the whole column and
        // returns 0.
        const std::size_t home = live->Fill(live->homeTeamPlayerRatingEntries, *homePlayers, true, mvpGUID);
        Logger::LogInfo("Match Summary - {0} players on home team", home);
        const std::size_t away = live->Fill(live->awayTeamPlayerRatingEntries, *awayPlayers, false, mvpGUID);
        Logger::LogInfo("Match Summary - {0} players on away team", away);
    });
}

// Pairs players and entries by index, so the order of the player list is the order on screen. With
// 11 players and 14 entries, entries 0 to 10 are filled, 11 to 13 are hidden and 11 is returned.
std::size_t MatchSummaryRatingDataController::Fill(const Entries& entries,
                                                   const std::vector<LivePlayerDataContainer>& players, bool home,
                                                   const std::optional<std::string>& mvpGUID) {
    std::size_t filled = 0;
    for (; filled < players.size() && filled < entries.size(); ++filled) {
        MatchSummaryPlayerRatingEntry* entry = entries[filled].Get();
        const LivePlayerDataContainer& player = players[filled];
        // A missing entry still uses up its player: the index moves on, the player is counted and
        // the check for the most valuable player below still runs.
        if (entry != nullptr) {
            // Needed because an earlier load may have hidden this entry.
            entry->Object().SetActive(true);
            const std::string name = shell::text::StringUtilities::ShortName(player.FirstName(), player.LastName());
            if (home) {
                entry->SetHomeTeamPlayer(name, player.TeamFormationSlot());
            } else {
                entry->SetAwayTeamPlayer(name, player.TeamFormationSlot());
            }
            entry->SetRating(WholeRating(player.Rating()));
            // Swapped out is tested first, so a player who came on and was later taken off gets
            // only the out mark.
            if (player.SwappedOut()) {
                entry->SetSubOut();
            } else if (player.SwappedIn()) {
                entry->SetSubIn();
            }
        }
        // The test for an empty GUID keeps a player whose own GUID is empty from matching an empty
        // choice.
        if (mvpGUID && !mvpGUID->empty() && player.GUID() == *mvpGUID) SetMVP(player);
    }
    for (std::size_t i = filled; i < entries.size(); ++i) {
        if (MatchSummaryPlayerRatingEntry* entry = entries[i].Get()) entry->Object().SetActive(false);
    }
    return filled;
}

// Combines two sources: formation slot and rating come from the match's live record, while jersey,
// emblem and player details come from the three requests. The callback captures livePlayer by
// copy, so it does not depend on the player list still existing when the replies arrive.
void MatchSummaryRatingDataController::SetMVP(const LivePlayerDataContainer& livePlayer) {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&TeamInfoRequests::RequestGetTeamJersey, {});
    group->AddRequest(&TeamEmblemRequests::RequestTeamEmblem, {});
    group->AddRequest(&PlayerRequests::RequestGetPlayer, {}, PlayerRequests::Id(livePlayer.GUID()));
    // The user's jersey and emblem, whichever team the player belongs to.
    group->StartRequests([self = engine::Handle<MatchSummaryRatingDataController>(*this), load = loads_, livePlayer](
                             RequestStatus, TeamJerseyDataContainer jersey, TeamEmblemDataContainer emblem,
                             PlayerDataContainer player) {
        MatchSummaryRatingDataController* live = self.Get();
        if (live == nullptr || live->loads_ != load) return;
        if (views::player::SimplePlayer* view = live->mvp.Get()) {
            view->ApplyJersey(jersey);
            view->ApplyEmblem(emblem);
            view->FormationSlot = livePlayer.TeamFormationSlot();
            view->ApplyPlayer(player);
            // Passes the rating as the unrounded float, unlike the column entries, which get the
            // truncated value from WholeRating.
            view->SetRating(livePlayer.Rating(), std::string());
        }
        Logger::LogInfo("Match Summary - MVP average skill is {0}", player.AverageSkill().AchievedSkill());
    });
}

// Sends no request and does not depend on a load. Hidden entries are coloured too, so they already
// have the right colour when Fill activates them later.
void MatchSummaryRatingDataController::SetColors(const engine::Color& home, const engine::Color& away) {
    for (const auto& entry : homeTeamPlayerRatingEntries) {
        if (MatchSummaryPlayerRatingEntry* live = entry.Get()) live->SetTextColor(home);
    }
    for (const auto& entry : awayTeamPlayerRatingEntries) {
        if (MatchSummaryPlayerRatingEntry* live = entry.Get()) live->SetTextColor(away);
    }
}

}  // namespace game::screens::match::summary
