#pragma once
// What a test's callbacks saw, as texts on one timeline, with bounded waits.
// Any thread may add.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace test_kit::net {

class Timeline {
public:
    static constexpr std::chrono::seconds kBound{10};

    void Add(std::string entry) {
        {
            std::lock_guard lock(mutex_);
            entries_.push_back(std::move(entry));
        }
        changed_.notify_all();
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

    std::vector<std::string> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    std::size_t Count(const std::string& entry) const {
        std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(std::count(entries_.begin(), entries_.end(), entry));
    }
    bool Has(const std::string& entry) const { return Count(entry) > 0; }
    bool HasPrefix(const std::string& prefix) const { return !Matching(prefix).empty(); }
    // The entries starting with `prefix`, in order.
    std::vector<std::string> Matching(const std::string& prefix) const {
        std::vector<std::string> found;
        std::lock_guard lock(mutex_);
        for (const auto& e : entries_)
            if (e.rfind(prefix, 0) == 0)
                found.push_back(e);
        return found;
    }
    // The index of the first entry equal to `entry`; the size when none is.
    std::size_t IndexOf(const std::string& entry) const {
        std::lock_guard lock(mutex_);
        return static_cast<std::size_t>(std::find(entries_.begin(), entries_.end(), entry) - entries_.begin());
    }

    // True once `entry` was added `count` times; false at the bound.
    bool WaitFor(const std::string& entry, std::size_t count = 1) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kBound, [&] {
            return static_cast<std::size_t>(std::count(entries_.begin(), entries_.end(), entry)) >= count;
        });
    }
    // True once `count` entries start with `prefix`; false at the bound.
    bool WaitForPrefix(const std::string& prefix, std::size_t count = 1) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kBound, [&] {
            return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const std::string& e) {
                       return e.rfind(prefix, 0) == 0;
                   })) >= count;
        });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> entries_;
};

}  // namespace test_kit::net
