// The entry itself: construction, the storing rules, the notification pass,
// listeners, clearing and the queries.
#include "network/cache/entry/cached_response.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "network/cache/entry/entry_test_support.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/time/server_time.h"
#include "platform/async/executor.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "testing/cache/bounded_wait.h"
#include "testing/logging/log_capture.h"

namespace network::cache::entry::test {
namespace {

using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::ManualClock;
using platform::time::ScopedClockOverride;
using platform::time::TimeSpan;
using test_kit::cache::TestPlainResponse;
using test_kit::cache::WaitFor;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;

// One tick is 0.0001 ms, the figure the warning below prints as the diff, so a response one tick
// behind the held one is older by the smallest possible step.
constexpr TimeSpan kTick(1);

using CachedResponseTest = EntryTest;

// --- timestamp rule ---------------------------------------------------------

TEST_F(CachedResponseTest, EqualTimestampIsAcceptedAndOlderRefused) {
    const auto held = At(TimeSpan::FromSeconds(10));
    entry_->SetCache(held);
    const auto listener = Listener::Make();
    entry_->AddListener(listener, false);

    // An equal timestamp passes the age test. The shared pointers are compared by address, so the
    // next checks show that this very object is held, and the one call shows that the listeners
    // ran for it.
    const auto same = At(TimeSpan::FromSeconds(10));
    EXPECT_TRUE(entry_->TrySetCache(same));
    EXPECT_EQ(entry_->Response(), same);
    EXPECT_EQ(listener->CallCount(), 1u);

    // The offset has a fraction on purpose: -15,007,000 ticks are -1500.7 ms, and the warning
    // prints -1500, so the fraction is cut off and not rounded to -1501.
    ServerTime::SetServerOffset(TimeSpan::FromTicks(-15'007'000));  // -1500.7 ms
    // 10 s less one tick is 9.9999999 s, which the warning prints as 00:00:09. Its whole seconds
    // are cut as well, so the diff is the part that shows how close the two really are.
    const auto older = At(TimeSpan::FromSeconds(10) - kTick);
    // The status differs from the held one so that a refused store which still wrote its status
    // would show: HeldStatus must stay OK, just as the response, the state and the call count stay
    // as they were.
    EXPECT_FALSE(entry_->TrySetCache(older, RequestStatus(RequestStatusCode::NotFound)));
    EXPECT_EQ(entry_->Response(), same);
    EXPECT_EQ(entry_->State(), ResponseState::CACHED);
    EXPECT_EQ(entry_->HeldStatus().Code(), RequestStatusCode::OK);
    EXPECT_EQ(listener->CallCount(), 1u);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Rejecting TrySetCache because timestamp is older than current: "
                                                   "old ts 00:00:10, new ts: 00:00:09 (diff: 0.0001ms) "
                                                   "(ServerTime offset is -1500ms"});
}

TEST_F(CachedResponseTest, AbsentResponseOnEitherSideIsAcceptedWithoutTimestamps) {
    // The old response is the one given, not the held one.
    entry_->SetCache(At(TimeSpan::FromSeconds(10)));
    // The arguments are old response, new response and status. The new one is 10 s older than the
    // held one, yet it is stored, because the age test uses the old response passed in, and with
    // null there is nothing to compare.
    EXPECT_TRUE(entry_->TrySetCache(nullptr, At(TimeSpan::Zero()), RequestStatus::SUCCESS));
    EXPECT_EQ(entry_->Response()->Timestamp, start_);
    // The other side absent: the old response passed in is far newer, but a null new response has
    // no timestamp to be refused for, so it replaces the held one and leaves the entry without a
    // response.
    EXPECT_TRUE(entry_->TrySetCache(At(TimeSpan::FromSeconds(99)), nullptr, RequestStatus::SUCCESS));
    EXPECT_EQ(entry_->Response(), nullptr);
    EXPECT_TRUE(Warnings().empty());
}

// --- stores with the base hooks ----------------------------------------------

TEST_F(CachedResponseTest, StoresWithTheBaseHooks) {
    struct Case {
        const char* name;
        // Chooses null or a fresh response inside the loop, because the response has to be dated
        // by the fixture for each case.
        bool absent;
        std::function<void(TestEntry&, const std::shared_ptr<TestResponse>&)> store;
        RequestStatusCode status;
        ResponseState state;
    };
    // The state follows the response and not the status: null with an OK status still ends in
    // NO_RESPONSE, and a response with NotFound still ends in CACHED. A null stored without a
    // status gets HttpBadRequest, while a status that is given is kept as it is.
    const Case cases[] = {
        {"TrySetCache(null)", true, [](TestEntry& e, auto& r) { e.TrySetCache(r); }, RequestStatusCode::HttpBadRequest,
         ResponseState::NO_RESPONSE},
        {"SetCache(null)", true, [](TestEntry& e, auto& r) { e.SetCache(r); }, RequestStatusCode::HttpBadRequest,
         ResponseState::NO_RESPONSE},
        {"SetCache(null, 200)", true, [](TestEntry& e, auto& r) { e.SetCache(r, RequestStatus::SUCCESS); },
         RequestStatusCode::OK, ResponseState::NO_RESPONSE},
        {"TrySetCache(response)", false, [](TestEntry& e, auto& r) { e.TrySetCache(r); }, RequestStatusCode::OK,
         ResponseState::CACHED},
        {"SetCache(response, 704)", false,
         [](TestEntry& e, auto& r) { e.SetCache(r, RequestStatus(RequestStatusCode::NotFound)); },
         RequestStatusCode::NotFound, ResponseState::CACHED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from a cached response one second old gives the null cases something to lose,
        // and lets the TrySetCache case pass the age test, since its response is newer.
        const auto entry = MakeEntry<TestEntry>(At(TimeSpan::FromSeconds(-1)));
        int conditions = 0;
        entry->createCondition = [&](auto) {
            ++conditions;
            return TestEntry::ConditionTask::FromResult(nullptr);
        };
        const auto listener = Listener::Make();
        // No immediate callback here: the entry is already cached, so asking for one would add a
        // call and the count after a valid store would be 2 instead of 1.
        entry->AddListener(listener, false);
        const auto response = c.absent ? nullptr : At(TimeSpan::Zero());

        // The store made during construction has left its condition on the pool. It is run and the
        // counter set back first, so that the count of 1 below belongs to the store under test
        // alone.
        pool_.RunAll();
        conditions = 0;
        c.store(*entry, response);
        pool_.RunAll();  // the condition of every store, valid or not
        EXPECT_EQ(conditions, 1);
        EXPECT_EQ(entry->State(), c.state);
        EXPECT_EQ(entry->Response(), response);
        EXPECT_EQ(entry->HeldStatus().Code(), c.status);
        // A store that leaves the entry without a valid response calls no listener.
        EXPECT_EQ(listener->CallCount(), c.state == ResponseState::CACHED ? 1u : 0u);
    }
}

// A response dated a whole day before the start is accepted as the initial one. Passing null
// instead ends as a null store does: NO_RESPONSE with HttpBadRequest.
TEST_F(CachedResponseTest, InitialResponseIsStoredWithoutTimestampTest) {
    const auto initial = At(TimeSpan::FromDays(-1));
    const auto built = MakeEntry<TestEntry>(initial);
    EXPECT_EQ(built->State(), ResponseState::CACHED);
    EXPECT_EQ(built->HeldStatus().Code(), RequestStatusCode::OK);
    EXPECT_EQ(built->Response(), initial);
    const auto none = MakeEntry<TestEntry>(nullptr);
    EXPECT_EQ(none->State(), ResponseState::NO_RESPONSE);
    EXPECT_EQ(none->HeldStatus().Code(), RequestStatusCode::HttpBadRequest);
}

// --- construction -------------------------------------------------------------

// Records what construction ran, and in which order.
class HookedEntry final : public TestEntry {
public:
    // The base part is built before log_ is set, and while it is being built virtual calls do not
    // reach these overrides. The hooks can therefore log only if the initial response is stored
    // after this constructor has finished.
    HookedEntry(const EntryConstruction& c, ResponsePtr initial, std::vector<std::string>* log)
        : TestEntry(c, std::move(initial)), log_(log) {}

protected:
    // Asks about registration at the moment of the store, then leaves the result to the base hook,
    // so logging does not change what is stored.
    ResponsePtr OnCacheResponse(const ResponsePtr& oldResponse, const ResponsePtr& newResponse) override {
        log_->push_back(Registered() ? "store after registration" : "store before registration");
        return TestEntry::OnCacheResponse(oldResponse, newResponse);
    }
    ConditionTask CreateUpdatedCondition(ResponsePtr response) override {
        log_->push_back("condition");
        return TestEntry::CreateUpdatedCondition(std::move(response));
    }

private:
    // Clearing by type finds this entry only once it is registered.
    bool Registered() {
        // ClearCaches reports a type without registered entries by throwing KeyNotFoundError, so
        // the exception is the answer "not yet". The probe has an effect: when it succeeds, it has
        // cleared the registered entries of this class, here from inside the store.
        try {
            registry::CacheManager::ClearCaches(typeid(HookedEntry));
            return true;
        } catch (const platform::errors::KeyNotFoundError&) {
            return false;
        }
    }
    std::vector<std::string>* log_;
};

TEST_F(CachedResponseTest, ConstructionRegistersThenStoresWithTheConcreteHooksThenComputesTheCondition) {
    std::vector<std::string> log;
    const auto built = MakeEntry<HookedEntry>(At(TimeSpan::Zero()), &log);
    // MakeEntry returns with the store done but the condition still waiting on the pool, so
    // "condition" joins the log only after RunAll.
    EXPECT_EQ(log, std::vector<std::string>{"store after registration"});
    pool_.RunAll();
    EXPECT_EQ(log, (std::vector<std::string>{"store after registration", "condition"}));
}

class FailingEntry final : public TestEntry {
public:
    using TestEntry::TestEntry;

protected:
    // Throws from the validity test, which the store of an initial response runs, so construction
    // fails after the entry has been registered and the registration has to be undone.
    bool IsResponseValid(const ResponsePtr&, const RequestStatus&) override {
        throw platform::errors::InvalidOperationError("invalid");
    }
};

TEST_F(CachedResponseTest, EntryWhoseConstructionFailsIsNotLeftRegistered) {
    // Built without an initial response, so it does not reach the throwing hook. It also keeps the
    // type known to the registry: with no entry of this class, ClearCaches would throw instead of
    // logging a count.
    const auto kept = MakeEntry<FailingEntry>();
    EXPECT_THROW(MakeEntry<FailingEntry>(At(TimeSpan::Zero())), platform::errors::InvalidOperationError);
    // Drops earlier log lines, so that the exact comparison below sees only what ClearCaches
    // writes. A count of 2 there would mean that the failed entry was still registered.
    LogCapture::Instance().Clear();
    registry::CacheManager::ClearCaches(typeid(FailingEntry));
    EXPECT_EQ(LogCapture::Instance().At(LogLevel::INFORMATION),
              std::vector<std::string>{
                  "Clear 1 cache(s) of type network::cache::entry::test::(anonymous namespace)::FailingEntry"});
    EXPECT_EQ(pool_.RunAll(), 0u);  // nothing was started for the failed one
    // The registry holds its entries for the process: a repeated run counts its own alone.
    registry::CacheManager::Deregister(*kept);
}

TEST_F(CachedResponseTest, EntriesAreRegisteredUnderTheirConcreteClass) {
    // Two instantiations of one template are different types to typeid, so clearing by TestEntry
    // must leave this entry cached although both come from OpenEntry.
    const auto other = MakeEntry<OpenEntry<TestPlainResponse>>();
    entry_->SetCache(At(TimeSpan::Zero()));
    other->SetCache(std::make_shared<TestPlainResponse>());
    registry::CacheManager::ClearCaches(typeid(TestEntry));
    EXPECT_EQ(entry_->State(), ResponseState::NO_RESPONSE);
    EXPECT_EQ(other->State(), ResponseState::CACHED);
    // Shows that the other entry was registered all along; otherwise its surviving the clear by
    // type would prove nothing.
    registry::CacheManager::ClearAllCaches();
    EXPECT_EQ(other->State(), ResponseState::NO_RESPONSE);
}

// --- the notification pass ------------------------------------------------------

struct PassCase {
    const char* name;
    // Registers the listeners of the case; `named` makes one that logs its
    // name when called, answers from its script and then runs its action.
    std::function<void(TestEntry&, const std::function<std::shared_ptr<Listener>(
                                        const char*, std::deque<bool>, Listener::Action)>&)>
        setUp;
    // Names in the order of the calls, nested ones included. The second list comes from a second
    // store on the same entry and so shows who was still registered after the first pass.
    std::vector<std::string> firstStore;
    std::vector<std::string> secondStore;
};

// Each case stores twice into a new entry and compares the order of calls. An empty answer script
// means true, so such a listener stays registered.
TEST_F(CachedResponseTest, NotificationPass) {
    using Named = std::function<std::shared_ptr<Listener>(const char*, std::deque<bool>, Listener::Action)>;
    const PassCase cases[] = {
        {"a false answer drops only that listener",
         [](TestEntry& e, const Named& named) {
             // The second listener is called once and gone by the next store; its false answer
             // neither ends the pass nor affects its neighbours.
             e.AddListener(named("first", {}, {}), false);
             e.AddListener(named("second", {false}, {}), false);
             e.AddListener(named("third", {}, {}), false);
         },
         {"first", "second", "third"},
         {"first", "third"}},
        {"a listener removes itself and answers false",
         [](TestEntry& e, const Named& named) {
             // The action needs the listener's address before the listener exists, so it reads it
             // through a slot filled afterwards. The slot holds a raw pointer because a shared one
             // would make the listener own itself through its action and never be freed.
             auto self = std::make_shared<Listener*>(nullptr);
             // The listener is already off the list when the pass gets its false answer, so
             // dropping it again must do nothing, and in particular must not take "second"
             // instead.
             const auto first = named("first", {false}, [self](auto& entry, const auto&) { entry.RemoveListener(**self); });
             *self = first.get();
             e.AddListener(first, false);
             e.AddListener(named("second", {}, {}), false);
         },
         {"first", "second"},
         {"second"}},
        {"a listener removes the one before it",
         [](TestEntry& e, const Named& named) {
             // Removing an earlier listener shifts the later ones. A pass that merely counted
             // positions would be at 1 when "first" goes, "third" would move from 2 to 1, and the
             // next step to 2 would miss it.
             const auto first = named("first", {}, {});
             e.AddListener(first, false);
             e.AddListener(named("second", {}, [first](auto& entry, const auto&) { entry.RemoveListener(*first); }),
                           false);
             e.AddListener(named("third", {}, {}), false);
         },
         {"first", "second", "third"},
         {"second", "third"}},
        {"a listener added during a pass waits for the next store",
         [](TestEntry& e, const Named& named) {
             // A pass covers the listeners present when it began. In the second store "first" adds
             // "late" again, but it is already registered, so it is called once, in its place at
             // the end.
             const auto late = named("late", {}, {});
             e.AddListener(named("first", {}, [late](auto& entry, const auto&) { entry.AddListener(late, false); }),
                           false);
         },
         {"first"},
         {"first", "late"}},
        {"a listener added during a pass with the immediate callback",
         [](TestEntry& e, const Named& named) {
             // In the first store the immediate call happens inside the action of "first", hence
             // before "second", and the running pass does not call "late" again. In the second
             // store the repeated add makes no immediate call, because "late" is already
             // registered; it is called last, by the pass.
             const auto late = named("late", {}, {});
             e.AddListener(named("first", {}, [late](auto& entry, const auto&) { entry.AddListener(late, true); }),
                           false);
             e.AddListener(named("second", {}, {}), false);
         },
         {"first", "late", "second"},
         {"first", "second", "late"}},
        {"a store from inside a callback runs its own pass and ends the outer one",
         [](TestEntry& e, const Named& named) {
             // Lets the nested store happen once. Without the flag, "second" would store again
             // each time it was called by its own store, and the recursion would not end.
             auto stored = std::make_shared<bool>(false);
             e.AddListener(named("first", {}, {}), false);
             e.AddListener(named("second", {},
                                 [stored](auto& entry, const auto& response) {
                                     // std::exchange returns the old value: false on the first
                                     // call, which goes on to store, and true on the nested one,
                                     // which returns. The log is then first, second from the outer
                                     // pass and first, second, third from the inner one; the outer
                                     // pass stops there, so "third" is called once, for the newer
                                     // store.
                                     if (std::exchange(*stored, true)) return;
                                     entry.SetCache(TestResponse::Make(response->Timestamp));
                                 }),
                           false);
             e.AddListener(named("third", {}, {}), false);
         },
         {"first", "second", "first", "second", "third"},
         {"first", "second", "third"}},
        {"a duplicate add keeps one registration",
         [](TestEntry& e, const Named& named) {
             // Three adds, one of them asking for the immediate callback, still give one call per
             // store.
             const auto first = named("first", {}, {});
             e.AddListener(first, false);
             e.AddListener(first, false);
             e.AddListener(first, true);
         },
         {"first"},
         {"first"}},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        std::vector<std::shared_ptr<Listener>> keep;
        // Gives each listener its name and keeps it in `keep`, so that it lives through both
        // stores whether or not the entry owns its listeners.
        const Named named = [&](const char* name, std::deque<bool> answers, Listener::Action action) {
            auto listener = Listener::Make(std::move(answers));
            listener->SetAction([&log, name, action = std::move(action)](auto& entry, const auto& response) {
                // Logged before the action runs, so calls caused by the action appear after the
                // name of the listener that caused them.
                log.push_back(name);
                // Most cases pass {} as the action, which is an empty std::function; calling it
                // would throw std::bad_function_call.
                if (action) action(entry, response);
            });
            keep.push_back(listener);
            return listener;
        };
        const auto entry = MakeEntry<TestEntry>();
        c.setUp(*entry, named);
        entry->SetCache(At(TimeSpan::Zero()));
        EXPECT_EQ(log, c.firstStore);
        log.clear();
        entry->SetCache(At(TimeSpan::Zero()));
        EXPECT_EQ(log, c.secondStore);
    }
}

TEST_F(CachedResponseTest, ListenersSeeTheStoredValueAfterTheEntryIsWritten) {
    const auto replaced = At(TimeSpan::FromSeconds(1));
    // What this hook returns is what gets stored and handed to the listeners, not the response
    // given to SetCache.
    entry_->onCacheResponse = [&](const auto&, const auto&) { return replaced; };
    ResponseState seen = ResponseState::NO_RESPONSE;
    const auto listener = Listener::Make({}, [&](auto& entry, const auto&) {
        // The cast holds because this listener is added to entry_ alone, which is a TestEntry.
        // `seen` starts as NO_RESPONSE, so reading CACHED proves that the entry was written before
        // the listener was called.
        seen = static_cast<TestEntry&>(entry).State();
    });
    entry_->AddListener(listener, false);
    entry_->SetCache(At(TimeSpan::Zero()), RequestStatus(RequestStatusCode::NoChange));
    ASSERT_EQ(listener->CallCount(), 1u);
    EXPECT_EQ(listener->Calls()[0].entry, entry_.get());
    EXPECT_EQ(listener->Calls()[0].response, replaced);
    EXPECT_EQ(seen, ResponseState::CACHED);
    EXPECT_EQ(entry_->HeldStatus().Code(), RequestStatusCode::NoChange);
}

TEST_F(CachedResponseTest, ImmediateCallback) {
    // The single false is not used up by the add, since nothing is cached and no call is made; it
    // is given at the first store, which drops the listener and with it the now empty list.
    const auto listener = Listener::Make({false});
    entry_->AddListener(listener, true);  // not cached: no call, registered
    EXPECT_EQ(listener->CallCount(), 0u);
    const auto held = At(TimeSpan::Zero());
    entry_->SetCache(held);
    EXPECT_EQ(listener->CallCount(), 1u);  // answered false: dropped
    EXPECT_FALSE(entry_->HasListenerList());

    const auto refusing = Listener::Make({false});
    // With a response held, the callback comes first and its answer decides: false means that the
    // listener is not added at all, so the following store does not call it.
    entry_->AddListener(refusing, true);
    ASSERT_EQ(refusing->CallCount(), 1u);
    EXPECT_EQ(refusing->Calls()[0].response, held);
    entry_->SetCache(held);
    EXPECT_EQ(refusing->CallCount(), 1u);  // never registered
    EXPECT_FALSE(entry_->HasListenerList());

    const auto throwing = Listener::Make({}, [](auto&, const auto&) { throw platform::errors::FormatError("x"); });
    // The error leaves AddListener before the listener is registered, so no list remains behind.
    EXPECT_THROW(entry_->AddListener(throwing, true), platform::errors::FormatError);
    EXPECT_FALSE(entry_->HasListenerList());
}

TEST_F(CachedResponseTest, RemovingListeners) {
    const auto only = Listener::Make();
    entry_->RemoveListener(*only);  // no list: nothing
    entry_->AddListener(only, false);
    EXPECT_TRUE(entry_->HasListenerList());
    // Listeners are told apart by identity: a different object without any special script does not
    // remove the registered one.
    entry_->RemoveListener(*Listener::Make());  // not registered: nothing
    EXPECT_TRUE(entry_->HasListenerList());
    entry_->RemoveListener(*only);
    // The list itself goes with its last listener; it is not kept empty.
    EXPECT_FALSE(entry_->HasListenerList());
    entry_->SetCache(At(TimeSpan::Zero()));
    EXPECT_EQ(only->CallCount(), 0u);
}

TEST_F(CachedResponseTest, ErrorOfAListenerReachesTheStoreAndKeepsWhatWasWritten) {
    const auto first = Listener::Make({}, [](auto&, const auto&) { throw platform::errors::FormatError("x"); });
    const auto second = Listener::Make();
    entry_->AddListener(first, false);
    entry_->AddListener(second, false);
    const auto response = At(TimeSpan::Zero());
    // The pass ends at the first error, so "second" is not called. The write came before the pass
    // and is not undone, while the condition comes after it and is therefore skipped.
    EXPECT_THROW(entry_->SetCache(response), platform::errors::FormatError);
    EXPECT_EQ(entry_->State(), ResponseState::CACHED);
    EXPECT_EQ(entry_->Response(), response);
    EXPECT_EQ(second->CallCount(), 0u);
    EXPECT_EQ(pool_.RunAll(), 0u);  // the condition is not refreshed
}

// --- clearing -----------------------------------------------------------------

TEST_F(CachedResponseTest, ClearingANoResponseEntryOnlyLogs) {
    entry_->ClearCache();
    EXPECT_EQ(LogCapture::Instance().At(LogLevel::DEBUG),
              std::vector<std::string>{"ClearCache of type 'OpenEntry' with id ''"});
    EXPECT_EQ(entry_->State(), ResponseState::NO_RESPONSE);
}

TEST_F(CachedResponseTest, ClearingACachedEntryForgetsTheResponseAndKeepsTheListeners) {
    const auto held = At(TimeSpan::Zero(), "p-1");
    entry_->SetCache(held);
    const auto listener = Listener::Make();
    entry_->AddListener(listener, false);
    entry_->ClearCache();
    EXPECT_EQ(LogCapture::Instance().At(LogLevel::DEBUG),
              std::vector<std::string>{"ClearCache of type 'OpenEntry' with id 'p-1'"});
    // Starts out non-null to show that a failed TryGetCachedResponse resets the argument instead
    // of leaving the old value in it.
    std::shared_ptr<TestResponse> out = held;
    EXPECT_FALSE(entry_->TryGetCachedResponse(out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(entry_->Response(), nullptr);
    EXPECT_EQ(entry_->StateAndResponse().second, nullptr);
    EXPECT_EQ(entry_->GetIdentifier(), std::nullopt);
    EXPECT_TRUE(entry_->HasListenerList());
    EXPECT_EQ(listener->CallCount(), 0u);
    // Nothing is being fetched, so the wait must end at once with Fail and null; a pending task
    // here would have nobody to complete it.
    const auto wait = entry_->WaitResponse();
    ASSERT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(wait.Get().first.Code(), RequestStatusCode::Fail);
    EXPECT_EQ(wait.Get().second, nullptr);
}

// A store after a clear reports the new response, also one older than the
// dropped one; its hook still sees the dropped one as the old response.
TEST_F(CachedResponseTest, AStoreAfterAClearReportsTheNewResponseAndItsHookSeesTheDroppedOne) {
    const auto held = At(TimeSpan::FromSeconds(10), "p-1");
    entry_->SetCache(held);
    std::vector<std::shared_ptr<TestResponse>> olds;
    // Collects the old response each store is given, which is the one way here to see the dropped
    // response, since Response() already reports null after a clear.
    entry_->onCacheResponse = [&olds](const auto& oldResponse, const auto& newResponse) {
        olds.push_back(oldResponse);
        return newResponse;
    };
    entry_->ClearCache();
    entry_->ClearCache();  // a second clear keeps what the first dropped
    // At 5 s it is older than the dropped response at 10 s. TrySetCache accepts it because a
    // cleared entry has no response to compare with.
    const auto older = At(TimeSpan::FromSeconds(5), "p-1");
    EXPECT_TRUE(entry_->TrySetCache(older));
    EXPECT_EQ(entry_->State(), ResponseState::CACHED);
    EXPECT_EQ(entry_->Response(), older);
    // At 6 s it is measured against the 5 s response now held and no longer against the dropped 10
    // s one, so it passes, and the hook gets the 5 s response as the old one.
    const auto next = At(TimeSpan::FromSeconds(6), "p-1");
    EXPECT_TRUE(entry_->TrySetCache(next));
    EXPECT_EQ(olds, (std::vector<std::shared_ptr<TestResponse>>{held, older}));

    // Cleared without a response held (the last store was not valid): it forgets that one too.
    entry_->isResponseValid = [](const auto&, const auto&) { return false; };
    entry_->SetCache(At(TimeSpan::FromSeconds(7)));
    ASSERT_EQ(entry_->State(), ResponseState::NO_RESPONSE);
    entry_->ClearCache();
    EXPECT_EQ(entry_->Response(), nullptr);
}

TEST_F(CachedResponseTest, ClearingAWaitingEntryWithoutAResponse) {
    // Puts the entry into WAITING without any response. The clear ends that state for the entry,
    // so a new WaitResponse fails at once, but it does not complete the fetch.
    const auto fetch = entry_->StartExternalRequest();
    entry_->ClearCache();
    EXPECT_EQ(entry_->State(), ResponseState::NO_RESPONSE);
    const auto wait = entry_->WaitResponse();
    ASSERT_TRUE(wait.IsCompletedSuccessfully());
    EXPECT_EQ(wait.Get().first.Code(), RequestStatusCode::Fail);
    EXPECT_EQ(wait.Get().second, nullptr);
    EXPECT_FALSE(fetch.GetTask().IsCompleted());  // the fetch's own readers wait for its answer
}

// --- queries --------------------------------------------------------------------

TEST_F(CachedResponseTest, IdentifierOnlyFromDatabaseResponses) {
    std::string id = "unchanged";
    EXPECT_FALSE(entry_->TryGetIdentifier(id));
    EXPECT_EQ(entry_->GetIdentifier(), std::nullopt);
    entry_->SetCache(At(TimeSpan::Zero(), "team-7"));
    EXPECT_TRUE(entry_->TryGetIdentifier(id));
    EXPECT_EQ(id, "team-7");
    entry_->SetCache(At(TimeSpan::Zero()));
    EXPECT_FALSE(entry_->TryGetIdentifier(id));

    // A response type that carries no identifier gives the same answer as an entry that holds
    // nothing.
    const auto plain = MakeEntry<OpenEntry<TestPlainResponse>>(std::make_shared<TestPlainResponse>());
    EXPECT_EQ(plain->GetIdentifier(), std::nullopt);
    EXPECT_FALSE(plain->TryGetIdentifier(id));
    // A database response held by an entry of a plain type still gives its id.
    const auto base = MakeEntry<OpenEntry<network::core::message::NetworkResponse>>(At(TimeSpan::Zero(), "x"));
    EXPECT_EQ(base->GetIdentifier(), std::optional<std::string>("x"));
}

TEST_F(CachedResponseTest, TryUseCachedResponse) {
    int used = 0;
    const auto use = [&](const std::shared_ptr<TestResponse>&) { ++used; };
    EXPECT_FALSE(entry_->TryUseCachedResponse(use));
    // A fetch under way does not count as a cached response, so the callback is refused here just
    // as in the empty entry.
    entry_->StartExternalRequest();  // WAITING
    EXPECT_FALSE(entry_->TryUseCachedResponse(use));
    EXPECT_EQ(used, 0);
    // One line for each of the two refusals. The message names the full type with its template
    // argument, whereas the ClearCache message has the short class name.
    EXPECT_EQ(LogCapture::Instance().At(LogLevel::INFORMATION),
              std::vector<std::string>(2, "Rejecting use cached response: no cached response in "
                                          "network::cache::entry::test::OpenEntry<test_kit::cache::TestResponse>"));
    const auto held = At(TimeSpan::Zero());
    entry_->SetCache(held);
    std::shared_ptr<TestResponse> seen;
    EXPECT_TRUE(entry_->TryUseCachedResponse([&](const std::shared_ptr<TestResponse>& r) { seen = r; }));
    EXPECT_EQ(seen, held);
}

}  // namespace
}  // namespace network::cache::entry::test
