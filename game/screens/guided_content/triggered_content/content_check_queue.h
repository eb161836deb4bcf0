#pragma once
// ContentCheckQueue: one chain of content checks at a time. The chain is
// assembled with AddCheck, then RunChecks starts every entry's request group
// together (without the central status policy) and, once all have answered,
// runs the checks strictly one after another. Each check reports once
// whether it showed something; the first that did ends the chain with the
// caller's callback true, the last reporting nothing ends it with false.
// Every chain that calls back also raises the event manager's
// OnTriggeredContentCheckFinished with the same value.
//
// A new RunChecks supersedes the running chain: it is not cancelled, so its
// next step ends it with false. ResetCurrent cancels it, with or without the
// callback; a cancelled chain's late group answers and reports do nothing,
// and so do those of a queue that is gone.
//
// Main thread only.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/framework/core/identifiers/custom_identifier.h"

namespace game::framework::core::requests {
class RequestGroup;
}

namespace game::screens::guided_content::triggered_content {

using framework::core::identifiers::CustomIdentifier;
using framework::core::requests::RequestGroup;

using FoundTriggeredContentCallback = std::function<void(bool foundTriggeredContent)>;

// What a check reports to: once, true only when it opened something; later
// calls do nothing.
class CheckReport {
public:
    CheckReport(FoundTriggeredContentCallback report, std::function<bool()> wanted)
        : report_(std::move(report)), wanted_(std::move(wanted)) {}
    void operator()(bool foundTriggeredContent) const {
        if (report_) report_(foundTriggeredContent);
    }
    // False once the chain was cancelled or superseded, or its queue is
    // gone: an answer that comes then must open nothing.
    bool IsWanted() const { return wanted_ && wanted_(); }

private:
    FoundTriggeredContentCallback report_;
    std::function<bool()> wanted_;
};

// A check: calls the report exactly once.
using ContentCheck = std::function<void(CheckReport report, std::shared_ptr<RequestGroup> group)>;

struct QueueObject {
    ContentCheck action;
    std::shared_ptr<RequestGroup> requestGroup;
    // Logged (when marked earlier) after the check reported nothing.
    std::optional<CustomIdentifier<>> markedLogIdentifier;
};

struct CheckInstance {
    std::deque<QueueObject> queue;
    FoundTriggeredContentCallback foundTriggeredContentCallback;
    bool isRunning = false;
    bool isCanceled = false;
};

class ContentCheckQueue {
public:
    ContentCheckQueue();
    ~ContentCheckQueue();
    ContentCheckQueue(const ContentCheckQueue&) = delete;
    ContentCheckQueue& operator=(const ContentCheckQueue&) = delete;

    void AddCheck(ContentCheck contentCheck, std::shared_ptr<RequestGroup> requestGroup,
                  std::optional<CustomIdentifier<>> markedLogIdentifier = std::nullopt);
    // Starts a chain from the checks added since the last start.
    void RunChecks(FoundTriggeredContentCallback foundTriggeredContentCallback);
    // Cancels the running chain; with `runTriggeredContentCallback` its
    // callback gets false and the finished event is raised.
    void ResetCurrent(bool runTriggeredContentCallback);
    bool IsRunning() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace game::screens::guided_content::triggered_content
