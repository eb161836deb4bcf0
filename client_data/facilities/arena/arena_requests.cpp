/*
 * Answers the arena screen's requests by wrapping each one in a body that runner::RunRequest
 * executes under the request's tag. Bodies that need configuration receive the club document, and
 * most then await the club's arena record, compute a result with ArenaRules and queue the
 * callback. A failed read of the user's arena ends the body early, because ReadMyArena has already
 * queued the answer. Callbacks, documents and strings are passed to the coroutines by value, since
 * they are used after a suspension.
 */
#include "client_data/facilities/arena/arena_requests.h"

#include <memory>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/club/club_manager.h"
#include "client_data/club/my_club.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/request_steps.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/values/value_converter.h"
#include "network/config/club/club_document.h"
#include "network/core/requests/request_factory.h"
#include "network/message_rules/club/facility_rules.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace client_data::facilities {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::core::requests::RequestFactory;
using platform::async::Task;
using R = ArenaRequests;
using RequestStatus = R::RequestStatus;
using Arena = club::ClubData::ArenaFacility;
using ArenaRead = std::pair<RequestStatus, Arena>;
namespace ArenaRules = ::Message::Services::Club::ArenaFacilityDataExtensions;

// Each tag names both the tracked task and its queued answer, and the tests spell the same text
// out, so a change here must be made there too. The views point at string literals, which stay
// valid across any suspension.
constexpr std::string_view ARENA_NAME = "RequestGetArenaName";
constexpr std::string_view SET_ARENA_NAME = "RequestSetArenaName";
constexpr std::string_view RENAME_COST = "RequestGetArenaRenameCost";
constexpr std::string_view COMFORT = "RequestGetArenaComfort";
constexpr std::string_view SUPPORTER_ENDORSEMENTS = "RequestGetSupporterEndorsements";
constexpr std::string_view CAPACITY = "RequestGetArenaCapacity";
constexpr std::string_view REVENUE = "RequestGetArenaRevenue";
constexpr std::string_view TOTAL_VALUE = "RequestGetTotalValue";
constexpr std::string_view ARENA_UPGRADE = "RequestGetArenaUpgrade";
constexpr std::string_view ARENA_NAME_IN_TEAM = "RequestGetArenaNameInTeam";

auto ClubSettings() { return RequestFactory::Swizzle::Create(::Config::ClubConfig::Request()); }

// Guards against a read that succeeded but brought no arena. It returns the reference it was
// given, so the result is valid only while the caller's ArenaRead lives.
const Arena& Present(const Arena& arena) {
    if (!arena) throw platform::errors::MakeArgumentNullError("ArenaFacility");
    return arena;
}

// The user's arena; none after a failed read, which has queued the callback
// with its code alone.
template <class... Args>
Task<std::optional<ArenaRead>> ReadMyArena(std::function<void(Args...)> callback, std::string_view tag) {
    Task<ArenaRead> reading = club::RequireMyClub()->GetArenaFacility();
    ArenaRead read = co_await reading;
    // On failure the callback is already queued here, so a caller that gets nullopt must just
    // return; queueing again would answer the request twice.
    if (!runner::steps::Check(read.first, callback, tag)) co_return std::nullopt;
    co_return read;
}

// A figure computed from the user's arena and the club document.
using Figure = std::int32_t (*)(const Arena&, const ClubConfigs&);

// The parameters are copied into the coroutine frame. References would dangle, as the lambda that
// starts this may be gone by the time the read resumes.
Task<> ArenaFigure(R::Callback<std::int32_t> callback, ClubConfigs config, Figure figure, std::string_view tag) {
    Task<std::optional<ArenaRead>> reading = ReadMyArena(callback, tag);
    const std::optional<ArenaRead> read = co_await reading;
    if (!read) co_return;
    // The arguments are evaluated before Enqueue is entered, so if Present or the figure throws,
    // this line queues nothing.
    CallbackQueue::Enqueue(callback, tag, read->first, figure(Present(read->second), config));
}

// The body copies the callback before the original is moved into RunRequest. In the reverse order
// it would capture a moved-from function. The public requests below keep the same order.
void RunFigure(R::Callback<std::int32_t> callback, std::string_view tag, Figure figure) {
    auto body = [callback, figure, tag](const ClubConfigs& config) { return ArenaFigure(callback, config, figure, tag); };
    runner::RunRequest(std::move(callback), tag, ClubSettings(), std::move(body));
}

// Separate from ArenaFigure because a Figure is a bare function pointer and cannot carry the
// upgrade type.
Task<> TotalValue(R::Callback<std::int32_t> callback, ClubConfigs config, ArenaUpgradeType type) {
    Task<std::optional<ArenaRead>> reading = ReadMyArena(callback, TOTAL_VALUE);
    const std::optional<ArenaRead> read = co_await reading;
    if (!read) co_return;
    CallbackQueue::Enqueue(callback, TOTAL_VALUE, read->first,
                           ArenaRules::GetTotalUpgradeValueWhole(Present(read->second), config, type));
}

Task<> ArenaName(R::NameCallback callback) {
    Task<std::optional<ArenaRead>> reading = ReadMyArena(callback, ARENA_NAME);
    const std::optional<ArenaRead> read = co_await reading;
    if (!read) co_return;
    CallbackQueue::Enqueue(callback, ARENA_NAME, read->first, Present(read->second)->ArenaName);
}

// Passes the rename's status on unchanged, success or failure, with no result beside it.
Task<> SetArenaName(R::Callback<> callback, std::string newArenaName) {
    Task<RequestStatus> renaming = club::RequireMyClub()->RenameArena(std::move(newArenaName));
    const RequestStatus status = co_await renaming;
    CallbackQueue::Enqueue(callback, SET_ARENA_NAME, status);
}

Task<> ArenaUpgrade(R::Callback<ArenaUpgradeDataContainer> callback, ClubConfigs config, std::int32_t index) {
    Task<std::optional<ArenaRead>> reading = ReadMyArena(callback, ARENA_UPGRADE);
    const std::optional<ArenaRead> read = co_await reading;
    if (!read) co_return;
    const std::shared_ptr<::Config::ArenaFacilityUpgrade> step =
        ArenaRules::GetSubUpgradeToNextLevel(Present(read->second), config, index);
    // The read succeeded but the next level has no step at this index: the answer is FAIL, not the
    // read's own status. The check also keeps a null step from reaching the record's constructor,
    // which throws on it.
    if (!Validator::Validate(step != nullptr, callback, RequestStatus::FAIL.Code(), ARENA_UPGRADE)) co_return;
    CallbackQueue::Enqueue(callback, ARENA_UPGRADE, read->first, ArenaUpgradeDataContainer(config, step));
}

// Needs its own copy of teamGUID, which is used again after the first await to find the club.
Task<> ArenaNameInTeam(R::NameCallback callback, std::string teamGUID) {
    Task<std::pair<RequestStatus, bool>> asking = team::data::TeamManager::Teams()->GetOrCreate(teamGUID)->GetIsBot();
    const std::pair<RequestStatus, bool> bot = co_await asking;
    RequestStatus arenaStatus = RequestStatus::SUCCESS;
    // Stays empty for a bot team and after a failed arena read; the status tells the two apart.
    std::optional<std::string> name;
    // A failed bot check counts as no bot, so the arena is still read.
    if (!bot.second) {
        Task<ArenaRead> reading = club::ClubManager::Clubs()->GetOrCreate(teamGUID)->GetArenaFacility();
        const ArenaRead read = co_await reading;
        arenaStatus = read.first;
        if (read.first.IsSuccess()) name = Present(read.second)->ArenaName;
    }
    // The sum keeps the first failure: 502 + 200 gives 502, and 200 + 503 gives 503. For a bot,
    // arenaStatus is still SUCCESS, so the bot check's status stands alone. After a failed check a
    // name can therefore arrive together with a failure code.
    CallbackQueue::Enqueue(callback, ARENA_NAME_IN_TEAM, bot.first + arenaStatus, std::move(name));
}

// Turns a fraction into whole percent by dropping the rest: 0.237 becomes 23 and 0.681 becomes 68.
std::int32_t Comfort(const Arena& arena, const ClubConfigs& config) {
    return values::ValueConverter::ToIntRange100Floor(ArenaRules::GetArenaComfort(arena, config));
}
std::int32_t SupporterEndorsements(const Arena& arena, const ClubConfigs& config) {
    return values::ValueConverter::ToIntRange100Floor(ArenaRules::GetSupporterEndorsements(arena, config));
}
std::int32_t Capacity(const Arena& arena, const ClubConfigs& config) { return ArenaRules::GetTotalCapacity(arena, config); }
// Already whole when it comes from the rules, where halves go to the even number: 10.5 becomes 10
// and 11.5 becomes 12.
std::int32_t Revenue(const Arena& arena, const ClubConfigs& config) { return ArenaRules::GetTotalRevenue(arena, config); }

}  // namespace

void ArenaRequests::RequestGetArenaName(NameCallback callback) {
    auto body = [callback] { return ArenaName(callback); };
    runner::RunRequest(std::move(callback), ARENA_NAME, std::move(body));
}

void ArenaRequests::RequestSetArenaName(std::string newArenaName, Callback<> callback) {
    // The lambda owns the name and gives the coroutine a copy, so the coroutine does not depend on
    // the lambda's lifetime.
    auto body = [callback, newArenaName = std::move(newArenaName)] { return SetArenaName(callback, newArenaName); };
    runner::RunRequest(std::move(callback), SET_ARENA_NAME, std::move(body));
}

void ArenaRequests::RequestGetArenaRenameCost(Callback<std::int64_t> callback) {
    // A plain function, not a coroutine: the price is in the document alone, so there is nothing
    // to await and no club read that could fail.
    auto body = [callback](const ClubConfigs& config) {
        const auto& club = config.Value1();
        // A document without the arena section throws instead of reporting a price of 0.
        if (!club || !club->ArenaFacility) throw platform::errors::MakeArgumentNullError("ClubConfig.ArenaFacility");
        CallbackQueue::Enqueue(callback, RENAME_COST, RequestStatus::SUCCESS,
                               std::int64_t{club->ArenaFacility->RenameCoinCost});
    };
    runner::RunRequest(std::move(callback), RENAME_COST, ClubSettings(), std::move(body));
}

void ArenaRequests::RequestGetArenaComfort(Callback<std::int32_t> callback) {
    RunFigure(std::move(callback), COMFORT, &Comfort);
}
void ArenaRequests::RequestGetSupporterEndorsements(Callback<std::int32_t> callback) {
    RunFigure(std::move(callback), SUPPORTER_ENDORSEMENTS, &SupporterEndorsements);
}
void ArenaRequests::RequestGetArenaCapacity(Callback<std::int32_t> callback) {
    RunFigure(std::move(callback), CAPACITY, &Capacity);
}
void ArenaRequests::RequestGetArenaRevenue(Callback<std::int32_t> callback) {
    RunFigure(std::move(callback), REVENUE, &Revenue);
}

void ArenaRequests::RequestGetTotalValue(ArenaUpgradeType arenaUpgradeType, Callback<std::int32_t> callback) {
    auto body = [callback, arenaUpgradeType](const ClubConfigs& config) {
        return TotalValue(callback, config, arenaUpgradeType);
    };
    runner::RunRequest(std::move(callback), TOTAL_VALUE, ClubSettings(), std::move(body));
}

void ArenaRequests::RequestGetArenaUpgrade(FacilityUpgradeDataContainer arenaUpgrade,
                                           Callback<ArenaUpgradeDataContainer> callback) {
    // Only the index is kept from the listed record. It is looked up in the next level the arena
    // has when the request runs, so a record listed at an earlier level may select a different
    // step or none.
    auto body = [callback, index = arenaUpgrade.SubUpgradeIndex()](const ClubConfigs& config) {
        return ArenaUpgrade(callback, config, index);
    };
    runner::RunRequest(std::move(callback), ARENA_UPGRADE, ClubSettings(), std::move(body));
}

void ArenaRequests::RequestGetArenaNameInTeam(std::string teamGUID, NameCallback callback) {
    auto body = [callback, teamGUID = std::move(teamGUID)] { return ArenaNameInTeam(callback, teamGUID); };
    runner::RunRequest(std::move(callback), ARENA_NAME_IN_TEAM, std::move(body));
}

}  // namespace client_data::facilities
