// Skill rows and skill categories: values, the potential marker, the
// remembered bars, maxed colours and a category's average.

#include "game/views/player/simple/player_single_skill.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/player/containers/skill_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/slider.h"
#include "game/shell/liminal/liminal_test_kit.h"
#include "game/toolkit/progress/image_fill.h"
#include "game/views/player/simple/skill_category_container.h"
#include "network/messages/player/skill.h"
#include "platform/time/time_span.h"
#include "game/toolkit/extensions/image_source.h"
#include "testing/engine/scoped_binding.h"
#include "testing/game/scripted_image_source.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/player_view.h"

namespace game::views::player {
namespace {

using client_data::player::containers::PlayerPotentialRangeDataContainer;
using client_data::player::containers::SkillCategory;
using client_data::player::containers::SkillDataContainer;
using engine::Color;
using engine::Image;
using engine::LayoutRect;
using engine::SceneObject;
using engine::TextLabel;
using toolkit::progress::ImageFill;
using SkillType = ::Enum::Services::Player::SkillType;

// Each colour has a different byte, so an assertion that compares against one of them fails if the
// row paints any of the other five.
const Color kNormal = Color::FromBytes(1, 1, 1);
const Color kNormalBackground = Color::FromBytes(2, 2, 2);
const Color kNormalText = Color::FromBytes(3, 3, 3);
const Color kMaxed = Color::FromBytes(4, 4, 4);
const Color kMaxedBackground = Color::FromBytes(5, 5, 5);
const Color kMaxedText = Color::FromBytes(6, 6, 6);

// An analysed skill knows its maximum, which is its potential.
SkillDataContainer Skill(SkillType type, double value, bool analysed = false, std::int32_t potential = 0) {
    ::Message::Services::Player::Skill message;
    // The value is a double so that tests can pass fractions, as 62.7 does, to see how the row
    // cuts them. With the default arguments the maximum is reported as unknown and left at 0.
    message.SkillType = type;
    message.Value = value;
    message.MaximumKnown = analysed;
    message.Maximum = potential;
    return SkillDataContainer(message);
}

// Builds a row with every part under `at`.
PlayerSingleSkill& Row(SceneObject& at) {
    // The same builder serves the single row tests and the template of the category tests, so the
    // component sits on `at` itself and its parts are children of `at`.
    PlayerSingleSkill& row = *at.AddComponent<PlayerSingleSkill>();
    row.valueText = *at.CreateChild("Value").AddComponent<TextLabel>();
    row.skillNameText = *at.CreateChild("Name").AddComponent<TextLabel>();
    row.potentialSpanText = *at.CreateChild("Span").AddComponent<TextLabel>();
    row.specialAbilityImage = *at.CreateChild("Ability").AddComponent<Image>();
    // The names "Primary" and "Potential" appear in the store keys that the set-to-zero test
    // seeds. Renaming either child means changing those keys too, or the seeded 40 no longer
    // belongs to the bar.
    SceneObject& primary = at.CreateChild("Primary");
    engine::Slider& slider = *primary.AddComponent<engine::Slider>();
    // With a maximum of 100 the slider holds raw skill points, so a skill of 62 reads back as 62
    // and not as a fraction.
    slider.SetMaxValue(100.0F);
    row.primaryBar = *primary.AddComponent<shell::liminal::LiminalProgressBar>();
    row.primaryBar->bar = slider;
    row.primaryBar->animationSpeed = 100.0F;
    SceneObject& potential = at.CreateChild("Potential");
    row.potentialBar = *potential.AddComponent<PlayerPotentialLiminalProgressBar>();
    row.potentialBar->barMask = *potential.CreateChild("Mask").AddComponent<Image>();
    row.potentialBar->animationSpeed = 100;
    row.primaryBarFillImage = *at.CreateChild("Fill").AddComponent<Image>();
    row.barBackgroundImage = *at.CreateChild("Background").AddComponent<Image>();
    row.linesOverlay = *at.CreateChild("Marker").AddComponent<Image>();
    row.skillNormal = kNormal;
    row.skillNormalBackground = kNormalBackground;
    row.skillNormalText = kNormalText;
    row.skillMaxed = kMaxed;
    row.skillMaxedBackground = kMaxedBackground;
    row.skillMaxedText = kMaxedText;
    // The minimum is above zero so that a bar set to its minimum can be told from an empty one: 10
    // points give a slider value of 10 and a fraction of 0.1.
    row.minimumBarValue = 10;
    return row;
}

// Gives each test a fresh row under the base fixture's root. The helpers read what the widgets
// show rather than what the row stores, so the tests cover the whole way from SetupSkill to the
// scene.
class PlayerSingleSkillTest : public shell::liminal::LiminalTest {
public:
    // The initialiser uses `root` from the base class, which is constructed before this member.
    PlayerSingleSkill& row = Row(root.CreateChild("Row"));

    // The log capture is one shared instance. Without clearing it, a line logged by an earlier
    // test could satisfy the log check of a later one.
    PlayerSingleSkillTest() { test_kit::logging::LogCapture::Instance().Clear(); }

    // Slider() is in points up to 100, while Mask() and Marker() are fractions of the bar's width.
    // A potential of 75 is therefore 0.75 in the last two.
    float Slider() const { return row.primaryBar->bar->Value(); }
    float Mask() const { return ImageFill::Get(row.potentialBar->barMask.Get()); }
    float Marker() const { return LayoutRect::On(row.linesOverlay->Object()).AnchorMin().x; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame();
    }
};

TEST_F(PlayerSingleSkillTest, ARowShowsItsValueAndPotentialAndGrowsFromTheLastSeenValues) {
    // The first values after the sign-in show at once and are remembered.
    row.SetupSkill("p-1", Skill(SkillType::SPEED, 40, true, 40));
    // No frame has run yet, so 40 of 100 can only be here because the bar was set directly. This
    // call also leaves 40 as the value the next call grows from.
    EXPECT_FLOAT_EQ(Mask(), 0.4F);
    // The fraction is dropped, not rounded: 62.7 shows as "62" and gives 0.62. The potential bar
    // now has a higher target than the remembered 40, so it animates from 40 to 75.
    row.SetupSkill("p-1", Skill(SkillType::SPEED, 62.7, true, 75));
    EXPECT_EQ(row.valueText->Text(), "62");
    EXPECT_FLOAT_EQ(row.SkillPercent, 0.62F);
    EXPECT_FLOAT_EQ(row.PotentialPercent, 0.75F);
    // The marker is placed at the final potential at once and doesn't wait for the bar, which is
    // still on its way.
    EXPECT_FLOAT_EQ(Marker(), 0.75F);
    EXPECT_FLOAT_EQ(LayoutRect::On(row.linesOverlay->Object()).AnchorMax().y, 0.5F);
    EXPECT_FALSE(row.specialAbilityImage->Object().IsActiveSelf());
    EXPECT_EQ(row.skillNameText->GetColor(), Color::FromBytes(0x06, 0x1B, 0x26));
    EXPECT_EQ(row.primaryBarFillImage->GetColor(), kNormal);
    EXPECT_EQ(row.valueText->GetColor(), kNormalText);
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("Player Profile - Potential (0.73, 0.50)"));

    Frames(2);
    // After two frames the mask must still be short of 0.75. A bar that jumped to its target would
    // pass the final check below but fail here.
    EXPECT_LT(Mask(), 0.75F) << "the potential bar animates";
    // Sixty more frames are ample for 35 points at the test's speed, and both bars must end
    // exactly on their targets without overshooting.
    Frames(60);
    EXPECT_FLOAT_EQ(Slider(), 62.0F);
    EXPECT_FLOAT_EQ(Mask(), 0.75F);
}

// A value of 80 against a known maximum of 55 counts as maxed. The potential is not lifted to the
// value, so the percentage and the marker both stay at 0.55.
TEST_F(PlayerSingleSkillTest, AMaxedSkillShowsTheMaxedColoursAndAPotentialBelowTheValueStillPlacesTheMarker) {
    row.SetupSkill("p-1", Skill(SkillType::SPEED, 80, true, 55));
    EXPECT_EQ(row.primaryBarFillImage->GetColor(), kMaxed);
    EXPECT_EQ(row.barBackgroundImage->GetColor(), kMaxedBackground);
    EXPECT_EQ(row.valueText->GetColor(), kMaxedText);
    EXPECT_FLOAT_EQ(row.PotentialPercent, 0.55F);
    EXPECT_FLOAT_EQ(Marker(), 0.55F);
}

TEST_F(PlayerSingleSkillTest, SetToZeroJumpsBothBarsToTheMinimumWithoutAnimation) {
    // Both bars get a remembered 40, so a row that animated would start from 40 and not stand at
    // 10 without a frame having run.
    store->SetFloat("()(Primary)(p-1)_0_0", 40.0F);
    store->SetFloat("()(Potential)(p-1)_0_1", 40.0F);
    row.SetupSkill("p-1", Skill(SkillType::SPEED, 62, true, 75), true);
    // The skill's own 62 and 75 are ignored here: both fractions come from minimumBarValue, 10 /
    // 100 = 0.1.
    EXPECT_FLOAT_EQ(row.SkillPercent, 0.1F);
    EXPECT_FLOAT_EQ(row.PotentialPercent, 0.1F);
    EXPECT_FLOAT_EQ(Slider(), 10.0F);
    EXPECT_FLOAT_EQ(Mask(), 0.1F);
    // The jump also overwrites the remembered 40 with 10, so a later animation for this player
    // grows from the minimum.
    EXPECT_FLOAT_EQ(StoredValue(*row.potentialBar), 10.0F);
}

TEST_F(PlayerSingleSkillTest, ASkillRaisedByAnAbilityShowsItsMarkerInTheLevelsColourAndABoldName) {
    // The scripted source stands in for the image loader while this object lives and records each
    // request. It must be bound before SetupSkill asks for the ability's image.
    test_kit::engine::ScopedBinding<toolkit::extensions::ImageSource, test_kit::game::ScriptedImageSource> source{
        engine.Engine()};
    // The level's gradient is changed before PlayerConfigs is built from the document. Left and
    // right colours differ, which shows that the row takes the left one.
    auto document = test_kit::player_data::ContainerPlayerConfig();
    (*document->SpecialAbility->Levels)[0]->GradientLeft = test_kit::player_data::Gradient("C0FFEE", "000000");
    const client_data::player::containers::PlayerConfigs configs(test_kit::player_data::TranslationMap({}), document);
    const auto boost = document->SpecialAbility->Definitions->SkillBonusAbilities->front();
    ::Message::Services::Player::Skill message;
    message.SkillType = SkillType::WORK_RATE;
    message.Value = 50;
    const SkillDataContainer raised(
        configs, message,
        {{test_kit::player_data::ClaimedSlot(::Enum::Services::Player::SpecialAbilityType::SKILL_BONUS, "boost", 0),
          boost}});
    // If the ability did not raise this skill, the row would be an ordinary one and the checks
    // below would say nothing, so the test stops here.
    ASSERT_TRUE(raised.HasBonusSkill());

    row.SetupSkill("p-1", raised);
    EXPECT_TRUE(row.specialAbilityImage->Object().IsActiveSelf());
    EXPECT_EQ(row.specialAbilityImage->GetColor(), Color::FromBytes(0xC0, 0xFF, 0xEE));
    EXPECT_EQ(row.skillNameText->GetColor(), Color::FromBytes(0xC0, 0xFF, 0xEE));
    EXPECT_GE(row.skillNameText->FontWeight(), 600);
    // Exactly one image is requested. The assertion ends the test before requests[0] could be read
    // from an empty list.
    ASSERT_EQ(source->requests.size(), 1U);
    EXPECT_EQ(source->requests[0].path, "abilities/boost.png");

    // The same row now gets a skill without an ability. Marker, name colour and weight must all be
    // put back, because rows are reused for other skills.
    row.SetupSkill("p-1", Skill(SkillType::WORK_RATE, 50));
    EXPECT_FALSE(row.specialAbilityImage->Object().IsActiveSelf());
    EXPECT_LT(row.skillNameText->FontWeight(), 600);
    EXPECT_EQ(row.skillNameText->GetColor(), Color::FromBytes(0x06, 0x1B, 0x26));
}

TEST_F(PlayerSingleSkillTest, ThePotentialBarJumpsDownAndCountsUp) {
    PlayerPotentialLiminalProgressBar& bar = *row.potentialBar;
    // The target is below the start, so the mask shows 50 / 100 before any frame runs.
    bar.RunAnimation(80.0F, 50.0F);
    EXPECT_FLOAT_EQ(Mask(), 0.5F) << "a remembered value above the new one jumps";
    bar.RunAnimation(20.0F, 60.0F);
    // Starting an upward animation changes nothing until the next frame, so the mask still holds
    // the 0.5 of the jump.
    EXPECT_FLOAT_EQ(Mask(), 0.5F);
    engine.Frame();
    const float first = Mask();
    // One frame later the bar has left the start value 20 and not yet reached 60. The check uses
    // bounds because the exact step depends on the frame's length.
    EXPECT_GT(first, 0.2F);
    EXPECT_LT(first, 0.6F);
    Frames(60);
    EXPECT_FLOAT_EQ(Mask(), 0.6F);
}

TEST_F(PlayerSingleSkillTest, TheOverallRowRidesTheValueAlongTheBar) {
    row.SetupOverallPotentialSkill("p-1", 60, PlayerPotentialRangeDataContainer(65, 72), true);
    EXPECT_EQ(row.skillNameText->Text(), "team/player/development/overall_potential <sprite name=\"Star overall\">");
    EXPECT_EQ(row.potentialSpanText->Text(), "65 - 72");
    EXPECT_EQ(row.valueText->Text(), "60");
    // For an analysed player the potential bar takes the lower end of the range, 65 and not 72.
    EXPECT_FLOAT_EQ(row.PotentialPercent, 0.65F);
    // The label's anchor runs from -0.1 at an empty bar to 1.0 at a full one; a value of 60 gives
    // 0.66 - 0.1 = 0.56.
    EXPECT_FLOAT_EQ(LayoutRect::On(row.valueText->Object()).AnchorMin().x, 0.6F * 1.1F - 0.1F);
    EXPECT_EQ(row.primaryBarFillImage->GetColor(), kNormal);
    // The achieved 72 equals the top of the range and the maxed colours appear. Without an
    // analysis the potential bar follows the achieved skill, not the range's lower end.
    row.SetupOverallPotentialSkill("p-1", 72, PlayerPotentialRangeDataContainer(65, 72), false);
    EXPECT_FLOAT_EQ(row.PotentialPercent, 0.72F) << "not analysed: the achieved skill";
    EXPECT_EQ(row.primaryBarFillImage->GetColor(), kMaxed);
}

class SkillCategoryTest : public shell::liminal::LiminalTest {
public:
    // The members below are built from `object`, so it has to be declared first.
    SceneObject& object = root.CreateChild("Fitness");
    SkillCategoryContainer& category = *object.AddComponent<SkillCategoryContainer>();
    SceneObject& rows = object.CreateChild("Rows");
    SceneObject& rowTemplate = object.CreateChild("Template");
    test_kit::player_data::PlayerView player;

    SkillCategoryTest() {
        Row(rowTemplate);
        // The template lives in the same object as the real rows, so it is switched off to keep it
        // from showing as a row of its own.
        rowTemplate.SetActive(false);
        category.skillCategory = SkillCategory::FITNESS;
        category.skillCategoryText = *object.CreateChild("Header").AddComponent<TextLabel>();
        category.skillRowTemplate = rowTemplate;
        category.playerSkillContainer = rows;
    }
};

TEST_F(SkillCategoryTest, AMissingSkillShowsAnEmptyRowAndCountsZeroInTheAverage) {
    // STAMINA is left out, and DRIBBLING does not belong to the fitness category, so its 99 must
    // neither get a row nor reach the average.
    category.SetupSkills(player, {Skill(SkillType::SPEED, 70.9), Skill(SkillType::STRENGTH, 50),
                                  Skill(SkillType::WORK_RATE, 43), Skill(SkillType::DRIBBLING, 99)});
    // The sum is 163 and 163 / 4 = 40.75, which is cut to 40 and not rounded to 41.
    EXPECT_EQ(category.skillCategoryText->Text(), " <sprite name=\"Star individual\"> 40") << "(70 + 0 + 50 + 43) / 4";
    ASSERT_EQ(rows.ChildCount(), 4U);
    std::vector<std::string> values;
    for (std::size_t i = 0; i < rows.ChildCount(); ++i) {
        values.push_back(rows.Child(i).GetComponent<PlayerSingleSkill>()->valueText->Text());
    }
    // Rows follow the category's own order, with stamina second, so the empty row stands between
    // speed and strength.
    EXPECT_EQ(values, (std::vector<std::string>{"70", "0", "50", "43"}));
    // None of the skills passed in has a known maximum, so there is no row with a potential to
    // return.
    EXPECT_EQ(category.GetSkillWithPotential(), nullptr);

    category.SetupSkills(player, {Skill(SkillType::STAMINA, 30, true, 60)});
    EXPECT_EQ(rows.ChildCount(), 4U) << "the rows are reused";
    // Stamina is the one skill with a known maximum, and its row is the second, index 1, even
    // though it was the only skill passed in.
    EXPECT_EQ(category.GetSkillWithPotential(), rows.Child(1).GetComponent<PlayerSingleSkill>());
}

}  // namespace
}  // namespace game::views::player
