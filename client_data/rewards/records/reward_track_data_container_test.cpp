// The track record: progress and levels over needs, counts and a final
// resetting level; reward states and the first claimable level; the track's
// state; what a reward gives and what it looks up, also after its track is
// gone; the track's look-ups; the consistency errors; the next reset.

#include "client_data/rewards/records/reward_track_data_container.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/config/team/team_document.h"
#include "network/core/time/server_time.h"
#include "platform/time/clock.h"
#include "testing/inventory/pack_display_records.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/rules/currency_documents.h"
#include "testing/time/civil_time.h"

namespace client_data::rewards::records {
namespace {

using ::Enum::Services::GameAccount::GameCurrencyType;
using ::Enum::Services::GameAccount::PaymentCurrencyType;
using ::Enum::Services::RewardTrack::RewardTrackRewardRequirement;
using ::Enum::Services::RewardTrack::RewardTrackTriggerType;
using ::Enum::Services::RewardTrack::SeasonPassColorType;
using ::Enum::Services::RewardTrack::SeasonPassRewardContainerType;
using platform::time::DateTime;
using test_kit::reward_data::LevelValues;
using test_kit::reward_data::RewardValues;
using test_kit::reward_data::TrackDefinition;
using test_kit::reward_data::TrackedLevels;
using test_kit::reward_data::TrackedLevelValues;
using test_kit::reward_data::TrackRecord;
using test_kit::reward_data::TrackRecordValues;
using test_kit::time::Utc;
using RewardStateOfReward = RewardDataContainer::RewardState;
using TrackDefinitionPtr = std::shared_ptr<::Config::RewardTrackDefinition>;
using TrackResponsePtr = std::shared_ptr<::Message::Services::RewardTrack::RewardTrackResponse>;
using Packs = std::optional<std::vector<inventory::CardPackDataContainer>>;
using Spinners = std::optional<std::vector<RewardSpinnerDataContainer>>;
using Trophies = std::optional<std::vector<team::containers::TeamTrophyDataContainer>>;

// Written out apart from kNoUnclaimedLevel, so that a changed sentinel makes the tests fail
// instead of moving along with them.
constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::max();

// Builds a track on one fixed set of translations and account rules, so a test states only what it
// varies. Left-out packs, spinners and trophies reach the constructor as absent sequences and give
// absent maps, not empty ones.
RewardTrackDataContainer Track(const TrackDefinitionPtr& definition, const TrackResponsePtr& record, double salaryCashMult = 1.0,
                               Packs packs = std::nullopt, Spinners spinners = std::nullopt,
                               Trophies trophies = std::nullopt) {
    const RewardTrackDataContainer::Configs config{test_kit::player_data::TranslationMap({{"m/name", "Win three"},
                                                                                          {"m/text", "Win {0}"}}),
                                                  test_kit::rules::AccountRounding(2, 1)};
    return RewardTrackDataContainer(config, definition, record, salaryCashMult, std::move(packs), std::move(spinners),
                                    std::move(trophies));
}

// Levels of `needs`, one coin reward each, and optionally a final resetting
// level of 10 with one reward.
std::vector<LevelValues> Levels(const std::vector<std::uint32_t>& needs, bool resettingFinal) {
    std::vector<LevelValues> levels;
    for (std::uint32_t need : needs) levels.push_back({.need = need, .rewards = {{.amount = 5}}});
    // 1440 minutes is one day. The helper adds this level after the given needs, so its tier is
    // one more than their number.
    if (resettingFinal) levels.push_back({.need = 10, .rewards = {{.amount = 5}}, .resetMinutes = 1440});
    return levels;
}

// Collects the flags in level order, so a failed comparison prints the whole pattern and not just
// one level.
std::vector<bool> UnlockedFlags(const RewardTrackDataContainer::Levels& levels) {
    std::vector<bool> flags;
    for (const LevelDataContainer& level : levels) flags.push_back(level.Unlocked());
    return flags;
}

// Runs the same checks over tracks with and without a resetting level, since the capping at the
// end of the constructor behaves differently for the two.
TEST(RewardTrackRecordTest, ProgressAndLevels) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> needs;
        bool resettingFinal;
        std::uint32_t count;
        // Lists reward 0 of the last tracked level as unclaimed. Set only where the last level
        // resets, it separates a full progress bar from an empty one.
        bool resettingRewardUnclaimed;
        std::int32_t levelAchieved, currentProgress, totalProgress, maxCount, maxLevel;
        // Covers all levels, so with a resetting final level it has one entry more than
        // nonResetting counts.
        std::vector<bool> unlocked;
        std::size_t nonResetting;
    };
    // Worked numbers: 25 over 10, 10, 10 pays for two levels and leaves 5. 14 over 5, 10, 20 pays
    // for the first and leaves 9, short of the 10 for the second. With a resetting level, 35
    // leaves 5 towards it, while 45 reaches it: the level shown stays 3, the total stays 30, and
    // the progress is 10 or 0 depending on whether its reward is claimed.
    const std::vector<Case> cases = {
        {"a count inside the track", {10, 10, 10}, false, 25, false, 2, 5, 25, 30, 3, {true, true, false}, 3},
        {"no progress", {10, 10, 10}, false, 0, false, 0, 0, 0, 30, 3, {false, false, false}, 3},
        {"exactly the track's need", {10, 10, 10}, false, 30, false, 3, 0, 30, 30, 3, {true, true, true}, 3},
        {"past the end: capped, the rest kept", {10, 10, 10}, false, 40, false, 3, 10, 30, 30, 3, {true, true, true}, 3},
        {"uneven needs", {5, 10, 20}, false, 14, false, 1, 9, 14, 35, 3, {true, false, false}, 3},
        {"resetting level reached, a reward unclaimed", {10, 10, 10}, true, 45, true, 3, 10, 30, 30, 3,
         {true, true, true, true}, 3},
        {"resetting level reached, all claimed", {10, 10, 10}, true, 45, false, 3, 0, 30, 30, 3,
         {true, true, true, true}, 3},
        {"resetting level not reached", {10, 10, 10}, true, 35, false, 3, 5, 30, 30, 3, {true, true, true, false}, 3},
        {"before the resetting level", {10, 10, 10}, true, 15, false, 1, 5, 15, 30, 3, {true, false, false, false}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto levels = Levels(c.needs, c.resettingFinal);
        auto tracked = TrackedLevels(levels.size());
        // Indexes missing from `unclaimed` count as claimed once the level is reached, so the
        // default tracked levels stand for "everything collected".
        if (c.resettingRewardUnclaimed) tracked.back().unclaimed = {0};
        const auto track = Track(TrackDefinition("mission", levels), TrackRecord({.count = c.count, .levels = tracked}));
        EXPECT_EQ(track.LevelAchieved(), c.levelAchieved);
        EXPECT_EQ(track.CurrentProgress(), c.currentProgress);
        EXPECT_EQ(track.TotalProgress(), c.totalProgress);
        EXPECT_EQ(track.MaxCount(), c.maxCount);
        EXPECT_EQ(track.MaxLevel(), c.maxLevel);
        // The flags come from the uncapped level: at a count of 45 the fourth level is unlocked
        // although LevelAchieved says 3.
        EXPECT_EQ(UnlockedFlags(track.AllLevels()), c.unlocked);
        EXPECT_EQ(track.NonResettingLevels().size(), c.nonResetting);
        // Has to stop the test on a mismatch, because the next step dereferences the optional.
        ASSERT_EQ(track.ResettingLevel().has_value(), c.resettingFinal);
        if (c.resettingFinal) {
            EXPECT_EQ(track.ResettingLevel()->Level().Tier(), 4);
        }
        // CountAtLevel is a level's own need and not a running total: needs of 5, 10, 20 must come
        // back as 5, 10, 20 and not 5, 15, 35. The loop covers the resetting level as well.
        for (std::size_t i = 0; i < track.AllLevels().size(); ++i) {
            EXPECT_EQ(track.AllLevels()[i].Tier(), static_cast<std::int32_t>(i + 1));
            EXPECT_EQ(track.AllLevels()[i].CountAtLevel(), static_cast<std::int32_t>(levels[i].need));
        }
    }
}

TEST(RewardTrackRecordTest, RewardStatesAndFirstClaimableLevel) {
    // One level of 10 with one reward; the count reaches it or not.
    struct Case {
        const char* name;
        RewardTrackRewardRequirement requirement;
        bool boughtPass;
        // Chooses a count of 10 or 5 against a need of 10, so the reached cases sit exactly on the
        // boundary.
        bool reached;
        // Whether the record names the reward as unclaimed. In these cases it decides between
        // CLAIMABLE and CLAIMED only when the level is reached and the pass condition is met.
        bool listed;
        RewardStateOfReward state;
    };
    constexpr auto kFree = RewardTrackRewardRequirement::FREE;
    constexpr auto kPass = RewardTrackRewardRequirement::REQUIRE_PASS;
    // Three conditions combine: the level, the pass and the unclaimed list. A lock wins over the
    // list: a listed reward of an unreached level is still LEVEL_LOCKED, and so is an unlisted one
    // once the pass is bought. A missing pass and a missing level together have a state of their
    // own.
    const std::vector<Case> cases = {
        {"free, reached, listed", kFree, false, true, true, RewardStateOfReward::CLAIMABLE},
        {"free, reached, not listed", kFree, false, true, false, RewardStateOfReward::CLAIMED},
        {"free, not reached", kFree, false, false, true, RewardStateOfReward::LEVEL_LOCKED},
        {"pass not bought, reached", kPass, false, true, true, RewardStateOfReward::PREMIUM_LOCKED},
        {"pass not bought, not reached", kPass, false, false, true,
         RewardStateOfReward::LEVEL_LOCKED_AND_PREMIUM_LOCKED},
        {"pass bought, reached, listed", kPass, true, true, true, RewardStateOfReward::CLAIMABLE},
        {"pass bought, reached, not listed", kPass, true, true, false, RewardStateOfReward::CLAIMED},
        {"pass bought, not reached", kPass, true, false, false, RewardStateOfReward::LEVEL_LOCKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto definition = TrackDefinition("mission", {{.need = 10, .rewards = {{.requirement = c.requirement}}}});
        std::vector<TrackedLevelValues> tracked(1);
        if (c.listed) tracked[0].unclaimed = {0};
        const auto track = Track(definition, TrackRecord({.count = c.reached ? 10u : 5u, .boughtPass = c.boughtPass,
                                                          .levels = tracked}));
        // Both size checks must stop the test, since the lines after them index element 0.
        ASSERT_EQ(track.AllLevels().size(), 1u);
        ASSERT_EQ(track.AllLevels()[0].Rewards().size(), 1u);
        EXPECT_EQ(track.AllLevels()[0].Rewards()[0].State(), c.state);
        // Only CLAIMABLE counts for the first unclaimed level. A reached reward behind an unbought
        // pass leaves the sentinel in place.
        EXPECT_EQ(track.FirstUnclaimedLevel(), c.state == RewardStateOfReward::CLAIMABLE ? 1 : kNone);
    }

    // Level 2 lists index 1 of its two rewards; level 1 has nothing to claim
    // and level 3, not reached, lists its reward.
    const auto definition = TrackDefinition(
        "mission", {{.need = 10, .rewards = {{}}}, {.need = 10, .rewards = {{}, {}}}, {.need = 10, .rewards = {{}}}});
    // A count of 25 reaches level 2 and falls 5 short of level 3. The scan passes level 1, whose
    // reward is claimed, and stops at level 2 because one of its two rewards is claimable.
    const auto track =
        Track(definition, TrackRecord({.count = 25, .levels = {{}, {.unclaimed = {1}}, {.unclaimed = {0}}}}));
    const auto& second = track.AllLevels()[1].Rewards();
    EXPECT_EQ(second[0].State(), RewardStateOfReward::CLAIMED);
    EXPECT_EQ(second[1].State(), RewardStateOfReward::CLAIMABLE);
    EXPECT_EQ(track.AllLevels()[2].Rewards()[0].State(), RewardStateOfReward::LEVEL_LOCKED);
    EXPECT_EQ(track.FirstUnclaimedLevel(), 2);
    // 15 reaches level 1 only. The reward listed for level 3 is still locked, so it must not be
    // announced as the first one to claim.
    const auto onlyUnreached = Track(definition, TrackRecord({.count = 15, .levels = {{}, {}, {.unclaimed = {0}}}}));
    EXPECT_EQ(onlyUnreached.FirstUnclaimedLevel(), kNone);
}

// Checks the order of precedence between the three track states, and above all that rewards locked
// behind the pass do not keep a track open.
TEST(RewardTrackRecordTest, TrackState) {
    constexpr auto kPass = RewardTrackRewardRequirement::REQUIRE_PASS;
    // Two levels of 10, each with a free reward and a pass reward.
    const auto definition = TrackDefinition("pass", {{.need = 10, .rewards = {{}, {.requirement = kPass}}},
                                                     {.need = 10, .rewards = {{}, {.requirement = kPass}}}});
    // Level 1 of 10 with a free reward, level 2 with a pass reward only.
    const auto premiumLast =
        TrackDefinition("pass", {{.need = 10, .rewards = {{}}}, {.need = 10, .rewards = {{.requirement = kPass}}}});
    struct Case {
        const char* name;
        TrackDefinitionPtr definition;
        TrackRecordValues record;
        RewardState state;
    };
    // With a count of 10, level 1 is reached and level 2 is not. A claimable reward on level 1
    // wins although level 2 is still locked. With nothing to claim, the locked free reward of
    // level 2 gives IN_PROGRESS. In `premiumLast`, level 2 holds only a pass reward, whose state
    // is LEVEL_LOCKED_AND_PREMIUM_LOCKED; that does not count as progress still to make, so the
    // track is COMPLETED. A track without levels falls through to the same answer.
    const std::vector<Case> cases = {
        {"a claimable reward", definition, {.count = 10, .levels = {{.unclaimed = {0}}, {}}},
         RewardState::REWARD_AVAILABLE},
        {"a claimable pass reward", definition, {.count = 10, .boughtPass = true, .levels = {{.unclaimed = {1}}, {}}},
         RewardState::REWARD_AVAILABLE},
        {"a free reward not reached", definition, {.count = 10, .levels = TrackedLevels(2)}, RewardState::IN_PROGRESS},
        {"all reached and claimed", definition, {.count = 20, .boughtPass = true, .levels = TrackedLevels(2)},
         RewardState::COMPLETED},
        {"reached pass rewards without the pass", definition, {.count = 20, .levels = {{.unclaimed = {1}}, {}}},
         RewardState::COMPLETED},
        {"only premium-locked rewards unreached", premiumLast, {.count = 10, .levels = TrackedLevels(2)},
         RewardState::COMPLETED},
        {"no levels", TrackDefinition("empty", {}), {.count = 3}, RewardState::COMPLETED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Track(c.definition, TrackRecord(c.record)).State(), c.state);
    }
}

TEST(RewardTrackRecordTest, DisplayValues) {
    platform::time::ManualClock clock(Utc(2024, 5, 1));
    platform::time::ScopedClockOverride useClock(clock);
    // The offset is static state that outlives this test, so it is put back below.
    network::core::time::ServerTime::SetServerOffset(platform::time::TimeSpan::FromHours(2));
    const auto definition = TrackDefinition("m-def", {{.need = 10}},
                                            {.nameKey = "m/name", .descriptionKey = "m/text",
                                             .copyParameters = std::vector<std::string>{"3"},
                                             .linkedSceneName = "Matches", .linkedScenePageNumber = 2});
    // Uses an identifier different from the definition's, so that a mix-up of the two would show.
    const auto track = Track(definition, TrackRecord({.identifier = "t-9", .boughtPass = true,
                                                      .expirationTime = Utc(2024, 5, 3, 12),
                                                      .levels = TrackedLevels(1)}));
    // The constructor has already converted the expiry, so the offset can be dropped before the
    // checks. They would fail if ExpirationTime did the conversion on each call.
    network::core::time::ServerTime::SetServerOffset({});
    EXPECT_EQ(track.TrackIdentifier(), "t-9");
    EXPECT_EQ(track.DefinitionIdentifier(), "m-def");
    // 12:00 on a server two hours ahead is 10:00 on the device.
    EXPECT_EQ(track.ExpirationTime(), Utc(2024, 5, 3, 10)) << "on the device clock";
    EXPECT_TRUE(track.BoughtPass());
    EXPECT_EQ(track.Name(), "Win three");
    // The placeholder stays in the text. The track hands out "3" separately through CopyParameters
    // and does not insert it.
    EXPECT_EQ(track.Description(), "Win {0}");
    EXPECT_EQ(track.CopyParameters(), (std::vector<std::optional<std::string>>{"3"}));
    EXPECT_EQ(track.LinkedSceneName(), "Matches");
    EXPECT_EQ(track.LinkedScenePageNumber(), 2);

    // A name key with no translation gives an empty name and raises nothing.
    const auto bare = Track(TrackDefinition("m-def", {{.need = 10}}, {.nameKey = "missing"}),
                            TrackRecord({.levels = TrackedLevels(1)}));
    EXPECT_EQ(bare.Name(), "");
    EXPECT_TRUE(bare.CopyParameters().empty()) << "absent parameters";
}

// ---- rewards ----

TEST(RewardTrackRecordTest, WhatARewardGives) {
    using test_kit::reward_data::FeatureUnlocks;
    struct Case {
        const char* name;
        RewardValues reward;
        // Differs from 1 in each case, so a multiplier wrongly applied to plain coins or cash
        // would change the amount.
        double salaryCashMult;
        GameCurrencyType currency;
        std::int32_t amount;
    };
    // Absolute amounts ignore the multiplier: 120 coins at 7.0 stay 120. Salary rewards use it: 3
    // at 1000.0 give 3000 cash. 3 at 1011.7 come to 3035.1, which two significant figures bring
    // down to 3000.
    const std::vector<Case> cases = {
        {"coins", {.currency = PaymentCurrencyType::COIN_ABSOLUTE, .amount = 120}, 7.0, GameCurrencyType::COIN, 120},
        {"cash", {.currency = PaymentCurrencyType::CASH_ABSOLUE, .amount = 15}, 7.0, GameCurrencyType::CASH, 15},
        {"daily salaries times the multiplier", {.currency = PaymentCurrencyType::CASH_DAILY_SALARIES, .amount = 3},
         1000.0, GameCurrencyType::CASH, 3000},
        {"daily salaries truncated and rounded to 2 figures",
         {.currency = PaymentCurrencyType::CASH_DAILY_SALARIES, .amount = 3}, 1011.7, GameCurrencyType::CASH, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto track = Track(TrackDefinition("mission", {{.need = 10, .rewards = {c.reward}}}),
                                 TrackRecord({.levels = TrackedLevels(1)}), c.salaryCashMult);
        const RewardDataContainer& reward = track.AllLevels()[0].Rewards()[0];
        EXPECT_EQ(reward.CurrencyType(), c.currency);
        EXPECT_EQ(reward.CurrencyAmount(), c.amount);
        // A reward pays one currency, so the accessor of the other one must answer 0 and not
        // repeat the amount.
        EXPECT_EQ(reward.Coins(), c.currency == GameCurrencyType::COIN ? c.amount : 0);
        EXPECT_EQ(reward.Cash(), c.currency == GameCurrencyType::CASH ? c.amount : 0);
    }

    // Two of the three triggers grant manager-level experience, 30 and 12, and must add up to 42.
    // The 5 of the challenge trigger would make it 47 if the type were ignored.
    const RewardValues experience{
        .claimTriggers = {{RewardTrackTriggerType::MANAGER_LEVEL_EXPERIENCE, 30},
                          {RewardTrackTriggerType::WIN_CHALLENGE_MATCH, 5},
                          {RewardTrackTriggerType::MANAGER_LEVEL_EXPERIENCE, 12}},
        .unlocks = FeatureUnlocks{.facilities = {::Enum::Services::Club::FacilityType::ARENA}},
        .color = SeasonPassColorType::GOLD,
        .container = SeasonPassRewardContainerType::LARGE};
    // The plain reward comes first, so the detailed one has index 1 and a swapped level and reward
    // index would be noticed. The level's colours differ from the reward's gold for the same
    // reason.
    const auto definition = TrackDefinition(
        "mission", {{.need = 10, .rewards = {{}, experience}, .passColor = SeasonPassColorType::SILVER,
                     .extraBorder = SeasonPassColorType::BRONZE}});
    const auto track = Track(definition, TrackRecord({.identifier = "t-4", .levels = TrackedLevels(1)}));
    const LevelDataContainer& level = track.AllLevels()[0];
    // The pass colour becomes the inner colour and the extra border the outer one.
    EXPECT_EQ(level.InnerColorType(), SeasonPassColorType::SILVER);
    EXPECT_EQ(level.OuterColorType(), SeasonPassColorType::BRONZE);
    const RewardDataContainer& reward = level.Rewards()[1];
    EXPECT_EQ(reward.ManagerExperience(), 42) << "manager-level triggers only";
    EXPECT_EQ(level.Rewards()[0].ManagerExperience(), 0);
    EXPECT_EQ(reward.UnlockedFeature().UnlockType(), progress::FeatureUnlockDataContainer::FeatureUnlockType::FACILITY);
    EXPECT_EQ(reward.UnlockedFeature().Facility(), ::Enum::Services::Club::FacilityType::ARENA);
    // A reward that unlocks nothing still answers with a record, whose type is DEFAULT.
    EXPECT_EQ(level.Rewards()[0].UnlockedFeature().UnlockType(),
              progress::FeatureUnlockDataContainer::FeatureUnlockType::DEFAULT);
    EXPECT_EQ(reward.ColorType(), SeasonPassColorType::GOLD);
    EXPECT_EQ(reward.SeasonPassContainerType(), SeasonPassRewardContainerType::LARGE);
    // The reference holds the identifier of the record, not of the definition, followed by the
    // zero-based level and reward indexes.
    EXPECT_EQ(reward.ClaimReference(), ClaimReferenceDataContainer("t-4", 0, 1));
}

// The records a track's rewards can name: pack "p1", spinner "wheel", trophy "cup".
struct NamedRecords {
    Packs packs = std::vector{test_kit::inventory::DisplayPack("p1")};
    Spinners spinners;
    Trophies trophies;

    // The spinner is built from salary documents and the trophy from an empty translation map and
    // team config. For the look-ups only their keys matter: the definition id "wheel" and the
    // identifier "cup".
    NamedRecords() {
        const test_kit::rules::SalaryDocuments documents;
        spinners = std::vector{RewardSpinnerDataContainer({documents.league, documents.player, documents.account},
                                                          test_kit::reward_data::Spinner("wheel", {}, {}),
                                                          std::nullopt, 0)};
        trophies = std::vector{team::containers::TeamTrophyDataContainer(
            {test_kit::player_data::TranslationMap({}), std::make_shared<const ::Config::TeamConfig>()}, "cup")};
    }
};

// Guards the rule that a reward's look-ups share ownership of the maps. If they pointed into the
// track instead, the calls after the reset would read freed memory.
TEST(RewardTrackRecordTest, RewardLookUpsOutliveTheirTrack) {
    // Three rewards for three outcomes: ids the track has records for, a pack id it has none for,
    // and no ids at all.
    const auto definition = TrackDefinition(
        "mission", {{.need = 10, .rewards = {{.pack = "p1", .spinner = "wheel", .trophy = "cup"},
                                             {.pack = "p2"},
                                             {}}}});
    // Optional, so that the track can be destroyed in the middle of the test.
    std::optional<RewardTrackDataContainer> track;
    {
        // The records are moved in and their holder ends with this block, so from here on only the
        // track and its rewards can keep them alive.
        NamedRecords records;
        track.emplace(Track(definition, TrackRecord({.levels = TrackedLevels(1)}), 1.0, std::move(records.packs),
                            std::move(records.spinners), std::move(records.trophies)));
    }
    // These must be copies. References into the track's lists would dangle after the reset.
    const LevelDataContainer level = track->AllLevels()[0];
    const RewardDataContainer named = level.Rewards()[0];
    const RewardDataContainer unknown = level.Rewards()[1];
    const RewardDataContainer none = level.Rewards()[2];
    track.reset();

    inventory::CardPackDataContainer pack;
    RewardSpinnerDataContainer spinner;
    team::containers::TeamTrophyDataContainer trophy;
    ASSERT_TRUE(named.TryGetPack(pack));
    EXPECT_EQ(pack.GUID(), "p1");
    ASSERT_TRUE(named.TryGetSpinner(spinner));
    EXPECT_EQ(spinner.DefinitionId(), "wheel");
    ASSERT_TRUE(named.TryGetTrophy(trophy));
    EXPECT_EQ(trophy.Identifier(), "cup");
    // The copied level owns copies of its rewards, which must work just like the reward copied on
    // its own.
    ASSERT_TRUE(level.Rewards()[0].TryGetPack(pack)) << "through the copied level";

    // `pack` still holds "p1" from above, so this also shows that a failed look-up clears the
    // caller's record. The spinner and trophy checks below rely on the same effect.
    EXPECT_FALSE(unknown.TryGetPack(pack)) << "a pack the track has no record of";
    EXPECT_FALSE(pack.IsAssigned());
    EXPECT_FALSE(none.TryGetSpinner(spinner));
    EXPECT_EQ(spinner.DefinitionId(), std::nullopt);
    EXPECT_FALSE(none.TryGetTrophy(trophy));
    EXPECT_EQ(trophy.Identifier(), "");
    // Such a reward was given no look-ups by a track and must still answer false.
    EXPECT_FALSE(RewardDataContainer().TryGetPack(pack)) << "a default-made reward";
}

// ---- look-ups of the track ----

TEST(RewardTrackRecordTest, TrackLookUps) {
    NamedRecords records;
    const auto definition = TrackDefinition("mission", Levels({10, 10}, true));
    // Passes the records as copies, because they are used for three tracks and again below as
    // stale values.
    const auto withMaps = [&](std::uint32_t count) {
        return Track(definition, TrackRecord({.identifier = "t-1", .count = count, .levels = TrackedLevels(3)}), 1.0,
                     records.packs, records.spinners, records.trophies);
    };
    // With needs of 10 and 10 before the resetting level, counts of 0, 15 and 25 reach level 0, 1
    // and 2. The 5 left over at 25 do not reach the resetting level.
    const auto start = withMaps(0);
    const auto middle = withMaps(15);
    const auto end = withMaps(25);
    const auto noMaps = Track(definition, TrackRecord({.levels = TrackedLevels(3)}));

    struct IdCase {
        const char* name;
        // Points at one of the tracks above, which therefore have to outlive the table.
        const RewardTrackDataContainer* track;
        std::optional<std::string> pack, spinner, trophy;
        bool found;
    };
    // The ids of the first case come back against a track without maps: an absent map must act
    // like an id that is not found.
    const std::vector<IdCase> idCases = {
        {"known ids", &start, "p1", "wheel", "cup", true},
        {"unknown ids", &start, "p9", "dial", "plate", false},
        {"absent ids", &start, std::nullopt, std::nullopt, std::nullopt, false},
        {"empty ids", &start, "", "", "", false},
        {"absent maps", &noMaps, "p1", "wheel", "cup", false},
    };
    for (const IdCase& c : idCases) {
        SCOPED_TRACE(c.name);
        // Each record starts out filled, so a look-up that answers false without clearing it would
        // be caught.
        inventory::CardPackDataContainer pack = test_kit::inventory::DisplayPack("stale");
        RewardSpinnerDataContainer spinner = records.spinners->front();
        team::containers::TeamTrophyDataContainer trophy = records.trophies->front();
        EXPECT_EQ(c.track->TryGetPack(c.pack, pack), c.found);
        EXPECT_EQ(pack.IsAssigned(), c.found);
        EXPECT_EQ(c.track->TryGetSpinner(c.spinner, spinner), c.found);
        EXPECT_EQ(spinner.DefinitionId().has_value(), c.found);
        EXPECT_EQ(c.track->TryGetTrophy(c.trophy, trophy), c.found);
        EXPECT_EQ(trophy.Identifier(), c.found ? "cup" : "");
    }
    // Absent input gives a null map, so a caller has to test the pointer before using it.
    EXPECT_EQ(noMaps.Packs(), nullptr);
    EXPECT_EQ(start.Packs()->size(), 1u);

    struct LevelCase {
        const char* name;
        const RewardTrackDataContainer* track;
        std::int32_t achievedTier;  // 0: none
        std::int32_t nextTier;      // 0: none
    };
    // At a count of 25 a third level does follow, but it resets, so there is no next level to
    // report.
    const std::vector<LevelCase> levelCases = {
        {"at the start", &start, 0, 1},
        {"in the middle", &middle, 1, 2},
        {"at the end", &end, 2, 0},
    };
    for (const LevelCase& c : levelCases) {
        SCOPED_TRACE(c.name);
        // Starts with tier 3, which no case expects, so the check of the tier proves that the call
        // wrote the record.
        LevelDataContainer level = c.track->AllLevels()[2];
        EXPECT_EQ(c.track->TryGetAchievedLevel(level), c.achievedTier != 0);
        EXPECT_EQ(level.Tier(), c.achievedTier);
        // Filled again, because the call above has already overwritten it.
        level = c.track->AllLevels()[2];
        EXPECT_EQ(c.track->TryGetNextNonResettingLevel(level), c.nextTier != 0);
        EXPECT_EQ(level.Tier(), c.nextTier);
    }

    ResettingLevelDataContainer resetting;
    ASSERT_TRUE(start.TryGetResettingLevel(resetting));
    EXPECT_EQ(resetting.Level().Tier(), 3);
    const auto plain = Track(TrackDefinition("mission", Levels({10}, false)), TrackRecord({.levels = TrackedLevels(1)}));
    // Reuses the record filled just before: the tier has to drop from 3 to 0, the value of an
    // empty level.
    EXPECT_FALSE(plain.TryGetResettingLevel(resetting));
    EXPECT_EQ(resetting.Level().Tier(), 0);

    struct RewardCase {
        const char* name;
        ClaimReferenceDataContainer reference;
        bool found;
    };
    // The track has three levels with one reward each, so level index 2 is the resetting level, 3
    // is the first past the end, and reward index 1 is already too high. The reference to "t-2"
    // has valid indexes and fails on the identifier alone.
    const std::vector<RewardCase> rewardCases = {
        {"first level", {"t-1", 0, 0}, true},
        {"the resetting level", {"t-1", 2, 0}, true},
        {"another track", {"t-2", 0, 0}, false},
        {"negative level", {"t-1", -1, 0}, false},
        {"level past the end", {"t-1", 3, 0}, false},
        {"negative reward", {"t-1", 0, -1}, false},
        {"reward past the end", {"t-1", 0, 1}, false},
    };
    for (const RewardCase& c : rewardCases) {
        SCOPED_TRACE(c.name);
        // Starts with the reward of level index 1, which no case refers to, so a record left
        // untouched would not match.
        RewardDataContainer reward = start.AllLevels()[1].Rewards()[0];
        EXPECT_EQ(start.TryGetReward(c.reference, reward), c.found);
        EXPECT_EQ(reward.ClaimReference(), c.found ? c.reference : ClaimReferenceDataContainer());
    }
}

// ---- consistency errors ----

TEST(RewardTrackRecordTest, ConsistencyErrors) {
    // The capture is a shared instance, and the checks compare the complete list of errors, so it
    // is cleared after each step.
    auto& log = test_kit::logging::LogCapture::Instance();
    using common::logging::LogLevel;

    const auto three = TrackDefinition("def-3", Levels({10, 10, 10}, false));
    // Two tracked levels against three defined ones leave two, so MaxCount is 10 + 10 = 20
    // although the definition asks for 30 and the count is 100.
    const auto fewer = Track(three, TrackRecord({.identifier = "t-1", .definitionId = "def-3", .count = 100,
                                                 .levels = TrackedLevels(2)}));
    EXPECT_EQ(log.At(LogLevel::ERROR),
              std::vector<std::string>{"RewardTrack t-1 has 2 levels, its definition def-3 has non-matching levels 3!"});
    EXPECT_EQ(fewer.AllLevels().size(), 2u);
    EXPECT_EQ(fewer.MaxCount(), 20);
    log.Clear();
    // The opposite mismatch: the fourth tracked level has no definition and is dropped.
    const auto more =
        Track(three, TrackRecord({.identifier = "t-2", .definitionId = "def-3", .levels = TrackedLevels(4)}));
    EXPECT_EQ(log.At(LogLevel::ERROR),
              std::vector<std::string>{"RewardTrack t-2 has 4 levels, its definition def-3 has non-matching levels 3!"});
    EXPECT_EQ(more.AllLevels().size(), 3u);
    log.Clear();

    // The first of three levels resets: an ordinary level, no resetting level.
    auto levels = Levels({10, 10, 10}, false);
    // Turns the first level into a resetting one, where it is not supported. The error names index
    // 0, which is zero-based, unlike the tiers.
    levels[0].resetMinutes = 60;
    const auto early = Track(TrackDefinition("def-r", levels),
                             TrackRecord({.identifier = "t-3", .definitionId = "def-r", .levels = TrackedLevels(3)}));
    EXPECT_EQ(log.At(LogLevel::ERROR),
              std::vector<std::string>{
                  "Track t-3 with def def-r has non-final resetting level at index 0: not supported"});
    // The level is kept like the others, so both lists have three entries and its need still
    // counts towards the track.
    EXPECT_EQ(early.AllLevels().size(), 3u);
    EXPECT_EQ(early.NonResettingLevels().size(), 3u);
    EXPECT_FALSE(early.ResettingLevel().has_value());
    log.Clear();

    // The counterpart without errors: matching counts and a resetting level in the last place.
    const auto consistent =
        Track(TrackDefinition("def-f", Levels({10, 10}, true)), TrackRecord({.levels = TrackedLevels(3)}));
    EXPECT_TRUE(log.At(LogLevel::ERROR).empty()) << "a final resetting level is no error";
    EXPECT_TRUE(consistent.ResettingLevel().has_value());
}

// ---- the next reset ----

TEST(RewardTrackRecordTest, NextResetOfTheResettingLevel) {
    // Device 23:30, server an hour ahead: the server's day is the 8th.
    platform::time::ManualClock clock(Utc(2024, 5, 7, 23, 30));
    platform::time::ScopedClockOverride useClock(clock);
    // The server's clock now reads 00:30 on the 8th while the device is still on the 7th, so the
    // two clocks give different next resets.
    network::core::time::ServerTime::SetServerOffset(platform::time::TimeSpan::FromHours(1));
    struct Case {
        const char* name;
        std::uint32_t resetMinutes;
        DateTime expiry;
        DateTime nextReset;
    };
    // Resets lie whole intervals before the expiry, and the next one is the first after the
    // server's 00:30 on the 8th. Daily steps back from midnight on the 10th give the 9th, as
    // midnight on the 8th has just passed. From 06:00 they give 06:00 on the 8th, still ahead.
    // Hourly steps give 01:00; the device's 23:30 would have given 00:00. An interval of 0 has no
    // next reset and yields MinValue.
    const std::vector<Case> cases = {
        {"daily from a midnight expiry", 1440, Utc(2024, 5, 10), Utc(2024, 5, 9)},
        {"daily from an expiry at 06:00", 1440, Utc(2024, 5, 10, 6), Utc(2024, 5, 8, 6)},
        {"hourly", 60, Utc(2024, 5, 10), Utc(2024, 5, 8, 1)},
        {"no interval", 0, Utc(2024, 5, 10), DateTime::MinValue()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto levels = Levels({10}, false);
        // `resets` is set apart from the minutes, because the case with an interval of 0 must
        // still produce a resetting level.
        levels.push_back({.need = 10, .resets = true, .resetMinutes = c.resetMinutes});
        const auto track =
            Track(TrackDefinition("mission", levels),
                  TrackRecord({.expirationTime = c.expiry, .levels = TrackedLevels(2)}));
        ASSERT_TRUE(track.ResettingLevel().has_value());
        EXPECT_EQ(track.ResettingLevel()->NextResetTime(), c.nextReset);
    }
    // Puts the static offset back, so that later tests start without one.
    network::core::time::ServerTime::SetServerOffset({});
}

}  // namespace
}  // namespace client_data::rewards::records
