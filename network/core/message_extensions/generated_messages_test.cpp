// The extensions over generated message classes, whose pair members come
// through the generator's adapter base.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/random/random_generator.h"
#include "network/core/message_extensions/pair_extensions.h"
#include "network/core/messages/shared.h"

namespace network::core::message_extensions {
namespace {

class FixedDraw final : public common::random::RandomSource {
public:
    // u_ is declared before scope_ and so is set before scope_ receives this object.
    explicit FixedDraw(double u) : u_(u), scope_(*this) {}
    double NextSample() override { return u_; }
    std::int64_t NextInRange(std::int64_t min, std::int64_t) override { return min; }

private:
    double u_;
    common::random::ScopedRandomSource scope_;
};

TEST(GeneratedPairs, RangesAndWeightedChoice) {
    Message::Shared::RangeInt ages;
    ages.Min = 16;
    ages.Max = 40;
    EXPECT_EQ(Clamp(ages, 12), 16);
    // The float argument selects the non-template overload, so 39.5 isn't truncated to 39 before
    // the comparison.
    EXPECT_TRUE(Contains(ages, 39.5f));
    EXPECT_EQ(Average(ages), 28);

    Message::Shared::RangeUInt coins;
    coins.Min = 4294967295u;
    coins.Max = 1;
    // Unsigned subtraction wraps: 1 - 4294967295 is 2 modulo 2^32.
    EXPECT_EQ(Length(coins), 2u);

    // ContentPage pairs (Count, Page): Count is the weight.
    std::vector<std::shared_ptr<Message::Shared::ContentPage>> pages;
    for (const std::int32_t weight : {0, 2, 0, 2}) {
        auto page = std::make_shared<Message::Shared::ContentPage>();
        page->SetPairFirst(weight);
        // The size is read before the push, so the values are 0, 10, 20 and 30.
        page->SetPairSecond(static_cast<std::int32_t>(pages.size()) * 10);
        pages.push_back(page);
    }
    // The weights total 4, half of which is 2. Position 1 raises the cumulative weight only to 2,
    // and r < cumulative is strict, so a draw of 2 goes on to position 3 with value 30.
    const FixedDraw draw(0.5);
    EXPECT_EQ(PickRandomWeighted(pages), 30);
    EXPECT_EQ(PickRandomWeightedElement(pages), pages[3]);
}

}  // namespace
}  // namespace network::core::message_extensions
