#pragma once
// The match service's set-up of a start record: both sides fetched through
// the service routings, trophy bonuses, bot values, skill modifiers, the home
// earnings and the match cards with their effects. Service side only; the
// client never calls it.
//
// Companions of MatchStart and MatchStartTeam rather than members: the
// message library sits below the routings and reads no document.
//
// The routings are the shared instances (XRouting::Default()); one that is
// not set up raises InvalidOperationError. Remote failures are statuses;
// an error raised by the set-up itself (a side whose team was not fetched,
// an absent document or section it reads) fails the returned task. An
// error raised while an earnings request runs ends that request with FAIL
// instead, logged, so the start goes on without that side's earnings.
//
// Nothing blocks a thread: requests go out in groups whose members are sent
// together, and the follow-ups of the second group, which write the side
// they belong to, run one at a time once its members have completed.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/swizzle/swizzle.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/match/match_document.h"
#include "network/config/match/match_maker_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/enums/match.h"
#include "network/core/requests/request.h"
#include "network/core/requests/request_group.h"
#include "network/core/requests/request_many.h"
#include "network/core/status/request_status.h"
#include "network/core/values/ref_value.h"
#include "network/messages/club/club_response.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/match/match_start.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/team_response.h"
#include "platform/async/task.h"
#include "platform/time/date_time.h"

namespace Message::Services::Match {

template <class T>
using RequestOf = std::shared_ptr<::network::core::requests::Request<T>>;
template <class T>
using RequestManyOf = std::shared_ptr<::network::core::requests::RequestMany<std::shared_ptr<T>>>;
template <class T>
using CountRequest = RequestOf<std::shared_ptr<::network::core::values::RefValue<T>>>;

// MatchConfig, ClubConfig, MatchMakerConfig, LeagueConfig, TeamConfig.
using MatchStartConfig = ::common::swizzle::Swizzle<
    std::shared_ptr<const ::Config::MatchConfig>, std::shared_ptr<const ::Config::ClubConfig>,
    std::shared_ptr<const ::Config::MatchMakerConfig>, std::shared_ptr<const ::Config::LeagueConfig>,
    std::shared_ptr<const ::Config::TeamConfig>>;
using MatchStartConfig2 = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;
using EarningsConfig = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClubConfig>,
                                                  std::shared_ptr<const ::Config::LeagueConfig>,
                                                  std::shared_ptr<const ::Config::MatchConfig>>;

// The counts the calling service supplies, each as an unsent request. A
// successful answer without a value counts as a failed one.
// The team's wins among its last `count` completed matches.
using GetRecentCompletedMatches =
    std::function<CountRequest<std::int32_t>(const std::optional<std::string>& teamId, std::int32_t count)>;
// The team's matches between the two server times that count for partial income.
using GetPartialIncomeMatches = std::function<CountRequest<std::int64_t>(
    const std::optional<std::string>& teamId, ::platform::time::DateTime from, ::platform::time::DateTime to)>;
// The team's recent challenge results as one number.
using GetRecentChallengeResults =
    std::function<CountRequest<float>(const std::optional<std::string>& teamId, std::uint32_t count)>;

using TeamsRequest = RequestManyOf<::Message::Services::Team::TeamResponse>;
using PlayersRequest = RequestManyOf<::Message::Services::Player::PlayerResponse>;
using ClubsRequest = RequestManyOf<::Message::Services::Club::ClubResponse>;
using AccountsRequest = RequestManyOf<::Message::Services::GameAccount::GameAccountResponse>;

namespace MatchStartExtensions {

// Fills `start` (a new record, which must outlive the task): fetches the
// teams and players of both entries of `teamInfos` (home first) and, for the
// entries that are not bots, their clubs, accounts and cards; builds both
// sides, decides PredeterminedMatch and fetches the effects of the selected
// match cards. Answers success, or InternalCommunicationFailed (903) when the
// teams or players cannot be fetched (the record then stays partly empty).
// An absent entry of `teamInfos` raises ArgumentNullError.
::platform::async::Task<::network::core::status::RequestStatus> SetupAsync(
    MatchStart& start, MatchStartConfig config, MatchStartConfig2 config2, ::Enum::Services::Match::MatchType matchType,
    GetRecentCompletedMatches getRecentCompletedMatches, GetPartialIncomeMatches getPartialIncomeMatches,
    GetRecentChallengeResults getRecentChallengeResults, std::array<std::shared_ptr<const TeamInfo>, 2> teamInfos);

}  // namespace MatchStartExtensions

namespace MatchStartTeamExtensions {

// One side, filled at once from the fetched (sent) requests: its team (which
// must be among the teams; otherwise InvalidOperationError), its players of
// the team's own (outside players only with matches left) with the trophy
// bonuses, bot energy and morale or the account's inactivity modifier and
// simulator cluster; a user's side with its club also the modifier of the
// senior-team trainings in the club's current training cycle. Its earnings request and, in a challenge against a
// bot, its challenge-results request are added to `additionalRequestGroup`
// in that order; their follow-ups write this side. `clubsRequest` and
// `accountsRequest` may be absent. Inactivity counts to `now`, a server
// time, or to the server clock's now when none is given.
std::shared_ptr<MatchStartTeam> Create(const MatchStartConfig& config, const MatchStartConfig2& config2, bool home,
                                       const TeamInfo& teamInfo, const TeamInfo& otherTeamInfo,
                                       ::Enum::Services::Match::MatchType matchType, const TeamsRequest& teamsRequest,
                                       const PlayersRequest& playersRequest, const ClubsRequest& clubsRequest,
                                       const AccountsRequest& accountsRequest,
                                       ::network::core::requests::RequestGroup& additionalRequestGroup,
                                       const GetRecentCompletedMatches& getRecentCompletedMatches,
                                       const GetPartialIncomeMatches& getPartialIncomeMatches,
                                       const GetRecentChallengeResults& getRecentChallengeResults,
                                       std::optional<::platform::time::DateTime> now = std::nullopt);

// The unsent earnings request of one side by the match type's income for
// the home or away side: success without earnings at once for NONE, an
// absent team or club; otherwise its send fetches the wins (and, for
// PARTIAL_INCOME, the matches of the current interval) and answers the
// arena's income breakdown (for ATTENDANCE_ONLY only its ticket counts). An
// error while it runs is logged and answers FAIL without earnings.
RequestOf<std::shared_ptr<::Message::Services::Club::MatchEarnings>> CalculateMatchEarnings(
    const EarningsConfig& config, bool home, const std::shared_ptr<const ::Message::Services::Team::TeamResponse>& team,
    const std::shared_ptr<const ::Message::Services::Club::ClubResponse>& club,
    ::Enum::Services::Match::MatchType matchType, const GetRecentCompletedMatches& getRecentCompletedMatches,
    const GetPartialIncomeMatches& getPartialIncomeMatches);

// ExpFuncBase x (1 - c / MatchCountMax) ^ ExpFuncExp with c the count held
// to 0 .. MatchCountMax; with a MatchCountMax of 0 the share c / MatchCountMax
// counts as 1.
double CalculateExponentialMatchCountIntervalMultiplier(const ::Config::ExponentialMatchCountInterval& config,
                                                        std::int64_t matchCount);

}  // namespace MatchStartTeamExtensions

}  // namespace Message::Services::Match
