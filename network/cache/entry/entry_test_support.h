#pragma once
// What the cache entry's tests share: a test subclass that opens the
// protected operations and lets a test replace the storing hooks and the
// condition, and the fixture.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/cache/entry/cached_response.h"
#include "network/core/time/server_time.h"
#include "platform/async/executor.h"
#include "platform/time/clock.h"
#include "testing/cache/recording_listener.h"
#include "testing/cache/scripted_fetch_source.h"
#include "testing/cache/test_response.h"
#include "testing/logging/log_capture.h"

namespace network::cache::entry::test {

using test_kit::cache::TestResponse;

template <class TResponse>
class OpenEntry : public CachedResponse<TResponse> {
    using Base = CachedResponse<TResponse>;

public:
    using typename Base::ConditionTask;
    using typename Base::ResponsePtr;

    explicit OpenEntry(const EntryConstruction& c) : Base(c) {}
    OpenEntry(const EntryConstruction& c, ResponsePtr initial) : Base(c, std::move(initial)) {}

    using Base::FinishExternalRequest;
    using Base::GetResponseAsync;
    using Base::GetResponseOrStartExternalRequestAsync;
    using Base::HasListenerList;
    using Base::PatchAsync;
    using Base::SettleFetch;
    using Base::StartExternalRequest;
    using Base::State;
    using Base::StateAndResponse;
    using Base::StateAndResponseAndResponseCode;
    using Base::WaitResponse;

    RequestStatus HeldStatus() const { return std::get<2>(this->StateAndResponseAndResponseCode()); }

    // Replacements of the hooks; empty ones keep the base behaviour.
    std::function<ResponsePtr(const ResponsePtr&, const ResponsePtr&)> onCacheResponse;
    std::function<bool(const ResponsePtr&, const RequestStatus&)> isResponseValid;
    std::function<ConditionTask(ResponsePtr)> createCondition;

protected:
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) override {
        return onCacheResponse ? onCacheResponse(oldResponse, newResponse)
                               : Base::OnCacheResponse(oldResponse, newResponse);
    }
    bool IsResponseValid(const ResponsePtr& response, const RequestStatus& code) override {
        return isResponseValid ? isResponseValid(response, code) : Base::IsResponseValid(response, code);
    }
    ConditionTask CreateUpdatedCondition(ResponsePtr response) override {
        return createCondition ? createCondition(std::move(response)) : Base::CreateUpdatedCondition(std::move(response));
    }
};

using TestEntry = OpenEntry<TestResponse>;
using Listener = test_kit::cache::RecordingListener<TestResponse>;
using FetchSource = test_kit::cache::ScriptedFetchSource<TestResponse>;
using Answer = FetchSource::Answer;

// A manual clock and a manual pool for one test, and an entry.
class EntryTest : public ::testing::Test {
public:  // case tables reach the fixture through a reference
    void SetUp() override { test_kit::logging::LogCapture::Instance().Clear(); }
    void TearDown() override { network::core::time::ServerTime::SetServerOffset(platform::time::TimeSpan::Zero()); }

    std::shared_ptr<TestResponse> At(platform::time::TimeSpan fromStart,
                                     std::optional<std::string> id = std::nullopt) const {
        return TestResponse::Make(start_ + fromStart, std::move(id));
    }
    static std::vector<std::string> Warnings() {
        return test_kit::logging::LogCapture::Instance().At(test_kit::logging::LogLevel::WARNING);
    }

    platform::time::ManualClock clock_;
    platform::time::ScopedClockOverride clockOverride_{clock_};
    // Stands in for the pool: condition computations and woken readers wait for RunAll.
    platform::async::ManualExecutor pool_;
    platform::async::ScopedDefaultThreadPool poolOverride_{pool_};
    const platform::time::DateTime start_ = clock_.UtcNow();
    std::shared_ptr<TestEntry> entry_ = MakeEntry<TestEntry>();
};

}  // namespace network::cache::entry::test
