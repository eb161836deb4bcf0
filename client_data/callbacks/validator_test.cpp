/*
 * Exercises the precondition checks, the signed-in request wrapper and the identifier store
 * against the real callback queue. The usual path is to call a check, compare its boolean answer,
 * then run the queue and look at what the failed callback received. The queue, the identifier and
 * its listeners are shared by the whole process, so the fixture resets the first two around the
 * tests. A check that passes must leave the queue empty; one that fails must queue a single
 * callback with default results.
 */
#include "client_data/callbacks/validator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/callbacks/request_utils.h"
#include "testing/client_data/request_answers.h"

namespace client_data::callbacks {
namespace {

using network::core::status::RequestStatusCode;

using test_kit::client_data::CallerOf;

// What a failed (status, count, text) callback received.
struct Received {
    RequestStatus status;
    int count = -1;
    std::optional<std::string> text;
};

// Starts each test with an empty queue and no identifier, whatever the test before it left behind.
class ValidatorTest : public ::testing::Test {
public:
    ValidatorTest() {
        // The queue goes first: a callback left over from an earlier test may still point to that
        // test's destroyed fixture.
        CallbackQueue::ClearQueuedCallbacks();
        MyIdentifier::Clear();
    }
    ~ValidatorTest() override { MyIdentifier::Clear(); }

    // The lambda writes through this fixture, so it has to run, or be dropped from the queue,
    // while the fixture is alive.
    std::function<void(RequestStatus, int, std::optional<std::string>)> Callback() {
        return [this](RequestStatus status, int count, std::optional<std::string> text) {
            received.push_back({status, count, std::move(text)});
        };
    }
    // Runs the queue; the one callback received, if any.
    std::optional<Received> Run() {
        // Forgets earlier runs, so that the answer tells only what this run delivered.
        received.clear();
        CallbackQueue::RunQueuedCallbacks();
        // Two callbacks here would mean that one failing check had queued its failure twice.
        EXPECT_LE(received.size(), 1u);
        if (received.empty()) return std::nullopt;
        return received[0];
    }

    std::vector<Received> received;
};

// Runs each form of check through one table: a row holds the check, its expected answer and the
// code its failed callback should carry. Rows that pass give an empty code, which is not compared
// because the loop moves on first.
TEST_F(ValidatorTest, Forms) {
    RequestStatus insufficient(RequestStatusCode::InsufficientCash);
    insufficient.SetValue("currency_amount", 250);
    struct Case {
        const char* name;
        std::function<bool(ValidatorTest&)> check;
        bool passes;
        RequestStatusCode code;  // of the failed callback
    };
    // The rows share one fixture and one identifier, so a row that signs in clears the identifier
    // again before it returns; otherwise a later signed-out row would pass.
    const std::vector<Case> cases = {
        {"false flag", [](auto& t) { return Validator::Validate(false, t.Callback(), RequestStatusCode::HttpBadRequest, "Fn"); },
         false, RequestStatusCode::HttpBadRequest},
        {"true flag", [](auto& t) { return Validator::Validate(true, t.Callback(), RequestStatusCode::HttpBadRequest, "Fn"); },
         true, {}},
        {"success 604",
         [](auto& t) { return Validator::Validate(RequestStatus(static_cast<RequestStatusCode>(604)), t.Callback(), "Fn"); },
         true, {}},
        {"failure 702 with currency_amount",
         [insufficient](auto& t) { return Validator::Validate(insufficient, t.Callback(), "Fn"); }, false,
         RequestStatusCode::InsufficientCash},
        {"absent identifier",
         [](auto& t) {
             return Validator::ValidIdentifier(std::nullopt, t.Callback(), RequestStatusCode::HttpBadRequest, "Fn");
         },
         false, RequestStatusCode::HttpBadRequest},
        {"empty identifier",
         [](auto& t) {
             // Uses another fail code than the absent case, which shows that the code handed in is
             // the one delivered and not a fixed one.
             return Validator::ValidIdentifier(std::string(), t.Callback(), RequestStatusCode::NotFound, "Fn");
         },
         false, RequestStatusCode::NotFound},
        {"present identifier",
         [](auto& t) {
             return Validator::ValidIdentifier(std::string("id"), t.Callback(), RequestStatusCode::HttpBadRequest, "Fn");
         },
         true, {}},
        {"signed out", [](auto& t) { return Validator::IsLoggedIn(t.Callback(), "Fn"); }, false,
         RequestStatusCode::HttpUnauthorized},
        {"empty identifier signed in",
         [](auto& t) {
             // An empty identifier is present in the store yet does not count as signed in. It is
             // still copied out, so the caller's variable ends up holding an empty string and not
             // an absent value.
             MyIdentifier::Set(std::string());
             std::optional<std::string> id;
             const bool ok = Validator::IsLoggedIn(id, t.Callback(), "Fn");
             EXPECT_EQ(id, std::optional<std::string>(""));
             MyIdentifier::Clear();
             return ok;
         },
         false, RequestStatusCode::HttpUnauthorized},
        {"signed in",
         [](auto& t) {
             MyIdentifier::Set(std::string("me"));
             std::optional<std::string> id;
             const bool ok = Validator::IsLoggedIn(id, t.Callback(), "Fn");
             EXPECT_EQ(id, std::optional<std::string>("me"));
             MyIdentifier::Clear();
             return ok;
         },
         true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.check(*this), c.passes);
        const auto got = Run();
        // A callback must arrive exactly when the check failed: neither a silent failure nor a
        // callback after a pass is accepted.
        ASSERT_EQ(got.has_value(), !c.passes);
        if (!got) continue;
        EXPECT_EQ(got->status.Code(), c.code);
        EXPECT_EQ(CallerOf(got->status), "Fn");
        // The results after the status are value-initialized, so the number is 0 and the optional
        // text is absent.
        EXPECT_EQ(got->count, 0);
        EXPECT_FALSE(got->text.has_value());
    }
}

// A status that fails is passed on with its named values, here an amount of 250, and not rebuilt
// from its code alone.
TEST_F(ValidatorTest, FailedStatusKeepsItsValues) {
    RequestStatus insufficient(RequestStatusCode::InsufficientCoins);
    insufficient.SetValue("currency_amount", 250);
    EXPECT_FALSE(Validator::Validate(insufficient, Callback(), "Buy"));
    const auto got = Run();
    ASSERT_TRUE(got);
    int amount = 0;
    EXPECT_TRUE(got->status.TryGetValue("currency_amount", amount));
    EXPECT_EQ(amount, 250);
    EXPECT_EQ(got->status.Code(), RequestStatusCode::InsufficientCoins);
    // The caller's name is put on the delivered status only; the status handed to the check stays
    // as it was.
    EXPECT_EQ(CallerOf(insufficient), "<none>");
}

// Callers may use the outputs whatever the answer, so 41 must reach the variable although its
// status is a failure.
TEST_F(ValidatorTest, PairAndTripleFormsFillTheirOutputsEvenWhenFailing) {
    int one = 0;
    EXPECT_FALSE(Validator::Validate(std::pair{RequestStatus::FAIL, 41}, one, Callback(), "Pair"));
    EXPECT_EQ(one, 41);
    EXPECT_EQ(Run()->status.Code(), RequestStatusCode::Fail);

    int first = 0;
    std::string second;
    EXPECT_FALSE(Validator::Validate(std::tuple{RequestStatus(RequestStatusCode::NotFound), 7, std::string("s")}, first,
                                     second, Callback(), "Triple"));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(second, "s");
    EXPECT_EQ(CallerOf(Run()->status), "Triple");

    // The same variables are filled again, from 7 to 8 and from s to t, and this time nothing is
    // queued.
    EXPECT_TRUE(Validator::Validate(std::tuple{RequestStatus::SUCCESS, 8, std::string("t")}, first, second, Callback(),
                                    "Triple"));
    EXPECT_EQ(first, 8);
    EXPECT_EQ(second, "t");
    EXPECT_FALSE(Run());
}

// An empty std::function is allowed as the failed callback: the check still answers false, but
// there is nothing to queue.
TEST_F(ValidatorTest, AbsentFailedCallbackQueuesNothing) {
    EXPECT_FALSE(Validator::Validate(false, std::function<void(RequestStatus)>(), RequestStatusCode::HttpBadRequest, "Fn"));
    EXPECT_TRUE(CallbackQueue::GetRequestStatuses().empty());
}

TEST_F(ValidatorTest, MySignedOutNeverCallsTheRequest) {
    bool called = false;
    // The parameter order is the one My requires of a request: identifier, own arguments,
    // callback.
    auto request = [&](std::string, int, std::function<void(RequestStatus, int, std::optional<std::string>)>) {
        called = true;
    };
    // The login check gets the callback first and answers false, so the call to the request with 5
    // is not reached.
    RequestUtils::My(request, 5, Callback());
    EXPECT_FALSE(called);
    const auto got = Run();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status.Code(), RequestStatusCode::HttpUnauthorized);
    EXPECT_EQ(CallerOf(got->status), "My");
    EXPECT_EQ(got->count, 0);
    EXPECT_FALSE(got->text.has_value());
}

TEST_F(ValidatorTest, MySignedInCallsTheRequestAtOnceWithTheIdentifierFirst) {
    MyIdentifier::Set(std::string("account-1"));
    std::vector<std::string> calls;
    // Passed below as a named variable, so My forwards it as an lvalue and the request receives a
    // copy.
    std::function<void(RequestStatus)> statusOnly = [&](RequestStatus) { calls.push_back("callback"); };
    RequestUtils::My([&](const std::string& id, std::function<void(RequestStatus)> callback) {
        calls.push_back(id);
        callback(RequestStatus::SUCCESS);
    },
                     statusOnly);
    // The upper limit on both sides: three own arguments, and a callback with three results after
    // its status. The callback is empty, which is no obstacle while signed in because nothing has
    // to be reported as failed.
    RequestUtils::My(
        [&](std::string id, int a, const std::string& b, bool c,
            std::function<void(RequestStatus, int, std::string, double)>) {
            calls.push_back(id + ":" + std::to_string(a) + b + (c ? "t" : "f"));
        },
        3, std::string("b"), true, std::function<void(RequestStatus, int, std::string, double)>());
    // The request joins account-1, a colon, 3, b and t for true. The word callback stands before
    // that because the first request calls its callback directly, without the queue.
    EXPECT_EQ(calls, (std::vector<std::string>{"account-1", "callback", "account-1:3bt"}));
    EXPECT_TRUE(CallbackQueue::GetRequestStatuses().empty());
}

// Records what it hears; its answer decides whether it stays, since true asks the manager to
// remove it.
struct Listener : MyIdentifier::IListener {
    explicit Listener(bool doneAfterFirst = false) : done(doneAfterFirst) {}
    bool OnEvent(const std::optional<std::string>& identifier) override {
        heard.push_back(identifier);
        return done;
    }
    bool done;
    std::vector<std::optional<std::string>> heard;
};

// Follows three listeners through the same changes: one that stays, one that leaves after its
// first event, and one that joins late.
TEST_F(ValidatorTest, IdentifierListeners) {
    auto& manager = MyIdentifier::ListenerManager::Instance();
    auto staying = std::make_shared<Listener>();
    auto leaving = std::make_shared<Listener>(true);
    // Plain joining delivers nothing by itself, so both of these lists begin with the first Set
    // below.
    manager.AddListener(staying);
    manager.AddListener(leaving);
    MyIdentifier::Set(std::string("me"));
    EXPECT_EQ(MyIdentifier::Value(), std::optional<std::string>("me"));

    auto late = std::make_shared<Listener>();
    // Joining this way delivers the current identifier at once, so the late listener has heard me
    // before any further change.
    manager.AddListenerWithInitialEvent(late);
    EXPECT_EQ(late->heard, (std::vector<std::optional<std::string>>{"me"}));

    // Clearing is a change like any other and reaches the listeners as an absent identifier.
    MyIdentifier::Clear();
    MyIdentifier::Set(std::string("again"));
    using Heard = std::vector<std::optional<std::string>>;
    EXPECT_EQ(staying->heard, (Heard{"me", std::nullopt, "again"}));
    EXPECT_EQ(leaving->heard, (Heard{"me"}));
    EXPECT_EQ(late->heard, (Heard{"me", std::nullopt, "again"}));
}

TEST_F(ValidatorTest, IdentifierReads) {
    std::string out = "untouched";
    EXPECT_FALSE(MyIdentifier::HasValue());
    EXPECT_FALSE(MyIdentifier::TryGetValue(out));
    // A failed read must leave the caller's string alone.
    EXPECT_EQ(out, "untouched");
    // Presence is all that these reads ask for, so an empty identifier is reported as a value
    // here, unlike in the login check.
    MyIdentifier::Set(std::string());
    EXPECT_TRUE(MyIdentifier::HasValue());
    EXPECT_TRUE(MyIdentifier::TryGetValue(out));
    EXPECT_EQ(out, "");
}

// A map that counts its GetOrCreate calls.
struct CountingMap {
    // Creates an entry on the first request for an id and returns the same pointer afterwards, so
    // pointer equality shows that an entry was reused.
    std::shared_ptr<std::string> GetOrCreate(const std::string& id) {
        ++calls;
        auto& entry = entries[id];
        if (!entry) entry = std::make_shared<std::string>(id);
        return entry;
    }
    int calls = 0;
    std::map<std::string, std::shared_ptr<std::string>> entries;
};

TEST_F(ValidatorTest, MyData) {
    CountingMap map;
    // Signed out, the lookup answers null without touching the map, so no entry is created under
    // an empty key.
    EXPECT_EQ(MyIdentifier::MyData(map), nullptr);
    EXPECT_EQ(map.calls, 0);
    EXPECT_TRUE(map.entries.empty());

    MyIdentifier::Set(std::string("me"));
    auto entry = MyIdentifier::MyData(map);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(*entry, "me");
    EXPECT_EQ(MyIdentifier::MyData(map), entry);
    // One call for each signed-in lookup; the result is not remembered outside the map.
    EXPECT_EQ(map.calls, 2);
}

}  // namespace
}  // namespace client_data::callbacks
