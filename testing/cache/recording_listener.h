#pragma once
// A listener of cache entries that records its calls, answers from a
// script (true once the script is used up) and may run an action inside its
// callback (under the entry's lock, as every listener does).

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "network/cache/entry/cached_response.h"

namespace test_kit::cache {

template <class TResponse>
class RecordingListener final : public network::cache::entry::ICachedResponseListener<TResponse> {
public:
    using Entry = network::cache::entry::CachedResponse<TResponse>;
    using ResponsePtr = std::shared_ptr<TResponse>;
    struct Call {
        const Entry* entry;
        ResponsePtr response;
    };
    // Runs inside the callback, before the answer is given.
    using Action = std::function<void(Entry& entry, const ResponsePtr& response)>;

    explicit RecordingListener(std::deque<bool> answers = {}, Action action = {})
        : answers_(std::move(answers)), action_(std::move(action)) {}

    static std::shared_ptr<RecordingListener> Make(std::deque<bool> answers = {}, Action action = {}) {
        return std::make_shared<RecordingListener>(std::move(answers), std::move(action));
    }

    void SetAction(Action action) {
        std::lock_guard lock(mutex_);
        action_ = std::move(action);
    }
    void SetAnswers(std::deque<bool> answers) {
        std::lock_guard lock(mutex_);
        answers_ = std::move(answers);
    }

    bool OnResponseCached(Entry& entry, const ResponsePtr& response) override {
        Action action;
        bool answer = true;
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(Call{&entry, response});
            if (!answers_.empty()) {
                answer = answers_.front();
                answers_.pop_front();
            }
            action = action_;
        }
        if (action) action(entry, response);
        return answer;
    }

    std::vector<Call> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::size_t CallCount() const {
        std::lock_guard lock(mutex_);
        return calls_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::deque<bool> answers_;
    Action action_;
};

}  // namespace test_kit::cache
