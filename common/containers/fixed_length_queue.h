#pragma once
// FixedLengthQueue<T>: a first-in-first-out queue that keeps only its newest
// entries; every change drops the oldest ones while the count exceeds the
// limit. Not synchronised: its owner guards it.

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "platform/errors/errors.h"

namespace common::containers {

template <class T>
class FixedLengthQueue {
public:
    FixedLengthQueue() : FixedLengthQueue(10) {}
    explicit FixedLengthQueue(int maxLength) : _maxLength(maxLength) {}

    int Count() const { return static_cast<int>(queue.size()); }
    int MaxLength() const { return _maxLength; }

    // Stores the limit, then drops the oldest entries beyond it. A negative
    // limit empties the queue and then raises InvalidOperationError.
    void SetMaxLength(int maxLength) {
        _maxLength = maxLength;
        Trim();
    }

    // Appends, then drops the oldest entries beyond the limit (with the
    // limit 0 the entry is dropped at once).
    void Enqueue(T entry) {
        queue.push_back(std::move(entry));
        Trim();
    }

    // Once the queue holds its limit, takes the oldest entry out (so its
    // storage can serve the next one); otherwise nothing.
    std::optional<T> TakeOldestIfFull() {
        if (queue.empty() || static_cast<std::ptrdiff_t>(queue.size()) < _maxLength) return std::nullopt;
        std::optional<T> oldest(std::move(queue.front()));
        queue.pop_front();
        return oldest;
    }

    // The oldest entry; InvalidOperationError when empty.
    const T& Peek() const {
        if (queue.empty()) throw EmptyError();
        return queue.front();
    }

    // The entries, oldest first.
    std::vector<T> ToArray() const { return std::vector<T>(queue.begin(), queue.end()); }

    void Clear() { queue.clear(); }

private:
    static platform::errors::InvalidOperationError EmptyError() {
        return platform::errors::InvalidOperationError("Queue empty.");
    }

    void Trim() {
        while (static_cast<std::ptrdiff_t>(queue.size()) > _maxLength) {
            // A negative limit can never be met: the queue runs dry first.
            if (queue.empty()) throw EmptyError();
            queue.pop_front();
        }
    }

    std::deque<T> queue;
    int _maxLength;
};

}  // namespace common::containers
