/*
 * Checks that the display records come out the same whichever source they are built from: plain
 * values, a network message or a configuration object. The gradient cases build one record per
 * source and compare it with a reference record before the getters are read singly. The duration
 * and gradient tests also pass empty pointers, which must give default contents and not fail. The
 * text test covers a term whose parameters are filled in after construction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "client_data/values/display_records.h"
#include "network/config/values/shared_values.h"
#include "network/core/messages/date_time_duration.h"
#include "network/core/messages/shared.h"

namespace client_data::values {
namespace {

using platform::time::DateTime;
using platform::time::DateTimeKind;

// The message and configuration gradients share field names, so one template fills either. The
// rotation comes in as a double, which lets a case pass a value that single precision can't hold
// exactly.
template <class G>
std::shared_ptr<G> Gradient(const char* start, const char* end, double rotation) {
    auto gradient = std::make_shared<G>();
    gradient->ColorStart = start;
    gradient->ColorEnd = end;
    gradient->Rotation = rotation;
    return gradient;
}

TEST(RotatedGradientTest, FromEverySource) {
    using Message = Message::Shared::ColorGradientRotated;
    using Config = Config::Shared::ColorGradientRotated;
    // Reference for the table below. 45.5 is exact in both float and double, so the comparisons
    // need no tolerance.
    const RotatedGradient direct("#112233", "#445566", 45.5f);
    const struct {
        const char* source;
        RotatedGradient gradient;
        RotatedGradient expected;
    } cases[] = {
        {"values", direct, RotatedGradient(std::string("#112233"), std::string("#445566"), 45.5f)},
        {"message", RotatedGradient(Gradient<Message>("#112233", "#445566", 45.5)), direct},
        {"config", RotatedGradient(Gradient<Config>("#112233", "#445566", 45.5)), direct},
        {"message absent", RotatedGradient(std::shared_ptr<Message>()), RotatedGradient()},
        {"config absent", RotatedGradient(std::shared_ptr<Config>()), RotatedGradient()},
        {"message without colours", RotatedGradient(std::make_shared<Message>()), RotatedGradient()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.gradient, c.expected) << c.source;
    }
    EXPECT_EQ(direct.ColorStart(), "#112233");
    EXPECT_EQ(direct.ColorEnd(), "#445566");
    EXPECT_EQ(direct.Rotation(), 45.5f);
    // A missing colour reads as no value and not as empty text, while a missing rotation reads as
    // 0.
    EXPECT_EQ(RotatedGradient().ColorStart(), std::nullopt);
    EXPECT_EQ(RotatedGradient().Rotation(), 0.0f);
    // The rotation is kept in single precision.
    EXPECT_EQ(RotatedGradient(Gradient<Config>("a", "b", 0.1)).Rotation(), 0.1f);
}

TEST(DateTimeDurationDataContainerTest, FromADuration) {
    const DateTime start = DateTime::FromCivil(2024, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    const DateTime end = DateTime::FromCivil(2024, 3, 8, 12, 0, 0, 0, DateTimeKind::Utc);
    const DateTimeDurationDataContainer container(std::make_shared<Message::Shared::DateTimeDuration>(start, end));
    EXPECT_EQ(container.StartTime().Ticks(), start.Ticks());
    EXPECT_EQ(container.EndTime().Ticks(), end.Ticks());

    // An absent duration gives zero ticks at both ends.
    const DateTimeDurationDataContainer absent(std::shared_ptr<Message::Shared::DateTimeDuration>{});
    EXPECT_EQ(absent.StartTime().Ticks(), 0);
    EXPECT_EQ(absent.EndTime().Ticks(), 0);
}

TEST(LocalizedTextTest, StartsWithEmptyParameters) {
    const auto text = std::make_shared<LocalizedText>("league.title");
    EXPECT_EQ(text->Term, "league.title");
    EXPECT_TRUE(text->Parameters.empty());
    // Both members are changed in place; replacing the term must leave the parameters already
    // stored untouched.
    text->Parameters["name"] = "Cup";
    text->Term = "cup.title";
    EXPECT_EQ(text->Parameters.at("name"), "Cup");
}

}  // namespace
}  // namespace client_data::values
