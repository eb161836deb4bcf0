// Manager-level progress over track counts with its tier, the tiers of the
// configuration, and the gate records.

#include "client_data/rewards/progress/manager_level_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors/errors.h"
#include "testing/reward_data/reward_documents.h"

namespace client_data::rewards::progress {
namespace {

using test_kit::reward_data::ManagerLevelTrack;
using test_kit::reward_data::RewardTrackDocument;
using test_kit::reward_data::Tier;
using test_kit::reward_data::TrackLevel;
using Document = std::shared_ptr<const ::Config::RewardTrackConfig>;
using Tiers = std::vector<std::shared_ptr<::Config::ManagerLevelTierValues>>;

// Upper bound expected for a tier with no threshold above it, so each level from its own minimum
// upward belongs to it.
constexpr std::int32_t kOpen = std::numeric_limits<std::int32_t>::max();

// `count` levels that each need `need`.
std::vector<TrackLevel> Levels(std::size_t count, std::uint32_t need) { return std::vector<TrackLevel>(count, {need}); }

// Thresholds 20, 10 and 0, listed highest first as the configuration does.
Tiers ThreeTiers() {
    // The order matters to the expected bounds: a tier ends one level below the threshold listed
    // just before it. Silver follows 20 and so ends at 19, bronze follows 10 and ends at 9, and
    // gold, listed first, has no end.
    return {Tier(20, "#gold1", "#gold2", "#gold3"), Tier(10, "#silver1", "#silver2", "#silver3"),
            Tier(0, "#bronze1", "#bronze2", "#bronze3")};
}

Document TrackDocument(std::vector<TrackLevel> levels, Tiers tiers) {
    return RewardTrackDocument(ManagerLevelTrack(levels, std::move(tiers)));
}

struct TierValues {
    std::int32_t min;
    std::int32_t max;
    std::optional<std::string> primary;
};

// Compares both bounds and the primary colour only; the other two colours have their own checks.
// The name is added to the failure message to tell table rows apart.
void ExpectTier(const ManagerLevelConfigTierDataContainer& tier, const TierValues& expected, const std::string& name) {
    EXPECT_EQ(tier.MinLevel(), expected.min) << name;
    EXPECT_EQ(tier.MaxLevel(), expected.max) << name;
    EXPECT_EQ(tier.ColorPrimary(), expected.primary) << name;
}

TEST(ManagerLevelProgressTest, LevelNeedAndTierOverCounts) {
    // 30 levels of 10 each.
    const Document tiered = TrackDocument(Levels(30, 10), ThreeTiers());
    // An empty tier list, as opposed to the null list tested at the end of this test.
    const Document untiered = TrackDocument(Levels(30, 10), {});
    // The lowest threshold is 5 rather than 0, so levels 0 to 4 fall into no tier.
    const Document highTiers = TrackDocument(Levels(30, 10), {Tier(20, "#a"), Tier(10, "#b"), Tier(5, "#c")});
    // The second and last level needs 0.
    const Document freeLast = TrackDocument({{10}, {0}}, ThreeTiers());
    const TierValues gold{20, kOpen, "#gold1"};
    const TierValues silver{10, 19, "#silver1"};
    const TierValues bronze{0, 9, "#bronze1"};
    // The values of a default-made tier. Its bounds are both 0, so the absent colour is what tells
    // it from a real tier.
    const TierValues none{0, 0, std::nullopt};
    struct Case {
        const char* name;
        Document config;
        std::uint32_t count;
        std::int32_t level;
        std::int32_t current;
        std::int32_t need;
        float progress;
        TierValues tier;
    };
    // Each count is spent level by level: 155 passes 15 levels of 10 and leaves 5, giving 5/10 =
    // 0.5. At 307 all 30 levels are passed with 7 left, and the last level's need of 10 still
    // serves as the divisor, giving 0.7. In the last row 15 pays 10 and then 0, reaching level 2
    // with 5 left; a need of 0 must give progress 0 and not a division by zero.
    const std::vector<Case> cases = {
        {"nothing gathered: the lowest tier", tiered, 0, 0, 0, 10, 0.0f, bronze},
        {"inside the middle tier", tiered, 155, 15, 5, 10, 0.5f, silver},
        {"the middle tier's last level", tiered, 199, 19, 9, 10, 0.9f, silver},
        {"the highest tier's first level", tiered, 200, 20, 0, 10, 0.0f, gold},
        {"the highest tier is open above", tiered, 255, 25, 5, 10, 0.5f, gold},
        {"every level passed: the last level's need", tiered, 307, 30, 7, 10, 0.7f, gold},
        {"below every threshold", highTiers, 42, 4, 2, 10, 0.2f, none},
        {"the lowest threshold reached", highTiers, 50, 5, 0, 10, 0.0f, {5, 9, "#c"}},
        {"no tiers", untiered, 155, 15, 5, 10, 0.5f, none},
        {"a next level that needs 0", freeLast, 15, 2, 5, 0, 0.0f, bronze},
    };
    for (const Case& c : cases) {
        const ManagerLevelProgressDataContainer progress(c.config, c.count);
        EXPECT_EQ(progress.AchievedLevel(), c.level) << c.name;
        EXPECT_EQ(progress.AchievedLevelCurrentValue(), c.current) << c.name;
        EXPECT_EQ(progress.AchievedLevelMaxValue(), c.need) << c.name;
        EXPECT_FLOAT_EQ(progress.ProgressToNextLevel(), c.progress) << c.name;
        ExpectTier(progress.Tier(), c.tier, c.name);
        // Rows without a tier are skipped, because the empty tier need not contain the achieved
        // level: at count 42 the level is 4, outside 0 to 0.
        if (c.tier.primary) {
            EXPECT_TRUE(progress.Tier().IsLevelInThisTier(progress.AchievedLevel())) << c.name;
        }
    }

    // Count 155 is level 15, in the tier from 10 to 19. Levels 9 and 20 are its nearest neighbours
    // outside, so the checks pin both bounds as inclusive.
    const auto silverTier = ManagerLevelProgressDataContainer(tiered, 155).Tier();
    EXPECT_EQ(silverTier.ColorSecondary(), "#silver2");
    EXPECT_EQ(silverTier.ColorTertiary(), "#silver3");
    EXPECT_FALSE(silverTier.IsLevelInThisTier(9));
    EXPECT_FALSE(silverTier.IsLevelInThisTier(20));
    // An absent tier list counts as empty.
    auto absentTiers = ManagerLevelTrack(Levels(3, 10));
    // A null list must be tolerated just like an empty one: the tier then equals a default-made
    // one and nothing is thrown.
    absentTiers->LevelTiers = nullptr;
    EXPECT_EQ(ManagerLevelProgressDataContainer(Document(RewardTrackDocument(absentTiers)), 15).Tier(),
              ManagerLevelConfigTierDataContainer());
}

TEST(ManagerLevelProgressTest, MissingTrackRaises) {
    const auto noTrack = RewardTrackDocument(nullptr);
    auto noDefinitions = RewardTrackDocument(nullptr);
    // Removes the whole definitions section, whereas the document above keeps the section and
    // lacks only the track.
    noDefinitions->Definitions = nullptr;
    // The three ways for the track to be absent: no document, no track in the definitions, and no
    // definitions at all.
    for (const Document& config : {Document(), Document(noTrack), Document(noDefinitions)}) {
        EXPECT_THROW(ManagerLevelProgressDataContainer(config, 1), platform::errors::ArgumentNullError);
        // The braces are needed: with parentheses this statement would declare a variable named
        // config instead of constructing from the loop's document, and the check would test
        // nothing.
        EXPECT_THROW(ManagerLevelConfigDataContainer{config}, platform::errors::ArgumentNullError);
    }
}

TEST(ManagerLevelConfigTest, OneTierPerConfiguredTierInOrder) {
    // The tiers come from the configuration alone, without a count; a single level is enough here.
    const ManagerLevelConfigDataContainer config(TrackDocument(Levels(1, 10), ThreeTiers()));
    ASSERT_EQ(config.Tiers().size(), 3u);
    ExpectTier(config.Tiers()[0], {20, kOpen, "#gold1"}, "highest");
    ExpectTier(config.Tiers()[1], {10, 19, "#silver1"}, "middle");
    ExpectTier(config.Tiers()[2], {0, 9, "#bronze1"}, "lowest");
    EXPECT_EQ(config.Tiers()[2].ColorTertiary(), "#bronze3");

    // A track without tiers is valid and gives an empty list, unlike a missing track, which
    // raises.
    EXPECT_TRUE(ManagerLevelConfigDataContainer(TrackDocument(Levels(1, 10), {})).Tiers().empty());

    // Thresholds read as signed 32-bit values; the bound below wraps with them.
    const ManagerLevelConfigDataContainer wrapped(TrackDocument(Levels(1, 10), {Tier(2147483648u), Tier(0)}));
    // 2147483648 is one above the largest signed value and reads as -2147483648. The next tier
    // ends one below that, which wraps round to 2147483647, the same value as kOpen.
    ASSERT_EQ(wrapped.Tiers().size(), 2u);
    ExpectTier(wrapped.Tiers()[0], {std::numeric_limits<std::int32_t>::min(), kOpen, std::nullopt}, "wrapped");
    ExpectTier(wrapped.Tiers()[1], {0, kOpen, std::nullopt}, "below the wrapped");
}

TEST(ManagerLevelUnlockTest, GatesOverLevelsAndFlags) {
    // Levels of 10: a count of 25 is level 2 and half of the next.
    const Document config = TrackDocument(Levels(30, 10), ThreeTiers());
    struct Case {
        const char* name;
        std::int32_t unlockLevel;
        std::uint32_t count;
        bool unlocked;
        bool isLocked;
        bool reached;
        bool forceLock;
        float unlockProgress;
    };
    // Unlock progress is the achieved level plus the fraction of the next one, divided by the
    // unlock level: 25 gives 2.5/5 = 0.5, and 75 gives 7.5/5 = 1.5, so it is not capped at 1.
    // Unlock levels of 0 or below count as reached and report 1.0 without a division. The lock
    // follows the flag alone, and a forced lock is a gate that is reached while the flag is still
    // false.
    const std::vector<Case> cases = {
        {"on the way", 5, 25, false, true, false, false, 0.5f},
        {"reached but still locked", 5, 50, false, true, true, true, 1.0f},
        {"reached and unlocked", 5, 50, true, false, true, false, 1.0f},
        {"unlocked early by the team's records", 5, 25, true, false, false, false, 0.5f},
        {"beyond the unlock level", 5, 75, false, true, true, true, 1.5f},
        {"the first level from nothing", 1, 5, false, true, false, false, 0.5f},
        {"unlock level 0", 0, 25, false, true, true, true, 1.0f},
        {"a negative unlock level", -3, 0, false, true, true, true, 1.0f},
    };
    for (const Case& c : cases) {
        const ManagerLevelUnlockDataContainer gate(c.unlockLevel, ManagerLevelProgressDataContainer(config, c.count),
                                                   c.unlocked);
        EXPECT_EQ(gate.UnlockManagerLevel(), c.unlockLevel) << c.name;
        EXPECT_EQ(gate.Unlocked(), c.unlocked) << c.name;
        EXPECT_EQ(gate.IsLocked(), c.isLocked) << c.name;
        EXPECT_EQ(gate.UnlockLevelReached(), c.reached) << c.name;
        EXPECT_EQ(gate.IsForceLock(), c.forceLock) << c.name;
        EXPECT_FLOAT_EQ(gate.UnlockProgress(), c.unlockProgress) << c.name;
    }

    // Both ready-made gates carry unlock level 0 and an empty progress, so no configuration is
    // needed to build them.
    const auto unlocked = ManagerLevelUnlockDataContainer::DefaultUnlocked();
    EXPECT_FALSE(unlocked.IsLocked());
    EXPECT_FALSE(unlocked.IsForceLock());
    EXPECT_EQ(unlocked.UnlockProgress(), 1.0f);
    EXPECT_EQ(unlocked.UnlockManagerLevel(), 0);
    EXPECT_EQ(unlocked.ManagerLevelProgress(), ManagerLevelProgressDataContainer());
    const auto locked = ManagerLevelUnlockDataContainer::DefaultLocked();
    EXPECT_TRUE(locked.IsLocked());
    // A locked default also reports full progress, as unlock level 0 does in the table, so
    // progress alone cannot tell whether a gate is open.
    EXPECT_EQ(locked.UnlockProgress(), 1.0f);
    EXPECT_EQ(locked.UnlockManagerLevel(), 0);
    EXPECT_EQ(locked.ManagerLevelProgress(), ManagerLevelProgressDataContainer());
    // A default-made gate is therefore locked, not open.
    EXPECT_EQ(locked, ManagerLevelUnlockDataContainer());
}

}  // namespace
}  // namespace client_data::rewards::progress
