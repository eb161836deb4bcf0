/*
 * Turns requests about the user's challenges into asynchronous bodies that load configuration,
 * query trackers and answer through a callback. A public method copies its arguments into a body
 * lambda and hands it to the runner, with a configuration group where one is needed; the lambda
 * then starts a coroutine from the unnamed namespace. A coroutine either returns early because
 * Check or Validate has already answered, or puts its own result on CallbackQueue, and a path must
 * not do both. Exceptions leave the body without touching the callback. The state kept here
 * between requests is the queue hook, a process-wide function behind a mutex that a blitz join
 * calls.
 */
#include "client_data/challenge/requests/challenge_requests.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/callbacks/validator.h"
#include "client_data/challenge/social_league/social_group_leaderboard.h"
#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/challenge/trackers/owned_challenge_data.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/request_steps.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/translation/translation_manager.h"
#include "common/logging/logger.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/challenge/challenge_extensions.h"
#include "network/config/league/leaderboard_document.h"
#include "network/config/social/social_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/core/requests/request_factory.h"
#include "network/messages/challenge_match_maker/challenges.h"
#include "network/routing/services/challenge_match_maker_routing.h"
#include "platform/errors/errors.h"

namespace client_data::challenge::requests {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using runner::steps::Check;
using network::cache::registry::CacheManager;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using trackers::ChallengeDataBase;
using trackers::ChallengeManager;
using trackers::OwnedChallengeData;
using R = ChallengeRequests;
using RequestStatus = R::RequestStatus;
using TrackerPtr = std::shared_ptr<ChallengeDataBase>;
using ChallengeDocument = std::shared_ptr<const ::Config::ChallengeConfig>;
using TranslationMap = std::shared_ptr<const ::Config::TranslationMapDataResult>;
using LeaderboardDocument = std::shared_ptr<const ::Config::LeaderboardConfig>;
using SocialDocument = std::shared_ptr<const ::Config::SocialConfig>;
using ChallengeRecord = ChallengeDataBase::ChallengeRecord;
using InfoConfigs = ChallengeDataBase::InfoConfigs;
using BoardConfigs = ChallengeDataBase::LeaderboardConfigs;

// These names go to the validators, the callback queue and the runner alike. They view string
// literals, so a coroutine may keep the view across a suspension; a view of a temporary string
// would dangle there.
constexpr std::string_view GET_CHALLENGE_TITLE = "RequestGetChallengeTitle";
constexpr std::string_view GET_CHALLENGE = "RequestGetChallenge";
constexpr std::string_view GET_CHALLENGES = "RequestGetChallenges";
constexpr std::string_view GET_LAST_FINISHED = "RequestGetLastFinishedRewardedChallenge";
constexpr std::string_view GET_LAST_FINISHED_ASYNC = "RequestGetLastFinishedRewardedChallengeAsync";
constexpr std::string_view GET_LEADERBOARDS = "RequestGetChallengeLeaderboards";
constexpr std::string_view GET_GROUP_LEADERBOARD = "RequestGetSocialChallengeGroupLeaderboard";
constexpr std::string_view GET_SOCIAL_INFO = "RequestGetSocialChallengeInfo";
constexpr std::string_view GET_SOCIAL_DISPLAY = "RequestGetSocialChallengeDisplay";
constexpr std::string_view GET_MY_ENTRY = "RequestGetMyChallengeLeaderboardEntry";
constexpr std::string_view GET_BRACKET = "RequestGetChallengeBracket";
constexpr std::string_view GET_BRACKET_PLACEMENT = "RequestGetMyChallengeBracketPlacementAndReward";
constexpr std::string_view SETUP_FOR_VIEWING = "RequestSetupChallengesForViewing";
constexpr std::string_view JOIN_CHALLENGE = "RequestJoinChallenge";
constexpr std::string_view LEAVE_BRACKET = "RequestLeaveChallengeBracket";

// ---- the hook ----

struct Hook {
    std::mutex lock;  // a leaf: held only to copy or replace the function
    std::function<void()> onQueue;
};

// The function-local static is initialised once even when several threads arrive together, so Set
// and Call need no set-up order between them.
Hook& TheHook() {
    // Never destroyed: a body may call it while the process ends.
    static Hook* const hook = new Hook();
    return *hook;
}

// ---- configuration groups, in each request's order ----

auto Translation() { return translation::TranslationManager::Translation().Get(); }
// Groups that hold the same documents are not interchangeable: the order of the requests here
// decides what Value1, Value2 and Value3 are in the body.
auto ChallengeSettings() { return RequestFactory::Swizzle::Create(::Config::ChallengeConfig::Request()); }
// Challenge first, then translation, then leaderboard: the shape from which the bodies build
// InfoConfigs.
auto InfoSettings() {
    return RequestFactory::Swizzle::Create(::Config::ChallengeConfig::Request(), Translation(),
                                           ::Config::LeaderboardConfig::Request());
}
// Translation comes first here, unlike in InfoSettings. GetTitle and GetSocialDisplay receive
// Value1, Value2 and Value3 by position, so a change of order must be made in their calls too.
auto TextSettings() {
    return RequestFactory::Swizzle::Create(Translation(), ::Config::ChallengeConfig::Request(),
                                           ::Config::LeaderboardConfig::Request());
}
// The pair from which SocialChallengeConfigs is built by the two social group requests.
auto SocialSettings() {
    return RequestFactory::Swizzle::Create(::Config::ChallengeConfig::Request(), ::Config::SocialConfig::Request());
}

// The signed-in id, or false after answering 401.
template <class Callback>
bool SignedIn(std::string& me, const Callback& callback, std::string_view tag) {
    std::optional<std::string> identifier;
    // On false the caller must return at once, since the callback has had its answer; the output
    // id is written on success alone.
    if (!Validator::IsLoggedIn(identifier, callback, tag)) return false;
    me = *identifier;
    return true;
}

// Fetches the list anew on each call and throws rather than returning null, so callers can
// dereference the result directly. The throw passes through the calling coroutine, which therefore
// sends no answer of its own.
std::shared_ptr<OwnedChallengeData> Mine() {
    std::shared_ptr<OwnedChallengeData> mine = ChallengeManager::MyChallenges();
    if (!mine) throw platform::errors::InvalidOperationError("The user's challenges have not been loaded");
    return mine;
}

// The user's tracker of that id, or false after answering the look-up's code.
template <class Callback>
Task<TrackerPtr> TrackerOf(std::string trackerId, Callback callback, std::string_view tag) {
    // The id is taken by value and moved on, because the coroutine may outlive the caller's
    // string.
    auto finding = Mine()->GetFirstChallengeTracker(std::move(trackerId));
    OwnedChallengeData::Found found = co_await finding;
    // A null tracker tells the caller that the answer has already gone out, so it must simply
    // return; enqueuing as well would answer twice.
    if (!Check(found.first, callback, tag)) co_return nullptr;
    co_return std::move(found.second);
}

// The user's trackers in the list's order, or false after answering the list's code.
template <class Callback>
Task<std::pair<bool, std::vector<TrackerPtr>>> AllTrackers(Callback callback, std::string_view tag) {
    auto reading = Mine()->GetAll();
    auto all = co_await reading;
    // The flag is needed because an empty vector is a valid success: a user without trackers gives
    // true and an empty vector, a failed read gives false after the callback was answered.
    if (!Check(all.first, callback, tag)) co_return std::pair(false, std::vector<TrackerPtr>{});
    std::vector<TrackerPtr> trackers;
    if (all.second) {
        for (const auto& tracker : *all.second) {
            // Null entries are dropped here, so the loops over the result dereference trackers
            // without a check. With a list of A, null, B the callers see A, B.
            if (tracker) trackers.push_back(tracker);
        }
    }
    co_return std::pair(true, std::move(trackers));
}

// Rewards and the dynamic values of a challenge shown without entries.
Task<records::DynamicValues> ValuesWithoutEntries(TranslationMap translations, LeaderboardDocument leaderboardConfig,
                                                  std::shared_ptr<const ::Config::BaseChallenge> challenge) {
    auto reading = rewards::ChallengeEnumsExtensions::ReadRewards(challenge->Rewards);
    const std::vector<rewards::ChallengeRewardData> read = co_await reading;
    // The two null arguments take the place of the entry data, which does not exist for a
    // challenge shown straight from configuration.
    co_return records::ChallengeInfoDataContainer::GetDynamicValues(translations, leaderboardConfig, challenge, read,
                                                                    nullptr, nullptr);
}

// A list answer as a shared array; null on a failure.
template <class E>
std::shared_ptr<std::vector<E>> ArrayOf(const RequestStatus& status, std::vector<E> list) {
    // Null means failure and an empty array means success with no rows, so a receiver can tell the
    // two apart.
    return status.IsSuccess() ? std::make_shared<std::vector<E>>(std::move(list)) : nullptr;
}
// Adapts a listing that yields a plain vector to the shared array the callback expects. The task
// is a by-value parameter, so the coroutine frame owns it while it is awaited.
template <class E>
Task<std::pair<RequestStatus, std::shared_ptr<std::vector<E>>>> AsArray(Task<std::pair<RequestStatus, std::vector<E>>> listing) {
    auto listed = co_await listing;
    // The array must be built before the status is moved into the pair, since ArrayOf reads that
    // status to choose between an array and null.
    auto array = ArrayOf(listed.first, std::move(listed.second));
    co_return std::pair(std::move(listed.first), std::move(array));
}

// ---- bodies ----

Task<> GetTitle(R::TitleCallback callback, std::optional<std::string> challengeId, TranslationMap translations,
                ChallengeDocument challengeConfig, LeaderboardDocument leaderboardConfig) {
    std::shared_ptr<::Config::BlitzChallenge> blitz;
    std::shared_ptr<::Config::CupChallenge> cup;
    // The look-up reports through its two output pointers which kind of challenge it found; the
    // first member of its result says whether there was a match.
    const bool found = ::Config::ChallengeExtensions::ChallengeById(ChallengeRecord(challengeConfig), challengeId,
                                                                    blitz, cup)
                           .first;
    if (!Validator::Validate(found, callback, RequestStatusCode::NotFound, GET_CHALLENGE_TITLE)) co_return;
    // The blitz wins if both pointers are set. Both arms are converted to the base pointer by hand
    // because a conditional expression needs one common type for the two kinds.
    const std::shared_ptr<const ::Config::BaseChallenge> challenge =
        blitz ? std::shared_ptr<const ::Config::BaseChallenge>(blitz)
              : std::shared_ptr<const ::Config::BaseChallenge>(cup);
    auto valuing = ValuesWithoutEntries(translations, leaderboardConfig, challenge);
    const records::DynamicValues values = co_await valuing;
    const records::ChallengeDisplayDataContainer display(translations, challenge, values);
    // The title travels with the id exactly as requested; the display record is built just to
    // obtain the title and ends with this coroutine.
    CallbackQueue::Enqueue(callback, GET_CHALLENGE_TITLE, RequestStatus::SUCCESS,
                           records::ChallengeTitleDataContainer(challengeId, display.Title()));
}

Task<> GetSocialDisplay(R::DisplayCallback callback, TranslationMap translations, ChallengeDocument challengeConfig,
                        LeaderboardDocument leaderboardConfig) {
    const std::shared_ptr<const ::Config::BaseChallenge> blitz =
        ::Config::ChallengeExtensions::SocialLeagueBlitzChallenge(challengeConfig);
    // A missing social-league blitz is treated as an error of the configuration and not as a
    // NotFound answer, because the caller named no challenge that could be wrong.
    if (!blitz) throw platform::errors::InvalidOperationError("The configuration has no social-league blitz");
    auto valuing = ValuesWithoutEntries(translations, leaderboardConfig, blitz);
    const records::DynamicValues values = co_await valuing;
    CallbackQueue::Enqueue(callback, GET_SOCIAL_DISPLAY, RequestStatus::SUCCESS,
                           records::ChallengeDisplayDataContainer(translations, blitz, values));
}

Task<> GetChallenge(R::InfoCallback callback, std::string challengeId, InfoConfigs config) {
    auto finding = Mine()->GetFirstActiveChallenge(std::move(challengeId));
    OwnedChallengeData::Found found = co_await finding;
    if (!Check(found.first, callback, GET_CHALLENGE)) co_return;
    auto building = found.second->GetChallengeInfoDataContainerAsync(std::move(config));
    auto built = co_await building;
    // Two steps can fail separately, the look-up and the building of the record, and each one
    // answers its own code before the coroutine stops.
    if (!Check(built.first, callback, GET_CHALLENGE)) co_return;
    CallbackQueue::Enqueue(callback, GET_CHALLENGE, RequestStatus::SUCCESS, std::move(built.second));
}

Task<> GetChallenges(R::InfoArrayCallback callback, InfoConfigs config) {
    auto listing = AllTrackers(callback, GET_CHALLENGES);
    auto listed = co_await listing;
    if (!listed.first) co_return;
    // The records are requested for all trackers together instead of one after another. The lambda
    // holds its own copy of the configurations and passes a copy to each tracker.
    auto building = ChallengeDataBase::GetValuesParallelAsync(
        listed.second, [config](const TrackerPtr& tracker) { return tracker->GetChallengeInfoDataContainerAsync(config); });
    auto built = co_await building;
    if (!Check(built.first, callback, GET_CHALLENGES)) co_return;
    // The comparison must stay strict, as the sort requires; stability then keeps equal ends in
    // list order. Ends of 5, 9, 5 become 9, first 5, second 5.
    std::stable_sort(built.second.begin(), built.second.end(),
                     [](const R::Info& a, const R::Info& b) { return a.EndTime() > b.EndTime(); });
    CallbackQueue::Enqueue(callback, GET_CHALLENGES, RequestStatus::SUCCESS,
                           std::make_shared<std::vector<R::Info>>(std::move(built.second)));
}

// Makes one pass over the trackers, awaiting them in turn and keeping the best so far. One failed
// read ends the whole request, even if an earlier tracker already qualified, because the true
// latest would be unknown.
Task<> GetLastFinished(R::InfoCallback callback, std::string_view tag, InfoConfigs config, std::string me) {
    auto listing = AllTrackers(callback, tag);
    auto listed = co_await listing;
    if (!listed.first) co_return;
    // Taken from the configurations before they are moved into the final build after the loop.
    const ChallengeRecord challengeConfig(config);
    TrackerPtr best;
    platform::time::DateTime bestTime = platform::time::DateTime::MinValue();
    for (const TrackerPtr& tracker : listed.second) {
        auto checking = tracker->GetHasEnded();
        const auto ended = co_await checking;
        if (!Check(ended.first, callback, tag)) co_return;
        if (!ended.second) continue;
        auto timing = tracker->GetRewardTime(challengeConfig, me);
        const ChallengeDataBase::RewardTime reward = co_await timing;
        if (!Check(std::get<0>(reward), callback, tag)) co_return;
        // Using >= does two things: a later tracker replaces an earlier one with the same time,
        // and a reward time equal to the MinValue start still counts. Times of 10, 12, 12 select
        // the third tracker.
        if (std::get<1>(reward) && std::get<2>(reward) >= bestTime) {
            best = tracker;
            bestTime = std::get<2>(reward);
        }
    }
    // Reached with null when the list is empty, nothing has ended or no ended tracker has a
    // reward; all three answer NotFound.
    if (!Validator::Validate(best != nullptr, callback, RequestStatusCode::NotFound, tag)) co_return;
    auto building = best->GetChallengeInfoDataContainerAsync(std::move(config));
    auto built = co_await building;
    // No Check is needed after the build: status and record are passed on as one pair, so a
    // failure reaches the callback through the same call.
    CallbackQueue::Enqueue(callback, tag, std::move(built));
}

Task<> GetLeaderboards(R::LeaderboardsCallback callback, std::string trackerId, InfoConfigs config) {
    auto finding = TrackerOf(std::move(trackerId), callback, GET_LEADERBOARDS);
    const TrackerPtr tracker = co_await finding;
    if (!tracker) co_return;
    auto building = tracker->GetChallengeInfoDataContainerAsync(config);
    // The status is deliberately not checked here, so the board is still read when the record
    // fails and the callback can receive whichever half succeeded.
    auto built = co_await building;
    auto reading = tracker->GetLeaderboardAsync(BoardConfigs(config));
    auto rows = co_await reading;
    // ArrayOf must see the status before the next line moves it away.
    auto array = ArrayOf(rows.first, std::move(rows.second));
    CallbackQueue::Enqueue(callback, GET_LEADERBOARDS, std::move(built), std::pair(std::move(rows.first), std::move(array)));
}

// The requests that pass one tracker operation's answer on.
template <class Callback, class Operation>
Task<> PassOn(Callback callback, std::string_view tag, std::string trackerId, Operation operation) {
    auto finding = TrackerOf(std::move(trackerId), callback, tag);
    const TrackerPtr tracker = co_await finding;
    if (!tracker) co_return;
    auto asking = operation(tracker);
    auto answer = co_await asking;
    CallbackQueue::Enqueue(callback, tag, std::move(answer));
}

Task<> GetBracketPlacement(R::PlacementCallback callback, std::string trackerId, ChallengeRecord config,
                           std::string me) {
    auto finding = TrackerOf(std::move(trackerId), callback, GET_BRACKET_PLACEMENT);
    const TrackerPtr tracker = co_await finding;
    if (!tracker) co_return;
    auto reading = tracker->GetChallengeBracket(std::move(config));
    auto bracket = co_await reading;
    // The placement is worked out from the bracket's contents, so a failed bracket must stop here;
    // after this check the status moved on below is a success.
    if (!Check(bracket.first, callback, GET_BRACKET_PLACEMENT)) co_return;
    const records::ChallengeBracketPlacement placement = bracket.second.GetRewardsAndPlacement(me);
    CallbackQueue::Enqueue(callback, GET_BRACKET_PLACEMENT, std::move(bracket.first), placement.Placement,
                           placement.RewardType, placement.Amount);
}

Task<> SetupForViewing(R::StatusCallback callback, ChallengeRecord config) {
    auto listing = AllTrackers(callback, SETUP_FOR_VIEWING);
    auto listed = co_await listing;
    if (!listed.first) co_return;
    RequestStatus result = RequestStatus::SUCCESS;
    for (const TrackerPtr& tracker : listed.second) {
        auto setting = tracker->SetupForViewing(config);
        const RequestStatus status = co_await setting;
        // There is no early exit, so a failure on one tracker does not keep the later ones from
        // being set up. With no trackers the result stays SUCCESS.
        result = result + status;
    }
    CallbackQueue::Enqueue(callback, SETUP_FOR_VIEWING, std::move(result));
}

// Looked up for each join. Without a host this throws, which ends the join before anything is
// sent.
std::shared_ptr<network::routing::ChallengeMatchMakerRouting> Routing() {
    auto routing = network::routing::ChallengeMatchMakerRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the challenge match-maker service");
    return routing;
}

Task<> Join(R::StatusCallback callback, std::optional<std::string> challengeId, R::ChallengeType type) {
    // Must stay ahead of every await. Read after the answer, it would already include a clear that
    // happened during the look-up or the send, and the old user's tracker would be stored into the
    // cleared map.
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    // Rejected before the hook runs, so an unusable id does not make the live match prepare a
    // team.
    if (!challengeId || challengeId->empty()) {
        common::logging::Logger::LogError("RequestJoinChallenge received invalid argument challengeID:{0}",
                                          challengeId.value_or(std::string()));
        // Called with a constant false purely to send the bad-request answer; the result is not
        // needed because the coroutine ends next.
        Validator::Validate(false, callback, RequestStatusCode::HttpBadRequest, JOIN_CHALLENGE);
        co_return;
    }
    // Runs before the look-up and the send, so the live match may be told of a join that then
    // fails. Other challenge types skip it.
    if (type == R::ChallengeType::BLITZ) ChallengeMatchQueueHook::Call();
    // Acts as a precondition: the user needs an active tracker for this challenge. The id is
    // copied, not moved, because the request below uses it again.
    auto finding = Mine()->GetFirstActiveChallenge(*challengeId);
    const OwnedChallengeData::Found found = co_await finding;
    if (!Check(found.first, callback, JOIN_CHALLENGE)) co_return;

    auto request = std::make_shared<::Message::Services::ChallengeMatchMaker::ChallengeQueueRequest>();
    // Read at this point, after the look-up, unlike the requests that capture the signed-in id
    // before their body starts.
    request->UserId = callbacks::MyIdentifier::Value();
    request->Challenge = std::make_shared<::Message::Services::Match::Challenge>();
    request->Challenge->Identifier = challengeId;
    request->Challenge->Type = type;
    auto sending = Routing()->JoinChallengeMatchMaker(std::move(request))->SendUnwrapAsync();
    auto answer = co_await sending;
    // A success may come without a tracker; then nothing is stored, but the callback still
    // receives the success.
    if (answer.first.IsSuccess() && answer.second && answer.second->Tracker) {
        const std::shared_ptr<trackers::ChallengeTrackerResponse> tracker = answer.second->Tracker;
        CacheManager::StoreUnlessClearedSince(generation,
                                              [&tracker] { ChallengeManager::Challenges()->AddOrRefreshData(tracker); });
    }
    // The join's own status is answered whether or not the store took place, and it is moved only
    // now because the condition above still had to read it.
    CallbackQueue::Enqueue(callback, JOIN_CHALLENGE, std::move(answer.first));
}

Task<> Leave(R::StatusCallback callback) {
    auto leaving = Mine()->LeaveChallenge();
    RequestStatus status = co_await leaving;
    CallbackQueue::Enqueue(callback, LEAVE_BRACKET, std::move(status));
}

}  // namespace

void ChallengeMatchQueueHook::Set(std::function<void()> onQueue) {
    Hook& hook = TheHook();
    {
        std::lock_guard guard(hook.lock);
        // After the swap the parameter holds the old function and is destroyed on return, past the
        // guard's scope. Destroying it under the lock could run a captured object's destructor
        // that calls Set or Call, which would deadlock on this non-recursive mutex.
        std::swap(hook.onQueue, onQueue);
    }
    // The previous function is released outside the lock.
}

void ChallengeMatchQueueHook::Call() {
    Hook& hook = TheHook();
    std::function<void()> onQueue;
    {
        std::lock_guard guard(hook.lock);
        // The copy keeps the function alive even if Set replaces it meanwhile. As a result, a
        // replaced function can still be running, or about to run, after Set has returned, so
        // whatever it captures must stay valid until then.
        onQueue = hook.onQueue;
    }
    if (onQueue) onQueue();
}

void ChallengeRequests::RequestGetChallengeTitle(std::optional<std::string> challengeId, TitleCallback callback) {
    // The lambda copies the callback before the next statement moves it to the runner; swapping
    // the two would capture a moved-from function. The other requests depend on the same order.
    auto body = [callback, challengeId = std::move(challengeId)](const auto& config) {
        return GetTitle(callback, challengeId, config.Value1(), config.Value2(), config.Value3());
    };
    runner::RunRequest(std::move(callback), GET_CHALLENGE_TITLE, TextSettings(), std::move(body));
}

void ChallengeRequests::RequestGetChallenge(std::optional<std::string> challengeId, InfoCallback callback) {
    auto body = [callback, challengeId = std::move(challengeId)](const auto& config) {
        // A missing id is looked up as an empty string and gets the look-up's answer, whereas Join
        // rejects it outright.
        return GetChallenge(callback, challengeId.value_or(std::string()), InfoConfigs(config));
    };
    runner::RunRequest(std::move(callback), GET_CHALLENGE, InfoSettings(), std::move(body));
}

void ChallengeRequests::RequestGetChallenges(InfoArrayCallback callback) {
    auto body = [callback](const auto& config) { return GetChallenges(callback, InfoConfigs(config)); };
    runner::RunRequest(std::move(callback), GET_CHALLENGES, InfoSettings(), std::move(body));
}

namespace {

// Shared by both public variants, which differ in the tag and the discrete flag. It starts the
// tracked task directly so that the flag can be passed on.
void LastFinished(R::InfoCallback callback, bool isDiscrete, std::string_view tag) {
    std::string me;
    // Checked on the caller's side before any configuration is loaded. The id is copied into the
    // body, so the search keeps using the user who made the request.
    if (!SignedIn(me, callback, tag)) return;
    auto body = [callback, tag, me](const auto& config) { return GetLastFinished(callback, tag, InfoConfigs(config), me); };
    (void)runner::TrackedTask::Run(std::move(callback), InfoSettings(), std::move(body), isDiscrete, {}, std::string(tag));
}

}  // namespace

void ChallengeRequests::RequestGetLastFinishedRewardedChallenge(InfoCallback callback, bool isDiscrete) {
    LastFinished(std::move(callback), isDiscrete, GET_LAST_FINISHED);
}

void ChallengeRequests::RequestGetLastFinishedRewardedChallengeAsync(InfoCallback callback) {
    // This variant fixes the discrete flag to true and runs under its own tag; the search is the
    // same.
    LastFinished(std::move(callback), true, GET_LAST_FINISHED_ASYNC);
}

void ChallengeRequests::RequestGetChallengeLeaderboards(std::string trackerId, LeaderboardsCallback callback) {
    auto body = [callback, trackerId = std::move(trackerId)](const auto& config) {
        // The lambda is not a coroutine itself: it passes copies of its captures as parameters,
        // which the coroutine's frame then owns. A coroutine lambda would instead read its
        // captures through the closure object and need it alive until the end.
        return GetLeaderboards(callback, trackerId, InfoConfigs(config));
    };
    runner::RunRequest(std::move(callback), GET_LEADERBOARDS, InfoSettings(), std::move(body));
}

void ChallengeRequests::RequestGetSocialChallengeGroupLeaderboard(std::string trackerId, GroupRowsCallback callback) {
    auto body = [callback, trackerId = std::move(trackerId)](const auto& config) {
        // Built while the body holds the loaded documents and captured by value below, because the
        // operation runs later, after the tracker look-up has been awaited.
        const trackers::SocialChallengeConfigs social(config);
        return PassOn(callback, GET_GROUP_LEADERBOARD, trackerId, [social](const TrackerPtr& tracker) {
            // Needed because the listing yields a plain vector while the callback takes a shared
            // array; the group info request forwards its answer without this step.
            return AsArray(trackers::GetSocialGroupLeaderboardAsync(tracker, social));
        });
    };
    runner::RunRequest(std::move(callback), GET_GROUP_LEADERBOARD, SocialSettings(), std::move(body));
}

void ChallengeRequests::RequestGetSocialChallengeInfo(std::string trackerId, GroupInfoCallback callback) {
    auto body = [callback, trackerId = std::move(trackerId)](const auto& config) {
        const trackers::SocialChallengeConfigs social(config);
        return PassOn(callback, GET_SOCIAL_INFO, trackerId,
                      [social](const TrackerPtr& tracker) { return trackers::GetSocialGroupInfoAsync(tracker, social); });
    };
    runner::RunRequest(std::move(callback), GET_SOCIAL_INFO, SocialSettings(), std::move(body));
}

void ChallengeRequests::RequestGetSocialChallengeDisplay(DisplayCallback callback) {
    auto body = [callback](const auto& config) {
        return GetSocialDisplay(callback, config.Value1(), config.Value2(), config.Value3());
    };
    runner::RunRequest(std::move(callback), GET_SOCIAL_DISPLAY, TextSettings(), std::move(body));
}

void ChallengeRequests::RequestGetMyChallengeLeaderboardEntry(std::string trackerId, EntryCallback callback) {
    auto body = [callback, trackerId = std::move(trackerId)](const auto& config) {
        const ChallengeRecord challenge(config);
        return PassOn(callback, GET_MY_ENTRY, trackerId,
                      [challenge](const TrackerPtr& tracker) { return tracker->GetMyLeaderboardEntryAsync(challenge); });
    };
    runner::RunRequest(std::move(callback), GET_MY_ENTRY, ChallengeSettings(), std::move(body));
}

void ChallengeRequests::RequestGetChallengeBracket(std::string trackerId, BracketCallback callback) {
    auto body = [callback, trackerId = std::move(trackerId)](const auto& config) {
        const ChallengeRecord challenge(config);
        return PassOn(callback, GET_BRACKET, trackerId,
                      [challenge](const TrackerPtr& tracker) { return tracker->GetChallengeBracket(challenge); });
    };
    runner::RunRequest(std::move(callback), GET_BRACKET, ChallengeSettings(), std::move(body));
}

void ChallengeRequests::RequestGetMyChallengeBracketPlacementAndReward(std::string trackerId,
                                                                       PlacementCallback callback) {
    std::string me;
    // An early return here starts no task at all, so the tracker is not looked up for a signed-out
    // user.
    if (!SignedIn(me, callback, GET_BRACKET_PLACEMENT)) return;
    auto body = [callback, trackerId = std::move(trackerId), me](const auto& config) {
        return GetBracketPlacement(callback, trackerId, ChallengeRecord(config), me);
    };
    runner::RunRequest(std::move(callback), GET_BRACKET_PLACEMENT, ChallengeSettings(), std::move(body));
}

void ChallengeRequests::RequestSetupChallengesForViewing(StatusCallback callback) {
    auto body = [callback](const auto& config) { return SetupForViewing(callback, ChallengeRecord(config)); };
    runner::RunRequest(std::move(callback), SETUP_FOR_VIEWING, ChallengeSettings(), std::move(body));
}

void ChallengeRequests::RequestJoinChallenge(std::optional<std::string> challengeId, ChallengeType type,
                                             StatusCallback callback) {
    auto body = [callback, challengeId = std::move(challengeId), type](const auto&) {
        return Join(callback, challengeId, type);
    };
    runner::RunRequest(std::move(callback), JOIN_CHALLENGE, ChallengeSettings(), std::move(body));
}

void ChallengeRequests::RequestLeaveChallengeBracket(StatusCallback callback) {
    // Takes no configuration argument, since leaving needs no document, and is passed to the
    // runner without a settings group.
    auto body = [callback]() { return Leave(callback); };
    runner::RunRequest(std::move(callback), LEAVE_BRACKET, std::move(body));
}

}  // namespace client_data::challenge::requests
