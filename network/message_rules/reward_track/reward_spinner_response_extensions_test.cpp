// A spinner's definition out of the reward-track document, and its streak on
// a daily interval: at given times, and at the server clock's now.

#include "network/message_rules/reward_track/reward_spinner_response_extensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/time/clock.h"
#include "platform/time/time_span.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::RewardTrack {
namespace {

namespace SpinnerExt = RewardSpinnerResponseExtensions;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::messages::New;
using test_kit::messages::Vec;
using SpinnerPtr = std::shared_ptr<::Config::RewardSpinnerDefinition>;

constexpr std::int32_t kDay = 1440;

DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime::FromCivil(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
}

SpinnerPtr Spinner(std::string id, std::int32_t resetMinutes) {
    return New<::Config::RewardSpinnerDefinition>([&](auto& d) {
        d.Identifier = std::move(id);
        d.StreakResetTimeMinutes = resetMinutes;
    });
}

RewardSpinnerResponse Spun(std::optional<std::string> definitionId, DateTime lastSpinTime,
                           std::int32_t streak) {
    RewardSpinnerResponse spinner;
    spinner.DefinitionId = std::move(definitionId);
    spinner.LastSpinTime = lastSpinTime;
    spinner.Streak = streak;
    return spinner;
}

std::shared_ptr<const ::Config::RewardTrackConfig> Document(std::vector<SpinnerPtr> spinners) {
    auto document = std::make_shared<::Config::RewardTrackConfig>();
    document->Definitions = std::make_shared<::Config::RewardTrackDefinitions>();
    document->Definitions->Spinners = Vec(std::move(spinners));
    return document;
}

TEST(RewardSpinnerRulesTest, GetDefinitionTakesTheFirstOfTheIdentifier) {
    const auto daily = Spinner("daily", kDay), weekly = Spinner("weekly", 7 * kDay);
    const auto config = Document({nullptr, daily, weekly, Spinner("daily", 5)});
    EXPECT_EQ(SpinnerExt::GetDefinition(Spun("daily", DateTime(), 0), config), daily);
    EXPECT_EQ(SpinnerExt::GetDefinition(Spun("weekly", DateTime(), 0), config), weekly);

    for (const std::optional<std::string>& id :
         {std::optional<std::string>("Daily"), std::optional<std::string>()}) {
        const RewardSpinnerResponse missing = Spun(id, DateTime(), 3);
        EXPECT_THROW(SpinnerExt::GetDefinition(missing, config), platform::errors::InvalidOperationError);
        EXPECT_THROW(SpinnerExt::GetStreak(missing, config), platform::errors::InvalidOperationError);
        EXPECT_THROW(SpinnerExt::GetStreak(missing, config, Utc(2024, 3, 1)),
                     platform::errors::InvalidOperationError);
    }
    const auto noSpinners = Document({});
    EXPECT_THROW(SpinnerExt::GetDefinition(Spun("daily", DateTime(), 0), noSpinners),
                 platform::errors::InvalidOperationError);
    EXPECT_THROW(SpinnerExt::GetDefinition(Spun("daily", DateTime(), 0),
                                    std::shared_ptr<const ::Config::RewardTrackConfig>()),
                 platform::errors::ArgumentNullError);
}

TEST(RewardSpinnerRulesTest, StreakAtAGivenTime) {
    const DateTime lastSpin = Utc(2024, 3, 1, 10);
    struct Case {
        const char* name;
        std::int32_t resetMinutes;
        DateTime now;
        DateTime lastSpinTime;
        std::int32_t streak;
    };
    const std::vector<Case> cases = {
        {"the next day (periods 19784 and 19785)", kDay, Utc(2024, 3, 2, 23), lastSpin, 4},
        {"a whole day without a spin (19786 - 19784)", kDay, Utc(2024, 3, 3, 0, 30), lastSpin, 0},
        {"the same day", kDay, Utc(2024, 3, 1, 23, 59), lastSpin, 4},
        {"a spin exactly on a boundary counts with the day before", kDay, Utc(2024, 3, 4),
         Utc(2024, 3, 3), 4},
        {"a second past the next boundary", kDay, Utc(2024, 3, 4, 0, 0, 1), Utc(2024, 3, 3), 0},
        {"a last spin later than now", kDay, Utc(2024, 3, 1), Utc(2024, 3, 9), 4},
        {"never spun", kDay, Utc(2024, 3, 1), DateTime::MinValue(), 0},
        {"never spun, one-minute periods", 1, Utc(2024, 3, 1), DateTime::MinValue(), 0},
        {"no reset", 0, Utc(2024, 3, 9), lastSpin, 4},
        {"no reset, never spun", 0, Utc(2024, 3, 1), DateTime::MinValue(), 4},
        {"a negative reset", -30, Utc(2030, 1, 1), lastSpin, 4},
    };
    for (const Case& c : cases) {
        const auto definition = Spinner("daily", c.resetMinutes);
        const RewardSpinnerResponse spinner = Spun("daily", c.lastSpinTime, 4);
        EXPECT_EQ(SpinnerExt::GetStreak(definition, c.now, c.lastSpinTime, 4), c.streak) << c.name;
        EXPECT_EQ(SpinnerExt::GetStreak(spinner, definition, c.now), c.streak) << c.name;
        EXPECT_EQ(SpinnerExt::GetStreak(spinner, Document({definition}), c.now), c.streak) << c.name;
    }
    EXPECT_EQ(SpinnerExt::GetStreak(Spinner("daily", kDay), Utc(2024, 3, 2), lastSpin, 0), 0)
        << "a stored 0 stays 0";
    EXPECT_THROW(SpinnerExt::GetStreak(nullptr, Utc(2024, 3, 2), lastSpin, 4),
                 platform::errors::ArgumentNullError);
    EXPECT_THROW(SpinnerExt::GetStreak(Spun("daily", lastSpin, 4), nullptr, Utc(2024, 3, 2)),
                 platform::errors::ArgumentNullError);
    EXPECT_THROW(SpinnerExt::GetStreak(Spun("daily", lastSpin, 4), nullptr),
                 platform::errors::ArgumentNullError);
}

class SpinnerServerClockTest : public ::testing::Test {
protected:
    ~SpinnerServerClockTest() override { ServerTime::SetServerOffset(TimeSpan::Zero()); }

    // The local clock still holds the day after the last spin.
    platform::time::ManualClock clock{Utc(2024, 3, 2, 23)};
    platform::time::ScopedClockOverride useClock{clock};
};

TEST_F(SpinnerServerClockTest, TheFormsWithoutATimeReadTheServerClock) {
    const auto daily = Spinner("daily", kDay);
    const auto config = Document({daily});
    const RewardSpinnerResponse spinner = Spun("daily", Utc(2024, 3, 1, 10), 4);
    EXPECT_EQ(SpinnerExt::GetStreak(spinner, daily), 4);
    EXPECT_EQ(SpinnerExt::GetStreak(spinner, config), 4);

    // The server is two hours ahead: for it a whole day has passed without a spin.
    ServerTime::SetServerOffset(TimeSpan::FromHours(2));
    EXPECT_EQ(SpinnerExt::GetStreak(spinner, daily), 0);
    EXPECT_EQ(SpinnerExt::GetStreak(spinner, config), 0);
    EXPECT_EQ(SpinnerExt::GetStreak(spinner, daily, clock.UtcNow()), 4)
        << "a given time is taken as it is";
}

}  // namespace
}  // namespace Message::Services::RewardTrack
