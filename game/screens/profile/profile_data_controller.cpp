/*
 * Fills a club's profile screen from groups of requests keyed by one user GUID. Loading picks that
 * GUID and a refresh starts two groups, one for the club itself and one for its seasons; the
 * handler of the first group then lays out the squad and starts a third group for the match
 * history. Handlers reach the controller through an engine handle and return early when it yields
 * null. Rows come from object pools that are reset before each refill, so a repeated refresh
 * replaces rows instead of adding to them.
 */
#include "game/screens/profile/profile_data_controller.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "client_data/account/cache/external_tokens.h"
#include "client_data/account/requests/account_requests.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/league/records/league_records.h"
#include "client_data/league/requests/league_requests.h"
#include "client_data/match/requests/match_requests.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/rewards/requests/reward_requests.h"
#include "client_data/team/records/team_data_container.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/team/requests/team_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/game_utilities/vkd_utilities.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/numeric_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "game/views/player/simple/skill_container.h"
#include "game/views/profile/profile_trophies.h"
#include "game/views/profile/profile_views.h"
#include "game/views/team/jersey/team_emblem.h"
#include "network/core/status/request_status.h"

namespace game::screens::profile {
namespace {

using client_data::account::AccountRequests;
using client_data::league::LeagueDataContainer;
using client_data::league::LeagueRequests;
using client_data::match::requests::MatchRequests;
using client_data::player::requests::PlayerRequests;
using client_data::rewards::requests::RewardRequests;
using client_data::team::requests::TeamInfoRequests;
using client_data::team::requests::TeamRequests;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::status::RequestStatusCode;
using shell::game_utilities::VKDUtilities;
using Trophy = client_data::team::containers::TeamTrophyDataContainer;

// A label whose handle yields null is skipped, so one absent label does not stop the rest of a
// fill.
void SetText(const engine::Handle<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* live = label.Get()) live->SetText(text);
}

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* live = object.Get()) live->SetActive(shown);
}

// The default date-and-time text: "MM/dd/yyyy HH:mm:ss".
std::string DateAndTime(platform::time::DateTime value) {
    // The text needs ten bytes: a leading space that separates it from the date, eight characters
    // of time and the terminator. Hour 9, minute 5, second 3 gives " 09:05:03".
    char time[16];
    std::snprintf(time, sizeof time, " %02d:%02d:%02d", value.Hour(), value.Minute(), value.Second());
    return shell::formats::DateFormats::ShortDate(value) + time;
}

// Takes one view per group rather than per trophy and hands the group's count to it. The pool is
// not reset here, so callers have to do that first or the new views join the old ones.
void FillTrophies(toolkit::pools::ObjectPool& pool, const std::vector<Trophy>& trophies) {
    for (const VKDUtilities::TrophyGroup& group : VKDUtilities::FilterTrophies(trophies)) {
        if (auto* view = pool.GetPooledObject<views::profile::ProfileTrophy>()) view->SetTrophy(group.Trophy, group.Count);
    }
}

// The GUID list is optional: a null list or one with a single entry is left out of the context, so
// the list is passed on only when there is another player in it. Without a transition manager the
// call does nothing.
void OpenPlayer(const std::string& playerGUID, const ProfileDataController::GUIDList& playerGUIDs) {
    auto context = std::make_shared<DataContext>(playerGUID);
    context->Add(DataContextIdentifiers::SceneOverrideIdentifiers::ENSURE_LOAD_CONTENT_ON_CLOSE(), false);
    context->Add(DataContextIdentifiers::SceneOverrideIdentifiers::IGNORE_TOP_BAR(), true);
    if (playerGUIDs != nullptr && playerGUIDs->size() > 1) {
        context->Add(DataContextIdentifiers::Player::PLAYER_GUID_LIST(), playerGUIDs);
    }
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
        transitions->OpenPopup(framework::core::scene_type::SceneType::PLAYER, std::move(context));
    }
}

}  // namespace

// A non-empty context ID names the profile to show and is used at once. Otherwise the signed-in
// user's ID is requested first and the refresh runs from that callback, with an absent ID passed
// on as an empty string.
void ProfileDataController::LoadContent() {
    const std::string identifier = DataContext() != nullptr ? DataContext()->ID() : std::string();
    if (!identifier.empty()) {
        RefreshProfile(identifier);
        return;
    }
    DataRequest(&client_data::user::UserRequests::RequestGetMyUserID,
                [this](std::optional<std::string> userGUID) { RefreshProfile(userGUID.value_or("")); }, {});
}

void ProfileDataController::RefreshProfile(const std::string& userGUID) {
    shownUserGUID_ = userGUID;
    const TeamRequests::TeamId team(userGUID);
    const auto group = ActiveRequestGroup();
    // The order of these nine requests mirrors the handler's parameters below: the first yields
    // teamData, the last yields items. Adding, removing or moving a request needs the same change
    // in the parameter list, including the league points, which are received but not displayed.
    group->AddRequest(&TeamRequests::RequestGetTeam, {}, team);
    group->AddRequest(&AccountRequests::RequestGetShortenedFullNameInTeam, {RequestStatusCode::NotFound}, userGUID);
    group->AddRequest(&TeamRequests::RequestGetTrophiesInTeam, {}, team);
    group->AddRequest(&TeamInfoRequests::RequestGetTeamAverageSkillInTeam, {}, TeamInfoRequests::TeamId(userGUID));
    group->AddRequest(&PlayerRequests::RequestGetAllPlayersInTeam, {}, PlayerRequests::Id(userGUID));
    // The cast fixes the signature to the one taking an Id and a callback, because a template
    // cannot deduce the type from an overloaded function's name alone.
    group->AddRequest(static_cast<void (*)(LeagueRequests::Id, LeagueRequests::LeagueCallback)>(
                          &LeagueRequests::RequestGetLeagueInTeam),
                      {}, LeagueRequests::Id(userGUID));
    group->AddRequest(&LeagueRequests::RequestGetLeaguePointsInTeam, {RequestStatusCode::NotFound},
                      LeagueRequests::Id(userGUID));
    group->AddRequest(&RewardRequests::RequestGetManagerLevelProgress, {}, userGUID);
    group->AddRequest(&AccountRequests::RequestGetMyExternalTokens, {RequestStatusCode::NotFound});
    // The handler captures this handle and a copy of the GUID, since the reference parameter may
    // no longer be valid by the time the results arrive.
    const engine::Handle<ProfileDataController> self(*this);
    group->StartHandledRequests([self, userGUID](client_data::team::records::TeamDataContainer teamData,
                                                 std::string managerName, TeamRequests::Trophies trophies,
                                                 client_data::team::containers::TeamAverageSkillDataContainer skill,
                                                 Players players, LeagueDataContainer league, std::int32_t /*points*/,
                                                 client_data::rewards::progress::ManagerLevelProgressDataContainer progress,
                                                 AccountRequests::Items items) {
        ProfileDataController* live = self.Get();
        if (live == nullptr) return;
        SetText(live->teamNameText, teamData.TeamName());
        if (auto* emblem = live->teamEmblem.Get()) emblem->ApplyEmblem(teamData.Emblem());

        // The signed-in user's own tokens, on every profile.
        AccountRequests::Items kept = std::make_shared<AccountRequests::Items::element_type>();
        // A null list leaves kept empty but not null, which the later size and empty checks depend
        // on. Null entries and items already consumed are dropped.
        if (items != nullptr) {
            for (const auto& item : *items) {
                if (item != nullptr && !client_data::account::ExternalItemConsumed(item->JsonData)) kept->push_back(item);
            }
        }
        // The token widget is switched off when nothing was kept, and Setup only ever receives a
        // list with at least one token.
        if (auto* tokens = live->profileTokens.Get()) {
            tokens->Object().SetActive(!kept->empty());
            if (!kept->empty()) tokens->Setup(kept);
        }

        SetText(live->nationalityManagerNameText,
                shell::text::StringUtilities::NationalitySpriteString(teamData.Nationality()) + "  " + managerName);
        const auto& records = teamData.Records();
        // The winner's score comes first, so scores of 5 and 1 read "5-1".
        SetText(live->biggestWinText, std::to_string(records.BiggestWin().WinnerScore()) + "-" +
                                          std::to_string(records.BiggestWin().LoserScore()));
        SetText(live->biggestCrowdText, std::to_string(records.BiggestCrowd()));
        SetText(live->challengesWonText, std::to_string(records.ChallengesWon()));
        SetText(live->leagueGamesWonText, std::to_string(records.LeagueGamesWon()));
        SetText(live->biggestWinStreakText, std::to_string(records.BiggestWinStreak()));
        SetText(live->completedMissionsText, std::to_string(records.MissionsCompleted()));
        // The conversion to local time comes before formatting, so the date and the clock time
        // agree with each other even when the shift crosses midnight.
        SetText(live->foundedText, DateAndTime(teamData.FoundationDate().ToLocalTime()));
        SetText(live->leagueText, league.LeagueName().value_or(""));
        if (auto* container = live->skillContainer.Get()) {
            container->Apply(skill.AverageSkill, skill.SkillTier, false, false, true, nullptr);
        }
        if (auto* level = live->managerLevelWidget.Get()) level->SetManagerLevel(progress);
        SetText(live->managerLevelExperienceText,
                toolkit::basics::NumericExtensions::ToKMB(progress.AchievedLevelCurrentValue()) + "/" +
                    toolkit::basics::NumericExtensions::ToKMB(progress.AchievedLevelMaxValue()));

        std::vector<Trophy> regular;
        std::vector<Trophy> external;
        if (trophies != nullptr) {
            // An empty external ID marks a regular trophy; each trophy lands in exactly one of the
            // two lists, in its original order.
            for (const Trophy& trophy : *trophies) (trophy.ExternalId().empty() ? regular : external).push_back(trophy);
        }
        // The two totals overlap. With 4 regular trophies, 2 external ones and 3 kept tokens, the
        // external amount is 2 + 3 = 5 and the trophy amount is 4 + 2 = 6: external trophies count
        // in both, tokens only in the first.
        const std::size_t externalAmount = external.size() + kept->size();
        SetText(live->externalAmountText, std::to_string(externalAmount));
        SetShown(live->digitalCollectionContainer, externalAmount > 0);
        SetShown(live->trophyAmountContainer, !regular.empty());
        SetText(live->trophyAmountText, std::to_string(regular.size() + external.size()));
        // Reset on every fill: a club without external trophies shows none of the last club's.
        live->externalTrophyObjectPool.ResetPooledObjects();
        FillTrophies(live->externalTrophyObjectPool, external);
        if (regular.empty()) {
            // With no regular trophies the container is hidden and its pool left as it is; the
            // pool is reset by the next fill that has some.
            SetShown(live->trophyContainer, false);
        } else {
            live->trophyObjectPool.ResetPooledObjects();
            SetShown(live->trophyContainer, true);
            FillTrophies(live->trophyObjectPool, regular);
        }

        live->SetupPlayers(players, teamData.Emblem(), teamData.Jersey(), teamData.IsBot());
        // Started from inside the handler, so the match history is requested only after the club
        // data has been delivered.
        live->SetupMatchHistory(userGUID);
    });
    // Called outside the handler above, so the season requests do not wait for the club data.
    // Neither handler may count on the other having run.
    SetupSeasonHistory(userGUID);
}

// Fills two separate parts: the single row for the season in progress and the pooled list of
// season summaries. As in the refresh, the five requests and the handler's five parameters must
// stay in the same order.
void ProfileDataController::SetupSeasonHistory(const std::string& userGUID) {
    const LeagueRequests::Id team(userGUID);
    const auto group = ActiveRequestGroup();
    group->AddRequest(&LeagueRequests::RequestGetLeagueSeasonSummaryHistoryInTeam, {}, team);
    group->AddRequest(static_cast<void (*)(LeagueRequests::Id, LeagueRequests::LeagueCallback)>(
                          &LeagueRequests::RequestGetLeagueInTeam),
                      {RequestStatusCode::IsOnboarding, RequestStatusCode::NotFound}, team);
    group->AddRequest(&LeagueRequests::RequestGetTeamLeagueLeaderboard,
                      {RequestStatusCode::IsOnboarding, RequestStatusCode::NotFound}, team);
    group->AddRequest(&LeagueRequests::RequestGetConfigLeagueEndTime, {});
    group->AddRequest(&LeagueRequests::RequestGetConfigEndOfSeasonPaddingSeconds, {});
    const engine::Handle<ProfileDataController> self(*this);
    group->StartHandledRequests([self, userGUID](LeagueRequests::SeasonSummaries seasons, LeagueDataContainer league,
                                                 client_data::league::LeagueLeaderboardDataContainer leaderboard,
                                                 platform::time::DateTime endTime, float paddingSeconds) {
        ProfileDataController* live = self.Get();
        if (live == nullptr) return;
        // A missing or empty league GUID is treated as no season in progress, which hides that row
        // but still lets the list below be filled.
        if (league.GUID().value_or("").empty()) {
            SetShown(live->seasonHistoryInProgressContainer, false);
        } else {
            SetShown(live->seasonHistoryInProgressContainer, true);
            // Stays 0 when the leaderboard has no entries or none carries this user's GUID.
            // Otherwise the first matching entry decides: if it holds placement 3, the row gets 3
            // and the search stops.
            std::int32_t placement = 0;
            if (const auto& entries = leaderboard.Entries()) {
                for (const auto& entry : *entries) {
                    if (entry.UserGUID().value_or("") == userGUID) {
                        placement = entry.Placement();
                        break;
                    }
                }
            }
            if (auto* view = live->seasonHistoryObjectInProgress.Get()) {
                // The end time given to the row includes the configured padding: an end at 20:00
                // with 3600 padding seconds becomes 21:00.
                view->SetSeason(league, placement,
                                endTime + platform::time::TimeSpan::FromSeconds(static_cast<double>(paddingSeconds)));
            }
        }
        // The reset comes before the null check, so a result without summaries leaves an empty
        // list instead of the previous club's seasons.
        live->seasonHistoryObjectObjectPool.ResetPooledObjects();
        if (seasons == nullptr) return;
        // Only the first MAX_LISTED entries are listed, in the order delivered. std::min needs
        // both arguments to have the same type, so the constant must match the type of size().
        const std::size_t shown = std::min(seasons->size(), MAX_LISTED);
        for (std::size_t i = 0; i < shown; ++i) {
            if (auto* view = live->seasonHistoryObjectObjectPool.GetPooledObject<views::profile::SeasonHistoryObject>()) {
                view->SetSeason((*seasons)[i]);
            }
        }
    });
}

void ProfileDataController::SetupMatchHistory(const std::string& userGUID) {
    const auto group = ActiveRequestGroup();
    group->AddRequest(&MatchRequests::RequestGetAllMatchHistoryCurrentSeasonInTeam, {}, MatchRequests::Id(userGUID));
    const engine::Handle<ProfileDataController> self(*this);
    group->StartHandledRequests([self, userGUID](MatchRequests::HistoryEntries matches) {
        ProfileDataController* live = self.Get();
        if (live == nullptr) return;
        // Cleared before the null check for the same reason as the season list: no history must
        // show as no rows.
        live->matchHistoryObjectObjectPool.ResetPooledObjects();
        if (matches == nullptr) return;
        const std::size_t shown = std::min(matches->size(), MAX_LISTED);
        for (std::size_t i = 0; i < shown; ++i) {
            if (auto* view = live->matchHistoryObjectObjectPool.GetPooledObject<views::profile::MatchHistoryObject>()) {
                view->SetMatch((*matches)[i], userGUID);
            }
        }
    });
}

// Sorts the squad once, then fills one pool per role from the sorted copy. Since the passes share
// that order, each role group comes out sorted by skill without further work.
void ProfileDataController::SetupPlayers(const Players& players, const Emblem& emblem, const Jersey& jersey,
                                         bool isBot) {
    Players ordered = players;
    // Roles sort by ascending enum value, then higher achieved skill first: defenders with 70 and
    // 82 come out as 82, 70. The stable sort keeps players with equal role and skill in the order
    // delivered.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        if (a.PreferredRole() != b.PreferredRole()) return a.PreferredRole() < b.PreferredRole();
        return a.AverageSkill().AchievedSkill() > b.AverageSkill().AchievedSkill();
    });
    // Holds the whole squad in sorted order, not just one role, so a player opened from any group
    // comes with the same list. The buttons share this one vector through the pointer.
    auto guids = std::make_shared<std::vector<std::string>>();
    for (const auto& player : ordered) guids->push_back(player.GUID());
    const GUIDList playerGUIDs = guids;
    SetupMatchingPlayers(ordered, Role::ATTACKER, forwardsObjectPool, emblem, jersey, playerGUIDs, isBot);
    SetupMatchingPlayers(ordered, Role::MIDFIELDER, midfieldersObjectPool, emblem, jersey, playerGUIDs, isBot);
    SetupMatchingPlayers(ordered, Role::DEFENDER, defendersObjectPool, emblem, jersey, playerGUIDs, isBot);
    SetupMatchingPlayers(ordered, Role::GOALKEEPER, goalkeepersObjectPool, emblem, jersey, playerGUIDs, isBot);
}

void ProfileDataController::SetupMatchingPlayers(const Players& players, Role preferredRole,
                                                 toolkit::pools::ObjectPool& pool, const Emblem& emblem,
                                                 const Jersey& jersey, const GUIDList& playerGUIDs, bool isBot) {
    // Runs even when no player has this role, which empties the group left by an earlier fill.
    pool.ResetPooledObjects();
    for (const auto& player : players) {
        if (player.PreferredRole() != preferredRole) continue;
        auto* view = pool.GetPooledObject<views::profile::ProfilePlayer>();
        // Without a view the player is left out; a view without a button, below, still shows the
        // player but gets no listener.
        if (view == nullptr) continue;
        view->Setup(player, emblem, jersey);
        auto* button = view->Object().GetComponent<toolkit::buttons::PressReleasableAnimatedButton>();
        if (button == nullptr) continue;
        // Copied because player refers into the caller's sorted local vector, which is gone by the
        // time the button is pressed.
        const std::string playerGUID = player.GUID();
        toolkit::basics::UiEventExtensions::RefreshListener(button->buttonCallback, [playerGUID, playerGUIDs, isBot] {
            // Checked on press rather than during setup: players of a bot club, or with an empty
            // GUID, are still listed, but pressing them opens nothing.
            if (isBot || playerGUID.empty()) return;
            OpenPlayer(playerGUID, playerGUIDs);
        });
    }
}

}  // namespace game::screens::profile
