#include "network/cache/registry/cache_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors/errors.h"
#include "testing/logging/log_capture.h"

namespace network::cache::registry {
namespace {

using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;

// Every ClearCache call of every entry, in order, by name.
std::vector<std::string>& Clears() {
    static std::vector<std::string> clears;
    return clears;
}

class EntryA : public ICache {
public:
    explicit EntryA(std::string name) : name_(std::move(name)) {}
    void ClearCache() override {
        Clears().push_back(name_);
        if (onClear) onClear();
    }
    std::function<void()> onClear;

private:
    std::string name_;
};
class EntryB final : public EntryA {
    using EntryA::EntryA;
};

// Never registered by any test.
class NeverRegistered final : public EntryA {
    using EntryA::EntryA;
};

// Every registration a test made; the fixture takes them back, since the
// registry outlives the test.
std::vector<std::shared_ptr<EntryA>>& Registrations() {
    static std::vector<std::shared_ptr<EntryA>> registrations;
    return registrations;
}
void Register(const std::shared_ptr<EntryA>& entry) {
    CacheManager::Register(entry);
    Registrations().push_back(entry);
}
template <class E>
std::shared_ptr<E> Registered(const std::string& name) {
    auto entry = std::make_shared<E>(name);
    Register(entry);
    return entry;
}

class CacheManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clears().clear();
        LogCapture::Instance().Clear();
    }
    void TearDown() override {
        for (const auto& entry : Registrations()) {
            entry->onClear = nullptr;
            CacheManager::Deregister(*entry);
        }
        Registrations().clear();
    }
    static std::vector<std::string> InfoLines() { return LogCapture::Instance().At(LogLevel::INFORMATION); }
};

TEST_F(CacheManagerTest, ClearAllCachesClearsEachTypeFromLastToFirstWithOneLinePerType) {
    const auto a1 = Registered<EntryA>("a1");
    const auto b1 = Registered<EntryB>("b1");
    const auto a2 = Registered<EntryA>("a2");

    CacheManager::ClearAllCaches();

    EXPECT_EQ(Clears(), (std::vector<std::string>{"a2", "a1", "b1"}));
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{
                               "Clear 2 cache(s) of type network::cache::registry::(anonymous namespace)::EntryA",
                               "Clear 1 cache(s) of type network::cache::registry::(anonymous namespace)::EntryB"}));
}

TEST_F(CacheManagerTest, ClearCachesTakesOnlyTheExactType) {
    const auto a = Registered<EntryA>("a");
    const auto b = Registered<EntryB>("b");
    CacheManager::ClearCaches(typeid(EntryB));
    EXPECT_EQ(Clears(), std::vector<std::string>{"b"});
}

TEST_F(CacheManagerTest, UnregisteredTypeRaisesNotFound) {
    const auto b = Registered<EntryB>("b");
    EXPECT_THROW(CacheManager::ClearCaches(typeid(NeverRegistered)), platform::errors::KeyNotFoundError);
    const NeverRegistered unregistered("x");
    EXPECT_THROW(CacheManager::Deregister(unregistered), platform::errors::KeyNotFoundError);
    EXPECT_TRUE(Clears().empty());
}

TEST_F(CacheManagerTest, TwiceRegisteredIsClearedTwiceAndEntriesStayRegistered) {
    const auto a = Registered<EntryA>("a");
    Register(a);
    CacheManager::ClearAllCaches();
    CacheManager::ClearAllCaches();
    EXPECT_EQ(Clears(), (std::vector<std::string>{"a", "a", "a", "a"}));
}

TEST_F(CacheManagerTest, DeregisterRemovesOneOccurrence) {
    const auto a = Registered<EntryA>("a");
    const auto other = Registered<EntryA>("other");
    Register(a);
    CacheManager::Deregister(*a);
    CacheManager::ClearCaches(typeid(EntryA));
    EXPECT_EQ(Clears(), (std::vector<std::string>{"a", "other"}));
    CacheManager::Deregister(*a);
    CacheManager::Deregister(*a);  // not listed any more: nothing changes
    Clears().clear();
    CacheManager::ClearCaches(typeid(EntryA));
    EXPECT_EQ(Clears(), std::vector<std::string>{"other"});
}

TEST_F(CacheManagerTest, EntryRegisteredDuringAPassIsNotClearedByIt) {
    const auto a = Registered<EntryA>("a");
    std::shared_ptr<EntryA> late;
    a->onClear = [&] {
        if (!late) late = Registered<EntryA>("late");
    };
    CacheManager::ClearAllCaches();
    EXPECT_EQ(Clears(), std::vector<std::string>{"a"});
    ASSERT_FALSE(InfoLines().empty());
    EXPECT_EQ(InfoLines().front(), "Clear 1 cache(s) of type network::cache::registry::(anonymous namespace)::EntryA");
    Clears().clear();
    CacheManager::ClearAllCaches();
    EXPECT_EQ(Clears(), (std::vector<std::string>{"late", "a"}));
}

TEST_F(CacheManagerTest, AnErrorEndsThePass) {
    const auto first = Registered<EntryA>("first");
    const auto failing = Registered<EntryA>("failing");
    const auto last = Registered<EntryA>("last");
    failing->onClear = [] { throw platform::errors::InvalidOperationError("boom"); };
    EXPECT_THROW(CacheManager::ClearAllCaches(), platform::errors::InvalidOperationError);
    EXPECT_EQ(Clears(), (std::vector<std::string>{"last", "failing"}));
    failing->onClear = nullptr;
    CacheManager::ClearAllCaches();  // the lock was released
}

TEST_F(CacheManagerTest, StoreUnlessClearedSinceRunsOnlyWithoutAPassSinceItsGeneration) {
    const auto a = Registered<EntryA>("a");
    const std::uint64_t before = CacheManager::ClearAllGeneration();
    int stores = 0;
    const auto store = [&] { ++stores; };

    EXPECT_TRUE(CacheManager::StoreUnlessClearedSince(before, store));
    CacheManager::ClearCaches(typeid(EntryA));  // one type's clear is no logout
    EXPECT_TRUE(CacheManager::StoreUnlessClearedSince(before, store));
    CacheManager::ClearAllCaches();
    EXPECT_EQ(CacheManager::ClearAllGeneration(), before + 1);
    EXPECT_FALSE(CacheManager::StoreUnlessClearedSince(before, store));
    EXPECT_TRUE(CacheManager::StoreUnlessClearedSince(before + 1, store));
    EXPECT_EQ(stores, 3);
}

TEST_F(CacheManagerTest, AFailedPassStillCountsAndStoresSeeTheirErrors) {
    const auto failing = Registered<EntryA>("failing");
    failing->onClear = [] { throw platform::errors::InvalidOperationError("boom"); };
    const std::uint64_t before = CacheManager::ClearAllGeneration();
    EXPECT_THROW(CacheManager::ClearAllCaches(), platform::errors::InvalidOperationError);
    failing->onClear = nullptr;
    EXPECT_EQ(CacheManager::ClearAllGeneration(), before + 1);

    EXPECT_THROW(CacheManager::StoreUnlessClearedSince(before + 1,
                                                       [] { throw platform::errors::InvalidOperationError("store"); }),
                 platform::errors::InvalidOperationError);
    EXPECT_THROW(CacheManager::StoreUnlessClearedSince(before + 1, nullptr), platform::errors::ArgumentNullError);
    CacheManager::ClearAllCaches();  // the lock was released
}

// A store made from inside a pass (a ClearCache that stores) already sees that pass.
TEST_F(CacheManagerTest, AStoreDuringAPassIsDropped) {
    const auto a = Registered<EntryA>("a");
    const std::uint64_t before = CacheManager::ClearAllGeneration();
    bool ran = true;
    a->onClear = [&] { ran = CacheManager::StoreUnlessClearedSince(before, [] {}); };
    CacheManager::ClearAllCaches();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace network::cache::registry
