// The skill rows count in hundredths on a manual clock: with a speed
// modifier of 2 a count takes half a second, in frames of 16 ms (a row
// passes 100 in the frame whose sum first reaches it).

#include "game/views/training/training_result_views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "client_data/facilities/training_records/training_records.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "game/views/cards/card_views_fixture.h"
#include "game/views/training/training_templates.h"
#include "network/messages/player/skills.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"
#include "testing/player_data/player_config.h"

namespace game::views::training {
namespace {

using client_data::player::containers::PlayerDevelopmentType;
using client_data::player::containers::SkillDataContainer;
using engine::Color;
using engine::SceneObject;
using platform::time::TimeSpan;
using SkillType = ::Enum::Services::Player::SkillType;
using TrainingCardType = ::Enum::Services::InventoryItem::TrainingCardType;
using TargetType = ::Enum::Services::InventoryItem::TrainingCardTargetType;

constexpr float kModifier = 2.0F;
// These four colours all differ from one another, so when a colour check fails, the value shows
// which style entry was painted in place of the expected one.
const Color kNormalFill = Color::FromBytes(10, 20, 30);
const Color kMaxed = Color::FromBytes(200, 100, 50);
const Color kNormalBarBackground = Color::FromBytes(1, 2, 3);
const Color kMaxedBackground = Color::FromBytes(4, 5, 6);

// English text for the two training targets the tests read back, PLAYER as "Individual" and
// TEAM_SENIORS as "Seniors".
std::vector<shell::localization::TermSource> TrainingTerms() {
    return {{engine::SystemLanguage::ENGLISH, R"({"trainingcardtargettype/player": "Individual",
        "trainingcardtargettype/team_seniors": "Seniors"})"}};
}

::Message::Services::Player::Skill Message(SkillType type, double value, bool maximumKnown = false, double maximum = 0) {
    ::Message::Services::Player::Skill message;
    message.SkillType = type;
    message.Value = value;
    message.MaximumKnown = maximumKnown;
    message.Maximum = maximum;
    return message;
}

// A change of the SPEED skill between two values. Both sides get the same maximum, so the row
// differs in its value alone; equal values make a failed training.
SkillDevelopment Change(double from, double to, bool maximumKnown = false, double maximum = 0) {
    return SkillDevelopment(SkillDataContainer(Message(SkillType::SPEED, from, maximumKnown, maximum)),
                            SkillDataContainer(Message(SkillType::SPEED, to, maximumKnown, maximum)));
}

// Every skill at `value`, and `changes` (type, gain) applied to reach it.
PlayerDevelopment Development(double value, const std::vector<std::pair<SkillType, double>>& changes) {
    // The list holds the values after the training, and the gains are what led there. The earlier
    // value is therefore `value` minus the gain: 61.5 with a gain of 2.0 means the row starts from
    // 59.5.
    auto skills = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::Skill>>>();
    for (const auto& [category, types] : SkillDataContainer::SkillDictionary()) {
        for (const SkillType type : types) {
            skills->push_back(std::make_shared<::Message::Services::Player::Skill>(Message(type, value)));
        }
    }
    return PlayerDevelopment(
        client_data::player::containers::PlayerDocumentConfig(test_kit::player_data::ContainerPlayerConfig()), "p1",
        "Ann", "Lee", 7, nullptr, skills, test_kit::player_data::SkillChanges(changes),
        ::Enum::Services::Player::PlayingPosition::CENTER_MIDFIELDER, false, 0.0F, PlayerDevelopmentType::TRAINING,
        {TrainingCardType::SHOOTING, TargetType::TEAM_SENIORS});
}

// `gain` on every skill, the first one a quarter more.
std::vector<std::pair<SkillType, double>> EverySkill(double gain) {
    std::vector<std::pair<SkillType, double>> changes;
    for (const auto& [category, types] : SkillDataContainer::SkillDictionary()) {
        // The arguments are evaluated before the element is added, so `changes` is empty for the
        // first skill alone. With a gain of 2.0 to reach 61.5, most sliders start and end at 50
        // hundredths. The first, with 2.25, goes from 25 to 50, which lets RowsRunning() see that
        // counting is under way; with whole gains everywhere it would report false before the
        // first frame.
        for (const SkillType type : types) changes.emplace_back(type, changes.empty() ? gain + 0.25 : gain);
    }
    return changes;
}

// The 10 is the smallest value the bar shows. It leaves the text alone: a skill of 3 reads "3"
// with the slider at 10.
const SkillRowStyle kRowStyle{kModifier, 10, kNormalFill, kMaxed};

class TrainingResultViewsTest : public test_kit::engine::EngineTest {
public:
    // `views` must stay above `root`: members are initialised in the order they are declared, and
    // `root` refers to the canvas inside `views`.
    cards::test::CardViews views{engine, TrainingTerms()};
    SceneObject& root = views.canvas;

    // Runs whole frames, rounded up, so at least the given time passes. At 16 ms a frame, 0.95 s
    // becomes 60 frames (0.96 s) and 0.1 s becomes 7 (0.112 s). A check just before a one-second
    // mark must allow for that extra time.
    void RunSeconds(double seconds) {
        engine.RunFrames(int(std::ceil(seconds / test_kit::engine::HeadlessEngine::DEFAULT_FRAME.TotalSeconds())));
    }
};

// ---------------------------------------------------------------------------
// Skill rows.

TEST_F(TrainingResultViewsTest, AGainStartsAtThePreviousProgressCountsItsHundredthsAndEndsOnTheNewValue) {
    TrainingModifiedSkill& row = BuildTrainingModifiedSkill(root, "Row", kRowStyle);
    // The gain is 50 hundredths, from 75 within level 54 to 25 within level 55, so the count
    // crosses exactly one level. With animation on, Setup leaves the row on the previous values
    // until RunAnimation.
    row.Setup(Change(54.75, 55.25), true);
    EXPECT_EQ(row.skillHeaderText->Text(), "Speed <b>+ <sprite name=\"Star individual\"> 0.50</b>");
    EXPECT_EQ(row.skillLevelProgressBar->Value(), 75.0F);
    EXPECT_EQ(row.skillValueText->Text(), "54");
    EXPECT_EQ(row.skillBar->slider->Value(), 54.0F);
    EXPECT_EQ(row.skillBarFillImage->GetColor(), kNormalFill);

    int finished = 0;
    std::vector<float> levels;
    std::string valueWhenPassed;
    row.RunAnimation([&] { ++finished; });
    // The limit of 200 frames (3.2 s) ends the loop if the callback doesn't come, so the test
    // fails at the assertion below and doesn't hang.
    while (finished == 0 && levels.size() < 200) {
        const float before = row.skillLevelProgressBar->Value();
        engine.Frame();
        const float after = row.skillLevelProgressBar->Value();
        levels.push_back(after);
        // The slider falls only when the hundredths wrap past 100, so a drop marks the frame in
        // which the level is passed. The text is read in that same frame; a number raised one
        // frame later would still read "54" here.
        if (after < before && valueWhenPassed.empty()) valueWhenPassed = row.skillValueText->Text();
    }
    ASSERT_EQ(finished, 1);
    EXPECT_EQ(valueWhenPassed, "55") << "the whole number rises as the slider passes 100";
    // 50 hundredths at 100 a second (speed = 50 x 2) take about 31 frames of 16 ms.
    EXPECT_NEAR(double(levels.size()), 0.5 / 0.016, 1.5);
    // The comparison is exact, although 1.6 hundredths a frame don't add up to 50 in whole frames
    // (31.25). The row has to finish on the record's values and not on the sum of its steps.
    EXPECT_EQ(row.skillLevelProgressBar->Value(), 25.0F);
    EXPECT_EQ(row.skillValueText->Text(), "55");
    EXPECT_EQ(row.skillBar->slider->Value(), 55.0F);
    engine.RunFrames(5);
    EXPECT_EQ(finished, 1) << "the callback runs once";
}

TEST_F(TrainingResultViewsTest, ALongFramePassingOneHundredTwiceRaisesTheNumberTwice) {
    TrainingModifiedSkill& row = BuildTrainingModifiedSkill(root, "Row", kRowStyle);
    row.Setup(Change(40.75, 43.25), true);  // 250 hundredths, 500 a second
    bool finished = false;
    row.RunAnimation([&] { finished = true; });
    // The sum of 225 passes 100 twice, which takes the number from 40 to 42 and leaves 25 on the
    // slider. Handling one wrap a frame would show 41 and a slider at 125.
    engine.Frame(TimeSpan::FromMilliseconds(300));  // 75 + 150 = 225
    EXPECT_EQ(row.skillValueText->Text(), "42");
    EXPECT_EQ(row.skillLevelProgressBar->Value(), 25.0F);
    EXPECT_FALSE(finished);
    // This frame has time for another 150 hundredths, but just 100 of the 250 are left. The
    // surplus must be dropped: 25 + 100 = 125 gives 43 and 25, while the full step would put the
    // slider at 75.
    engine.Frame(TimeSpan::FromMilliseconds(300));
    EXPECT_TRUE(finished);
    EXPECT_EQ(row.skillValueText->Text(), "43");
    EXPECT_EQ(row.skillLevelProgressBar->Value(), 25.0F);
}

TEST_F(TrainingResultViewsTest, AFailedTrainingShowsThePlainNameHidesTheSliderAndPulsesOnce) {
    TrainingModifiedSkill& row = BuildTrainingModifiedSkill(root, "Row", kRowStyle);
    // Red and green are set and alpha is 0, so the end of the test can tell a pulse that changes
    // alpha alone from one that overwrites the whole colour.
    row.trainingFailedFillImage->SetColor({0.5F, 0.25F, 0.0F, 0.0F});
    row.Setup(Change(54.5, 54.5), true);
    EXPECT_TRUE(row.IsFailed());
    EXPECT_EQ(row.skillHeaderText->Text(), "Speed");
    EXPECT_FALSE(row.skillLevelProgressBar->Object().IsActiveSelf());
    // A failed row takes the maxed fill even though no maximum is known for this skill.
    EXPECT_EQ(row.skillBarFillImage->GetColor(), kMaxed);

    int finished = 0;
    float highest = 0.0F;
    int frames = 0;
    row.RunAnimation([&] { ++finished; });
    while (finished == 0 && frames < 200) {
        engine.Frame();
        ++frames;
        // Alpha is sampled once a frame, so the exact peak can fall between two frames. That is
        // why the check below asks for more than 0.99 and not for 1.
        highest = std::max(highest, row.trainingFailedFillImage->GetColor().a);
    }
    ASSERT_EQ(finished, 1);
    EXPECT_GT(highest, 0.99F);
    EXPECT_EQ(row.trainingFailedFillImage->GetColor(), (Color{0.5F, 0.25F, 0.0F, 0.0F})) << "its colour kept, alpha 0";
    // Half a sine period at 3 x 2 = 6 radians a second: pi / 6 is about 0.524 s, or 33 frames of
    // 16 ms. The tolerance is just over one frame, since the end can only be noticed on a frame.
    const double pulse = std::numbers::pi / (3.0 * kModifier);
    EXPECT_NEAR(frames * 0.016, pulse, 0.017);
}

TEST_F(TrainingResultViewsTest, ARowSetUpWithoutAnimationShowsTheNewValues) {
    struct Case {
        const char* name;
        SkillDevelopment change;
        const char* value;
        float level;
        Color fill;
        Color text;
        float potential;
    };
    // 55.25 splits into the number 55 and 25 hundredths. 70.0 has no hundredths, so its slider
    // stands at 0, and its known maximum of 70 fills the second bar to 70 / 100 = 0.7. Without a
    // known maximum the second bar stays empty.
    const Case cases[] = {
        {"a gain", Change(54.75, 55.25), "55", 25.0F, kNormalFill, TrainingModifiedSkill::NORMAL_VALUE_TEXT, 0.0F},
        {"reaching the analysed maximum", Change(69.5, 70.0, true, 70.0), "70", 0.0F, kMaxed,
         TrainingModifiedSkill::MAXED_VALUE_TEXT, 0.7F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new row for each case, so no colour or potential left by the first can satisfy the
        // second.
        TrainingModifiedSkill& row = BuildTrainingModifiedSkill(root, c.name, kRowStyle);
        row.Setup(c.change, false);
        EXPECT_EQ(row.skillValueText->Text(), c.value);
        EXPECT_EQ(row.skillLevelProgressBar->Value(), c.level);
        EXPECT_EQ(row.skillBarFillImage->GetColor(), c.fill);
        EXPECT_EQ(row.skillValueText->GetColor(), c.text);
        EXPECT_FLOAT_EQ(row.skillBar->SecondaryFillAmount(), c.potential);
    }
}

TEST_F(TrainingResultViewsTest, TheBarNeverDropsBelowTheMinimumAndHundredthsAreFloored) {
    TrainingModifiedSkill& row = BuildTrainingModifiedSkill(root, "Row", kRowStyle);
    row.UpdateSkillValue(3);
    EXPECT_EQ(row.skillValueText->Text(), "3");
    EXPECT_EQ(row.skillBar->slider->Value(), 10.0F);
    EXPECT_EQ(TrainingModifiedSkill::ToIntRange100(0.5F), 50);
    // Rounding would give 124. The result isn't wrapped at 100 either, so a gain of more than one
    // level keeps its full count of hundredths.
    EXPECT_EQ(TrainingModifiedSkill::ToIntRange100(1.239F), 123);
}

// ---------------------------------------------------------------------------
// The player block.

class PlayerBlockTest : public TrainingResultViewsTest {
public:
    SceneObject& viewport = root.CreateChild("Viewport");
    TrainingPlayerSkillChanges& block = BuildTrainingPlayerSkillChanges(root, "Block", kModifier, kRowStyle);
    // Declared after `block` because it is initialised from it.
    SceneObject& object = block.Object();
    int spinsFinished = 0;

    PlayerBlockTest() {
        test_kit::engine::PlaceAt(viewport, {0.0F, 0.0F, 100.0F, 100.0F});
        // The block lies inside the 100 x 100 viewport, so it may start counting on the first
        // update after an animated Setup. Tests that need it to wait must move it away first.
        test_kit::engine::PlaceAt(object, {0.0F, 20.0F, 50.0F, 50.0F});
        // Counts the ends of spins on this block's own spinner, next to whatever the block itself
        // listens for. A copied block's spins must not show up here.
        block.overallImprovementTextSpinner->OnSpinFinished.Add([this] { ++spinsFinished; });
        block.SetVisibleArea(&engine::LayoutRect::On(viewport));
        engine.Frame();
    }

    float Header() const { return block.headerFadeGroup->Opacity(); }
    float Scroll() const { return block.textScrollFadeGroup->Opacity(); }
    bool Spinning() const { return block.overallImprovementTextSpinner->IsSpinning(); }
    bool RowsRunning() const {
        for (const auto& row : block.trainingModifiedSkills()) {
            // A row counts as running while its slider is off its final hundredths. This is no
            // direct look at the animation: a row whose gain is a whole number of levels starts on
            // its final hundredths and looks finished before it has moved.
            if (row->skillLevelProgressBar->Value() != row->skillDevelopment()->UpdatedSkill().ProgressToNextSkillLevel()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PlayerBlockTest, SetupFillsTheHeaderFromThePreviousAverageAndPoolsOneRowPerSkill) {
    // Both skills end at 61.5 and started at 59.5. The overall text is checked against the
    // previous average because an animated block keeps the old number until its rows are done.
    const PlayerDevelopment development = Development(61.5, {{SkillType::SPEED, 2.0}, {SkillType::STAMINA, 2.0}});
    block.Setup(development, true);
    EXPECT_EQ(block.trainingModifiedSkills().size(), 2U);
    EXPECT_EQ(block.playerNameText->Text(), "A. Lee");
    EXPECT_EQ(block.playerNumberText->Text(), "7.");
    EXPECT_EQ(block.trainingTypeText->Text(), "Seniors");
    EXPECT_EQ(block.trainingCardTypeText->Text(), "Shooting");
    EXPECT_EQ(block.trainingTypeImage->SpriteName(), "training-shooting");
    EXPECT_EQ(block.playerOverallText->Text(),
              "<sprite name=\"Star overall\"> " + std::to_string(development.PreviousAverageSkill().AchievedSkill()));
    EXPECT_FALSE(block.backgroundImageIncreased->Object().IsActiveSelf());

    // A second Setup on the same block, with fewer skills and no animation: surplus rows must go
    // out of use, and the new values must appear at once.
    block.Setup(Development(61.5, {{SkillType::SPEED, 1.0}}), false);
    EXPECT_EQ(block.trainingModifiedSkills().size(), 1U) << "the pool is reset";
    // The root has two children while a single row is in use, so the rows in use are to be counted
    // through trainingModifiedSkills(), not through the children.
    EXPECT_EQ(block.skillChangeContentRoot->ChildCount(), 2U);
    EXPECT_EQ(block.trainingModifiedSkills()[0]->Object().Parent(), block.skillChangeContentRoot.Get());
    EXPECT_EQ(block.playerOverallText->Text(), "<sprite name=\"Star overall\"> 61");
    EXPECT_FALSE(block.ReadyToAnimate());
    // 60 frames are 0.96 s, almost twice the half second a count needs, so a count started by
    // mistake would show.
    engine.RunFrames(60);
    EXPECT_FALSE(RowsRunning()) << "a block without animation never counts";
    EXPECT_EQ(block.trainingModifiedSkills()[0]->skillValueText->Text(), "61");
}

TEST_F(PlayerBlockTest, AnUnchangedOverallNeverShowsTheSpinner) {
    // A quarter level on one skill moves the average too little to reach the next whole number.
    // The assertion below guards this, as the test would prove nothing if the overall did rise.
    const PlayerDevelopment development = Development(61.5, {{SkillType::SPEED, 0.25}});
    ASSERT_EQ(development.PreviousAverageSkill().AchievedSkill(), development.NewAverageSkill().AchievedSkill());
    block.Setup(development, true);
    // Long enough for the half-second count and the one-second delay, after which a spin would
    // have begun.
    RunSeconds(4.0);
    // False here means the block did start: its rows have counted, and only the overall part was
    // left out.
    EXPECT_FALSE(block.ReadyToAnimate());
    EXPECT_EQ(spinsFinished, 0);
    EXPECT_EQ(Header(), 1.0F);
    EXPECT_EQ(Scroll(), 0.0F);
    EXPECT_FALSE(block.backgroundImageIncreased->Object().IsActiveSelf());
}

TEST_F(PlayerBlockTest, ARaisedOverallSpinsAfterEveryRowOneSecondLaterAndRestoresTheHeaderASecondAfterTheSpin) {
    const PlayerDevelopment development = Development(61.5, EverySkill(2.0));
    ASSERT_LT(development.PreviousAverageSkill().AchievedSkill(), development.NewAverageSkill().AchievedSkill());
    block.Setup(development, true);

    engine.Frame();
    ASSERT_FALSE(block.ReadyToAnimate()) << "the block lies in the visible area";
    int frames = 0;
    // The header is checked before each frame, so it has to stay visible until the last row is
    // done. The swap to the spinner must come in the very frame that ends the rows, since the
    // checks after the loop run no further frame.
    while (RowsRunning() && frames < 200) {
        EXPECT_EQ(Header(), 1.0F);
        engine.Frame();
        ++frames;
    }
    ASSERT_FALSE(RowsRunning());
    EXPECT_EQ(Header(), 0.0F);
    EXPECT_EQ(Scroll(), 1.0F);
    EXPECT_TRUE(block.backgroundImageIncreased->Object().IsActiveSelf());
    // The spinner still holds the old number, from which it will spin, while the hidden header
    // already has the new one. When the header fades back in there is nothing left to change.
    EXPECT_EQ(block.overallImprovementTextSpinner->OriginalText()->Text(),
              std::to_string(development.PreviousAverageSkill().AchievedSkill()));
    EXPECT_EQ(block.playerOverallText->Text(),
              "<sprite name=\"Star overall\"> " + std::to_string(development.NewAverageSkill().AchievedSkill()));

    // 60 frames, or 0.96 s, stay just short of the one-second delay; the 7 frames of the next call
    // bring the total to about 1.07 s and past it.
    RunSeconds(0.95);
    EXPECT_FALSE(Spinning()) << "the spin waits a second";
    RunSeconds(0.1);
    EXPECT_TRUE(Spinning());
    // `frames` carries on from the row loop, so counting and spinning share one limit of 400
    // frames.
    while (spinsFinished == 0 && frames < 400) {
        engine.Frame();
        ++frames;
    }
    ASSERT_EQ(spinsFinished, 1);
    EXPECT_EQ(block.overallImprovementTextSpinner->OriginalText()->Text(),
              std::to_string(development.NewAverageSkill().AchievedSkill()));
    // The same window as before the spin, now measured from its end: at 0.96 s the header is still
    // hidden, and at about 1.07 s it is back.
    RunSeconds(0.95);
    EXPECT_EQ(Header(), 0.0F);
    RunSeconds(0.1);
    EXPECT_EQ(Header(), 1.0F);
    EXPECT_EQ(Scroll(), 0.0F);
}

TEST_F(PlayerBlockTest, ACopiedBlockHearsItsOwnSpinner) {
    SceneObject* copy = engine::Instantiate(object, root);
    ASSERT_NE(copy, nullptr);
    TrainingPlayerSkillChanges& copied = *copy->GetComponent<TrainingPlayerSkillChanges>();
    // The visible area isn't scene data and doesn't come with the copy. Without this call the
    // copied block would wait forever.
    copied.SetVisibleArea(&engine::LayoutRect::On(viewport));
    copied.Setup(Development(61.5, EverySkill(2.0)), true);
    RunSeconds(6.0);
    EXPECT_TRUE(copied.AnimationFinished());
    EXPECT_EQ(copied.headerFadeGroup->Opacity(), 1.0F) << "the header came back after the spin";
    EXPECT_EQ(spinsFinished, 0) << "the original's spinner stayed still";
}

TEST_F(PlayerBlockTest, TheBlockStartsOnlyOnceItEntersTheVisibleAreaAndNeverWithoutOne) {
    // Far below the viewport, which ends at 100, so the two areas don't overlap.
    test_kit::engine::PlaceAt(object, {0.0F, 500.0F, 50.0F, 50.0F});
    engine.Frame();  // the layout places it
    block.Setup(Development(61.5, {{SkillType::SPEED, 2.0}}), true);
    // 30 frames are 0.48 s. A running count would have added 192 of its 200 hundredths by then and
    // the text would read 61, so "59" proves that nothing has started.
    engine.RunFrames(30);
    EXPECT_TRUE(block.ReadyToAnimate());
    EXPECT_EQ(block.trainingModifiedSkills()[0]->skillValueText->Text(), "59") << "nothing counts yet";

    test_kit::engine::PlaceAt(object, {0.0F, 20.0F, 50.0F, 50.0F});
    engine.RunFrames(2);
    EXPECT_FALSE(block.ReadyToAnimate());

    // Placed where the first block did start, so the missing visible area is the one thing that
    // holds it back.
    TrainingPlayerSkillChanges& unplaced = BuildTrainingPlayerSkillChanges(root, "Unplaced", kModifier, kRowStyle);
    test_kit::engine::PlaceAt(unplaced.Object(), {0.0F, 20.0F, 50.0F, 50.0F});
    unplaced.Setup(Development(61.5, {{SkillType::SPEED, 2.0}}), true);
    engine.RunFrames(30);
    EXPECT_TRUE(unplaced.ReadyToAnimate()) << "no visible area: it waits";
}

// ---------------------------------------------------------------------------
// The training log.

TEST_F(TrainingResultViewsTest, ALogRowNamesTheCardTypeOnlyForAPlayerTraining) {
    TrainingLogItem& item = BuildTrainingLogItem(root, "Log");
    const client_data::facilities::TrainingPlayerConfigs config(
        std::shared_ptr<const ::Config::PlayerConfig>(test_kit::player_data::ContainerPlayerConfig()));
    // The entries differ in their target alone, so any difference between the two rows comes from
    // it.
    const auto entry = [&](TargetType target) {
        return client_data::facilities::TrainingLogEntryDataContainer(
            config, 0, TrainingCardType::SHOOTING, target, ::Enum::Services::InventoryItem::CardRarity::RARE, 0.357F,
            -12, {});
    };

    item.SetupTrainingLogItem(entry(TargetType::PLAYER));
    EXPECT_EQ(item.trainingTargetText->Text(), "Individual");
    EXPECT_TRUE(item.trainingTypeText->Object().IsActiveSelf());
    EXPECT_EQ(item.trainingTypeText->Text(), "Shooting");
    // The log rounds 0.357 to two decimals, unlike ToIntRange100, which cuts off and would give 35
    // hundredths. The plus sign is added for a gain; the energy below carries its own minus.
    EXPECT_EQ(item.skillChangeText->Text(), "<sprite name=\"Star individual\"> +0.36");
    EXPECT_EQ(item.energyChangeText->Text(), "-12");

    // The same item is filled again, as a reused row would be, so the type label shown for the
    // first entry has to be hidden and not merely left unset.
    item.SetupTrainingLogItem(entry(TargetType::TEAM_SENIORS));
    EXPECT_EQ(item.trainingTargetText->Text(), "Seniors");
    EXPECT_FALSE(item.trainingTypeText->Object().IsActiveSelf());
}

// ---------------------------------------------------------------------------
// The increase bar.

class IncreaseBarTest : public TrainingResultViewsTest {
public:
    TrainingSkillIncreaseBar& bar = BuildTrainingSkillIncreaseBar(
        root, "Increase", {0, kNormalFill, kNormalBarBackground, Color{}, kMaxed, kMaxedBackground, Color{}});
};

TEST_F(IncreaseBarTest, BecomingMaxedTurnsThePrimaryFillAtTheStartAndTheIncreaseBlendsBySquaredProgress) {
    struct Case {
        bool becomesMaxed;
        Color target;
    };
    // Both cases run on one bar. The second begins with the increase fill still in the first one's
    // final colour, so SetSkillIncrease has to clear it again.
    for (const Case c : {Case{false, kNormalFill}, Case{true, kMaxed}}) {
        SCOPED_TRACE(c.becomesMaxed);
        bar.SetSkillValue(54.7F, false);
        bar.SetSkillIncrease(54.7F, 2, c.becomesMaxed);
        EXPECT_EQ(bar.valueText->Text(), "54");
        EXPECT_EQ(bar.increaseText->Text(), "+2");
        EXPECT_EQ(bar.increaseBarFillImage->GetColor(), TrainingSkillIncreaseBar::CLEAR);
        EXPECT_EQ(bar.primaryBarFillImage->GetColor(), kNormalFill);

        // 0.16 s is ten frames. The next two checks come before any frame has run, so RunAnimation
        // itself must paint the starting colours.
        bar.RunAnimation(0.16F);
        EXPECT_EQ(bar.primaryBarFillImage->GetColor(), c.becomesMaxed ? kMaxed : kNormalFill);
        EXPECT_EQ(bar.increaseBarFillImage->GetColor(), (Color{1.0F, 1.0F, 1.0F, 1.0F})) << "white at p = 0";
        engine.RunFrames(5);  // p = 0.5
        const Color blended = bar.increaseBarFillImage->GetColor();
        // At half time the weight is 0.5 squared, 0.25, so the colour is still three quarters
        // white. A linear blend would already be halfway to the target and fail here.
        EXPECT_NEAR(blended.r, 1.0F + 0.25F * (c.target.r - 1.0F), 1e-4F);
        EXPECT_NEAR(blended.b, 1.0F + 0.25F * (c.target.b - 1.0F), 1e-4F);
        // Eleven frames in total, one more than the duration needs, so the fill must have landed
        // exactly on the target colour.
        engine.RunFrames(6);
        EXPECT_EQ(bar.increaseBarFillImage->GetColor(), c.target);
    }
}

TEST_F(IncreaseBarTest, TheSkillSetUpShowsThePotentialOnlyWhenAnalysedAndNotMaxed) {
    bar.minimumBarValue = 20;
    // The value 12.5 lies under the minimum of 20: the text shows the true 12 while the bar is
    // held at 20. The known maximum of 80 is not reached, so there is potential to show.
    bar.SetupSkill(SkillDataContainer(Message(SkillType::SPEED, 12.5, true, 80.0)));
    EXPECT_EQ(bar.skillNameText->Text(), "Speed");
    EXPECT_EQ(bar.skillNameText->FontWeight(), 400) << "bold only for a skill a special ability raises";
    EXPECT_EQ(bar.valueText->Text(), "12");
    EXPECT_EQ(bar.primaryBar->Value(), 20.0F);
    EXPECT_TRUE(bar.potentialBarImage->Object().IsActiveSelf());
    EXPECT_EQ(bar.barBackgroundImage->GetColor(), kNormalBarBackground);

    // The value equals the known maximum, which makes the skill maxed: no potential is left to
    // show, and both the fill and the background change colour.
    bar.SetupSkill(SkillDataContainer(Message(SkillType::SPEED, 80.0, true, 80.0)));
    EXPECT_FALSE(bar.potentialBarImage->Object().IsActiveSelf());
    EXPECT_EQ(bar.primaryBarFillImage->GetColor(), kMaxed);
    EXPECT_EQ(bar.barBackgroundImage->GetColor(), kMaxedBackground);
}

}  // namespace
}  // namespace game::views::training
