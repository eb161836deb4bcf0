/*
 * Keeps one-shot actions in adding order, runs those that are due in reverse of that order, and
 * cancels by key.
 */
#include "engine/loop/timed_actions.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "common/logging/logger.h"

namespace engine {

bool ActionKey::operator==(const ActionKey& other) const {
    // Neither pointer ordering before the other means both share one control block, a test that
    // still works after the target is released, when lock() would give null for both.
    const bool sameTarget = !target_.owner_before(other.target_) && !other.target_.owner_before(target_);
    return sameTarget && method_->Equals(*other.method_);
}

void TimedActions::Add(platform::time::DateTime due, std::function<void()> action, std::optional<ActionKey> key) {
    entries_.push_back(Entry{due, std::move(action), std::move(key)});
}

void TimedActions::Add(platform::time::DateTime due, KeyedAction action) {
    Add(due, std::move(action.action), std::move(action.key));
}

std::size_t TimedActions::RunDue(platform::time::DateTime now) {
    std::vector<Entry> due;
    // The partition is stable, so both halves keep adding order: the reverse loop below and
    // TryCancel's search for the earliest match rely on it.
    auto pending = std::stable_partition(entries_.begin(), entries_.end(),
                                         [now](const Entry& entry) { return !(entry.due <= now); });
    std::move(pending, entries_.end(), std::back_inserter(due));
    entries_.erase(pending, entries_.end());
    for (auto it = due.rbegin(); it != due.rend(); ++it) {
        // An empty std::function would throw bad_function_call and be logged as an error, so it is
        // skipped.
        if (!it->action) continue;
        try {
            it->action();
        } catch (...) {
            common::logging::Logger::LogException(std::current_exception(), "timed action",
                                                  common::logging::LogLevel::ERROR, "TimedActions");
        }
    }
    return due.size();
}

bool TimedActions::TryCancel(const ActionKey& key) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& entry) { return entry.key && *entry.key == key; });
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
}

}  // namespace engine
