/*
 * Runs queued content checks one after another until one reports that it found something, then
 * tells the chain's callback and the event manager. Checks are collected first; `RunChecks` moves
 * them into a chain of its own and hands their request groups to `RequestGroup`, whose completion
 * starts `Step`. `Step` and `Report` then call each other through the `CheckReport` given to the
 * action. The state is shared and held weakly by these callbacks, so late answers cannot reach a
 * destroyed queue.
 */
#include "game/screens/guided_content/triggered_content/content_check_queue.h"

#include <utility>

#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/requests/request_group.h"
#include "game/services/analytics/analytics_manager.h"

namespace game::screens::guided_content::triggered_content {

namespace {

using framework::core::app_events::EventManager;
using services::analytics::AnalyticsManager;
using Instance = std::shared_ptr<CheckInstance>;

void RaiseFinished(bool foundTriggeredContent) {
    if (const auto events = EventManager::Instance()) {
        events->OnTriggeredContentCheckFinished.Trigger(foundTriggeredContent);
    }
}

// The finished event follows the callback, so a chain started by the callback may already be
// current when listeners hear of this one.
void CallBack(const CheckInstance& instance, bool foundTriggeredContent) {
    // The callback may start the next chain: it runs on a copy.
    const auto callback = instance.foundTriggeredContentCallback;
    if (callback) callback(foundTriggeredContent);
    RaiseFinished(foundTriggeredContent);
}

void LogMarked(const QueueObject& entry) {
    if (entry.markedLogIdentifier) AnalyticsManager::LogMarked(*entry.markedLogIdentifier);
}

}  // namespace

struct ContentCheckQueue::State : std::enable_shared_from_this<State> {
    std::vector<QueueObject> newQueue;
    Instance current;

    // An old chain may report after a newer one has started; the comparison keeps it from clearing
    // its successor.
    void ClearCurrentIf(const Instance& instance) {
        if (current == instance) current.reset();
    }

    void Step(const Instance& instance) {
        // Comes before the running check because `ResetCurrent` changes both flags and has already
        // settled whether to call back.
        if (instance->isCanceled) {
            ClearCurrentIf(instance);
            return;
        }
        // Stopped but not cancelled means replaced by a newer `RunChecks`; this chain's callback
        // still gets its one false.
        if (!instance->isRunning) {
            ClearCurrentIf(instance);
            CallBack(*instance, false);
            return;
        }
        if (instance->queue.empty()) {
            ClearCurrentIf(instance);
            instance->isRunning = false;
            CallBack(*instance, false);
            return;
        }
        QueueObject entry = std::move(instance->queue.front());
        instance->queue.pop_front();
        // Both are taken out before `entry` moves into the report, which needs only the log
        // identifier.
        auto group = entry.requestGroup;
        auto action = std::move(entry.action);
        // The report holds the chain and only a weak link to the queue: a
        // queue that is gone ends the chain silently.
        auto reported = std::make_shared<bool>(false);
        const std::weak_ptr<State> weak = weak_from_this();
        CheckReport report(
            [weak, instance, entry = std::move(entry), reported](bool found) {
                if (*reported) return;
                *reported = true;
                if (const auto self = weak.lock()) self->Report(instance, entry, found);
            },
            [weak, instance] { return !weak.expired() && instance->isRunning && !instance->isCanceled; });
        // An entry without an action counts as finding nothing, so the chain goes on.
        if (action) {
            action(std::move(report), std::move(group));
        } else {
            report(false);
        }
    }

    void Report(const Instance& instance, const QueueObject& entry, bool found) {
        if (instance->isCanceled) {
            ClearCurrentIf(instance);
            return;
        }
        // A find that arrives after the chain was replaced is still passed on as false.
        if (!instance->isRunning) {
            ClearCurrentIf(instance);
            LogMarked(entry);
            CallBack(*instance, false);
            return;
        }
        if (!found) {
            LogMarked(entry);
            Step(instance);
            return;
        }
        // Cleared before the callback, so `IsRunning` is already false there and a new `RunChecks`
        // does not see this chain.
        ClearCurrentIf(instance);
        instance->isRunning = false;
        CallBack(*instance, true);
    }
};

ContentCheckQueue::ContentCheckQueue() : state_(std::make_shared<State>()) {}
ContentCheckQueue::~ContentCheckQueue() = default;

void ContentCheckQueue::AddCheck(ContentCheck contentCheck, std::shared_ptr<RequestGroup> requestGroup,
                                 std::optional<CustomIdentifier<>> markedLogIdentifier) {
    state_->newQueue.push_back({std::move(contentCheck), std::move(requestGroup), std::move(markedLogIdentifier)});
}

void ContentCheckQueue::RunChecks(FoundTriggeredContentCallback foundTriggeredContentCallback) {
    // The replaced chain is only stopped, not cancelled, so its callback comes later, from its
    // pending step or report.
    if (state_->current) {
        state_->current->isRunning = false;
        state_->current.reset();
    }
    auto instance = std::make_shared<CheckInstance>();
    std::vector<std::shared_ptr<RequestGroup>> groups;
    for (auto& entry : state_->newQueue) {
        if (entry.requestGroup) groups.push_back(entry.requestGroup);
        instance->queue.push_back(std::move(entry));
    }
    state_->newQueue.clear();
    instance->foundTriggeredContentCallback = std::move(foundTriggeredContentCallback);
    instance->isRunning = true;
    state_->current = instance;
    RequestGroup::RunMultiple(
        [weak = std::weak_ptr<State>(state_), instance] {
            if (const auto self = weak.lock()) self->Step(instance);
        },
        std::move(groups));
}

void ContentCheckQueue::ResetCurrent(bool runTriggeredContentCallback) {
    // Moving the pointer out leaves `current` empty, so a second call returns at once.
    const Instance instance = std::move(state_->current);
    if (!instance) return;
    instance->isRunning = false;
    instance->isCanceled = true;
    if (runTriggeredContentCallback) CallBack(*instance, false);
}

bool ContentCheckQueue::IsRunning() const { return state_->current != nullptr; }

}  // namespace game::screens::guided_content::triggered_content
