#include "network/core/values/ref_value.h"

#include <gtest/gtest.h>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/swizzle/swizzle.h"

namespace network::core::values {
namespace {

static_assert(!std::equality_comparable<RefValue<int>>, "holders compare by identity only");
static_assert(!std::copy_constructible<RefValue<int>>);

TEST(RefValue, DefaultHoldsTheDefaultValue) {
    EXPECT_EQ(RefValue<std::int32_t>().Value(), 0);
    EXPECT_EQ(RefValue<std::int64_t>().Value(), 0);
    EXPECT_EQ(RefValue<float>().Value(), 0.0f);
    const RefValue<common::swizzle::Swizzle<std::shared_ptr<std::string>, std::int32_t>> bundle;
    EXPECT_EQ(bundle.Value().Value1(), nullptr);
    EXPECT_EQ(bundle.Value().Value2(), 0);
}

TEST(RefValue, ConvertsBothWaysAndForwardsHashAndText) {
    const auto holder = RefValue<std::int32_t>::Create(5);
    const std::int32_t back = *holder;
    EXPECT_EQ(back, 5);
    EXPECT_EQ(holder->ToString(), "5");
    EXPECT_EQ(holder->GetHashCode(), std::hash<std::int32_t>{}(5));
    EXPECT_EQ(RefValue<float>(1.5f).ToString(), "1.5");

    holder->SetValue(7);
    EXPECT_EQ(holder->Value(), 7);
    holder->Value() = 8;
    EXPECT_EQ(static_cast<const std::int32_t&>(*holder), 8);
}

TEST(RefValue, EqualValuesAreDistinctHoldersWithEqualHashes) {
    const auto a = RefValue<std::int64_t>::Create(42);
    const auto b = RefValue<std::int64_t>::Create(42);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, a);
    EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
}

TEST(RefValue, ValuesWithoutHashOrTextGiveFixedOnes) {
    const RefValue<common::swizzle::Swizzle<int, char>> holder(common::swizzle::Swizzle<int, char>(1, 'x'));
    EXPECT_EQ(holder.GetHashCode(), 0u);
    EXPECT_EQ(holder.ToString(), "");
}

}  // namespace
}  // namespace network::core::values
