// The team- and player-level summary requests: each reads one team's side of
// the match record, its processed report or its match-start information.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/callbacks/validator.h"
#include "client_data/match/cache/match_manager.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/match/requests/request_steps.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/values/value_converter.h"
#include "common/logging/logger.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/team/team_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/player/record_counting.h"

namespace client_data::match::requests {

namespace {

namespace M = ::Message::Services::Match;
using callbacks::CallbackQueue;
using callbacks::MyIdentifier;
using callbacks::Validator;
using common::logging::Logger;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using S = MatchSummaryRequests;
using ReportPtr = cache::MatchData::ReportPtr;
using StartTeamPtr = cache::MatchData::StartTeamPtr;
using Snapshot = std::pair<S::RequestStatus, ReportPtr>;
using StartInfo = std::pair<S::RequestStatus, StartTeamPtr>;
using PlayerConfigs = ::client_data::match::live::LivePlayerDataContainer::PlayerConfigRecord;
using CapacityType = ::Enum::Services::Club::ArenaUpgradeCapacityType;

// These tags name a request wherever it answers: the same constant goes to Run and on to the
// checks and the enqueue in the body, so all outcomes of one call reach the callback under one
// name. The forms without a team have no tag of their own, because they forward to the InTeam form
// and answer under its name.
constexpr std::string_view MVP_IN_TEAM = "RequestGetMostValuablePlayerInTeam";
constexpr std::string_view POINTS_IN_TEAM = "RequestGetMatchPointsInTeam";
constexpr std::string_view ENERGY_IN_TEAM = "RequestGetEnergyChangeInTeam";
constexpr std::string_view MORALE_IN_TEAM = "RequestGetMoraleChangeInTeam";
constexpr std::string_view INJURY_IN_TEAM = "RequestGetInjuryChangeInTeam";
constexpr std::string_view PLAYERS_IN_TEAM = "RequestGetPlayersInTeam";
constexpr std::string_view TEAM_DEVELOPMENT = "RequestGetTeamDevelopment";
constexpr std::string_view MATCH_EARNINGS = "RequestGetMatchEarnings";
constexpr std::string_view MATCH_OUTCOME = "RequestGetMatchOutcome";
constexpr std::string_view TEAM_RECORDS = "RequestGetMatchTeamRecords";
constexpr std::string_view CARDS_PLAYED = "RequestGetMatchTeamCardsPlayed";
constexpr std::string_view CHANGED_TACTICS = "RequestGetMatchTeamChangedTactics";

using steps::Check;
using steps::MatchOf;
using steps::Need;
using steps::Run;

// A plain function, not a coroutine: it starts the read and hands its task back, so the reference
// to matchGUID is used before the return and not kept here across a suspension.
Task<Snapshot> SnapshotOf(const S::Id& matchGUID, S::Id teamGUID) {
    return MatchOf(matchGUID)->GetTeamSnapShot(std::move(teamGUID), false);
}

// The mean over all players of the report, times 100 cut toward zero; 0
// without a report or players.
template <class Difference>
std::int32_t MeanChange(const ReportPtr& report, Difference difference) {
    // An empty list has to leave here, because the size is the divisor below. A null report gives
    // 0 too, which lets Change call this without checking its status first.
    if (!report || !report->Players || report->Players->empty()) return 0;
    double sum = 0;
    // A null player fails the request through Need instead of being skipped, so the number of
    // values summed stays equal to the size used as divisor.
    for (const auto& player : *report->Players) sum += difference(Need(player, "player"));
    // The cut is made once, on the mean and not per player. With differences of -0.05, -0.064 and
    // 0 the mean is -0.038, which gives -3.
    return values::ValueConverter::ToIntRange100Floor(sum / static_cast<double>(report->Players->size()));
}

// ---- the bodies ----

Task<> Mvp(S::IdCallback callback, S::Id matchGUID, S::Id teamGUID) {
    // The pair is passed on as read, with no Check between. A failed read therefore answers its
    // own status beside whatever id came with it, which is empty for a match without a result.
    Task<std::pair<S::RequestStatus, S::Id>> reading = MatchOf(matchGUID)->GetMVP(std::move(teamGUID));
    std::pair<S::RequestStatus, S::Id> read = co_await reading;
    CallbackQueue::Enqueue(callback, MVP_IN_TEAM, std::move(read));
}

// A coroutine body takes its arguments by value, so that they live in its own frame and outlast
// both the lambda that started it and the wait below.
Task<> Points(S::PointsCallback callback, records::PointsConfigs config, S::Id matchGUID, S::Id teamGUID) {
    Task<std::pair<S::RequestStatus, records::MatchPointsDataContainer>> reading =
        MatchOf(matchGUID)->GetMatchPointsForTeam(std::move(config), std::move(teamGUID));
    std::pair<S::RequestStatus, records::MatchPointsDataContainer> read = co_await reading;
    // Status and points travel as one pair, so a failed read still delivers a container, and its
    // points from the outcome read 0.
    CallbackQueue::Enqueue(callback, POINTS_IN_TEAM, std::move(read));
}

// Energy and morale: the report read's status, 0 without a report.
template <class Difference>
Task<> Change(S::IntCallback callback, std::string_view tag, S::Id matchGUID, S::Id teamGUID, Difference difference) {
    Task<Snapshot> reading = SnapshotOf(matchGUID, std::move(teamGUID));
    const Snapshot read = co_await reading;
    // The status is not checked before the mean is taken. A read that fails without a report gives
    // its own code with 0, so a 0 tells of an unchanged team only when the status is a success.
    CallbackQueue::Enqueue(callback, tag, read.first, MeanChange(read.second, difference));
}

Task<> Injuries(S::IntCallback callback, S::Id matchGUID, S::Id teamGUID) {
    Task<Snapshot> reading = SnapshotOf(matchGUID, std::move(teamGUID));
    const Snapshot read = co_await reading;
    // Check has already answered the callback when it returns false, so the body must end here
    // without a second enqueue.
    if (!Check(read.first, callback, INJURY_IN_TEAM)) co_return;
    // The count is taken over the records of the team's report, not by walking its player list. A
    // success that came without a report fails in Need instead of being counted as 0.
    const std::int32_t injuries = ::Message::Services::Player::IPlayerRecordCollectionExtensions::CountRecord(
        Need(read.second, "report"), ::Enum::Services::Player::PlayerRecordType::INJURY);
    Logger::LogInfo("Match Summary - Team has {0} injuries", injuries);
    CallbackQueue::Enqueue(callback, INJURY_IN_TEAM, read.first, injuries);
}

Task<> PlayersInTeam(S::PlayersCallback callback, PlayerConfigs config, S::Id matchGUID, S::Id teamGUID) {
    // teamGUID is copied here, unlike in the other bodies, because the second read below still
    // needs it. That read is the last use and may move it.
    Task<Snapshot> reading = SnapshotOf(matchGUID, teamGUID);
    const Snapshot report = co_await reading;
    if (!Check(report.first, callback, PLAYERS_IN_TEAM)) co_return;
    // The report tells who played and for how long, while the start information holds the player
    // records as they stood at the start. The second read begins after the first has passed its
    // check, so a match without a report costs one read.
    Task<StartInfo> starting = MatchOf(matchGUID)->GetTeamStartInfo(std::move(teamGUID), false);
    const StartInfo start = co_await starting;
    if (!Check(start.first, callback, PLAYERS_IN_TEAM)) co_return;
    const M::MatchStartTeam& startTeam = Need(start.second, "MatchStartTeam");
    auto players = std::make_shared<std::vector<::client_data::match::live::LivePlayerDataContainer>>();
    // A report without a player list is not an error: the loop is skipped and the callback gets an
    // empty list with success.
    const auto& reported = Need(report.second, "report").Players;
    if (reported) {
        for (const auto& player : *reported) {
            // Never on the pitch (a substitute left on the bench): not shown.
            if (!player || player->GetTotalMatchTime() <= 0) continue;
            std::shared_ptr<const ::Message::Services::Player::PlayerResponse> response;
            if (startTeam.Players) {
                // The start list may be in another order, so each reported player is looked up by
                // identifier and the first match is taken. The outer loop alone sets the order of
                // the answer.
                for (const auto& candidate : *startTeam.Players) {
                    if (candidate && candidate->Identifier == player->Identifier) {
                        response = candidate;
                        break;
                    }
                }
            }
            // The record gives names, number and positions; none fails the request.
            (void)Need(response, "PlayerResponse");
            // The response is known to be present here. One player who played but has no start
            // record ends the whole request, so the callback does not get a partly filled list.
            players->emplace_back(config, *player, response);
        }
    }
    CallbackQueue::Enqueue(callback, PLAYERS_IN_TEAM, S::RequestStatus::SUCCESS, std::move(players));
}

Task<> Development(S::DevelopmentCallback callback, facilities::DevelopmentConfigs config, S::Id matchGUID) {
    // The shared pointer stays in the coroutine's frame, which keeps the team alive over the waits
    // below, where it is used again for the skills.
    const std::shared_ptr<team::data::TeamData> myTeam = team::data::TeamManager::MyTeam();
    const S::Id teamId = Need(myTeam, "MyTeam").GetIdentifier();
    Task<Snapshot> reading = SnapshotOf(matchGUID, teamId);
    const Snapshot report = co_await reading;
    if (!Check(report.first, callback, TEAM_DEVELOPMENT)) co_return;
    // The skill configs are built from config while it is still whole. It is moved away in the
    // last step, so a new use of it must come before that.
    Task<std::pair<S::RequestStatus, team::data::TeamData::PlayerSkills>> skilling =
        myTeam->GetPlayerSkills(team::data::TeamData::SkillConfigs(config));
    const std::pair<S::RequestStatus, team::data::TeamData::PlayerSkills> skills = co_await skilling;
    if (!Check(skills.first, callback, TEAM_DEVELOPMENT)) co_return;
    auto developed = std::make_shared<std::vector<std::shared_ptr<M::ProcessedMatchReportPlayer>>>();
    const auto& reported = Need(report.second, "report").Players;
    if (reported) {
        for (const auto& player : *reported) {
            // A player counts as developed when there is at least one skill change; null entries
            // and empty change lists drop out. The entries share the report's player objects, not
            // copies of them.
            if (player && player->SkillChanges && !player->SkillChanges->empty()) developed->push_back(player);
        }
    }
    // With nobody developed the answer is NotFound and not an empty success, and the container is
    // not built. Unlike the player list, this request has no successful empty result.
    if (!Validator::Validate(!developed->empty(), callback, RequestStatusCode::NotFound, TEAM_DEVELOPMENT)) co_return;
    Task<facilities::TeamDevelopmentDataContainer::Result> building =
        facilities::TeamDevelopmentDataContainer::FromMatchDevelopmentAsync(
            std::move(config), std::move(developed),
            std::const_pointer_cast<const std::vector<team::data::TeamData::PlayerSkill>>(skills.second));
    // Not const, unlike the earlier reads, so that both halves of the result can be moved into the
    // queue.
    facilities::TeamDevelopmentDataContainer::Result built = co_await building;
    CallbackQueue::Enqueue(callback, TEAM_DEVELOPMENT, std::move(built.first), std::move(built.second));
}

Task<> Earnings(S::EarningsCallback callback, S::Id matchGUID, S::Id teamGUID) {
    Task<StartInfo> starting = MatchOf(matchGUID)->GetTeamStartInfo(std::move(teamGUID), false);
    const StartInfo start = co_await starting;
    if (!Check(start.first, callback, MATCH_EARNINGS)) co_return;
    const auto& earnings = Need(start.second, "MatchStartTeam").Earnings;
    // Start information without earnings is answered with the read's status code and a default
    // container, not as a failure. This must come before the values below, which dereference
    // earnings.
    if (!earnings) {
        CallbackQueue::Enqueue(callback, MATCH_EARNINGS, S::RequestStatus(start.first.Code()),
                               records::MatchEarningsDataContainer());
        co_return;
    }
    // The record holds unsigned values and the container is given signed ones, so the change of
    // type is spelled out in one place.
    const auto whole = [](std::uint32_t value) { return static_cast<std::int32_t>(value); };
    // The arguments are matched by position and share one type, so a swapped pair would still
    // compile. The order is tickets sold and their maximum, tickets for stands, seats and VIP
    // seats, cash for the same three, the revenue total and the overall total.
    CallbackQueue::Enqueue(
        callback, MATCH_EARNINGS, start.first,
        records::MatchEarningsDataContainer(
            whole(earnings->TotalTicketsSold), whole(earnings->TotalTicketsMax),
            whole(earnings->GetTicketsSold(CapacityType::STANDS)), whole(earnings->GetTicketsSold(CapacityType::SEATS)),
            whole(earnings->GetTicketsSold(CapacityType::VIPSEATS)),
            whole(earnings->GetCapacityEarnedCash(CapacityType::STANDS)),
            whole(earnings->GetCapacityEarnedCash(CapacityType::SEATS)),
            whole(earnings->GetCapacityEarnedCash(CapacityType::VIPSEATS)),
            whole(earnings->GetRevenueEarnedCashTotal()), whole(earnings->TotalEarnedCash)));
}

// The signed-in team's report: 401 signed out; the read as it came.
template <class Callback>
Task<std::optional<Snapshot>> MySnapshot(const Callback& callback, std::string_view tag, S::Id matchGUID) {
    // IsLoggedIn fills in the identifier and answers the callback itself when nobody is signed in.
    // The empty optional then tells the caller to stop without answering again. The callback is
    // taken by reference, so a caller must keep it alive until this task ends, as both callers do
    // by awaiting it from the frame that owns the callback.
    std::optional<std::string> me;
    if (!Validator::IsLoggedIn(me, callback, tag)) co_return std::nullopt;
    Task<Snapshot> reading = SnapshotOf(matchGUID, me);
    Snapshot read = co_await reading;
    co_return std::move(read);
}

Task<> Outcome(S::OutcomeCallback callback, S::Id matchGUID) {
    Task<std::optional<Snapshot>> reading = MySnapshot(callback, MATCH_OUTCOME, std::move(matchGUID));
    const std::optional<Snapshot> read = co_await reading;
    // Empty means the callback was already answered, which is not the same as a failed read: that
    // one arrives as a value with its status inside.
    if (!read) co_return;
    // A read without a report still answers, with TIE as filler beside the read's own status. The
    // outcome therefore has meaning only together with a successful status.
    CallbackQueue::Enqueue(callback, MATCH_OUTCOME, read->first,
                           read->second ? read->second->Outcome : S::MatchOutcome::TIE);
}

// The validated report of the signed-in team, `value` of it answered.
template <class Callback, class Value>
Task<> MyReportValue(Callback callback, std::string_view tag, S::Id matchGUID, Value value) {
    Task<std::optional<Snapshot>> reading = MySnapshot(callback, tag, std::move(matchGUID));
    const std::optional<Snapshot> read = co_await reading;
    // The order of the two tests matters, because read->first may be touched only once read is
    // known to hold a value. In both cases the callback has its answer already.
    if (!read || !Check(read->first, callback, tag)) co_return;
    // The value is computed after the status has passed, so the `value` functions can take the
    // report by reference and need no test for null.
    CallbackQueue::Enqueue(callback, tag, read->first, value(Need(read->second, "report")));
}

}  // namespace

// ---- one team's outcome ----

void S::RequestGetMostValuablePlayer(Id matchGUID, IdCallback callback) {
    // The short form adds nothing but the user's own identifier as the team. The forms for points,
    // energy, morale, injuries and players work the same way.
    RequestGetMostValuablePlayerInTeam(std::move(matchGUID), MyIdentifier::Value(), std::move(callback));
}
void S::RequestGetMostValuablePlayerInTeam(Id matchGUID, Id teamGUID, IdCallback callback) {
    // The lambda captures copies because the caller's arguments end with this function, and the
    // body copies them again into its own frame. It returns the task without being a coroutine
    // itself, so nothing depends on its captures after the call.
    Run(callback, MVP_IN_TEAM, [callback, matchGUID, teamGUID] { return Mvp(callback, matchGUID, teamGUID); });
}

void S::RequestGetMatchPoints(Id matchGUID, PointsCallback callback) {
    RequestGetMatchPointsInTeam(std::move(matchGUID), MyIdentifier::Value(), std::move(callback));
}
void S::RequestGetMatchPointsInTeam(Id matchGUID, Id teamGUID, PointsCallback callback) {
    // Points depend on both the challenge and the league document. Run is given the combined
    // request, and the lambda receives the two documents as one value that has to match
    // PointsConfigs in order and type.
    Run(callback, POINTS_IN_TEAM,
        RequestFactory::Swizzle::Create(::Config::ChallengeConfig::Request(), ::Config::LeagueConfig::Request()),
        [callback, matchGUID, teamGUID](const records::PointsConfigs& config) {
            return Points(callback, config, matchGUID, teamGUID);
        });
}

void S::RequestGetEnergyChange(Id matchGUID, IntCallback callback) {
    RequestGetEnergyChangeInTeam(std::move(matchGUID), MyIdentifier::Value(), std::move(callback));
}
void S::RequestGetEnergyChangeInTeam(Id matchGUID, Id teamGUID, IntCallback callback) {
    Run(callback, ENERGY_IN_TEAM, [callback, matchGUID, teamGUID] {
        // Energy and morale share one body and differ in the tag and in the field the small
        // function picks from a player.
        return Change(callback, ENERGY_IN_TEAM, matchGUID, teamGUID,
                      [](const M::ProcessedMatchReportPlayer& player) { return player.EnergyDifference; });
    });
}

void S::RequestGetMoraleChange(Id matchGUID, IntCallback callback) {
    RequestGetMoraleChangeInTeam(std::move(matchGUID), MyIdentifier::Value(), std::move(callback));
}
void S::RequestGetMoraleChangeInTeam(Id matchGUID, Id teamGUID, IntCallback callback) {
    Run(callback, MORALE_IN_TEAM, [callback, matchGUID, teamGUID] {
        return Change(callback, MORALE_IN_TEAM, matchGUID, teamGUID,
                      [](const M::ProcessedMatchReportPlayer& player) { return player.MoraleDifference; });
    });
}

void S::RequestGetInjuryChange(Id matchGUID, IntCallback callback) {
    RequestGetInjuryChangeInTeam(std::move(matchGUID), MyIdentifier::Value(), std::move(callback));
}
void S::RequestGetInjuryChangeInTeam(Id matchGUID, Id teamGUID, IntCallback callback) {
    Run(callback, INJURY_IN_TEAM, [callback, matchGUID, teamGUID] { return Injuries(callback, matchGUID, teamGUID); });
}

void S::RequestGetPlayers(Id matchGUID, PlayersCallback callback) {
    RequestGetPlayersInTeam(std::move(matchGUID), MyIdentifier::Value(), std::move(callback));
}
void S::RequestGetPlayersInTeam(Id matchGUID, Id teamGUID, PlayersCallback callback) {
    Run(callback, PLAYERS_IN_TEAM, RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request()),
        [callback, matchGUID, teamGUID](const PlayerConfigs& config) {
            return PlayersInTeam(callback, config, matchGUID, teamGUID);
        });
}

void S::RequestGetTeamDevelopment(Id matchGUID, DevelopmentCallback callback) {
    // There is no form for another team: the body takes the signed-in user's team, because the
    // skills are read from that team's own data.
    Run(callback, TEAM_DEVELOPMENT,
        RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request(), ::Config::TeamConfig::Request()),
        [callback, matchGUID](const facilities::DevelopmentConfigs& config) {
            return Development(callback, config, matchGUID);
        });
}

void S::RequestGetMatchEarnings(Id matchGUID, Id teamGUID, EarningsCallback callback) {
    Run(callback, MATCH_EARNINGS, [callback, matchGUID, teamGUID] { return Earnings(callback, matchGUID, teamGUID); });
}

// ---- the signed-in team's report ----

void S::RequestGetMatchOutcome(Id matchGUID, OutcomeCallback callback) {
    Run(callback, MATCH_OUTCOME, [callback, matchGUID] { return Outcome(callback, matchGUID); });
}

void S::RequestGetMatchTeamRecords(Id matchGUID, TeamRecordsCallback callback) {
    Run(callback, TEAM_RECORDS, [callback, matchGUID] {
        // The records are wrapped in the answer's own type, so a caller can tell a set of records
        // from none, which is what a failed read delivers.
        return MyReportValue(callback, TEAM_RECORDS, matchGUID,
                             [](const M::ProcessedMatchReportTeam& report) { return TeamRecords(report.Records); });
    });
}

void S::RequestGetMatchTeamCardsPlayed(Id matchGUID, IntCallback callback) {
    Run(callback, CARDS_PLAYED, [callback, matchGUID] {
        return MyReportValue(callback, CARDS_PLAYED, matchGUID, [](const M::ProcessedMatchReportTeam& report) {
            // A report without a card list counts as no cards played and stays a success.
            return report.UsedCards ? static_cast<std::int32_t>(report.UsedCards->size()) : std::int32_t{0};
        });
    });
}

void S::RequestGetMatchTeamChangedTactics(Id matchGUID, BoolCallback callback) {
    Run(callback, CHANGED_TACTICS, [callback, matchGUID] {
        return MyReportValue(callback, CHANGED_TACTICS, matchGUID,
                             [](const M::ProcessedMatchReportTeam& report) { return report.ChangedTactics; });
    });
}

}  // namespace client_data::match::requests
