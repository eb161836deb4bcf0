/*
 * Turns a question about a team into a named run on the request frame and queues the answer for
 * the callback. The public methods choose a run helper, which packs callback, name and reader into
 * a body. The frame fetches the configuration documents, where there are some, and then starts the
 * body, which checks the id or the sign-in, takes the team's record, awaits the reader and queues
 * the result. The callback exists twice: the body's copy gives the normal answer, the frame's one
 * serves when the body cannot. Nothing is stored here between calls; the records live in
 * TeamManager.
 */
#include "client_data/team/requests/team_info_requests.h"

#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/request_utils.h"
#include "client_data/callbacks/validator.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/team/extensions/team_extensions.h"
#include "client_data/team/data/my_team.h"
#include "client_data/values/value_converter.h"
#include "network/config/club/club_document.h"
#include "network/config/platform/client.h"
#include "network/config/platform/client_document.h"
#include "network/config/player/player_document.h"
#include "network/config/player/skills.h"
#include "network/config/simulator/simulator_document.h"
#include "network/config/team/team_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"
#include "platform/errors/errors.h"

namespace client_data::team::requests {

namespace {

using callbacks::CallbackQueue;
using callbacks::RequestUtils;
using callbacks::Validator;
using data::RequireMyTeam;
using data::TeamData;
using data::TeamManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using values::ValueConverter;
using TeamPtr = std::shared_ptr<TeamData>;

using ClientConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::ClientConfig>>;
using PlayerConfigs = TeamData::PlayerConfigs;
using TeamConfigs = TeamData::TeamConfigs;
using TeamAndPlayerConfigs = common::swizzle::Swizzle<std::shared_ptr<const ::Config::TeamConfig>,
                                                      std::shared_ptr<const ::Config::PlayerConfig>>;
using PreparationConfigs = extensions::PreparationConfigs;

// The order is part of the contract: client, club, player, simulator. RunShare takes the client
// document as Value1, and PreparationConfigs has to list the same four in the same order. The
// deduced return type also means that this must stay defined above its callers.
auto PreparationSettings() {
    return RequestFactory::Swizzle::Create(::Config::ClientConfig::Request(), ::Config::ClubConfig::Request(),
                                           ::Config::PlayerConfig::Request(), ::Config::SimulatorConfig::Request());
}

// The reference points into the client document, so it is good for as long as the caller's
// configuration holds that document. A missing document and a document without the section raise
// the same error.
const ::Config::ClientPreparationValues& Preparation(const std::shared_ptr<const ::Config::ClientConfig>& client) {
    if (!client || !client->Preparation) throw platform::errors::MakeArgumentNullError("ClientConfig.Preparation");
    return *client->Preparation;
}

// A figure as a whole percent, its status kept.
Task<std::pair<RequestStatus, std::int32_t>> Percent(Task<std::pair<RequestStatus, float>> figure) {
    const std::pair<RequestStatus, float> read = co_await figure;
    // The pair form converts the figure and leaves the status alone, so a failed read keeps its
    // code. For example 0.875 becomes 87.5 and then 88, while 0.125 becomes 12.5 and then 12.
    co_return ValueConverter::ToIntRange100Round(read);
}

// ---- the bodies ----

// The id check, the team's entry, then the callback with what `read` gives.
template <class Value, class Read>
Task<> InTeam(std::function<void(RequestStatus, Value)> callback, std::string_view name, TeamInfoRequests::TeamId teamGUID, Read read) {
    // The validator is given the callback and the name and queues the 400 itself, so the body just
    // ends; another Enqueue here would answer twice. The check must come before GetOrCreate, which
    // would make a record for an empty id, and before the dereference, which needs a value.
    if (!Validator::ValidIdentifier(teamGUID, callback, RequestStatusCode::HttpBadRequest, name)) co_return;
    Task<std::pair<RequestStatus, Value>> reading = read(TeamManager::Teams()->GetOrCreate(*teamGUID));
    std::pair<RequestStatus, Value> result = co_await reading;
    CallbackQueue::Enqueue(callback, name, std::move(result));
}

// The sign-in check, then the callback with what `read` gives of the user's team.
template <class Value, class Read>
Task<> MyTeam(std::function<void(RequestStatus, Value)> callback, std::string_view name, Read read) {
    // This runs when the body runs, not when the request is made. For a request with settings the
    // sign-in is therefore judged after the fetch, and a sign-out in the meantime is noticed. The
    // validator has queued the 401 by the time the body ends here.
    if (!Validator::IsLoggedIn(callback, name)) co_return;
    Task<std::pair<RequestStatus, Value>> reading = read(RequireMyTeam());
    std::pair<RequestStatus, Value> result = co_await reading;
    CallbackQueue::Enqueue(callback, name, std::move(result));
}

Task<std::pair<RequestStatus, containers::TeamJerseyDataContainer>> Jersey(TeamPtr team) {
    Task<std::pair<RequestStatus, std::shared_ptr<::Message::Services::Team::JerseyData>>> reading = team->GetJersey();
    const auto [status, jersey] = co_await reading;
    // A failure is rebuilt from its code, so nothing else the read's status carries reaches the
    // screen. The container is the default one, whatever the read returned with the failure.
    if (status.IsFail()) {
        co_return std::pair<RequestStatus, containers::TeamJerseyDataContainer>(RequestStatus::FromCode(status.Code()), {});
    }
    co_return std::pair<RequestStatus, containers::TeamJerseyDataContainer>(RequestStatus::SUCCESS,
                                                                            containers::TeamJerseyDataContainer(jersey));
}

// Reads the average first and looks up its tier second. A failed read thus answers its own code
// even if the player configuration lacks its skills section, and that gap raises only once there
// is an average to place.
Task<std::pair<RequestStatus, containers::TeamAverageSkillDataContainer>> AverageSkill(TeamPtr team,
                                                                                        TeamAndPlayerConfigs config) {
    using Result = std::pair<RequestStatus, containers::TeamAverageSkillDataContainer>;
    // The configuration is copied into the reader's form, not moved, because the player document
    // is needed again after the await.
    Task<std::pair<RequestStatus, player::containers::AverageSkillDataContainer>> reading =
        team->GetAverageSkill(TeamData::SkillConfigs(config));
    const auto [status, average] = co_await reading;
    if (status.IsFail()) co_return Result(RequestStatus::FromCode(status.Code()), {});
    const auto& player = config.Value2();
    if (!player || !player->Skills) throw platform::errors::MakeArgumentNullError("PlayerConfig.Skills");
    // The tier is looked up with the whole achieved skill, not the exact average. With a threshold
    // of 79.5 an exact 79.67 would pass, but its achieved skill of 79 does not and gets the tier
    // below.
    player::containers::SkillTierDataContainer tier(player->Skills->SkillTiers, average.AchievedSkill());
    co_return Result(status, containers::TeamAverageSkillDataContainer(average, std::move(tier)));
}

// The device clock's now plus the figure; a sum outside the dates raises.
Task<std::pair<RequestStatus, platform::time::DateTime>> FullEnergyAt(TeamPtr team, PlayerConfigs config) {
    Task<std::pair<RequestStatus, platform::time::TimeSpan>> reading = team->GetTimeToMaxEnergy(std::move(config));
    const auto [status, span] = co_await reading;
    // The clock is read after the await, so the time spent reading the team does not make the
    // answer early. There is no branch on the status: a failed read goes out with its own status
    // and the same sum, which is now when the span is zero.
    co_return std::pair<RequestStatus, platform::time::DateTime>(status, platform::time::DateTime::UtcNow() + span);
}

// The user's-team requests without settings, and the per-team ones.
template <class Value, class Read>
void RunMyTeam(std::function<void(RequestStatus, Value)> callback, std::string_view name, Read read) {
    // The body is built in a statement of its own. Written inside the call below, the lambda's
    // copy and the move of the callback would have no fixed order, and the body could end up with
    // an emptied callback.
    auto body = [callback, name, read] { return MyTeam(callback, name, read); };
    runner::RunRequest(std::move(callback), name, std::move(body));
}
template <class Value, class Read>
void RunInTeam(std::function<void(RequestStatus, Value)> callback, std::string_view name, TeamInfoRequests::TeamId teamGUID,
               Read read) {
    // The id is moved into the closure and copied again into the InTeam coroutine, which takes its
    // parameters by value. The running task therefore does not depend on the closure staying
    // alive.
    auto body = [callback, name, teamGUID = std::move(teamGUID), read] { return InTeam(callback, name, teamGUID, read); };
    runner::RunRequest(std::move(callback), name, std::move(body));
}
// The same after the settings `settings`; `read` takes the team and them.
template <class Value, class Documents, class Read>
void RunInTeam(std::function<void(RequestStatus, Value)> callback, std::string_view name, TeamInfoRequests::TeamId teamGUID,
               Task<std::pair<RequestStatus, Documents>> settings, Read read) {
    // The settings arrive by reference, but InTeam can still be suspended after this lambda has
    // returned. The inner lambda therefore keeps its own copy of them. It also turns the
    // two-argument reader into the one-argument form that InTeam calls.
    auto body = [callback, name, teamGUID = std::move(teamGUID), read](const Documents& config) {
        return InTeam(callback, name, teamGUID, [read, config](TeamPtr team) { return read(std::move(team), config); });
    };
    runner::RunRequest(std::move(callback), name, std::move(settings), std::move(body));
}

// These names are the tags the answers carry, so changing one changes what a caller sees as the
// source of a status. A request with two forms has one name here, that of the InTeam form. The
// views refer to string literals and stay valid for tasks that outlive the call.
constexpr std::string_view DAILY_TRAINING_PREPARATION = "RequestGetConfigDailyTrainingPreparationAmount";
constexpr std::string_view TEAM_SKILL_UP_REWARD = "RequestGetConfigTeamSkillUpReward";
constexpr std::string_view FREE_TRAINING_PREPARATION = "RequestGetFreeTrainingPreparation";
constexpr std::string_view EXTRA_TRAINING_PREPARATION = "RequestGetExtraTrainingPreparation";
constexpr std::string_view INJURIES_COUNT = "RequestGetInjuriesCount";
constexpr std::string_view INJURIES_AND_DAYS = "RequestGetInjuriesAndInjuryDaysCount";
constexpr std::string_view INJURIES_WITH_BENCH = "RequestGetInjuryCountInLineupWithBench";
constexpr std::string_view INJURIES_ACTIVE = "RequestGetInjuryCountInActiveLineup";
constexpr std::string_view ACADEMY_COUNT = "RequestGetAcademyPlayerCount";
constexpr std::string_view AVERAGE_ENERGY = "RequestGetTeamAverageEnergy";
constexpr std::string_view AVERAGE_MORALE = "RequestGetTeamAverageMorale";
constexpr std::string_view JERSEY = "RequestGetTeamJerseyInTeam";
constexpr std::string_view NAME = "RequestGetTeamNameInTeam";
constexpr std::string_view AVERAGE_SKILL = "RequestGetTeamAverageSkillInTeam";
constexpr std::string_view NATIONALITY = "RequestGetNationalityInTeam";
constexpr std::string_view WIN_STREAK = "RequestGetWinStreakInTeam";
constexpr std::string_view MATCH_STREAK = "RequestGetMatchStreakInTeam";
constexpr std::string_view PREPARATION = "RequestGetPreparationInTeam";
constexpr std::string_view TIME_TO_MAX_ENERGY = "RequestGetTimeToMaxEnergyInTeam";
constexpr std::string_view IS_BOT = "RequestIsBotInTeam";

// Written out separately because this callback takes two figures after the status, while MyTeam
// and RunMyTeam deduce a single Value. The steps and their order are the same as in MyTeam.
Task<> InjuriesAndDays(TeamInfoRequests::InjuriesAndDaysCallback callback) {
    if (!Validator::IsLoggedIn(callback, INJURIES_AND_DAYS)) co_return;
    Task<TeamData::InjuriesAndDays> reading = RequireMyTeam()->GetInjuryAndInjuryDaysCount();
    TeamData::InjuriesAndDays result = co_await reading;
    CallbackQueue::Enqueue(callback, INJURIES_AND_DAYS, std::move(result));
}

// A share of the preparation as a fresh 200 and a whole percent.
template <class Share>
void RunShare(TeamInfoRequests::IntCallback callback, std::string_view name, Share share) {
    // Of the four documents just the client's is read here, yet the request still waits for all of
    // them. The body is a plain function without a task: it queues its answer and returns.
    auto body = [callback, name, share](const PreparationConfigs& config) {
        CallbackQueue::Enqueue(callback, name, RequestStatus::FromCode(RequestStatusCode::HttpOK),
                               ValueConverter::ToIntRange100Round(share(Preparation(config.Value1()))));
    };
    runner::RunRequest(std::move(callback), name, PreparationSettings(), std::move(body));
}

}  // namespace

// ---- configuration alone ----

void TeamInfoRequests::RequestGetConfigDailyTrainingPreparationAmount(PercentsCallback callback) {
    auto body = [callback](const ClientConfigs& config) {
        // The reference into the document is good here because the body runs to its end without
        // suspending, while `config` is still held.
        const ::Config::ClientPreparationValues& preparation = Preparation(config.Value1());
        // The screen tells the two figures apart by position alone: free training first, extra
        // training second. Shares of 0.125 and 0.375 give [12,38], since 12.5 and 37.5 both go to
        // the even neighbour.
        auto percents = std::make_shared<std::vector<std::int32_t>>(
            std::vector<std::int32_t>{ValueConverter::ToIntRange100Round(preparation.FreeTrainingPercent),
                                      ValueConverter::ToIntRange100Round(preparation.ExtraTrainingPercent)});
        CallbackQueue::Enqueue(callback, DAILY_TRAINING_PREPARATION, RequestStatus::SUCCESS, std::move(percents));
    };
    runner::RunRequest(std::move(callback), DAILY_TRAINING_PREPARATION,
                       RequestFactory::Swizzle::Create(::Config::ClientConfig::Request()),
                       std::move(body));
}

void TeamInfoRequests::RequestGetConfigTeamSkillUpReward(RewardCallback callback) {
    // The literal is unsigned to match the 32-bit unsigned reward of the callback. Even this
    // constant goes through the frame and the queue, so the caller is answered in the same way as
    // by the other requests.
    auto body = [callback] { CallbackQueue::Enqueue(callback, TEAM_SKILL_UP_REWARD, RequestStatus::SUCCESS, 0u); };
    runner::RunRequest(std::move(callback), TEAM_SKILL_UP_REWARD, std::move(body));
}

void TeamInfoRequests::RequestGetFreeTrainingPreparation(IntCallback callback) {
    RunShare(std::move(callback), FREE_TRAINING_PREPARATION,
             [](const ::Config::ClientPreparationValues& p) { return p.FreeTrainingPercent; });
}

void TeamInfoRequests::RequestGetExtraTrainingPreparation(IntCallback callback) {
    RunShare(std::move(callback), EXTRA_TRAINING_PREPARATION,
             [](const ::Config::ClientPreparationValues& p) { return p.ExtraTrainingPercent; });
}

// ---- the user's team ----

void TeamInfoRequests::RequestGetInjuriesCount(IntCallback callback) {
    RunMyTeam(std::move(callback), INJURIES_COUNT, [](TeamPtr team) { return team->GetInjuryCount(); });
}

void TeamInfoRequests::RequestGetInjuriesAndInjuryDaysCount(InjuriesAndDaysCallback callback) {
    auto body = [callback] { return InjuriesAndDays(callback); };
    runner::RunRequest(std::move(callback), INJURIES_AND_DAYS, std::move(body));
}

void TeamInfoRequests::RequestGetInjuryCountInLineupWithBench(IntCallback callback) {
    RunMyTeam(std::move(callback), INJURIES_WITH_BENCH,
              [](TeamPtr team) { return team->GetInjuryCountInLineupWithBench(); });
}

void TeamInfoRequests::RequestGetInjuryCountInActiveLineup(IntCallback callback) {
    RunMyTeam(std::move(callback), INJURIES_ACTIVE, [](TeamPtr team) { return team->GetInjuryCountInActiveLineup(); });
}

void TeamInfoRequests::RequestGetAcademyPlayerCount(IntCallback callback) {
    RunMyTeam(std::move(callback), ACADEMY_COUNT, [](TeamPtr team) { return team->GetAcademyPlayerCount(); });
}

void TeamInfoRequests::RequestGetTeamAverageEnergy(IntCallback callback) {
    auto body = [callback](const PlayerConfigs& config) {
        // The player configuration is copied into the reader, since the reference ends with this
        // lambda while the task goes on. A signed-out user still causes the fetch, because MyTeam
        // checks the sign-in after it.
        return MyTeam(callback, AVERAGE_ENERGY, [config](TeamPtr team) { return Percent(team->GetAverageEnergy(config)); });
    };
    runner::RunRequest(std::move(callback), AVERAGE_ENERGY,
                       RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request()),
                       std::move(body));
}

void TeamInfoRequests::RequestGetTeamAverageMorale(IntCallback callback) {
    RunMyTeam(std::move(callback), AVERAGE_MORALE, [](TeamPtr team) { return Percent(team->GetAverageMorale()); });
}

// ---- one team ----

void TeamInfoRequests::RequestGetTeamJersey(JerseyCallback callback) {
    // My supplies the signed-in id as the first argument of the function passed here. With nobody
    // signed in it answers by itself and the InTeam form is not reached. The other forms without a
    // team argument work the same way.
    RequestUtils::My(&RequestGetTeamJerseyInTeam, std::move(callback));
}
void TeamInfoRequests::RequestGetTeamJerseyInTeam(TeamId teamGUID, JerseyCallback callback) {
    RunInTeam(std::move(callback), JERSEY, std::move(teamGUID), &Jersey);
}

void TeamInfoRequests::RequestGetTeamName(NameCallback callback) {
    RequestUtils::My(&RequestGetTeamNameInTeam, std::move(callback));
}
void TeamInfoRequests::RequestGetTeamNameInTeam(TeamId teamGUID, NameCallback callback) {
    // The reader's pair is passed on untouched, so a failed read answers its status together with
    // the value it came with. The readers for nationality, win streak and the bot flag do the
    // same.
    RunInTeam(std::move(callback), NAME, std::move(teamGUID), [](TeamPtr team) { return team->GetName(); });
}

void TeamInfoRequests::RequestGetTeamAverageSkill(AverageSkillCallback callback) {
    RequestUtils::My(&RequestGetTeamAverageSkillInTeam, std::move(callback));
}
void TeamInfoRequests::RequestGetTeamAverageSkillInTeam(TeamId teamGUID, AverageSkillCallback callback) {
    // Team first, player second: AverageSkill takes the player document as Value2 to find the
    // tiers, so the two requests cannot be swapped here alone.
    RunInTeam(std::move(callback), AVERAGE_SKILL, std::move(teamGUID),
              RequestFactory::Swizzle::Create(::Config::TeamConfig::Request(), ::Config::PlayerConfig::Request()),
              &AverageSkill);
}

void TeamInfoRequests::RequestGetNationality(NationalityCallback callback) {
    RequestUtils::My(&RequestGetNationalityInTeam, std::move(callback));
}
void TeamInfoRequests::RequestGetNationalityInTeam(TeamId teamGUID, NationalityCallback callback) {
    RunInTeam(std::move(callback), NATIONALITY, std::move(teamGUID), [](TeamPtr team) { return team->GetNationality(); });
}

void TeamInfoRequests::RequestGetWinStreak(IntCallback callback) {
    RequestUtils::My(&RequestGetWinStreakInTeam, std::move(callback));
}
void TeamInfoRequests::RequestGetWinStreakInTeam(TeamId teamGUID, IntCallback callback) {
    RunInTeam(std::move(callback), WIN_STREAK, std::move(teamGUID), [](TeamPtr team) { return team->GetWinStreak(); });
}

void TeamInfoRequests::RequestGetMatchStreak(MatchStreakCallback callback) {
    RequestUtils::My(&RequestGetMatchStreakInTeam, std::move(callback));
}
void TeamInfoRequests::RequestGetMatchStreakInTeam(TeamId teamGUID, MatchStreakCallback callback) {
    // A failed read passes the reader's own list on, which can be empty but present. A refused id
    // gets the default value instead, which is a null pointer.
    RunInTeam(std::move(callback), MATCH_STREAK, std::move(teamGUID),
              RequestFactory::Swizzle::Create(::Config::TeamConfig::Request()),
              [](TeamPtr team, const TeamConfigs& config) { return team->GetMatchStreak(config); });
}

void TeamInfoRequests::RequestGetPreparation(IntCallback callback) {
    RequestUtils::My(&RequestGetPreparationInTeam, std::move(callback));
}
void TeamInfoRequests::RequestGetPreparationInTeam(TeamId teamGUID, IntCallback callback) {
    // The documents come from the same function as those of the training shares, in the order
    // PreparationConfigs expects. They are fetched before the id is checked, so an empty id is
    // refused after the fetch.
    RunInTeam(std::move(callback), PREPARATION, std::move(teamGUID), PreparationSettings(),
              [](TeamPtr team, const PreparationConfigs& config) {
                  return Percent(extensions::GetPreparation(std::move(team), config));
              });
}

void TeamInfoRequests::RequestGetTimeToMaxEnergy(DateTimeCallback callback) {
    RequestUtils::My(&RequestGetTimeToMaxEnergyInTeam, std::move(callback));
}
void TeamInfoRequests::RequestGetTimeToMaxEnergyInTeam(TeamId teamGUID, DateTimeCallback callback) {
    // FullEnergyAt takes its settings by value and so owns a copy across its await. If the player
    // configuration cannot be fetched, the body never starts and the date is the default one, not
    // now.
    RunInTeam(std::move(callback), TIME_TO_MAX_ENERGY, std::move(teamGUID),
              RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request()), &FullEnergyAt);
}

void TeamInfoRequests::RequestIsBotInTeam(TeamId teamGUID, BoolCallback callback) {
    RunInTeam(std::move(callback), IS_BOT, std::move(teamGUID), [](TeamPtr team) { return team->GetIsBot(); });
}

}  // namespace client_data::team::requests
