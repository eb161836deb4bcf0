/*
 * Pins down which name a value is stored under, which value a name reads back as, and what
 * equality and hashing look at. The member of Comparison with value 0 is LESS, so LESS stands for
 * the fallback in these checks. A derived named form goes through equality, hashing and printing
 * to show that it keeps the base's behaviour.
 */
#include "game/toolkit/basics/enum_string.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <unordered_set>

#include "network/core/enums/shared.h"

namespace game::toolkit::basics {
namespace {

using Comparison = Enum::Shared::GeneralUserComparison;
using Condition = Enum::Shared::GeneralUserCondition;

// A named form, as the display classes make them.
class EnumComparison : public EnumString<Comparison> {
public:
    EnumComparison() = default;
    using EnumString::EnumString;
};

TEST(EnumStringTest, KeepsTheMemberNameAndConvertsBack) {
    EnumString<Comparison> value(Comparison::GREATER);
    EXPECT_EQ(value.Name(), "GREATER");
    EXPECT_EQ(value.Value(), Comparison::GREATER);
    value.SetValue(Comparison::LESS_OR_EQUAL);
    EXPECT_EQ(static_cast<Comparison>(value), Comparison::LESS_OR_EQUAL);
    EXPECT_EQ(EnumString<Comparison>().Name(), "LESS");

    // A value that is no member travels as its digits.
    const EnumString<Comparison> outside(static_cast<Comparison>(42));
    EXPECT_EQ(outside.Name(), "42");
    EXPECT_EQ(static_cast<int>(outside.Value()), 42);
}

TEST(EnumStringTest, ANameThatDoesNotParseGivesTheValueZero) {
    // Lookup is exact: lower case or a trailing blank misses the member. The failed lookup leaves
    // the stored text untouched, as ToString shows.
    for (const char* name : {"", "UNKNOWN", "greater", "GREATER "}) {
        const EnumString<Comparison> value{std::string(name)};
        EXPECT_EQ(value.Value(), Comparison::LESS) << name;
        EXPECT_EQ(value.ToString(), name);
    }
}

TEST(EnumStringTest, EqualityAndHashGoByNameAndTheHashByTypeToo) {
    const EnumComparison a(Comparison::EQUAL);
    const EnumComparison b{std::string("EQUAL")};
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<EnumComparison>{}(a), std::hash<EnumComparison>{}(b));
    EXPECT_NE(a, EnumComparison(Comparison::GREATER));
    // The bare enumeration value converts through the non-explicit constructor and is then
    // compared by its member name.
    EXPECT_EQ(a, Comparison::EQUAL);
    // The same name in another enumeration hashes apart.
    EXPECT_NE(EnumString<Comparison>{std::string("NUMBER")}.Hash(), EnumString<Condition>(Condition::NUMBER).Hash());

    std::unordered_set<EnumComparison> set{a, b, EnumComparison(Comparison::LESS)};
    // Although a was made from a value and b from text, both store "EQUAL", so they share one
    // entry; LESS is the other.
    EXPECT_EQ(set.size(), 2U);
}

TEST(EnumStringTest, TheTextFormIsTheName) {
    std::ostringstream out;
    out << EnumComparison(Comparison::GREATER_OR_EQUAL);
    EXPECT_EQ(out.str(), "GREATER_OR_EQUAL");
    EXPECT_EQ(EnumComparison(Comparison::GREATER).ToString(), "GREATER");
}

}  // namespace
}  // namespace game::toolkit::basics
