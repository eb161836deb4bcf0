// The badge and the lock, the unlock rows (claimed, claimable, empty and the
// big row) and the reward preview over every kind of unlock and reward.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client_data/rewards/progress/manager_level_records.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/progress/image_fill.h"
#include "game/views/cards/inventory_cards.h"
#include "game/views/manager_level/manager_level_templates.h"
#include "game/views/manager_level/manager_level_test_kit.h"
#include "testing/engine/pointer.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/inventory/pack_display_records.h"

namespace game::views::manager_level {
namespace {

using client_data::rewards::progress::ManagerLevelProgressDataContainer;
using client_data::rewards::progress::ManagerLevelUnlockDataContainer;
using engine::Color;
using platform::time::TimeSpan;
using test_kit::reward_data::FeatureUnlocks;
using test_kit::reward_data::RewardValues;
using toolkit::color::ColorUtilities;
using toolkit::progress::ImageFill;
using RewardState = RewardDataContainer::RewardState;
using Kind = cards::InventoryCardType;
namespace enums = ::Enum::Services;
namespace kit = test_kit::inventory;

// A tier of three colours over a track of levels of 10.
ManagerLevelProgressDataContainer Progress(std::uint32_t totalProgress) {
    using test_kit::reward_data::Tier;
    // Four levels of 10 make a track of 40. The three colours are the tier's primary, secondary
    // and tertiary, and the badge tests expect red on the border and blue on the fill.
    const auto document = test_kit::reward_data::RewardTrackDocument(test_kit::reward_data::ManagerLevelTrack(
        {{.need = 10}, {.need = 10}, {.need = 10}, {.need = 10}}, {Tier(0, "FF0000", "00FF00", "0000FF")}));
    // The total counts from the start of the track: 15 passes the first level and leaves 5 of the
    // next 10, so the progress to the next level is 0.5.
    return ManagerLevelProgressDataContainer(client_data::rewards::progress::RewardTrackConfigRecord{document},
                                             totalProgress);
}

// Shared ground for the badge, row and preview tests. The order of the members matters: the views
// kit and the pointer are built on the engine and the canvas is a reference into the kit, so the
// engine has to be declared first and is destroyed last.
class ManagerLevelViewsTest : public ::testing::Test {
public:
    test_kit::engine::HeadlessEngine engine;
    test::ManagerLevelViews kit{engine};
    engine::SceneObject& canvas = kit.views.canvas;
    test_kit::engine::Pointer pointer{engine};

    // A missing label gives a text that no case expects, so the comparison fails with a readable
    // message instead of a null dereference.
    static std::string Text(const engine::Handle<engine::TextLabel>& text) {
        return text.Get() != nullptr ? text.Get()->Text() : "<none>";
    }
    // Reads the object's own active flag, not that of its parents. A missing widget counts as
    // hidden, so an expectation of false also holds for an empty handle.
    template <class C>
    static bool Shown(const engine::Handle<C>& handle) {
        // A handle to a scene object is asked directly; a handle to a component goes through the
        // object it sits on.
        if constexpr (std::is_same_v<C, engine::SceneObject>) {
            return handle.Get() != nullptr && handle.Get()->IsActiveSelf();
        } else {
            return handle.Get() != nullptr && handle.Get()->Object().IsActiveSelf();
        }
    }
    // Has no null check, so the container must have been built with its fade group.
    static float Opacity(const ManagerTrackRewardContainer& container) {
        return container.descriptionBoxFadeGroup.Get()->Opacity();
    }
    // Advances the scene in steps of 50 ms, 20 frames to the second: 2.5 s is 50 frames. A rest
    // shorter than one frame is cut off.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 20);
        engine.RunFrames(frames, TimeSpan::FromMilliseconds(50));
    }
};

// ---- the badge and the lock ----

TEST_F(ManagerLevelViewsTest, TheBadgeShowsTwoDigitsAtLeast) {
    // Covers the padding (5 becomes "05"), zero, a level that already has two digits and one that
    // has three and must not be cut.
    ManagerLevelWidget& badge = BuildManagerLevelWidget(canvas, "Badge");
    const std::vector<std::pair<std::int32_t, const char*>> cases = {{5, "05"}, {0, "00"}, {42, "42"}, {100, "100"}};
    for (const auto& [level, text] : cases) {
        badge.SetManagerLevel(level, 0.25F);
        EXPECT_EQ(Text(badge.managerLevelText), text) << level;
    }
    // The loop passes the same progress for every level, so one check after it is enough.
    EXPECT_FLOAT_EQ(ImageFill::Get(badge.managerLevelFillImage.Get()), 0.25F);
    LevelLock& lock = BuildLevelLock(canvas, "Lock");
    // The lock takes the progress first and the level second, the reverse of the badge's order.
    lock.Setup(0.5F, 7);
    EXPECT_EQ(Text(lock.levelLabel), "7") << "plain digits";
    EXPECT_FLOAT_EQ(ImageFill::Get(lock.fillImage.Get()), 0.5F);
}

// Runs the same steps with the text tint off and on. The fill and the border must follow the tier
// both times; the text may follow it only when the flag is set.
TEST_F(ManagerLevelViewsTest, TheBadgeFormsColourByTheTierAndTheTextOnlyWhenAsked) {
    const Color red = ColorUtilities::HexToColor("FF0000");
    const Color blue = ColorUtilities::HexToColor("0000FF");
    // Neither of the tier colours checked below, so a label or fill that was left alone can be
    // told from one that was tinted.
    const Color textColor{0.1F, 0.2F, 0.3F, 1.0F};
    for (const bool modifyText : {false, true}) {
        SCOPED_TRACE(modifyText);
        ManagerLevelWidget& badge = BuildManagerLevelWidget(canvas, modifyText ? "Tinted" : "Plain", modifyText);
        badge.managerLevelText.Get()->SetColor(textColor);
        badge.managerLevelFillImage.Get()->SetColor(textColor);
        // The overload with plain numbers has no tier to read, so the colour set just above must
        // survive it.
        badge.SetManagerLevel(3, 0.5F);
        EXPECT_EQ(badge.managerLevelFillImage.Get()->GetColor(), textColor) << "the plain form changes no colour";

        // 25 is two levels of 10 and half of the third, so the badge should read "02" with a fill
        // of 0.5.
        const ManagerLevelProgressDataContainer progress = Progress(25);
        ASSERT_GT(progress.AchievedLevel(), 0);
        badge.SetManagerLevel(progress);
        EXPECT_EQ(Text(badge.managerLevelText), ManagerLevelWidget::LevelText(progress.AchievedLevel()));
        EXPECT_FLOAT_EQ(ImageFill::Get(badge.managerLevelFillImage.Get()), progress.ProgressToNextLevel());
        EXPECT_EQ(badge.managerLevelFillImage.Get()->GetColor(), blue);
        EXPECT_EQ(badge.managerLevelBorderImage.Get()->GetColor(), red);
        // The fill colour is blue in both rounds; the label joins it only in the round with the
        // flag.
        EXPECT_EQ(badge.managerLevelText.Get()->GetColor(), modifyText ? blue : textColor);
    }
}

// An unlock record makes the badge show the level of the unlock, while the colours still come from
// the tier the manager is in.
TEST_F(ManagerLevelViewsTest, AnUnlockRecordShowsItsLevelAndTheProgressTowardsIt) {
    ManagerLevelWidget& badge = BuildManagerLevelWidget(canvas, "Badge");
    const ManagerLevelProgressDataContainer progress = Progress(15);  // level 1, half way to 2
    struct Case {
        std::int32_t unlockLevel;
        const char* text;
        float fill;
    };
    // Levels done plus the part of the current one, over the unlock level 4: (0.5 + 1) / 4 =
    // 0.375.
    const float expected = (progress.ProgressToNextLevel() + static_cast<float>(progress.AchievedLevel())) / 4.0F;
    // An unlock at level 0 or below counts as reached and fills the badge whole, which also keeps
    // the level out of a division. For -2 the sign stands before the padded digits.
    for (const Case& c : {Case{4, "04", expected}, Case{0, "00", 1.0F}, Case{-2, "-02", 1.0F}}) {
        SCOPED_TRACE(c.unlockLevel);
        badge.SetManagerLevel(ManagerLevelUnlockDataContainer(c.unlockLevel, progress, false));
        EXPECT_EQ(Text(badge.managerLevelText), c.text);
        EXPECT_FLOAT_EQ(ImageFill::Get(badge.managerLevelFillImage.Get()), c.fill);
        EXPECT_EQ(badge.managerLevelBorderImage.Get()->GetColor(), ColorUtilities::HexToColor("FF0000"));
    }
}

// ---- the rows ----

class UnlockRowTest : public ManagerLevelViewsTest {
public:
    // Built from the canvas of the base class, which is complete before this member is
    // initialised. The name "Row" is part of the path the taps below use.
    ManagerLevelUnlockContent& row = BuildUnlockContent(canvas, "Row", 0.2F, engine::EasingCurve::Linear());
    // What the claim callback received, in order: the reward's state at the time of the call and
    // the tier.
    std::vector<std::pair<RewardState, std::int32_t>> claims;

    // One level of 10 whose one coin reward is claimed, or listed as claimable.
    client_data::rewards::records::LevelDataContainer Level(bool claimable) {
        // The single reward has index 0. Listing it as unclaimed makes it claimable; with the list
        // left empty the reached level counts it as claimed.
        std::vector<test_kit::reward_data::TrackedLevelValues> tracked(1);
        if (claimable) tracked[0].unclaimed = {0};
        // The count of 10 equals the need of 10, so the level is reached in both variants and the
        // unclaimed list alone decides the state.
        const auto track = test::MakeTrack({{.need = 10, .rewards = {{.amount = 5}}}},
                                           {.count = 10, .levels = tracked});
        return track.AllLevels().at(0);
    }
    // Takes parameters, so it does not override the SetUp() that gtest runs before a test; a test
    // has to call it itself and may do so more than once.
    void SetUp(const client_data::rewards::records::LevelDataContainer& level, bool smallSize = true) {
        // The callback keeps a pointer to the fixture, which outlives the taps made in the test
        // body. The 1500 is the experience the row shows as "1.5K".
        row.SetVisualsAndReward(level, 1500, {}, {}, smallSize, [this](const RewardDataContainer& reward, std::int32_t tier) {
            claims.emplace_back(reward.State(), tier);
        });
        engine.Frame();
    }
};

// Follows one description through two taps: it opens, the second tap extends it, and it closes 4 s
// after the last one.
TEST_F(UnlockRowTest, AClaimedRewardShowsTheCheckmarkAndATapShowsTheDescriptionForFourSeconds) {
    SetUp(Level(false));
    EXPECT_TRUE(Shown(row.checkmark));
    EXPECT_FALSE(Shown(row.claimGlow));
    EXPECT_EQ(Text(row.experienceRequirmentText), "1.5K");
    ManagerTrackRewardContainer& container = *row.rewardContainer.Get();
    EXPECT_EQ(Text(container.descriptionTitleText), "Level 1");
    EXPECT_FLOAT_EQ(Opacity(container), 0.0F);

    pointer.Tap("Canvas/Row/boxButton");
    Run(1.0);
    EXPECT_FLOAT_EQ(Opacity(container), 1.0F);
    // If the first tap's time still ruled, the description would close at 4 s, before the check at
    // 5 s.
    Run(2.0);  // 3 s after the tap: a second tap restarts the 4 s
    pointer.Tap("Canvas/Row/boxButton");
    Run(2.0);
    EXPECT_FLOAT_EQ(Opacity(container), 1.0F) << "5 s after the first tap, 2 s after the second";
    // Now 7.5 s after the first tap and 4.5 s after the second, which leaves half a second beyond
    // the 4 s for the fade to end.
    Run(2.5);
    EXPECT_FLOAT_EQ(Opacity(container), 0.0F);
    // Both taps landed on a claimed reward, so the claim callback must not have run.
    EXPECT_TRUE(claims.empty());
}

TEST_F(UnlockRowTest, AClaimableRowGlowsTakesTheClaimableThemeAndReportsRewardAndTier) {
    // Kept in a local so that the reported tier can be compared with the level's own.
    const auto level = Level(true);
    SetUp(level);
    EXPECT_FALSE(Shown(row.checkmark));
    EXPECT_TRUE(Shown(row.claimGlow));
    EXPECT_EQ(row.boxButton.Get()->background.Get()->GetColor(), CLAIMABLE_PRIMARY);
    pointer.Tap("Canvas/Row/boxButton");
    // An assertion that ends the test, since the lines below index into the list.
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].first, RewardState::CLAIMABLE);
    EXPECT_EQ(claims[0].second, level.Tier());
    // In the test of the claimed reward one second is enough for the description to be fully
    // visible, so an opacity of 0 here means it was not opened.
    Run(1.0);
    EXPECT_FLOAT_EQ(Opacity(*row.rewardContainer.Get()), 0.0F) << "a claim opens no description";
}

// Sets up a row with a reward first and then reuses it for a level without one, to pin down what
// the second set-up leaves in place.
TEST_F(UnlockRowTest, ALevelWithoutRewardsHidesOnlyTheGlow) {
    SetUp(Level(true));
    const std::string title = Text(row.rewardContainer.Get()->descriptionTitleText);
    // The level is reached but has an empty reward list, so there is no reward to set the shared
    // controls from.
    const auto empty = test::MakeTrack({{.need = 10}}, {.count = 10, .levels = {{}}}).AllLevels().at(0);
    ASSERT_TRUE(empty.Rewards().empty());
    // The second argument asks for the large row, whose height is checked below.
    SetUp(empty, false);
    EXPECT_FALSE(Shown(row.claimGlow));
    EXPECT_EQ(Text(row.rewardContainer.Get()->descriptionTitleText), title) << "the container is left alone";
    EXPECT_EQ(row.GetComponent<engine::LayoutSize>()->PreferredHeight(), ManagerLevelUnlockContent::BigHeight);
    // The tap reaches the listener that the first, claimable set-up installed, so the claim list
    // grows to one.
    pointer.Tap("Canvas/Row/boxButton");
    EXPECT_EQ(claims.size(), 1u) << "the listener of the last set-up stays";
}

// EMPTY hides the marker, LOCKED hides the checkmark and UNLOCKED hides neither. The background
// follows its own flag whatever the step.
TEST_F(UnlockRowTest, InitilizeSetsTheBadgeAndHidesByStepOnlyOnAnActiveRow) {
    using Step = ManagerLevelUnlockContent::UnlockStep;
    struct Case {
        const char* name;
        Step step;
        bool darkened;
        bool marker;
        bool checkmark;
    };
    const Case cases[] = {{"empty", Step::EMPTY, true, false, true},
                          {"locked", Step::LOCKED, false, true, false},
                          {"unlocked", Step::UNLOCKED, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The controls are switched on before each case, so one that is found off was turned off
        // by this call and not by the case before.
        row.markerObject.Get()->SetActive(true);
        row.checkmark.Get()->SetActive(true);
        row.contentBackground.Get()->SetEnabled(true);
        row.Initilize(c.step, 7, 0.5F, c.darkened, Progress(0).Tier());
        EXPECT_EQ(Shown(row.markerObject), c.marker);
        EXPECT_EQ(Shown(row.checkmark), c.checkmark);
        EXPECT_EQ(row.contentBackground.Get()->IsEnabled(), c.darkened);
        EXPECT_EQ(Text(row.managerLevelWidget.Get()->managerLevelText), "07");
    }
    // Level 9 is passed to the inactive row, but the badge has to keep the "07" of the last case.
    row.Object().SetActive(false);
    row.Initilize(Step::EMPTY, 9, 0.5F, false, Progress(0).Tier());
    EXPECT_EQ(Text(row.managerLevelWidget.Get()->managerLevelText), "07") << "an inactive row is left alone";
}

// Sets the same row up twice, first with a claimed reward and then with a claimable one, so the
// second pass must undo the checkmark and the disabled button of the first.
TEST_F(ManagerLevelViewsTest, TheBigRowShowsThreeFixedBoostersAndClaimsOnlyAClaimableReward) {
    ManagerLevelUnlockContentBig& row = BuildUnlockContentBig(canvas, "Big");
    std::vector<std::int32_t> tiers;
    // The level is reached and its unclaimed list is empty, which makes the reward a claimed one.
    const auto claimed = test::MakeTrack({{.need = 10, .rewards = {{.amount = 5}}}}, {.count = 10, .levels = {{}}});
    row.Initilize(Progress(0).Tier(), claimed.AllLevels().at(0), [&](const RewardDataContainer&, std::int32_t tier) {
        tiers.push_back(tier);
    });
    // The reward behind this row is 5 coins, yet the cards show boosters: they do not depend on
    // the level's data.
    EXPECT_EQ(row.leftCard.Get()->iconImage.Get()->SpriteName(), "booster-morale");
    EXPECT_EQ(row.middleCard.Get()->iconImage.Get()->SpriteName(), "booster-healing");
    EXPECT_EQ(row.rightCard.Get()->iconImage.Get()->SpriteName(), "booster-energy");
    EXPECT_EQ(Text(row.leftCard.Get()->amountText), "1");
    EXPECT_TRUE(Shown(row.checkmark));
    EXPECT_FALSE(Shown(row.claimIcon));
    EXPECT_FALSE(row.claimButton.Get()->IsInteractable());

    const auto claimable =
        test::MakeTrack({{.need = 10, .rewards = {{.amount = 5}}}}, {.count = 10, .levels = {{.unclaimed = {0}}}});
    // This callback writes to the same list as the first, so a listener left over from the first
    // set-up would show up as a second entry.
    row.Initilize(Progress(0).Tier(), claimable.AllLevels().at(0), [&](const RewardDataContainer&, std::int32_t tier) {
        tiers.push_back(tier);
    });
    EXPECT_FALSE(Shown(row.checkmark));
    EXPECT_TRUE(Shown(row.claimIcon));
    EXPECT_TRUE(Shown(row.claimGlow));
    // Raising the event directly goes past the pointer, so whether the button can be pressed has
    // to be asserted on its own first.
    ASSERT_TRUE(row.claimButton.Get()->IsInteractable());
    row.claimButton.Get()->OnClick().Raise();
    // One entry: the click reached one callback, with the tier 1 of the level.
    EXPECT_EQ(tiers, std::vector<std::int32_t>{1});
}

// ---- the preview ----

struct PreviewCase {
    // Names the case in the failure trace.
    const char* name;
    RewardDataContainer reward;
    // Whether the container should report something to show. The last case expects false together
    // with an empty description.
    bool hasRewards;
    std::string description;
    // Empty means the field image must be hidden. The test replaces "<tactic>" with the translated
    // name before it compares.
    std::string bubble = {};
    // Empty means the facility image must be hidden; otherwise this is the sprite it must carry.
    std::string facilitySprite = {};
    bool matchCard = false;
    bool trophy = false;
    bool emblem = false;
    // The names of the card copies (their template's) and their amounts.
    std::vector<std::string> cards = {};
    // The amount each shows (a currency card in its value text).
    std::vector<std::string> amounts = {};
};

// One group with count boosters of a single type. The preview is expected to spread it into single
// cards: a count of 2 gives two cards that show "1".
std::shared_ptr<kit::PackCards> Boosters(enums::InventoryItem::BoosterCardType type, std::uint32_t count) {
    auto group = kit::Group(count, count);
    kit::AddBooster(*group, type, count);
    return group;
}

// Wraps the groups in the shared list that a pack's contents take.
client_data::inventory::CardPackDataContainer::PackCardsList Groups(
    std::vector<std::shared_ptr<kit::PackCards>> groups) {
    return std::make_shared<std::vector<std::shared_ptr<kit::PackCards>>>(std::move(groups));
}

// One case for each kind of preview. The field order is that of PreviewCase, so the flags after
// the strings are the match card, the trophy and the emblem.
std::vector<PreviewCase> PreviewCases() {
    using enums::InventoryItem::BoosterCardType;
    using enums::Team::TacticsType;
    const auto unlock = [](FeatureUnlocks unlocks) { return test::MakeReward({.unlocks = unlocks}); };
    // The reward names the pack and the contents are handed in beside it, so a case chooses its
    // cards freely.
    const auto pack = [](client_data::inventory::CardPackDataContainer contents) {
        return test::MakeReward({.pack = "p"}, contents);
    };
    // The pack also holds an energy booster, yet its case expects the emblem and no cards: a
    // player takes the whole preview.
    kit::PackDesign withPlayer;
    withPlayer.cards = Groups({Boosters(BoosterCardType::ENERGY, 1)});
    withPlayer.players = 1;
    // The card size follows the number of cards, where a currency counts as one card whatever its
    // amount. Two energy boosters and coins make three, which is large; with cash added they make
    // four, which is medium. Coins come from {5, 9} and show 5, cash comes from {7, 8} and shows
    // 7.
    return {
        {"formation", unlock({.tactics = {{TacticsType::TEAM_FORMATION, {static_cast<std::uint32_t>(
                                                                        enums::Team::TeamFormation::FORMATION_433)}}}}),
         true, "New formation", "4-3-3"},
        {"tactic", unlock({.tactics = {{TacticsType::PRESSURE, {2}}}}), true, "New tactic", "<tactic>"},
        {"match-card amount", unlock({.matchCardSlots = 3}), true, "Match cards: 3", {}, {}, true},
        {"facility at level 1", unlock({.facilities = {enums::Club::FacilityType::TRAINING}}), true, "<facility>", {},
         "training-1"},
        {"trophy", test::MakeReward({.trophy = "t"}, std::nullopt, TeamTrophyDataContainer()), true, "Trophy", {}, {},
         false, true},
        {"a pack with a player",
         pack(kit::DesignedPack(withPlayer)),
         true, "Player", {}, {}, false, false, true},
        {"three in all: large", pack(kit::DisplayPack("p", Groups({Boosters(BoosterCardType::ENERGY, 2)}), {}, {5, 9})),
         true, "Cards", {}, {}, false, false, false, {"large-energy", "large-energy", "large-coins"}, {"1", "1", "5"}},
        {"four in all: medium",
         pack(kit::DisplayPack("p", Groups({Boosters(BoosterCardType::ENERGY, 2)}), {7, 8}, {5, 9})), true, "Cards", {},
         {}, false, false, false, {"medium-energy", "medium-energy", "medium-coins", "medium-cash"}, {"1", "1", "5", "7"}},
        {"an entry of count 3", pack(kit::DisplayPack("p", Groups({Boosters(BoosterCardType::MORALE, 3)}))), true,
         "Cards", {}, {}, false, false, false, {"large-morale", "large-morale", "large-morale"}, {"1", "1", "1"}},
        {"coins and cash only", pack(kit::DisplayPack("p", nullptr, {7, 8}, {5, 9})), true, "Currency", {}, {}, false,
         false, false, {"large-coins", "large-cash"}, {"5", "7"}},
        {"coins only", pack(kit::DisplayPack("p", nullptr, {}, {5, 9})), true, "Coins", {}, {}, false, false, false,
         {"large-coins"}, {"5"}},
        {"no feature record and nothing to give", test::MakeReward({}), false, ""},
    };
}

// Runs the cases through one container, so each also proves that the preview of the case before
// was cleared.
TEST_F(ManagerLevelViewsTest, ThePreviewShowsWhatTheRewardUnlocksOrGives) {
    ManagerTrackRewardContainer& container = BuildTrackRewardContainer(canvas, "Preview", 0.2F,
                                                                       engine::EasingCurve::Linear());
    // The trophy view is put in by hand as a fake that counts its set-ups.
    engine::SceneObject& trophyObject = canvas.CreateChild("Trophy");
    auto& trophy = *trophyObject.AddComponent<test::FakeTrophyView>();
    container.trophy = engine::Handle<RewardTrophyView>(trophy);
    // Expected names are read from the translations, so the test does not depend on their wording.
    // The pressure value 2 of the tactic case has to read as OFTEN.
    const std::string tactic =
        shell::references::TranslationReferenceManager::Instance()->GetString(enums::Team::StrategyPressure::OFTEN);
    const std::string facility =
        shell::references::TranslationReferenceManager::Instance()->GetString(enums::Club::FacilityType::TRAINING);
    // A reference that can be written to, since the marked texts are replaced in the case itself.
    for (PreviewCase& c : PreviewCases()) {
        SCOPED_TRACE(c.name);
        if (c.bubble == "<tactic>") c.bubble = tactic;
        if (c.description == "<facility>") c.description = facility;
        // The fake's counter runs on over the cases, so the check below uses the difference.
        const int trophySetups = trophy.setups;
        container.Initialize(c.reward, 12, {}, {});
        engine.Frame();
        EXPECT_EQ(container.HasRewards(), c.hasRewards);
        // The title is set for every case, even the one with nothing to give.
        EXPECT_EQ(Text(container.descriptionTitleText), "Level 12");
        EXPECT_EQ(Text(container.descriptionText), c.description);
        EXPECT_EQ(Shown(container.fieldImage), !c.bubble.empty());
        // The text is compared only while the bubble is expected; a hidden one may keep an older
        // text.
        if (!c.bubble.empty()) {
            EXPECT_EQ(Text(container.bubbleText), c.bubble);
        }
        EXPECT_EQ(Shown(container.facilityImage), !c.facilitySprite.empty());
        if (!c.facilitySprite.empty()) {
            EXPECT_EQ(container.facilityImage.Get()->SpriteName(), c.facilitySprite);
        }
        EXPECT_EQ(Shown(container.matchCardIncreaseCard), c.matchCard);
        EXPECT_EQ(trophyObject.IsActiveSelf(), c.trophy);
        EXPECT_EQ(trophy.setups - trophySetups, c.trophy ? 1 : 0);
        EXPECT_EQ(Shown(container.playerEmblem), c.emblem);
        EXPECT_EQ(Shown(container.cardRoot), !c.cards.empty());
        std::vector<std::string> names;
        std::vector<std::string> amounts;
        for (const auto& card : container.InventoryCards()) {
            names.push_back(card.Get()->Object().Name());
            // A currency card shows its amount in the value text and other cards in the amount
            // text, so the type of the card picks the label to read.
            const bool currency = dynamic_cast<const cards::CurrencyInventoryCard*>(card.Get()) != nullptr;
            amounts.push_back(Text(currency ? card.Get()->valueText : card.Get()->amountText));
        }
        // Compared in order: the boosters come before the coins and the coins before the cash.
        EXPECT_EQ(names, c.cards);
        EXPECT_EQ(amounts, c.amounts);
        // The container's own list could be right while old copies stay in the scene, so the
        // children of the root are counted too.
        EXPECT_EQ(container.cardRoot.Get()->Object().Children().size(), c.cards.size()) << "older cards are gone";
    }
}

}  // namespace
}  // namespace game::views::manager_level
