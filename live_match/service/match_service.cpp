/*
 * Keeps the listener lists and the latest match record behind one mutex and carries stream items
 * from the forwarders to the callback queue. Registration goes through Add, which puts a longer
 * copy in place of one list; the On... methods go through Forward, which takes the list under the
 * lock and queues it with the item once the lock is released. A listener registered after an item
 * was forwarded therefore misses that item, while one cleared after that point is still called for
 * it. Ball updates also touch the latest record before they are queued.
 */
#include "live_match/service/match_service.h"

#include <mutex>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"

namespace live_match::service {

namespace {

using ::client_data::callbacks::CallbackQueue;

// One listener list: replaced as a whole on every change, so the list a
// forwarder queues stays as it was when it was taken.
template <class Callback>
using List = std::shared_ptr<const std::vector<Callback>>;

// The mutex guards every other field. A null list means no listeners: that is the state at start
// and again after ClearCallbacks.
struct Streams {
    std::mutex lock;
    std::shared_ptr<MatchData> latestConnectedMatchData;
    List<MatchService::DisconnectCallback> disconnectCallback;
    List<MatchService::MatchPlayerUpdateCallback> matchPlayerUpdateCallback;
    List<MatchService::MatchBallUpdateCallback> matchBallUpdateCallback;
    List<MatchService::MatchStateCallback> matchStateCallback;
    List<MatchService::MatchParametersCallback> matchParametersCallback;
    List<MatchService::MatchEventCallback> matchEventCallback;
    List<MatchService::OpponentReactionCallback> opponentReactionCallback;
    List<MatchService::AdditionalTimeCallback> additionalTimeCallback;
    List<MatchService::MatchEndCallback> matchEndCallback;
};

// Initialization of a function-local static is thread-safe, so the main thread and the update
// thread may both make the first call.
Streams& State() {
    // Never destroyed: the update thread may forward until the process ends.
    static Streams* const streams = new Streams();
    return *streams;
}

// The member pointer picks the list, so one template serves them all. With two listeners
// registered and an item already queued, a third Add builds a new list of three, while the queued
// item still calls two.
template <class Callback>
void Add(List<Callback> Streams::*list, Callback callback) {
    Streams& streams = State();
    std::lock_guard lock(streams.lock);
    // Copying and replacing happen under the same lock; otherwise two simultaneous calls could
    // start from the same list and one listener would be lost. The callbacks are copied here too,
    // so a captured object's copy constructor must not call back into this class: the mutex is not
    // recursive.
    auto grown = streams.*list ? std::make_shared<std::vector<Callback>>(*(streams.*list))
                               : std::make_shared<std::vector<Callback>>();
    grown->push_back(std::move(callback));
    streams.*list = std::move(grown);
}

// Queues the list as it stands now with the values; an empty list is queued
// too and does nothing when run.
template <class... Args, class... Values>
void Forward(List<std::function<void(Args...)>> Streams::*list, std::string_view callingFunction,
             Values&&... values) {
    // Declared outside the block so that it outlives the lock; Enqueue then runs without the mutex
    // held.
    List<std::function<void(Args...)>> snapshot;
    {
        Streams& streams = State();
        std::lock_guard lock(streams.lock);
        snapshot = streams.*list;
    }
    const std::function<void(Args...)> callAll = [snapshot = std::move(snapshot)](Args... args) {
        // Null when nobody had registered at the time of forwarding.
        if (!snapshot) return;
        for (const auto& listener : *snapshot) {
            // Add accepts an empty std::function, and calling one would throw, so it is skipped
            // here. The arguments are passed on without a move because the next listener needs
            // them intact.
            if (listener) listener(args...);
        }
    };
    CallbackQueue::Enqueue(callAll, callingFunction, std::forward<Values>(values)...);
}

}  // namespace

// The caller shares ownership, so the record stays alive for it even if another one is set
// meanwhile.
std::shared_ptr<MatchData> MatchService::LatestConnectedMatchData() {
    Streams& streams = State();
    std::lock_guard lock(streams.lock);
    return streams.latestConnectedMatchData;
}

void MatchService::SetLatestConnectedMatchData(std::shared_ptr<MatchData> matchData) {
    // Must be declared before the guard: locals are destroyed in reverse order, so the mutex is
    // released first and a record losing its last owner is destroyed after that.
    std::shared_ptr<MatchData> previous;  // let go of outside the lock
    Streams& streams = State();
    std::lock_guard lock(streams.lock);
    previous = std::exchange(streams.latestConnectedMatchData, std::move(matchData));
}

// The latest record is kept. A newly added list needs its own swap here, or its listeners would
// survive the clearing.
void MatchService::ClearCallbacks() {
    Streams cleared;  // the old lists die outside the lock
    Streams& streams = State();
    std::lock_guard lock(streams.lock);
    std::swap(cleared.disconnectCallback, streams.disconnectCallback);
    std::swap(cleared.matchPlayerUpdateCallback, streams.matchPlayerUpdateCallback);
    std::swap(cleared.matchBallUpdateCallback, streams.matchBallUpdateCallback);
    std::swap(cleared.matchStateCallback, streams.matchStateCallback);
    std::swap(cleared.matchParametersCallback, streams.matchParametersCallback);
    std::swap(cleared.matchEventCallback, streams.matchEventCallback);
    std::swap(cleared.opponentReactionCallback, streams.opponentReactionCallback);
    std::swap(cleared.additionalTimeCallback, streams.additionalTimeCallback);
    std::swap(cleared.matchEndCallback, streams.matchEndCallback);
}

void MatchService::RegisterDisconnectCallback(DisconnectCallback callback) {
    Add(&Streams::disconnectCallback, std::move(callback));
}
void MatchService::RegisterMatchPlayerUpdateCallback(MatchPlayerUpdateCallback callback) {
    Add(&Streams::matchPlayerUpdateCallback, std::move(callback));
}
void MatchService::RegisterMatchBallUpdateCallback(MatchBallUpdateCallback callback) {
    Add(&Streams::matchBallUpdateCallback, std::move(callback));
}
void MatchService::RegisterMatchStateCallback(MatchStateCallback callback) {
    Add(&Streams::matchStateCallback, std::move(callback));
}
void MatchService::RegisterMatchParametersCallback(MatchParametersCallback callback) {
    Add(&Streams::matchParametersCallback, std::move(callback));
}
void MatchService::RegisterMatchEventCallback(MatchEventCallback callback) {
    Add(&Streams::matchEventCallback, std::move(callback));
}
void MatchService::RegisterOpponentReactionCallback(OpponentReactionCallback callback) {
    Add(&Streams::opponentReactionCallback, std::move(callback));
}
void MatchService::RegisterAdditionalTimeCallback(AdditionalTimeCallback callback) {
    Add(&Streams::additionalTimeCallback, std::move(callback));
}
void MatchService::RegisterMatchEndCallback(MatchEndCallback callback) {
    Add(&Streams::matchEndCallback, std::move(callback));
}

void MatchService::OnDisconnect() { Forward(&Streams::disconnectCallback, "OnDisconnect"); }
void MatchService::OnMatchPlayerUpdate(LivePlayerUpdateDataContainer update) {
    Forward(&Streams::matchPlayerUpdateCallback, "OnMatchPlayerUpdate", std::move(update));
}
// The arrival is noted on the calling thread at once, not when the queue runs, so it counts even
// with no listener registered. The local pointer keeps the record alive during the call.
void MatchService::OnMatchBallUpdate(LiveBallUpdateDataContainer update) {
    // The tracker guards itself; it is told outside this class's lock.
    if (const std::shared_ptr<MatchData> record = LatestConnectedMatchData()) {
        record->GetPositionUpdateTracker().Add();
    }
    Forward(&Streams::matchBallUpdateCallback, "OnMatchBallUpdate", std::move(update));
}
void MatchService::OnMatchState(LiveMatchStateDataContainer state) {
    Forward(&Streams::matchStateCallback, "OnMatchState", std::move(state));
}
void MatchService::OnMatchParameters(MatchParametersDataContainer parameters) {
    Forward(&Streams::matchParametersCallback, "OnMatchParameters", std::move(parameters));
}
// The whole batch is queued as one call, so each listener gets the events together in one vector.
void MatchService::OnMatchEvent(std::vector<LiveMatchEventDataContainer> events) {
    Forward(&Streams::matchEventCallback, "OnMatchEvent", std::move(events));
}
void MatchService::OnOpponentReaction(ReactionType reaction) {
    Forward(&Streams::opponentReactionCallback, "OnOpponentReaction", reaction);
}
void MatchService::OnAdditionalTime(std::int32_t minutes) {
    Forward(&Streams::additionalTimeCallback, "OnAdditionalTime", minutes);
}
void MatchService::OnMatchEnd(MatchOutcome outcome) { Forward(&Streams::matchEndCallback, "OnMatchEnd", outcome); }

}  // namespace live_match::service
