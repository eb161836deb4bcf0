// The season-pass views: the main bar's badges, timer and fade; the summary
// row's texts; the tier rows' boxes, taps and cards; the colouring from the
// season's table.

#include "game/views/season_pass/season_pass_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/references/template_reference_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/views/cards/card_views_fixture.h"
#include "game/views/cards/inventory_cards.h"
#include "game/views/season_pass/season_pass_builders.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/reward_track/season_pass.h"
#include "testing/engine/color_checks.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/inventory/pack_display_records.h"
#include "testing/player_data/translation_map.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/rules/currency_documents.h"

namespace game::views::season_pass {
namespace {

namespace kit = test_kit::reward_data;
namespace inv = test_kit::inventory;
using client_data::rewards::records::RewardSpinnerDataContainer;
using client_data::rewards::records::RewardTrackDataContainer;
using client_data::rewards::records::SeasonPassColorType;
using engine::Color;
using engine::SceneObject;
using toolkit::color::ColorUtilities;
using RewardState = RewardDataContainer::RewardState;
using RewardType = SeasonPassSingleRewardSummaryDataContainer::SeasonPassRewardType;
using Kind = cards::InventoryCardType;
using ::Enum::Services::RewardTrack::RewardTrackRewardRequirement;
using ::Enum::Services::RewardTrack::SeasonPassRewardContainerType;

// These shorten the reward lists in the tier tests. SeasonPassTier sorts on this requirement: the
// PASS reward goes into the left box and the FREE one into the right, whatever their order in the
// level's list.
constexpr auto PASS = RewardTrackRewardRequirement::REQUIRE_PASS;
constexpr auto FREE = RewardTrackRewardRequirement::FREE;

// A pass showing the league's season.
std::shared_ptr<::Config::SeasonPassDefinition> Pass() {
    // The level list is empty because this definition only feeds the colour and season record; the
    // levels a test works with come in through PassTrack.
    auto pass = kit::SeasonPassDefinition("pass-1", {});
    // With -1 here the emblem shows the season handed to Colours: Colours(7) gives the text "7"
    // and Colours(3) gives "3".
    pass->DisplaySeasonNumberOverride = -1;
    return pass;
}

// PRIMARY red, SECONDARY green, TERTIARY blue; each colour gradient runs
// from its colour to black, each border from white to its colour.
SeasonPassConfigDataContainer Colours(std::int32_t season = 4) {
    // A new document is built on each call, so a test can set up a view again with a different
    // season or table without touching a record made earlier.
    auto document = std::make_shared<::Config::RewardTrackConfig>();
    kit::SetSeasonPassShared(*document,
                             {kit::ColorSlot(SeasonPassColorType::PRIMARY, "#FF0000"),
                              kit::ColorSlot(SeasonPassColorType::SECONDARY, "#00FF00"),
                              kit::ColorSlot(SeasonPassColorType::TERTIARY, "#0000FF")},
                             10);
    return SeasonPassConfigDataContainer(client_data::rewards::progress::RewardTrackConfigRecord(document),
                                         Pass(), season);
}

// The expected colours go through HexToColor as well, here without the leading # that the table's
// entries carry. Several checks compare with EXPECT_EQ and not with a tolerance, so both spellings
// have to convert to exactly the same values.
const Color kRed = ColorUtilities::HexToColor("FF0000");
const Color kGreen = ColorUtilities::HexToColor("00FF00");
const Color kBlue = ColorUtilities::HexToColor("0000FF");
const Color kBlack = ColorUtilities::HexToColor("000000");
const Color kWhite = ColorUtilities::HexToColor("FFFFFF");

// A pack of three energy boosters and 40 coins.
client_data::inventory::CardPackDataContainer BoosterPack() {
    // The three boosters are of one type and the coins add one currency card, so a box showing
    // this pack in the SMALL size holds 1 + 3 = 4 card views. The pack's identifier is what a
    // level's .pack value has to match.
    auto boosters = inv::Group(3, 3);
    inv::AddBooster(*boosters, ::Enum::Services::InventoryItem::BoosterCardType::ENERGY, 3);
    return inv::DisplayPack("pack-1", kit::ArrayOf<inv::PackCards>({boosters}), {}, {40, 60});
}

// The pass's track: `count` progress over these levels, each tracked level
// listing its unclaimed rewards; the pack "pack-1" and the wheel "wheel".
RewardTrackDataContainer PassTrack(const std::vector<kit::LevelValues>& levels, std::uint32_t count,
                                   std::vector<kit::TrackedLevelValues> tracked, bool boughtPass = false) {
    // Callers may list fewer tracked levels than there are levels, or none. The added entries have
    // no unclaimed rewards, so a reward of a reached level then counts as claimed:
    // PassTrack(Levels(), 45, {}) gets four empty entries and describes a player who has collected
    // everything. Entries beyond the last level would be cut off.
    tracked.resize(levels.size());
    const test_kit::rules::SalaryDocuments documents;
    // The wheel is part of the track whether or not a level names it; a reward gets it by giving
    // "wheel" as its spinner. One segment is enough because the tests only look at whether the
    // wheel shows and which callback a tap reaches.
    std::vector<RewardSpinnerDataContainer> wheels{RewardSpinnerDataContainer(
        {documents.league, documents.player, documents.account},
        kit::Spinner("wheel", {kit::SpinnerSegment("S")},
                     {kit::SegmentDefinition("S", ::Enum::Services::GameAccount::PaymentCurrencyType::COIN_ABSOLUTE,
                                             5)}),
        std::nullopt, 0)};
    const RewardTrackDataContainer::Configs config{test_kit::player_data::TranslationMap({}),
                                                  test_kit::rules::AccountRounding(2, 1)};
    // The definition and the tracked record both carry "pass-1", which ties the progress to these
    // levels. boughtPass decides what a reached PASS reward becomes: PREMIUM_LOCKED while it is
    // false, CLAIMABLE once it is true and the reward is still unclaimed.
    return RewardTrackDataContainer(config, kit::SeasonPassDefinition("pass-1", levels),
                                    kit::TrackRecord({.identifier = "sp-1", .definitionId = "pass-1", .count = count,
                                                      .boughtPass = boughtPass, .levels = std::move(tracked)}),
                                    1.0, std::vector{BoosterPack()}, std::move(wheels), std::nullopt);
}

// Shared scene for the view tests: a canvas, English texts for the season-pass terms and card
// templates for the kinds that BoosterPack needs.
class SeasonPassViewsTest : public test_kit::engine::EngineTest {
public:
    // The terms have to match those the views ask for, and the bracketed names are the parameters
    // they fill in: amount "7+" in the booster term reads "7+ boosters". Coins and cash have no
    // term here because their text comes from GetCurrencyString.
    cards::test::CardViews views{engine,
                                 {{engine::SystemLanguage::ENGLISH, R"({
        "season_pass/resets_in_time": "Resets in {[time]}",
        "season_pass/rewards/amount_booster_cards": "{[amount]} boosters",
        "season_pass/rewards/amount_match_cards": "{[amount]} match cards",
        "season_pass/rewards/amount_training_cards": "{[amount]} training cards",
        "season_pass/rewards/amount_special_ability_cards": "{[amount]} ability cards",
        "season_pass/rewards/amount_wheel_spins": "{[amount]} spins"
    })"}}};
    // This reference is bound from views, so it must stay declared after it; members are
    // initialised in the order of their declaration.
    SceneObject& canvas = views.canvas;

    SeasonPassViewsTest() {
        shell::references::TemplateTables tables;
        // Only the small table is filled, and only for the coin and energy cards of BoosterPack. A
        // box asked for MEDIUM cards therefore creates none, which the box test relies on; filling
        // the medium table would change that result.
        tables.small = {{Kind::CURRENCY, &Template(Kind::CURRENCY)}, {Kind::ENERGY, &Template(Kind::ENERGY)}};
        views.managers.AddComponent<shell::references::TemplateReferenceManager>(std::move(tables));
    }

    SceneObject& Template(Kind kind) {
        // The template is a real card built in the scene and then switched off, so that it does
        // not show beside the cards made from it. The caller stores the address of its object in
        // the template table.
        cards::InventoryCardBase& built = views.Build<cards::InventoryCardBase>(kind, TemplateType::SMALL);
        built.Object().SetActive(false);
        return built.Object();
    }
};

// ---- the main bar ----

// Three levels of 10 and a resetting one.
std::vector<kit::LevelValues> Levels() {
    // Needs add up along the track: level 1 is reached at 10, level 2 at 20, level 3 at 30, and
    // the resetting fourth level is filled at 40. The counts in the tests are read against these
    // sums. Each reward is a plain amount, with neither pack nor wheel.
    std::vector<kit::LevelValues> levels(3, kit::LevelValues{.need = 10, .rewards = {{.amount = 5}}});
    levels.push_back({.need = 10, .rewards = {{.amount = 5}}, .resetMinutes = 1440});
    return levels;
}

// One bar goes through three set-ups. At 45 the resetting level is filled, since 45 is past 40;
// whether the timer appears then depends only on that level's first reward still being unclaimed.
// The last set-up goes back to 15 to show that both the timer and the fade are undone.
TEST_F(SeasonPassViewsTest, TheResettingLevelShowsTheTimerAndFadesOnceItsFirstRewardIsClaimed) {
    SeasonPassMainProgressBar& bar = *BuildSeasonPassMainProgressBar(canvas, "Bar");
    std::vector<kit::TrackedLevelValues> claimable(4);
    // Index 3 is the resetting fourth level and 0 is its first reward. While that reward waits to
    // be claimed, the bar keeps full opacity and no timer.
    claimable[3].unclaimed = {0};
    bar.Setup(SeasonPassDataContainer(Colours(), PassTrack(Levels(), 45, claimable)));
    EXPECT_FALSE(bar.resetTimer->Object().IsActiveSelf());
    EXPECT_FLOAT_EQ(bar.groupAlpha->Opacity(), 1.0F);
    EXPECT_FALSE(bar.currentLevel->Object().IsActiveSelf());
    EXPECT_FALSE(bar.nextLevel->Object().IsActiveSelf());

    bar.Setup(SeasonPassDataContainer(Colours(), PassTrack(Levels(), 45, {})));
    // The checks below read this timer's text, so the test stops here if the timer is hidden.
    ASSERT_TRUE(bar.resetTimer->Object().IsActiveSelf());
    EXPECT_FLOAT_EQ(bar.groupAlpha->Opacity(), SeasonPassMainProgressBar::FADED_ALPHA);
    engine.Frame();
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix. The time left that follows it is not fixed by the test and stays out of the
    // comparison.
    EXPECT_EQ(bar.resetTimer->TextElement->Text().rfind("Resets in ", 0), 0u) << bar.resetTimer->TextElement->Text();
    test_kit::engine::ExpectColorNear(bar.resetTimer->TextElement->VertexGradient().top, kBlack,
                                      "the timer's text: the PRIMARY end colour");

    // At 15 the player is inside level 2, far from the resetting level. The timer and the opacity
    // of 0.1 left by the previous set-up must both be reset, not merely left alone.
    bar.Setup(SeasonPassDataContainer(Colours(), PassTrack(Levels(), 15, {})));
    EXPECT_FALSE(bar.resetTimer->Object().IsActiveSelf()) << "a new set-up hides it again";
    EXPECT_FLOAT_EQ(bar.groupAlpha->Opacity(), 1.0F);
}

TEST_F(SeasonPassViewsTest, TheBadgesFollowTheAchievedAndNextLevels) {
    SeasonPassMainProgressBar& bar = *BuildSeasonPassMainProgressBar(canvas, "Bar");
    struct Case {
        const char* name;
        std::uint32_t count;
        bool current, next, football;
        std::string currentText, nextText;
    };
    // Count 15 has passed 10 but not 20, so level 1 is achieved and level 2 is next. Count 5 has
    // reached nothing, which is tier 0 and brings the football. Count 35 has passed 30, and what
    // follows is the resetting level, so neither badge shows; the achieved tier is 3, so there is
    // no football either.
    const std::vector<Case> cases = {
        {"inside level 2", 15, true, true, false, "1", "2"},
        {"nothing reached: tier 0", 5, false, false, true, "", ""},
        {"the last ordinary level reached", 35, false, false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same bar is used for the whole table, so the order matters: the second case has to
        // hide the badges that the first one showed, and the third has to hide the football of the
        // second.
        bar.Setup(SeasonPassDataContainer(Colours(), PassTrack(Levels(), c.count, {})));
        EXPECT_EQ(bar.currentLevel->Object().IsActiveSelf(), c.current);
        EXPECT_EQ(bar.nextLevel->Object().IsActiveSelf(), c.next);
        EXPECT_EQ(bar.football->IsActiveSelf(), c.football);
        // A badge's text is compared only while the badge is visible; the empty strings in the
        // table are placeholders that are not read.
        if (c.current) {
            EXPECT_EQ(bar.currentLevel->levelText->Text(), c.currentText);
        }
        if (c.next) {
            EXPECT_EQ(bar.nextLevel->levelText->Text(), c.nextText);
        }
        // The maximum is the need of the first level alone, 10 in each case, and not a running sum
        // such as 20 or 30.
        EXPECT_EQ(bar.progressBar->MaxValue(), 10);
    }
    // The fill takes the TERTIARY start colour.
    test_kit::engine::ExpectColorNear(bar.progressBar->slider->FillRect()->Object().GetComponent<engine::Image>()->GetColor(),
                                      kBlue, "the fill");
}

TEST_F(SeasonPassViewsTest, ATrackWithoutLevelsKeepsTheMaximumAndHidesBothBadges) {
    SeasonPassMainProgressBar& bar = *BuildSeasonPassMainProgressBar(canvas, "Bar");
    // A need of 7 differs from the 10 used elsewhere, so the value found after the next set-up can
    // only come from this one.
    bar.Setup(SeasonPassDataContainer(Colours(), PassTrack({{.need = 7}, {.need = 7}}, 8, {})));
    // If 7 had not been stored here, finding it again below would prove nothing, so the test
    // stops.
    ASSERT_EQ(bar.progressBar->MaxValue(), 7);
    bar.Setup(SeasonPassDataContainer(Colours(), PassTrack({}, 0, {})));
    EXPECT_EQ(bar.progressBar->MaxValue(), 7);
    EXPECT_FALSE(bar.currentLevel->Object().IsActiveSelf());
    EXPECT_FALSE(bar.nextLevel->Object().IsActiveSelf());
    EXPECT_FALSE(bar.resetTimer->Object().IsActiveSelf());
}

TEST_F(SeasonPassViewsTest, TheEntryWidgetShowsTheClaimContainerWhileARewardIsAvailable) {
    SeasonPassButtonWidget& widget = *BuildSeasonPassButtonWidget(canvas, "Widget");
    std::vector<kit::TrackedLevelValues> claimable(4);
    // Count 15 has reached level 1, and its only reward is left unclaimed. The second Refresh
    // keeps the same progress and drops just this entry, so the claim container's change comes
    // from the reward and not from the level.
    claimable[0].unclaimed = {0};
    widget.Refresh(SeasonPassDataContainer(Colours(7), PassTrack(Levels(), 15, claimable)));
    EXPECT_TRUE(widget.claimContainer->IsActiveSelf());
    EXPECT_EQ(widget.emblemWidget->numberText->Text(), "7");
    // Vertex gradients are stored by corner: here the bottom takes the start colour of PRIMARY,
    // red, while the end colour would be black.
    test_kit::engine::ExpectColorNear(widget.seasonPassText->VertexGradient().bottom, kRed, "two-tone PRIMARY");
    widget.Refresh(SeasonPassDataContainer(Colours(7), PassTrack(Levels(), 15, {})));
    EXPECT_FALSE(widget.claimContainer->IsActiveSelf());
}

// ---- the summary row ----

TEST_F(SeasonPassViewsTest, TheSummaryRowRoundsToTheLeadingDigitAndShowsItsTypesContainer) {
    using shell::text::StringUtilities;
    using GameCurrencyType = RewardDataContainer::GameCurrencyType;
    SeasonPassRewardSummaryObject& row = *BuildSeasonPassRewardSummaryObject(canvas, "Row");
    struct Case {
        RewardType type;
        std::int32_t amount;
        std::string text;
        SceneObject* shown;
    };
    // Amounts keep their first digit and the rest becomes zeros: 1234 gives 1000, 56 gives 50, 250
    // gives 200, 19 gives 10, and a single digit such as 7 stays. The plus sign tells the player
    // there is at least that much. The DRAFT_CARDS case has to stay directly after WHEEL_SPINS,
    // since the text it expects is the one that case left behind.
    const std::vector<Case> cases = {
        {RewardType::COINS, 1234, StringUtilities::GetCurrencyString(GameCurrencyType::COIN, 1000) + "+",
         row.coinsContainer.Get()},
        {RewardType::CASH, 56, StringUtilities::GetCurrencyString(GameCurrencyType::CASH, 50) + "+",
         row.cashContainer.Get()},
        {RewardType::BOOSTERS, 7, "7+ boosters", row.boostersContainer.Get()},
        {RewardType::MATCH_CARDS, 250, "200+ match cards", row.matchCardsContainer.Get()},
        {RewardType::TRAINING_CARDS, 19, "10+ training cards", row.trainingCardsContainer.Get()},
        {RewardType::SPECIAL_ABILITY_CARDS, 3, "3+ ability cards", row.specialAbilityCardsContainer.Get()},
        {RewardType::WHEEL_SPINS, 12, "10+ spins", row.wheelSpinsContainer.Get()},
        // The text stays as the case before left it; no container shows.
        {RewardType::DRAFT_CARDS, 99, "10+ spins", nullptr},
    };
    // Checking the whole list against the expected container shows both that the right one is
    // visible and that the previous case's one was hidden again. A null expectation matches no
    // container, so all seven must be off.
    const std::vector<SceneObject*> containers = {
        row.cashContainer.Get(), row.coinsContainer.Get(), row.boostersContainer.Get(), row.matchCardsContainer.Get(),
        row.trainingCardsContainer.Get(), row.specialAbilityCardsContainer.Get(), row.wheelSpinsContainer.Get()};
    for (const Case& c : cases) {
        row.Setup(SeasonPassSingleRewardSummaryDataContainer(c.type, c.amount), Colours());
        EXPECT_EQ(row.amountText->Text(), c.text) << static_cast<int>(c.type);
        for (SceneObject* container : containers) {
            EXPECT_EQ(container->IsActiveSelf(), container == c.shown) << static_cast<int>(c.type) << container->Name();
        }
    }
    // The text is solid, so its top corner already has the SECONDARY end colour, black, where a
    // start colour would be green. The background and border effects instead keep both ends of
    // their gradient, and Color1 is the start: red for the PRIMARY colour, white for a border.
    test_kit::engine::ExpectColorNear(row.amountText->VertexGradient().top, kBlack, "solid SECONDARY end colour");
    EXPECT_EQ(row.background->Color1(), kRed);
    EXPECT_EQ(row.border->Color1(), kWhite);
}

// ---- tier rows ----

class TierTest : public SeasonPassViewsTest {
public:
    // The callbacks handed to a row write into this list, so a test can tell which of the four a
    // tap reached. They capture the fixture, which outlives every tap made in a test body.
    std::vector<std::string> calls;
    test_kit::engine::Pointer pointer{engine};

    // Each call builds another row. Tests call it once and keep the reference, because Tap looks
    // the row up by the name "Tier" given here.
    SeasonPassTier& Tier() { return *BuildSeasonPassTier(canvas, "Tier"); }
    void Setup(SeasonPassTier& tier, const LevelDataContainer& level) {
        // Claim entries hold the level index and the reward's index in that level's definition,
        // both counted from zero: the first reward of level 1 is logged as "claim 0/0". The wheel
        // callback logs only "spin", which keeps the two claim paths apart.
        tier.Setup(
            level, Colours(), true,
            [this](const ClaimReferenceDataContainer& reference) {
                calls.push_back("claim " + std::to_string(reference.LevelIndex()) + "/" +
                                std::to_string(reference.RewardDefinitionIndex()));
            },
            [this](const ClaimReferenceDataContainer&) { calls.push_back("spin"); },
            [this] { calls.push_back("play matches"); }, [this] { calls.push_back("get premium"); });
    }
    // The log is emptied first, so the result holds just what this one tap caused; an empty result
    // means that no callback ran. The argument is the box's object name below the row, such as
    // "leftContainer".
    std::vector<std::string> Tap(const std::string& container) {
        calls.clear();
        pointer.Tap("Canvas/Tier/" + container + "/claimButton");
        return calls;
    }
};

TEST_F(TierTest, ThePassRewardGoesLeftTheFreeRightAndTapsActOnTheirStates) {
    // Count 12 has passed level 1's need of 10 but not the 20 that level 2 takes. Both rewards of
    // level 1 are unclaimed and the pass is not bought, so the free pack can be claimed while the
    // wheel is locked behind the pass.
    SeasonPassTier& tier = Tier();
    // Level 1 reached, nothing bought: a premium wheel and a free pack; level 2 not reached.
    const auto track = PassTrack({{.need = 10,
                                   .rewards = {{.requirement = FREE, .pack = "pack-1"},
                                               {.requirement = PASS, .spinner = "wheel"}}},
                                  {.need = 10, .rewards = {{.requirement = FREE, .pack = "pack-1"}}}},
                                 12, {{.unclaimed = {0, 1}}});
    Setup(tier, track.AllLevels()[0]);
    engine.Frame();
    // Level counts from one, unlike the level index in a claim reference, which is 0 for this same
    // level.
    EXPECT_EQ(tier.Level(), 1);
    EXPECT_TRUE(tier.fadeBackground->Object().IsActiveSelf());
    SeasonPassTierRewardContainer& left = *tier.leftContainer;
    SeasonPassTierRewardContainer& right = *tier.rightContainer;
    EXPECT_EQ(left.CurrentState(), RewardState::PREMIUM_LOCKED);
    EXPECT_TRUE(left.rewardSpinner->Object().IsActiveSelf()) << "the pass reward's wheel";
    EXPECT_TRUE(left.lockIcon->Object().IsActiveSelf());
    // The shine belongs to the pass reward here even while it is locked; the free reward on the
    // right can be claimed at once and still gets none.
    EXPECT_TRUE(left.claimShineObject->IsActiveSelf());
    EXPECT_EQ(right.CurrentState(), RewardState::CLAIMABLE);
    EXPECT_FALSE(right.rewardSpinner->Object().IsActiveSelf());
    EXPECT_EQ(right.InventoryCards().size(), 4u) << "the free pack's coins and boosters";
    EXPECT_FALSE(right.lockIcon->Object().IsActiveSelf());
    EXPECT_FALSE(right.claimShineObject->IsActiveSelf()) << "a free claimable reward";
    EXPECT_TRUE(right.claimIconObject->IsActiveSelf());

    EXPECT_EQ(Tap("leftContainer"), (std::vector<std::string>{"get premium"}));
    EXPECT_EQ(Tap("rightContainer"), (std::vector<std::string>{"claim 0/0"}));
    // A claiming tap does two things: it runs the callback and fires the box animator's trigger,
    // once per tap.
    EXPECT_EQ(right.boxAnimator->TriggerCount(SeasonPassTierRewardContainer::CLAIM_TRIGGER), 1);

    // The same row refreshed with level 2, not reached: the free box now asks for matches.
    Setup(tier, track.AllLevels()[1]);
    engine.Frame();
    // The same box object now holds the other level's reward, and its tap follows the new state.
    // Nothing of the earlier claim callback's effect remains, although the row was not rebuilt.
    EXPECT_EQ(right.CurrentState(), RewardState::LEVEL_LOCKED);
    EXPECT_EQ(Tap("rightContainer"), (std::vector<std::string>{"play matches"}));
    // Level 2 has no PASS reward, so the row does not set up the left box again, and that box
    // keeps the state and callbacks it got from level 1.
    EXPECT_EQ(Tap("leftContainer"), (std::vector<std::string>{"get premium"})) << "no pass reward: left as it was";
}

TEST_F(TierTest, AClaimedRewardIsDisabledAndFlaggedAndABoughtPassClaimsThroughTheWheel) {
    SeasonPassTier& tier = Tier();
    // Only index 1, the wheel, is still unclaimed, so the free pack at index 0 counts as claimed.
    // The pass is bought, which turns the wheel from PREMIUM_LOCKED into CLAIMABLE.
    const auto track = PassTrack({{.need = 10,
                                   .rewards = {{.requirement = FREE, .pack = "pack-1"},
                                               {.requirement = PASS, .spinner = "wheel"}}}},
                                 12, {{.unclaimed = {1}}}, true);
    Setup(tier, track.AllLevels()[0]);
    engine.Frame();
    SeasonPassTierRewardContainer& left = *tier.leftContainer;
    SeasonPassTierRewardContainer& right = *tier.rightContainer;
    EXPECT_EQ(right.CurrentState(), RewardState::CLAIMED);
    EXPECT_TRUE(right.claimedIcon->Object().IsActiveSelf());
    EXPECT_FALSE(right.claimButton->Active());
    EXPECT_TRUE(right.boxAnimator->GetBool(SeasonPassTierRewardContainer::CLAIMED_FLAG));
    // The button was switched off by the set-up, so the tap ends there and no callback is reached.
    EXPECT_TRUE(Tap("rightContainer").empty());
    EXPECT_TRUE(left.claimShineObject->IsActiveSelf()) << "claimable and premium";
    // A claimable wheel goes through the spinner callback that the row passes on in place of the
    // ordinary claim callback.
    EXPECT_EQ(Tap("leftContainer"), (std::vector<std::string>{"spin"}));
}

TEST_F(TierTest, APackEntryOfThreeGivesThreeViewsWithoutCountersAtTheSmallOffset) {
    SeasonPassTierRewardContainer& box = *BuildSeasonPassTierRewardContainer(canvas, "Box");
    const auto track = PassTrack(
        {{.need = 10, .rewards = {{.pack = "pack-1", .container = SeasonPassRewardContainerType::SMALL}}}}, 0, {});
    const RewardDataContainer& reward = track.AllLevels()[0].Rewards()[0];
    // The set-up runs twice on purpose: the second has to remove the cards of the first. The empty
    // callbacks are fine because this box is not tapped. Count 0 leaves the level unreached, and
    // the cards are built all the same.
    box.Setup(reward, Colours(), nullptr, nullptr, nullptr);
    box.Setup(reward, Colours(), nullptr, nullptr, nullptr);
    ASSERT_EQ(box.InventoryCards().size(), 4u) << "the coins first, then three boosters; the first set-up's are gone";
    // The child count complements the list's size: a card dropped from the list but left in the
    // scene would show up as more than four children.
    EXPECT_EQ(box.contentRoot->Object().ChildCount(), 4u);
    EXPECT_EQ(dynamic_cast<cards::CurrencyInventoryCard*>(box.InventoryCards()[0].Get())->valueText->Text(), "40");
    // The loop starts at 1 to pass over the coin card. Each booster has its own view, so a counter
    // on the cards would repeat the amount.
    for (std::size_t i = 1; i < 4; ++i) {
        const cards::InventoryCardBase& card = *box.InventoryCards()[i];
        EXPECT_EQ(card.DetailedInventoryCardType, Kind::ENERGY);
        EXPECT_FALSE(card.counterObject->IsActiveSelf()) << "card " << i;
    }
    EXPECT_EQ(box.contentRoot->AnchoredPosition().y, SeasonPassTierRewardContainer::SMALL_TEMPLATE_OFFSET);
    EXPECT_TRUE(box.cardAmountWrapper->IsActiveSelf());
    // The amount covers the three boosters only; the coin card is the fourth view but is not
    // counted.
    EXPECT_EQ(box.cardAmountText->Text(), "x3");
    // SMALL takes the medium layout.
    EXPECT_FALSE(box.layoutSmall->IsEnabled());
    EXPECT_TRUE(box.layoutMedium->IsEnabled());
    EXPECT_FALSE(box.layoutEmpty->IsEnabled());
    EXPECT_FALSE(box.layoutLarge->IsEnabled());

    // Calling SetupCards directly replaces the cards and the offset, which moves from -100 to
    // -120. The four SMALL cards must be gone even though no new ones can be made.
    box.SetupCards(BoosterPack(), TemplateType::MEDIUM);
    EXPECT_EQ(box.contentRoot->AnchoredPosition().y, SeasonPassTierRewardContainer::DEFAULT_TEMPLATE_OFFSET);
    EXPECT_TRUE(box.InventoryCards().empty()) << "no MEDIUM templates";
    box.ResetCards();
    EXPECT_FALSE(box.cardAmountWrapper->IsActiveSelf());

    // A reward with neither pack nor wheel hides the box.
    const auto coins = PassTrack({{.need = 10, .rewards = {{.amount = 5}}}}, 0, {});
    // This reward is a bare amount, so there is nothing for the box to draw.
    box.Setup(coins.AllLevels()[0].Rewards()[0], Colours(), nullptr, nullptr, nullptr);
    EXPECT_FALSE(box.Object().IsActiveSelf());
    // The box is inactive when this call starts, so Setup itself has to switch its object on
    // again.
    box.Setup(reward, Colours(), nullptr, nullptr, nullptr);
    EXPECT_TRUE(box.Object().IsActiveSelf());
}

// ---- colouring ----

TEST_F(SeasonPassViewsTest, TheBadgePutsEndColoursLeftAndStartColoursRightAndTheEmblemTakesItsEntries) {
    SeasonPassTierLevel& badge = *BuildSeasonPassTierLevel(canvas, "Badge");
    // The level names two table entries: passColor drives the inner border and the fill,
    // extraBorder the outer border. Using different colours for them shows up any mix-up between
    // the two.
    const auto track = PassTrack({{.need = 10,
                                   .rewards = {{.amount = 5}},
                                   .passColor = SeasonPassColorType::SECONDARY,
                                   .extraBorder = SeasonPassColorType::PRIMARY}},
                                 0, {});
    badge.Setup(track.AllLevels()[0], Colours());
    const auto colour = [](const engine::Handle<engine::Image>& image) { return image->GetColor(); };
    // Borders run from white to the colour, colours from the colour to black.
    test_kit::engine::ExpectColorNear(colour(badge.outerBorderLeft), kRed, "outer left: PRIMARY border end");
    test_kit::engine::ExpectColorNear(colour(badge.outerBorderRight), kWhite, "outer right: PRIMARY border start");
    test_kit::engine::ExpectColorNear(colour(badge.innerBorderLeft), kGreen, "inner left: SECONDARY border end");
    test_kit::engine::ExpectColorNear(colour(badge.innerBorderRight), kWhite, "inner right: its start");
    // The fill uses the colour gradient, green to black, and the inner border uses the border
    // gradient, white to green. That is why black appears on the left of the fill but green on the
    // left of the border, though both take end colours from the same entry.
    test_kit::engine::ExpectColorNear(colour(badge.fillLeft), kBlack, "fill left: SECONDARY colour end");
    test_kit::engine::ExpectColorNear(colour(badge.fillRight), kGreen, "fill right: its start");
    EXPECT_EQ(badge.levelText->Text(), "1");

    // A level without colours: the images hide.
    const auto plain = PassTrack({{.need = 10, .rewards = {{.amount = 5}}}}, 0, {});
    badge.Setup(plain.AllLevels()[0], Colours());
    // The badge was coloured just before, so this shows that a level without colours turns the
    // images off and does not leave the old colours standing.
    EXPECT_FALSE(badge.fillLeft->IsEnabled());
    EXPECT_FALSE(badge.outerBorderRight->IsEnabled());

    SeasonPassEmblemWidget& emblem = *BuildSeasonPassEmblemWidget(canvas, "Emblem");
    // A blue start is planted first, so the white found below must have been written by Setup.
    emblem.borders->SetColor1(kBlue);
    emblem.Setup(Colours(3));
    EXPECT_EQ(emblem.backplate->Color1(), kGreen) << "SECONDARY colour";
    EXPECT_EQ(emblem.backplate->Color2(), kBlack);
    EXPECT_EQ(emblem.borders->Color1(), kWhite) << "SECONDARY border";
    EXPECT_EQ(emblem.borders->Color2(), kGreen);
    EXPECT_EQ(emblem.accent->Color1(), kBlue) << "TERTIARY colour";
    EXPECT_EQ(emblem.numberText->Text(), "3");
    ASSERT_NE(emblem.GroupAlpha(), nullptr);

    // A table without SECONDARY leaves the effects untouched.
    auto document = std::make_shared<::Config::RewardTrackConfig>();
    kit::SetSeasonPassShared(*document, {kit::ColorSlot(SeasonPassColorType::TERTIARY, "#FFFF00")}, 10);
    emblem.Setup(SeasonPassConfigDataContainer(client_data::rewards::progress::RewardTrackConfigRecord(document),
                                               Pass(), 3));
    // The green is left over from the set-up with the full table: an entry the table lacks is
    // skipped and not reset to a default. The accent changes to yellow in the same call, which
    // shows that the set-up did run and that each entry is handled separately.
    EXPECT_EQ(emblem.backplate->Color1(), kGreen);
    EXPECT_EQ(emblem.accent->Color1(), ColorUtilities::HexToColor("FFFF00"));
}

}  // namespace
}  // namespace game::views::season_pass
