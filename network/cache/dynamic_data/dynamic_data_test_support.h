#pragma once
// What the keyed-entry tests share: an id-keyed and a key-bound data class
// that open the protected operations, fetch through a scripted source and
// count their hook calls, two keys, and the fixture (manual clock, manual
// pool, fake expiry source).

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/cache/dynamic_data/keyed_data.h"
#include "network/core/message/network_request.h"
#include "platform/async/executor.h"
#include "platform/time/clock.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/cache/scripted_fetch_source.h"
#include "testing/cache/test_response.h"
#include "testing/logging/log_capture.h"

namespace network::cache::dynamic_data::test {

using test_kit::cache::TestResponse;
using ResponsePtr = std::shared_ptr<TestResponse>;
using ConditionData = conditions::DynamicDataCachedCondition<TestResponse>;
using ConditionPtr = conditions::CachedConditionPtr<TestResponse>;

// Counts of the hooks of one entry, and what the storing hooks saw.
struct Hooks {
    std::atomic<int> defaultComm{0};
    std::atomic<int> keyToRequestData{0};
    std::atomic<int> safeReads{0};
    std::vector<bool> keySetWhenStoring;  // construction thread only
    // Replaces the condition data (empty: the base form).
    std::function<Task<ConditionData>(ResponsePtr)> conditionData;
};

// Opens the protected operations of a data class over `Base`.
template <class Base, class Fetch>
class Open : public Base {
public:
    using typename Base::GetResponseByRequestData;
    using Base::Base;
    using Base::GetResponseAsync;
    using Base::KeyValid;
    using Base::RequestData;
    using Base::RequestDataMatchesResponse;
    using Base::CreateUpdatedCondition;
    using Base::State;

    Task<typename Base::Result> GetSafeResponseAsync() override {
        ++hooks->safeReads;
        return Base::GetSafeResponseAsync();
    }

    Fetch* fetch = nullptr;
    std::shared_ptr<Hooks> hooks = std::make_shared<Hooks>();

protected:
    GetResponseByRequestData DefaultComm() const override {
        ++hooks->defaultComm;
        Fetch* source = fetch;
        return GetResponseByRequestData::Own(
            [source](const typename GetResponseByRequestData::DataList& data) { return source->Build(data); });
    }
    typename Base::RequestDataType KeyToRequestData(const typename Base::KeyType& key) const override {
        ++hooks->keyToRequestData;
        return Base::KeyToRequestData(key);
    }
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) override {
        hooks->keySetWhenStoring.push_back(this->KeySet());
        return Base::OnCacheResponse(oldResponse, newResponse);
    }
    Task<ConditionData> CreateUpdatedConditionData(ResponsePtr response) override {
        if (hooks->conditionData) return hooks->conditionData(std::move(response));
        return Base::CreateUpdatedConditionData(std::move(response));
    }
};

using IdFetch = test_kit::cache::ScriptedFetchSource<TestResponse, std::vector<std::string>>;

// An id-keyed data class. Hooks and source are set before construction
// through the arguments, since construction already calls them.
class PlayerDataBase : public Open<DynamicDataId<TestResponse>, IdFetch> {
    using Base = Open<DynamicDataId<TestResponse>, IdFetch>;

public:
    PlayerDataBase(const EntryConstruction& c, std::optional<std::string> id, GetResponseByRequestData comm,
               bool requestImmediately, IdFetch* source, std::shared_ptr<Hooks> h)
        : Base(c, std::move(id), std::move(comm), requestImmediately) {
        fetch = source;
        hooks = std::move(h);
    }
    PlayerDataBase(const EntryConstruction& c, std::optional<std::string> id, ResponsePtr response,
               GetResponseByRequestData comm, IdFetch* source, std::shared_ptr<Hooks> h)
        : Base(c, std::move(id), std::move(response), std::move(comm)) {
        fetch = source;
        hooks = std::move(h);
    }
};

class PlayerData final : public PlayerDataBase {
public:
    using PlayerDataBase::PlayerDataBase;
};

// The request of the card key: a plain request.
class CardRequest : public network::core::message::NetworkRequest {
public:
    int type = 0;
};
// The request of the academy key: a database request carrying the owner.
class AcademyRequest : public network::core::message::NetworkDatabaseRequest {
public:
    unsigned listIndex = 0;
};

// A one-field value key; counts ToRequest calls process-wide.
struct CardKey {
    int type = 0;
    static inline std::atomic<int> toRequestCalls{0};

    bool Valid() const { return type != 0; }
    std::shared_ptr<CardRequest> ToRequest() const {
        ++toRequestCalls;
        auto request = std::make_shared<CardRequest>();
        request->type = type;
        return request;
    }
    void FromResponse(const ResponsePtr& response) { type = response->Identifier ? 1 : 0; }
    bool operator==(const CardKey&) const = default;
};
struct AcademyKey {
    std::optional<std::string> owner;
    unsigned listIndex = 0;

    bool Valid() const { return owner && !owner->empty(); }
    std::shared_ptr<AcademyRequest> ToRequest() const {
        auto request = std::make_shared<AcademyRequest>();
        request->Identifier = owner;
        request->listIndex = listIndex;
        return request;
    }
    void FromResponse(const ResponsePtr& response) { owner = response->Identifier; }
    bool operator==(const AcademyKey&) const = default;
};

}  // namespace network::cache::dynamic_data::test

template <>
struct std::hash<network::cache::dynamic_data::test::CardKey> {
    std::size_t operator()(const network::cache::dynamic_data::test::CardKey& key) const noexcept {
        return std::hash<int>{}(key.type);
    }
};
template <>
struct std::hash<network::cache::dynamic_data::test::AcademyKey> {
    std::size_t operator()(const network::cache::dynamic_data::test::AcademyKey& key) const noexcept {
        return std::hash<std::optional<std::string>>{}(key.owner) ^ key.listIndex;
    }
};

namespace network::cache::dynamic_data::test {

template <class TKey, class TRequest>
using KeyFetch = test_kit::cache::ScriptedFetchSource<TestResponse, std::vector<std::shared_ptr<TRequest>>>;

// A key-bound data class over `TKey`.
template <class TKey, class TRequest>
class KeyedData : public Open<DynamicDataRequest<TRequest, TestResponse, TKey>, KeyFetch<TKey, TRequest>> {
    using Base = Open<DynamicDataRequest<TRequest, TestResponse, TKey>, KeyFetch<TKey, TRequest>>;

public:
    using typename Base::GetResponseByRequestData;
    KeyedData(const EntryConstruction& c, TKey key, GetResponseByRequestData comm, bool requestImmediately,
              KeyFetch<TKey, TRequest>* source, std::shared_ptr<Hooks> h)
        : Base(c, std::move(key), std::move(comm), requestImmediately) {
        this->fetch = source;
        this->hooks = std::move(h);
    }
    KeyedData(const EntryConstruction& c, TKey key, ResponsePtr response, GetResponseByRequestData comm,
              KeyFetch<TKey, TRequest>* source, std::shared_ptr<Hooks> h)
        : Base(c, std::move(key), std::move(response), std::move(comm)) {
        this->fetch = source;
        this->hooks = std::move(h);
    }

protected:
    bool RequestDataMatchesResponse(const std::shared_ptr<TRequest>&, const ResponsePtr&) const override {
        return true;
    }
};
using CardData = KeyedData<CardKey, CardRequest>;
using AcademyData = KeyedData<AcademyKey, AcademyRequest>;

// A manual clock, a manual pool standing in for workers (condition
// computations, detached reads and woken readers wait for RunAll) and a
// fake expiry source that answers "no list" unless a test scripts it.
class DynamicDataTest : public ::testing::Test {
public:
    void SetUp() override { test_kit::logging::LogCapture::Instance().Clear(); }

    std::shared_ptr<TestResponse> At(platform::time::TimeSpan fromStart,
                                     std::optional<std::string> id = std::nullopt) const {
        return TestResponse::Make(start_ + fromStart, std::move(id));
    }
    std::shared_ptr<PlayerData> Player(std::optional<std::string> id = "p1", bool requestImmediately = false) {
        return entry::MakeEntry<PlayerData>(std::move(id), PlayerData::GetResponseByRequestData(), requestImmediately,
                                            &fetch_, hooks_);
    }
    // Runs what is queued and gives the task's result; fails when it is still running.
    template <class T>
    T Finish(const Task<T>& task) {
        pool_.RunAll();
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Get() : T();
    }

    platform::time::ManualClock clock_;
    platform::time::ScopedClockOverride clockOverride_{clock_};
    platform::async::ManualExecutor pool_;
    platform::async::ScopedDefaultThreadPool poolOverride_{pool_};
    test_kit::cache::FakeDataExpirationSource expirations_;
    IdFetch fetch_;
    std::shared_ptr<Hooks> hooks_ = std::make_shared<Hooks>();
    const platform::time::DateTime start_ = clock_.UtcNow();
};

}  // namespace network::cache::dynamic_data::test
