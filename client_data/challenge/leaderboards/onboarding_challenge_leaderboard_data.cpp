/*
 * Builds the onboarding board on the client from several answers and hands it on as if it were a
 * list of one service board. DefaultComm wraps FetchBoard in a request; FetchBoard first needs the
 * configuration document, because the skill range in it goes into the bot request, and then sends
 * the bot, account and team requests as one group. MakeBoard turns the answers into rows without
 * any further request. A failed step passes its own status on, while a missing required
 * configuration value or service host is raised as an error.
 */
#include "client_data/challenge/leaderboards/onboarding_challenge_leaderboard_data.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#include "network/config/values/curves.h"
#include "network/core/requests/request_factory.h"
#include "network/core/requests/request_group.h"
#include "network/messages/game_account/onboarding_data.h"
#include "network/routing/services/challenge_match_maker_routing.h"
#include "network/routing/services/game_account_routing.h"
#include "network/routing/services/team_routing.h"
#include "network/rules/league/league_table.h"
#include "platform/errors/errors.h"

namespace client_data::challenge::leaderboards {

namespace {

using network::core::requests::RequestGroup;
using network::core::status::RequestStatusCode;
using TopListsRequest = network::core::requests::RequestMany<TopListPtr>;
using GameAccountResponse = ::Message::Services::GameAccount::GameAccountResponse;
using TeamResponse = ::Message::Services::Team::TeamResponse;

// The service name serves the error text only. FetchBoard calls this while it fills the group, so
// a missing host is raised before the group is sent.
template <class Routing>
std::shared_ptr<Routing> RoutingOf(const char* service) {
    std::shared_ptr<Routing> routing = Routing::Default();
    if (!routing)
        throw platform::errors::InvalidOperationError(std::string("No host is set for the ") +
                                                      service + " service");
    return routing;
}

// The result refers to the object the pointer owns, so it may be used only while some owner keeps
// that object alive.
template <class T>
const T& PresentValue(const std::shared_ptr<T>& value, std::string_view name) {
    if (!value)
        throw platform::errors::MakeArgumentNullError(name);
    return *value;
}

// Caps instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would turn it
// negative and could put the range's minimum and maximum in the wrong order.
std::int32_t ToSigned(std::uint32_t value) {
    return static_cast<std::int32_t>(
        std::min<std::uint32_t>(value, std::numeric_limits<std::int32_t>::max()));
}

// The configured bounds are unsigned and the request's are signed, hence the conversion. A
// configuration without the range raises an ArgumentNullError.
std::shared_ptr<::Message::Services::ChallengeMatchMaker::SkillRangeRequest> SkillRange(
    const ::Config::OnboardingChallenge& onboarding) {
    const ::Config::ConfigMinMaxUInt& range =
        PresentValue(onboarding.BotTeamSkillRange, "BotTeamSkillRange");
    auto request = std::make_shared<::Message::Services::ChallengeMatchMaker::SkillRangeRequest>();
    request->SkillRange = std::make_shared<::Message::Shared::RangeInt>();
    request->SkillRange->Min = ToSigned(range.Min);
    request->SkillRange->Max = ToSigned(range.Max);
    return request;
}

// The user's row from the account's statistics, with an empty changelog.
EntryPtr UserRow(const GameAccountResponse& account,
                 const ::Message::Services::GameAccount::OnboardingChallengeStats& stats,
                 const std::shared_ptr<TeamResponse>& team) {
    auto row = std::make_shared<LeaderboardEntryResponse>();
    row->Identifier = account.Identifier;
    // A missing team costs the row its name but not its place on the board.
    row->TeamName = team ? team->TeamName : std::nullopt;
    row->Points = stats.Points;
    row->PlayedGames = stats.PlayedGames;
    row->GamePointsDifference = stats.GamePointsDifference;
    row->GamePointsTotal = stats.GamePointsTotal;
    row->Tiebreaker = stats.Tiebreaker;
    row->Wins = stats.Wins;
    row->Losses = stats.Losses;
    row->Draws = stats.Draws;
    row->Errors = stats.Errors;
    row->ChangelogResponse =
        std::make_shared<::Message::Services::Leaderboard::LeaderboardChangelogResponse>();
    // The list is created empty rather than left null, so a reader can go through the outcomes of
    // this row without a null check.
    row->ChangelogResponse->Outcomes = std::make_shared<std::vector<
        std::shared_ptr<::Message::Services::Leaderboard::LeaderboardChangelogOutcomeGroup>>>();
    return row;
}

// The ids are taken by value because a coroutine keeps its own copies of such parameters;
// references could outlive their targets while it is suspended.
Task<TopListsRequest::Result> FetchBoard(std::optional<std::string> leaderboardId,
                                         std::optional<std::string> userId) {
    using Result = TopListsRequest::Result;
    Task<std::pair<RequestStatus, network::core::requests::RequestFactory::Swizzle::Record<
                                      ::Config::ChallengeExtensions::ChallengeDocument>>>
        configuring = network::core::requests::RequestFactory::Swizzle::Create(
            ::Config::ChallengeConfig::Request());
    const auto config = co_await configuring;
    // Without the document there is no skill range to ask for, so the fetch ends here and the
    // match-maker gets no request.
    if (config.first.IsFail())
        co_return Result(config.first, nullptr);
    const OnboardingBotRows::ChallengeRecord record(config.second.Value1());
    const ::Config::ChallengeConfig& document = PresentValue(record.Value1(), "ChallengeConfig");
    const ::Config::OnboardingChallenge& onboarding =
        PresentValue(document.OnboardingChallenge, "OnboardingChallenge");

    // None of the three requests depends on another's answer, so they can share one group and one
    // wait. Their answers are read from the returned handles after SendAsync has finished.
    auto group = std::make_shared<RequestGroup>();
    const auto bots =
        group->Add(RoutingOf<network::routing::ChallengeMatchMakerRouting>("challenge match-maker")
                       ->GetBotTeamsBySkill(SkillRange(onboarding)));
    // The true flag reaches the service as nomodifications=true. The service answers with a list,
    // from which First takes the one account asked for; the team request below works the same way.
    const auto account = group->Add(RoutingOf<network::routing::GameAccountRouting>("game account")
                                        ->GetGameAccount(userId, true)
                                        ->First());
    const auto team = group->Add(
        RoutingOf<network::routing::TeamRouting>("team")->GetTeam(userId, true)->First());
    co_await group->SendAsync();
    const RequestStatus status = group->Code();
    if (status.IsFail())
        co_return Result(status, nullptr);

    // No bot list is treated like an empty one: the board is still built and holds at most the
    // user's row.
    OnboardingBotRows::BotTeams botTeams;
    if (const auto received = bots->Responses())
        botTeams.assign(received->begin(), received->end());
    TopListPtr board = OnboardingChallengeLeaderboardData::MakeBoard(
        record, botTeams, account->Response(), team->Response(), std::move(leaderboardId));
    // The group succeeded here, so its status would report success with no board; the status is
    // replaced to make the fetch fail.
    if (!board)
        co_return Result(RequestStatus(RequestStatusCode::BadResponse), nullptr);
    co_return Result(status, std::make_shared<std::vector<TopListPtr>>(1, std::move(board)));
}

}  // namespace

// The user id stays in this class and is not handed to the base; the fetch needs it to ask for the
// account and the team.
OnboardingChallengeLeaderboardData::OnboardingChallengeLeaderboardData(
    const network::cache::entry::EntryConstruction& c, std::optional<std::string> userId,
    std::optional<std::string> challengeId, std::optional<std::string> leaderboardId,
    TrackerState state)
    : ChallengeLeaderboardData(c, std::move(challengeId), std::move(leaderboardId), state,
                               std::nullopt),
      userId_(std::move(userId)) {}

// The order of steps matters: the user's row goes in before the count and the cut, and placements
// come last. With 60 bots and a user who has played, the total is 61 and 50 rows remain; a user
// ranked 61st is counted but not shown.
TopListPtr OnboardingChallengeLeaderboardData::MakeBoard(
    const OnboardingBotRows::ChallengeRecord& config, const OnboardingBotRows::BotTeams& bots,
    const std::shared_ptr<GameAccountResponse>& account, const std::shared_ptr<TeamResponse>& team,
    std::optional<std::string> leaderboardId) {
    if (!account || !account->Onboarding || !account->Onboarding->OnboardingChallenge)
        return nullptr;
    const auto& challenge = *account->Onboarding->OnboardingChallenge;
    std::vector<EntryPtr> rows = OnboardingBotRows::CreateLeaderboardFromBotTeams(
        config, bots, challenge.LeaderboardRandomSeed);

    // The count of played games alone decides this; points or wins in the statistics do not bring
    // in a row when it is 0.
    if (challenge.Stats && challenge.Stats->PlayedGames > 0) {
        EntryPtr mine = UserRow(*account, *challenge.Stats, team);
        // Behind every row it ties with.
        auto place = std::find_if(rows.begin(), rows.end(), [&mine](const EntryPtr& row) {
            return network::rules::LeaderboardUtils::CompareLeaderboardEntryTo(mine, row) < 0;
        });
        // The search reads mine through a reference, so the pointer may be moved only now that the
        // place is found.
        rows.insert(place, std::move(mine));
    }

    auto board = std::make_shared<TopLeaderboardResponse>();
    board->Identifier = std::move(leaderboardId);
    board->Type = LeaderboardType::CHALLENGE;
    board->Group = 0;
    // Taken before the cut, since afterwards the number of rows beyond it is lost.
    board->TotalEntryCount = static_cast<std::uint32_t>(rows.size());
    if (rows.size() > static_cast<std::size_t>(TopEntriesCount))
        rows.resize(static_cast<std::size_t>(TopEntriesCount));
    board->TopEntries = std::make_shared<std::vector<EntryPtr>>(std::move(rows));
    // Needs the final list in place: numbering before the insertion or without TopEntries would
    // give wrong places or none.
    LeaderboardEntryResponse::SetPlacements(board);
    return board;
}

OnboardingChallengeLeaderboardData::GetResponseByRequestData
OnboardingChallengeLeaderboardData::DefaultComm() const {
    // Both lambdas hold copies of the ids and not the entry itself, so a running request does not
    // depend on the entry's lifetime. Each call makes a new request, and FetchBoard starts when
    // that request runs it.
    return GetResponseByRequestData::Own(
        [leaderboardId = Key().leaderboardId,
         userId = userId_](const std::vector<std::shared_ptr<TopLeaderboardRequest>>&) {
            return std::make_shared<TopListsRequest>(
                [leaderboardId, userId] { return FetchBoard(leaderboardId, userId); });
        });
}

}  // namespace client_data::challenge::leaderboards
