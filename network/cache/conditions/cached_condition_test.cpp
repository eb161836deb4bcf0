/*
 * Checks the conditions that decide whether a cached response still holds: date comparisons, fixed
 * answers, AND and OR lists, and the value that bundles a condition with a status. Date conditions
 * are read against a manual clock, either directly or shifted by the process-wide server offset,
 * so each test moves the clock or the offset and asks again. Counting conditions show which
 * elements a list evaluated. The last suite needs no clock; it compares the value's constructors,
 * factories and conversions row by row.
 */
#include "network/cache/conditions/cached_condition.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "network/core/message/network_response.h"
#include "network/core/status/request_status.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"

namespace network::cache::conditions {
namespace {

using network::core::message::NetworkResponse;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::ManualClock;
using platform::time::ScopedClockOverride;

using Condition = ICachedCondition<NetworkResponse>;
using DateCondition = CachedConditionDateTime<NetworkResponse>;
using Static = CachedConditionStatic<NetworkResponse>;

// The smallest step a TimeSpan can take, used to stand just beside a boundary.
constexpr TimeSpan kTick(1);

// Counts its evaluations and answers a fixed value.
class Counting final : public Condition {
public:
    explicit Counting(bool answer) : answer_(answer) {}
    // Evaluate is const, so the counter it raises has to be mutable.
    bool Evaluate(const std::shared_ptr<NetworkResponse>&) const override {
        ++calls;
        return answer_;
    }
    mutable int calls = 0;

private:
    bool answer_;
};

class CachedConditionTest : public ::testing::Test {
protected:
    // The server offset is static state, so without this reset the offset of one test would shift
    // the server clock of the next.
    void TearDown() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }
    // Asks with a null response, so the answer can come only from the clock, the fixed state or
    // the listed conditions.
    bool Holds(const Condition& c) const { return c.Evaluate(nullptr); }

    ManualClock clock_;
    // Must stay declared after clock_: members are destroyed in reverse order, so the override
    // ends before the clock it refers to.
    ScopedClockOverride override_{clock_};
};

// The operator is read as "first op now", not "now op first". GreaterThan therefore means not yet
// reached: it is false when now equals first and true one tick earlier.
TEST_F(CachedConditionTest, OperatorsOnBothClocksAtAndJustBeforeTheBoundary) {
    struct Case {
        ComparisonOperator op;
        bool atFirst;         // now == first
        bool justBeforeFirst;  // now == first - 1 tick
    };
    const Case cases[] = {
        {ComparisonOperator::Equal, true, false},
        {ComparisonOperator::NotEqual, false, true},
        {ComparisonOperator::LessThan, false, false},
        {ComparisonOperator::EqualOrLessThan, true, false},
        {ComparisonOperator::GreaterThan, false, true},
        {ComparisonOperator::EqualOrGreaterThan, true, true},
    };
    const TimeSpan offset = TimeSpan::FromMinutes(7);
    // A non-zero offset keeps the two clocks apart, so a condition reading the wrong one gives
    // wrong answers at the boundary.
    ServerTime::SetServerOffset(offset);
    const DateTime first = clock_.UtcNow() + TimeSpan::FromHours(1);
    for (const Case& c : cases) {
        const DateCondition local(first, c.op, CachedConditionDateTimeType::LOCAL_UTC_NOW);
        const DateCondition server(first, c.op, CachedConditionDateTimeType::SERVER_UTC_NOW);
        SCOPED_TRACE(static_cast<int>(c.op));

        clock_.SetUtcNow(first);
        EXPECT_EQ(Holds(local), c.atFirst);
        clock_.SetUtcNow(first - kTick);
        EXPECT_EQ(Holds(local), c.justBeforeFirst);

        // Server time is the clock plus the offset. Setting the clock seven minutes before first
        // puts server time exactly on first.
        clock_.SetUtcNow(first - offset);
        EXPECT_EQ(Holds(server), c.atFirst);
        clock_.SetUtcNow(first - offset - kTick);
        EXPECT_EQ(Holds(server), c.justBeforeFirst);
    }
}

TEST_F(CachedConditionTest, ServerClockConditionFlipsWithTheOffsetAlone) {
    // The clock stands still in this test. An offset of 10 s brings server time onto the expiry,
    // where the strict comparison fails; one tick less leaves it just ahead. The offset is read at
    // each evaluation, so the same object can turn true again.
    const auto expiry =
        DateCondition::ExpirationTime(clock_.UtcNow() + TimeSpan::FromSeconds(10), CachedConditionDateTimeType::SERVER_UTC_NOW);
    EXPECT_TRUE(Holds(*expiry));
    ServerTime::SetServerOffset(TimeSpan::FromSeconds(10));
    EXPECT_FALSE(Holds(*expiry));
    ServerTime::SetServerOffset(TimeSpan::FromSeconds(10) - kTick);
    EXPECT_TRUE(Holds(*expiry));
}

TEST_F(CachedConditionTest, OperatorOutsideTheSixHolds) {
    // None of these values names an operator, and the condition then answers true instead of
    // throwing.
    for (const int value : {-1, 6, 100}) {
        const DateCondition c(clock_.UtcNow(), static_cast<ComparisonOperator>(value),
                              CachedConditionDateTimeType::LOCAL_UTC_NOW);
        EXPECT_TRUE(Holds(c)) << value;
    }
}

TEST_F(CachedConditionTest, DurationFactoriesFixTheirEndWhenMade) {
    const DateTime start = clock_.UtcNow();
    // Three ways to say the same duration: 1.5 minutes is 90 seconds. The end is computed from the
    // clock at creation, so advancing the clock later uses the duration up instead of moving the
    // end.
    const std::shared_ptr<DateCondition> made[] = {
        DateCondition::ExpirationDuration(TimeSpan::FromSeconds(90)),
        DateCondition::ExpirationDurationSeconds(90),
        DateCondition::ExpirationDurationMinutes(1.5),
    };
    for (const auto& c : made) {
        EXPECT_EQ(c->first, start + TimeSpan::FromSeconds(90));
        EXPECT_EQ(c->op, ComparisonOperator::GreaterThan);
        EXPECT_EQ(c->timeType, CachedConditionDateTimeType::LOCAL_UTC_NOW);
    }
    clock_.Advance(TimeSpan::FromSeconds(90) - kTick);
    for (const auto& c : made) EXPECT_TRUE(Holds(*c));
    // This last tick makes now equal to first, and the strict GreaterThan stops holding.
    clock_.Advance(kTick);
    for (const auto& c : made) EXPECT_FALSE(Holds(*c));
}

TEST_F(CachedConditionTest, ZeroNegativeAndHugeDurations) {
    // Zero puts first exactly at now, which already counts as expired.
    EXPECT_FALSE(Holds(*DateCondition::ExpirationDurationSeconds(0)));
    EXPECT_FALSE(Holds(*DateCondition::ExpirationDurationSeconds(-5)));
    EXPECT_FALSE(Holds(*DateCondition::ExpirationDuration(TimeSpan::FromSeconds(-5))));
    // Ends beyond the range of DateTime are clamped to its limits instead of overflowing, in both
    // directions. NaN has no side to clamp to and throws.
    EXPECT_EQ(DateCondition::ExpirationDurationMinutes(1e300)->first, DateTime::MaxValue());
    EXPECT_EQ(DateCondition::ExpirationDuration(TimeSpan::MaxValue())->first, DateTime::MaxValue());
    EXPECT_EQ(DateCondition::ExpirationDurationSeconds(-1e300)->first, DateTime::MinValue());
    EXPECT_EQ(DateCondition::ExpirationDuration(TimeSpan::MinValue())->first, DateTime::MinValue());
    EXPECT_TRUE(Holds(*DateCondition::ExpirationDurationMinutes(1e300)));
    EXPECT_THROW(DateCondition::ExpirationDurationMinutes(std::nan("")), platform::errors::ArgumentOutOfRangeError);
}

TEST_F(CachedConditionTest, StaticAnswersItsState) {
    EXPECT_TRUE(Holds(Static(true)));
    EXPECT_FALSE(Holds(Static(false)));
}

TEST_F(CachedConditionTest, AndStopsAtTheFirstFalse) {
    using Array = std::vector<CachedConditionPtr<NetworkResponse>>;
    // An absent list and an empty one both hold, as no element says false.
    EXPECT_TRUE(Holds(CachedConditionAnd<NetworkResponse>(nullptr)));
    EXPECT_TRUE(Holds(CachedConditionAnd<NetworkResponse>(std::make_shared<Array>())));

    const auto t = std::make_shared<Counting>(true);
    const auto f = std::make_shared<Counting>(false);
    const auto x = std::make_shared<Counting>(true);
    EXPECT_FALSE(Holds(CachedConditionAnd<NetworkResponse>(std::make_shared<Array>(Array{t, f, x}))));
    EXPECT_EQ(t->calls, 1);
    EXPECT_EQ(f->calls, 1);
    // Elements run in list order, and the one after the first false is not asked.
    EXPECT_EQ(x->calls, 0);
    EXPECT_TRUE(Holds(CachedConditionAnd<NetworkResponse>(std::make_shared<Array>(Array{t, x}))));
}

TEST_F(CachedConditionTest, OrEvaluatesEveryPresentElement) {
    using Array = std::vector<CachedConditionPtr<NetworkResponse>>;
    // Unlike AND, OR tells an absent list (true) from an empty one (false). A list holding just
    // null elements answers like an empty one.
    EXPECT_TRUE(Holds(CachedConditionOr<NetworkResponse>(nullptr)));
    EXPECT_FALSE(Holds(CachedConditionOr<NetworkResponse>(std::make_shared<Array>())));
    EXPECT_FALSE(Holds(CachedConditionOr<NetworkResponse>(std::make_shared<Array>(Array{nullptr, nullptr}))));

    const auto f = std::make_shared<Counting>(false);
    const auto t = std::make_shared<Counting>(true);
    const auto after = std::make_shared<Counting>(true);
    EXPECT_TRUE(Holds(CachedConditionOr<NetworkResponse>(std::make_shared<Array>(Array{nullptr, f, t, after}))));
    EXPECT_EQ(f->calls, 1);
    EXPECT_EQ(t->calls, 1);
    // There is no short circuit: this element is evaluated although t has already made the answer
    // true.
    EXPECT_EQ(after->calls, 1);
    EXPECT_FALSE(Holds(CachedConditionOr<NetworkResponse>(std::make_shared<Array>(Array{f, nullptr}))));
}

TEST(DynamicDataCachedConditionTest, ConstructorsAndConversions) {
    using Value = DynamicDataCachedCondition<NetworkResponse>;
    const CachedConditionPtr<NetworkResponse> c = std::make_shared<Static>(true);
    const RequestStatus notFound(RequestStatusCode::NotFound);
    struct Case {
        Value value;
        RequestStatusCode status;
        bool ignoreExpiry;
        CachedConditionPtr<NetworkResponse> condition;
    };
    // The last three rows pass a bare status, a pair and a tuple where a Value is expected, so
    // they compile only while those conversions stay implicit. Whatever a form leaves out falls
    // back to OK, false and no condition.
    const Case cases[] = {
        {Value(), RequestStatusCode::OK, false, nullptr},
        {Value(c, true), RequestStatusCode::OK, true, c},
        {Value::Create(c, true), RequestStatusCode::OK, true, c},
        {Value(notFound, c, true), RequestStatusCode::NotFound, true, c},
        {Value::Create(notFound, c, false), RequestStatusCode::NotFound, false, c},
        {Value::FromStatus(notFound), RequestStatusCode::NotFound, false, nullptr},
        {notFound, RequestStatusCode::NotFound, false, nullptr},
        {std::pair(notFound, c), RequestStatusCode::NotFound, false, c},
        {std::tuple(notFound, c, true), RequestStatusCode::NotFound, true, c},
    };
    int row = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(row++);
        EXPECT_EQ(k.value.status.Code(), k.status);
        EXPECT_EQ(k.value.ignoreExpiry, k.ignoreExpiry);
        // Compares pointers: the value must share the given condition object, not hold an equal
        // one.
        EXPECT_EQ(k.value.condition, k.condition);
        const auto task = k.value.AsTask();
        // An assertion that ends the test, since the lines below read the result without waiting.
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(task.Get().condition, k.condition);
        EXPECT_EQ(task.Get().status.Code(), k.status);
    }
}

}  // namespace
}  // namespace network::cache::conditions
