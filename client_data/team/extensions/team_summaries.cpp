/*
 * Gathers what is shown about a team from its record, the user's own inventory, the current league
 * tracker and the configurations. Three coroutines do the work, each behind a thin public
 * function: one joins the team's record with cards, one finds its leaderboard entry, and one
 * builds a summary, using the entry lookup as a step. They throw for a null team and turn a failed
 * read into its status with an empty value. Where the user's inventory, tracker or own team is
 * needed but absent, the answer is HttpUnauthorized. Bots branch off in each of them, since their
 * data is generated or borrowed from the user's team.
 */
#include "client_data/team/extensions/team_summaries.h"

#include <optional>
#include <string>

#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/league/cache/league_tracker_data.h"
#include "client_data/league/records/league_data_container.h"
#include "client_data/team/bots/bot_data.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/user/data/user_data.h"
#include "client_data/user/data/user_manager.h"
#include "network/core/status_tasks/request_status_task_group.h"
#include "network/config/league/league.h"
#include "network/core/status/request_status_code.h"
#include "platform/errors/errors.h"

namespace client_data::team::extensions {

namespace {

using data::TeamData;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using records::TeamDataContainer;
using records::TeamSummaryDataContainer;
using ResponsePtr = TeamData::ResponsePtr;

// The value beside the status is a default-made T, which for a pointer type is null, so callers
// must look at the status before they use it.
template <class T>
std::pair<RequestStatus, T> Failed(const RequestStatus& status) {
    return std::pair<RequestStatus, T>(status, T{});
}

// Not a coroutine itself: `team` is used only during the call that makes the task, so a reference
// is enough here.
Task<TeamData::Result> ReadTeam(const std::shared_ptr<TeamData>& team) {
    return team->GetResponseFieldAsync([](const ResponsePtr& response) { return response; });
}

// A human team's container holds the served record and card responses from the user's inventory. A
// bot's holds a generated record and no cards, so that branch works without an inventory.
Task<std::pair<RequestStatus, TeamDataContainer>> TeamContainer(std::shared_ptr<TeamData> team, TeamLeagueConfigs config) {
    using Result = std::pair<RequestStatus, TeamDataContainer>;
    if (!team) throw platform::errors::MakeArgumentNullError("team");
    Task<TeamData::Result> reading = team->GetSafeResponseFieldAsync([](const ResponsePtr& response) { return response; });
    const TeamData::Result read = co_await reading;
    if (read.first.IsFail() || !read.second) co_return Failed<TeamDataContainer>(read.first);
    const ResponsePtr response = read.second;
    if (!response->IsBot()) {
        const std::shared_ptr<inventory::InventoryManager> inventory = inventory::InventoryManager::MyInventory();
        if (!inventory) co_return Failed<TeamDataContainer>(RequestStatusCode::HttpUnauthorized);
        auto cardsReading = inventory->OwnedCards()->GetItemsAndResponsesAsync();
        const auto cards = co_await cardsReading;
        if (std::get<0>(cards).IsFail()) co_return Failed<TeamDataContainer>(std::get<0>(cards));
        co_return Result(read.first, TeamDataContainer(*response, std::get<2>(cards)));
    }
    Task<std::pair<RequestStatus, bots::BotData::TeamResponsePtr>> generating =
        bots::BotData::GenerateFakeTeamResponse(response, config);
    const auto generated = co_await generating;
    if (generated.first.IsFail() || !generated.second) co_return Failed<TeamDataContainer>(generated.first);
    // The generated record takes the place of the served one, and the status is that of the
    // generation, not of the team read.
    co_return Result(generated.first, TeamDataContainer(*generated.second, nullptr));
}

// Tries the sources in a fixed order: bot, onboarding league, tracked league. The first two return
// before the tracker is asked for, so they work without one, and `calcPlaceDiff` matters only to
// the last.
Task<std::pair<RequestStatus, LeaderboardEntry>> Entry(std::shared_ptr<TeamData> team, LeaderboardConfigs config,
                                                       bool calcPlaceDiff) {
    if (!team) throw platform::errors::MakeArgumentNullError("team");
    const std::shared_ptr<const ::Config::LeagueConfig> leagueConfig = config.Value1();
    if (!leagueConfig) throw platform::errors::MakeArgumentNullError("leagueConfig");
    Task<TeamData::Result> reading = ReadTeam(team);
    const TeamData::Result read = co_await reading;
    if (read.first.IsFail() || !read.second) co_return Failed<LeaderboardEntry>(read.first);
    const ResponsePtr response = read.second;
    const user::UserData::LeagueRecord userConfig(leagueConfig);
    if (response->IsBot()) {
        auto generating = user::UserData::GetBotLeaderboardEntry(userConfig, response->Identifier, response->TeamName);
        co_return co_await generating;
    }
    const std::optional<std::string> currentLeague = response->League ? response->League->CurrentId : std::nullopt;
    // A team without a current league skips this branch, whatever OnboardingLeague holds.
    if (currentLeague && currentLeague == leagueConfig->OnboardingLeague) {
        // The game-account id is the team id.
        const auto account = user::UserManager::Users()->GetOrCreate(response->Identifier.value_or(std::string()));
        auto generating = account->GetOnboardingEntry(userConfig);
        co_return co_await generating;
    }
    const std::shared_ptr<league::LeagueTrackerCurrentData> tracker = league::LeagueTrackerCurrentData::CurrentLeague();
    if (!tracker) co_return Failed<LeaderboardEntry>(RequestStatusCode::HttpUnauthorized);
    auto resolving = tracker->GetTrackedLeague(league::LeagueConfigRecord(leagueConfig), response->Identifier);
    const auto tracked = co_await resolving;
    // A lookup that succeeds without finding a league gives a null entry under a successful
    // status; Summary shows that as 0 points.
    if (tracked.first.IsFail() || !tracked.second) co_return Failed<LeaderboardEntry>(tracked.first);
    auto entryReading = tracked.second->GetLeaderboardEntry(response->Identifier.value_or(std::string()), calcPlaceDiff);
    co_return co_await entryReading;
}

// The configurations are picked out by position and handed on in the order each callee expects;
// Value5 is the league configuration. The three reads that do not need each other's results go out
// as a group, and what depends on the team's response follows.
Task<std::pair<RequestStatus, TeamSummaryDataContainer>> Summary(std::shared_ptr<TeamData> team, SummaryConfigs config) {
    using Result = std::pair<RequestStatus, TeamSummaryDataContainer>;
    if (!team) throw platform::errors::MakeArgumentNullError("team");
    // Checked before the reads are set up, so without a tracker none of them is made.
    const std::shared_ptr<league::LeagueTrackerCurrentData> tracker = league::LeagueTrackerCurrentData::CurrentLeague();
    if (!tracker) co_return Failed<TeamSummaryDataContainer>(RequestStatusCode::HttpUnauthorized);

    Task<TeamData::Result> teamReading = ReadTeam(team);
    Task<std::pair<RequestStatus, player::containers::AverageSkillDataContainer>> skillReading =
        team->GetAverageSkill(TeamData::SkillConfigs(config.Value4(), config.Value3()));
    Task<std::pair<RequestStatus, league::LeagueTrackerData::Trackers>> ladderReading =
        tracker->GetDescendingLeagues(league::LeagueConfigRecord(config.Value5()), true);
    network::core::status_tasks::RequestStatusTaskGroup group;
    // The tasks stay in local variables beside the group because their results are taken from them
    // afterwards; the group itself yields only a common status.
    group.Add(teamReading).Add(skillReading).Add(ladderReading);
    Task<RequestStatus> sending = group.SendAsync();
    const RequestStatus status = co_await sending;
    if (status.IsFail()) co_return Failed<TeamSummaryDataContainer>(status);
    // The group has finished by now, so Get hands over the result without a wait.
    const ResponsePtr response = teamReading.Get().second;
    // The status is a success at this point, so returning it would hide the missing record; a
    // plain FAIL is given instead.
    if (!response) co_return Failed<TeamSummaryDataContainer>(RequestStatus::FAIL);
    const player::containers::AverageSkillDataContainer averageSkill = skillReading.Get().second;
    const league::LeagueTrackerData::Trackers ladder = ladderReading.Get().second;

    std::optional<std::string> leagueId = response->League ? response->League->CurrentId : std::nullopt;
    if (response->IsBot()) {
        // A bot is shown in the user's own league.
        const std::shared_ptr<TeamData> mine = data::TeamManager::MyTeam();
        if (!mine) co_return Failed<TeamSummaryDataContainer>(RequestStatusCode::HttpUnauthorized);
        Task<std::pair<RequestStatus, std::optional<std::string>>> mineReading = mine->GetCurrentLeagueId();
        const auto myLeague = co_await mineReading;
        if (myLeague.first.IsFail()) co_return Failed<TeamSummaryDataContainer>(myLeague.first);
        // This replaces the league from the bot's own record. It may be empty when the user's team
        // is in no league, and is passed on to LeagueDataContainer::Create as it is.
        leagueId = myLeague.second;
    }

    // `team` is copied into the lookup. The place difference is not asked for, because only the
    // points of the entry are used below.
    Task<std::pair<RequestStatus, LeaderboardEntry>> entryReading =
        Entry(team, LeaderboardConfigs(config.Value5(), config.Value2()), false);
    const std::pair<RequestStatus, LeaderboardEntry> entry = co_await entryReading;
    if (entry.first.IsFail()) co_return Failed<TeamSummaryDataContainer>(entry.first);

    // Not awaited: it works on the ladder already read, and its status is checked like that of a
    // read.
    const auto created = league::LeagueDataContainer::Create(
        league::LeagueConfigs(config.Value1(), config.Value5(), config.Value4(), config.Value2()), ladder, leagueId);
    if (created.first.IsFail()) co_return Failed<TeamSummaryDataContainer>(created.first);

    // A missing identifier or name becomes an empty string and a missing entry 0 points, so these
    // gaps do not fail the summary. The status is that of the group of three reads.
    co_return Result(status, TeamSummaryDataContainer(response->Identifier.value_or(std::string()),
                                                      response->TeamName.value_or(std::string()),
                                                      containers::TeamJerseyDataContainer(response->Jersey), averageSkill,
                                                      created.second, entry.second ? entry.second->Points : 0,
                                                      response->Nationality, response->IsBot()));
}

}  // namespace

// The arguments are moved into the coroutine, whose frame then owns them; the null check on the
// team runs in there as well.
TeamRead<TeamDataContainer> GetTeamDataContainer(std::shared_ptr<TeamData> team, TeamLeagueConfigs config) {
    return TeamContainer(std::move(team), std::move(config));
}

// Needs the current league tracker even for a bot, whereas the leaderboard entry of a bot can be
// read without one.
TeamRead<TeamSummaryDataContainer> GetTeamSummaryDataContainerAsync(std::shared_ptr<TeamData> team, SummaryConfigs config) {
    return Summary(std::move(team), std::move(config));
}

// The same lookup that the summary uses, except that here the caller chooses whether the place
// difference is asked for.
TeamRead<LeaderboardEntry> GetLeagueLeaderboardEntry(std::shared_ptr<TeamData> team, LeaderboardConfigs config,
                                                     bool calcPlaceDiff) {
    return Entry(std::move(team), std::move(config), calcPlaceDiff);
}

}  // namespace client_data::team::extensions
