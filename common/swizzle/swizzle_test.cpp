/*
 * Tests the value record on two levels: static assertions settle which types, conversions and
 * joins exist, and the run-time tests follow the values through them. Most checks use the numbered
 * types A to E, whose int field lets a check tell both the type and the value at a position. The
 * model totals come first and are plain arithmetic that instantiates no candidate record. The
 * constant kXyz serves both levels, so the same conversions are exercised at compile time and in
 * calls.
 */
#include "common/swizzle/swizzle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "common/swizzle/conversion_check.h"

namespace common::swizzle {
namespace {

using test::A;
using test::B;
using test::C;
using test::D;
using test::E;
using test::V;

// The exhaustive conversion check runs in slices (conversion_check.h); the
// model it holds them to counts what the selection rule allows.
static_assert(test::ModelConversions(1) == 0);
// Two lists of one type, plus two orders of both types less the record itself: 2 + 2 - 1 = 3.
static_assert(test::ModelConversions(2) == 3);
static_assert(test::ModelConversions(3) == 14);
static_assert(test::ModelConversions(4) == 63);
// Ordered picks of one to five out of five, less the identity: 5 + 20 + 60 + 120 + 120 - 1 = 324.
static_assert(test::ModelConversions(5) == 324);

// Naming the type inside a requires expression turns a broken arity constraint into false; written
// directly, it would stop the compilation.
template <class... Ts>
concept ValidSwizzle = requires { typename Swizzle<Ts...>; };
static_assert(!ValidSwizzle<>);
static_assert(ValidSwizzle<A, B, C, D, E>);
static_assert(!ValidSwizzle<A, B, C, D, E, V<6>>);

// Covers both overloads of And, since R may be a record or a bare value.
template <class L, class R>
concept Joinable = requires(const L& l, const R& r) { l.And(r); };
static_assert(Joinable<Swizzle<A>, Swizzle<B, C, D, E>>);
static_assert(Joinable<Swizzle<A, B, C, D>, Swizzle<E>>);
static_assert(Joinable<Swizzle<A, B, C, D>, E>);
// Two plus four values make six, one over the limit, so the overload drops out.
static_assert(!Joinable<Swizzle<A, B>, Swizzle<C, D, E, V<6>>>);
static_assert(!Joinable<Swizzle<A, B, C, D, E>, Swizzle<V<6>>>);
static_assert(!Joinable<Swizzle<A, B, C, D, E>, V<6>>);

// Tuples and bare values convert only to the record of their own shape, and
// nothing converts back to a value.
static_assert(std::is_convertible_v<A, Swizzle<A>>);
static_assert(std::is_convertible_v<std::tuple<A, B>, Swizzle<A, B>>);
// A tuple has to match in order too; reaching the swapped record through Swizzle<A, B> would take
// two user-defined conversions, and the language applies only one implicitly.
static_assert(!std::is_convertible_v<std::tuple<A, B>, Swizzle<B, A>>);
static_assert(!std::is_convertible_v<std::tuple<A, B>, Swizzle<A>>);
static_assert(!std::is_convertible_v<Swizzle<A>, A>);
static_assert(!std::is_convertible_v<Swizzle<A, B>, std::tuple<A, B>>);

constexpr Swizzle<A, B, C> kXyz(A{1}, B{2}, C{3});
// C sits at the third position of the source, so the one-value record reads 3.
static_assert(Swizzle<C>(kXyz).Value1().v == 3);
static_assert(Swizzle<C, A>(kXyz).Value1().v == 3 && Swizzle<C, A>(kXyz).Value2().v == 1);

TEST(Swizzle, CreateAndReadByPosition) {
    const auto s = Swizzle<int, std::string, double, char, long>::Create(1, "two", 3.5, '4', 5L);
    EXPECT_EQ(s.Value1(), 1);
    EXPECT_EQ(s.Value2(), "two");
    EXPECT_EQ(s.Value3(), 3.5);
    EXPECT_EQ(s.Value4(), '4');
    EXPECT_EQ(s.Value5(), 5L);

    // Copy initialisation on purpose: it compiles only while the tuple constructor stays implicit.
    const Swizzle<int, std::string> from_tuple = std::make_tuple(7, std::string("x"));
    EXPECT_EQ(from_tuple.Value1(), 7);
    EXPECT_EQ(from_tuple.Value2(), "x");

    // The std::string is spelled out because a literal would need two user-defined conversions,
    // first to the string and then to the record.
    const Swizzle<std::string> from_value = std::string("bare");
    EXPECT_EQ(from_value.Value1(), "bare");

    // A const object without an initialiser is allowed here because the tuple member has its own
    // `{}`, which also makes the int 0.
    const Swizzle<int, std::shared_ptr<int>> defaulted;
    EXPECT_EQ(defaulted.Value1(), 0);
    EXPECT_EQ(defaulted.Value2(), nullptr);
}

TEST(Swizzle, AndAppendsInOrderUpToFive) {
    const Swizzle<A> one(A{1});
    const auto two = one.And(B{2});
    const auto five = one.And(Swizzle<B, C, D, E>(B{2}, C{3}, D{4}, E{5}));
    const auto also_five = Swizzle<A, B, C, D>(A{1}, B{2}, C{3}, D{4}).And(Swizzle<E>(E{5}));
    static_assert(std::is_same_v<decltype(two), const Swizzle<A, B>>);
    static_assert(std::is_same_v<decltype(five), const Swizzle<A, B, C, D, E>>);
    static_assert(std::is_same_v<decltype(also_five), const Swizzle<A, B, C, D, E>>);
    EXPECT_EQ(two.Value2().v, 2);
    // And builds a new record, so the one it was called on still holds its value.
    EXPECT_EQ(one.Value1().v, 1);
    // The braced list compiles only because both records have the same type, whichever way they
    // were split (1 + 4 or 4 + 1).
    for (const auto& s : {five, also_five}) {
        EXPECT_EQ(s.Value1().v, 1);
        EXPECT_EQ(s.Value2().v, 2);
        EXPECT_EQ(s.Value3().v, 3);
        EXPECT_EQ(s.Value4().v, 4);
        EXPECT_EQ(s.Value5().v, 5);
    }
    const auto three = Swizzle<A, B>(A{1}, B{2}).And(Swizzle<C>(C{3}));
    EXPECT_EQ(three.Value3().v, 3);
}

// Functions that declare the smaller bundles they need.
int TakesC(Swizzle<C> s) { return s.Value1().v; }
std::pair<int, int> TakesBA(Swizzle<B, A> s) { return {s.Value1().v, s.Value2().v}; }
std::tuple<int, int, int> TakesBAC(Swizzle<B, A, C> s) {
    return {s.Value1().v, s.Value2().v, s.Value3().v};
}

TEST(Swizzle, SelectionsAreChosenByTheExpectedTypes) {
    EXPECT_EQ(TakesC(kXyz), 3);
    // B is found at the second position and A at the first, so the pair reads (2, 1), in the
    // parameter's order and not the source's.
    EXPECT_EQ(TakesBA(kXyz), std::make_pair(2, 1));
    EXPECT_EQ(TakesBAC(kXyz), std::make_tuple(2, 1, 3));

    const Swizzle<A, B> xy(A{10}, B{20});
    EXPECT_EQ(TakesBA(xy), std::make_pair(20, 10));
    const Swizzle<B> y = xy;
    EXPECT_EQ(y.Value1().v, 20);

    const Swizzle<A, B, C, D, E> all(A{1}, B{2}, C{3}, D{4}, E{5});
    // Same arity in another order is still a selection; only the record's own order is excluded.
    const Swizzle<E, C, A, D, B> reordered = all;
    EXPECT_EQ(reordered.Value1().v, 5);
    EXPECT_EQ(reordered.Value2().v, 3);
    EXPECT_EQ(reordered.Value3().v, 1);
    EXPECT_EQ(reordered.Value4().v, 4);
    EXPECT_EQ(reordered.Value5().v, 2);
}

TEST(Swizzle, NullHandlesMoveWithTheirPositions) {
    auto present = std::make_shared<std::string>("doc");
    const Swizzle<std::shared_ptr<int>, std::shared_ptr<std::string>> s(nullptr, present);
    // Positions are matched by handle type, never by content, so a null moves like any other
    // value.
    const Swizzle<std::shared_ptr<std::string>, std::shared_ptr<int>> swapped = s;
    EXPECT_EQ(swapped.Value1(), present);  // the same object, not a copy
    EXPECT_EQ(swapped.Value2(), nullptr);
    // The bare handle goes through the overload that wraps it in a one-value record first; being
    // null does not make it vanish.
    const auto joined = s.And(std::shared_ptr<double>());
    EXPECT_EQ(joined.Value1(), nullptr);
    EXPECT_EQ(joined.Value2(), present);
    EXPECT_EQ(joined.Value3(), nullptr);
}

}  // namespace
}  // namespace common::swizzle
