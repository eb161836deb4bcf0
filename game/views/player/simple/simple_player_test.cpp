// The compact player view: texts, the priority colour requests, the injury
// override, the display modes and copies.

#include "game/views/player/simple/simple_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/player/containers/stat_data_container.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/color/color_definitions.h"
#include "testing/engine/engine_fixture.h"
#include "testing/player_data/player_view.h"

namespace game::views::player {
namespace {

using engine::Color;
using engine::Image;
using engine::SceneObject;
using engine::TextLabel;
using shell::text::StringUtilities;
using test_kit::player_data::PlayerView;
using toolkit::color::ColorDefinitions;
using toolkit::color::VKDGradient;
using toolkit::gradient::GradientEffect;
using Position = PlayerView::SidedPlayingPosition;
using Slot = PlayerView::FormationSlot;

// The same bytes as the third hex string given to TierOf in the fixture, so a match proves that
// the border came from the player's tier.
const Color kTierBorder = Color::FromBytes(0x70, 0x80, 0x90);
// The kit's gradients are turned by 90 degrees.
const VKDGradient kTierGradient{"102030", "405060", 90.0F};
const Color kHover = Color::FromBytes(0xFF, 0xEE, 0x00);

// Builds a view with five text parts, two gradients and two borders, plus a player whose tier,
// positions and rating have known results. Nothing is applied here: a test changes `player` or the
// view first and then calls ApplyPlayer, since that call is what draws.
class SimplePlayerTest : public test_kit::engine::EngineTest {
public:
    // Members are initialised in declaration order, so `object` must stand before `view`, which is
    // added to it. The scene itself belongs to the base class and exists by then.
    SceneObject& object = scene.CreateObject("Player");
    SimplePlayer& view = *object.AddComponent<SimplePlayer>();
    PlayerView player;

    SimplePlayerTest() {
        view.playerPositionText = Text("Position");
        view.ratingText = Text("Rating");
        view.nationalityText = Text("Flag");
        view.playerNameText = Text("Name");
        view.SkillText = Text("Skill");
        // Two of each part, because the accessors below read index 1: a view that painted just the
        // first entry of a list would fail.
        for (const char* name : {"Background 1", "Background 2"}) {
            SceneObject& background = object.CreateChild(name);
            background.AddComponent<Image>();
            view.backgroundGradients.emplace_back(*background.AddComponent<GradientEffect>());
        }
        for (const char* name : {"Border 1", "Border 2"}) {
            view.borderImages.emplace_back(*object.CreateChild(name).AddComponent<Image>());
        }
        player.tier = test_kit::player_data::TierOf("102030", "405060", "708090");
        player.SetPositions({Position::CENTER_FORWARD, Position::LEFT_WING_BACK, Position::CENTER_BACK});
        // 7.25 has an exact binary form, so rounding it to one decimal is a true tie: 7.3 when
        // halves go away from zero, 7.2 if they went to the even digit.
        player.rating = 7.25F;
    }

    TextLabel& Text(const char* name) { return *object.CreateChild(name).AddComponent<TextLabel>(); }
    Color Border() const { return view.borderImages[1]->GetColor(); }
    VKDGradient Background() const { return view.backgroundGradients[1]->Gradient(); }
};

TEST_F(SimplePlayerTest, APlayerFillsTheTextsAndTheTierColours) {
    player.academy = true;
    view.ApplyPlayer(player);
    EXPECT_EQ(view.playerNameText->Text(), "Lovelace");
    EXPECT_EQ(view.nationalityText->Text(), StringUtilities::NationalitySpriteString(player.nationality));
    EXPECT_EQ(view.ratingText->Text(), "7.3") << "halves round away from zero";
    EXPECT_EQ(view.SkillText->GetColor(), ColorDefinitions::SkillAcademy);
    EXPECT_EQ(view.playerPositionText->Text(), StringUtilities::PlayingPositionsToShortString(player.positions, 2));
    EXPECT_EQ(view.playerPositionText->GetColor(), Color{});
    EXPECT_EQ(Border(), kTierBorder);
    EXPECT_EQ(view.borderImages[0]->GetColor(), kTierBorder);
    EXPECT_EQ(Background(), kTierGradient);
    view.ShowRating(false);
    EXPECT_FALSE(view.ratingText->Object().IsActiveSelf());
}

TEST_F(SimplePlayerTest, TheStatisticsRecordGivesTheRating) {
    // The default record holds a rating of 0, while the player says 7.25. Seeing 0.0 shows that
    // the two-argument form takes the rating from the record, and the name still comes from the
    // player.
    view.ApplyPlayer(player, client_data::player::containers::PlayerStatDataContainer());
    EXPECT_EQ(view.ratingText->Text(), "0.0");
    EXPECT_EQ(view.playerNameText->Text(), "Lovelace");
}

// Colour requests: the player applied (injured or not), then a hover
// request, then maybe its removal.
struct RequestCase {
    const char* name;
    bool injured;
    bool hover;
    bool removeHover;
    Color border;
    VKDGradient background;
};

class ColourRequestTest : public SimplePlayerTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(ColourRequestTest, TheHighestPriorityRequestShows) {
    const RequestCase& c = GetParam();
    player.injured = c.injured;
    view.ApplyPlayer(player);
    // The number is the priority, and the highest one shows. The HoverOverInjury case pins that 2
    // is above the injury request's own priority. The request goes to the border alone, so the
    // background keeps the colours of the injury or tier.
    if (c.hover) view.SetBorderColor("hover", {2, kHover});
    // Removal goes by id and uncovers the highest request that is left: the injury's if the player
    // is injured, otherwise the tier's.
    if (c.removeHover) view.RemoveBorderColor("hover");
    EXPECT_EQ(Border(), c.border);
    EXPECT_EQ(Background(), c.background);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ColourRequestTest,
    ::testing::Values(RequestCase{"Default", false, false, false, kTierBorder, kTierGradient},
                      RequestCase{"Injury", true, false, false, ColorDefinitions::InjuryBorder,
                                  ColorDefinitions::InjuryGradient},
                      RequestCase{"HoverOverInjury", true, true, false, kHover, ColorDefinitions::InjuryGradient},
                      RequestCase{"HoverRemovedRestoresInjury", true, true, true, ColorDefinitions::InjuryBorder,
                                  ColorDefinitions::InjuryGradient},
                      RequestCase{"HoverRemovedRestoresTier", false, true, true, kTierBorder, kTierGradient}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimplePlayerTest, TheInjuryRequestStaysUntilThePlayerIsAppliedAsNotInjured) {
    player.injured = true;
    view.ApplyPlayer(player);
    player.injured = false;
    EXPECT_EQ(Border(), ColorDefinitions::InjuryBorder);
    view.ApplyPlayer(player);
    EXPECT_EQ(Border(), kTierBorder);
    EXPECT_FALSE(view.BorderPriorityColors().Contains(SimplePlayer::INJURY_ID));
    // With the injury request already gone, the tier's default request is the last one, so
    // removing it empties the list. The result is zero in all four channels, and not Color{},
    // which is white.
    view.RemoveBorderColor(SimplePlayer::DEFAULT_ID);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Border(), (Color{0.0F, 0.0F, 0.0F, 0.0F})) << "no request shows transparent black";
}

TEST_F(SimplePlayerTest, TheInjuryOverrideCountsFromTheNextApplyOnly) {
    player.injured = true;
    view.OverrideInjury(false);
    EXPECT_EQ(Border(), Color{}) << "setting the override draws nothing";
    view.ApplyPlayer(player);
    EXPECT_EQ(Border(), kTierBorder);
    view.ReleaseOverrideInjury();
    EXPECT_EQ(Border(), kTierBorder) << "releasing it draws nothing";
    view.ApplyPlayer(player);
    EXPECT_EQ(Border(), ColorDefinitions::InjuryBorder);
}

TEST_F(SimplePlayerTest, ThePositionTextKeepsItsAlphaAndTiesGoToTheFirstRequest) {
    view.ApplyPlayer(player);
    // Half alpha is put on the label directly. A request replaces the red, green and blue while
    // the label's own alpha stays, so each expectation below carries 0.5.
    view.playerPositionText->SetColor(Color{}.WithAlpha(0.5F));
    view.SetPositionTextColor("position", {1, kHover});
    EXPECT_EQ(view.playerPositionText->GetColor(), kHover.WithAlpha(0.5F));
    // Same priority as the first request, so the earlier one keeps showing; this one waits in the
    // list and appears when the first is removed.
    view.SetPositionTextColor("other", {1, Color::FromBytes(1, 2, 3)});
    EXPECT_EQ(view.playerPositionText->GetColor(), kHover.WithAlpha(0.5F));
    view.RemovePositionTextColor("position");
    EXPECT_EQ(view.playerPositionText->GetColor(), Color::FromBytes(1, 2, 3).WithAlpha(0.5F));
}

TEST_F(SimplePlayerTest, TheSlotModeShowsTheSlotAndTheAllModeThePositions) {
    view.PlayingPositionVisual = SimplePlayer::PlayingPositionVisualType::SLOT;
    view.FormationSlot = Slot::GOALKEEPER;
    view.ApplyPlayer(player);
    EXPECT_EQ(view.playerPositionText->Text(), StringUtilities::TeamFormationSlotToString(Slot::GOALKEEPER));
    // Without this the line above would also pass if both sides were empty.
    EXPECT_FALSE(view.playerPositionText->Text().empty());

    view.PlayingPositionVisual = SimplePlayer::PlayingPositionVisualType::ALL;
    // A player without a position list is valid in the ALL mode and clears the slot text left from
    // the first apply.
    player.positions = nullptr;
    view.ApplyPlayer(player);
    EXPECT_EQ(view.playerPositionText->Text(), "");
}

TEST_F(SimplePlayerTest, ACopyFromASourceWithoutGradientsOrBordersLeavesThoseParts) {
    view.ApplyPlayer(player);
    SceneObject& other = scene.CreateObject("Source");
    SimplePlayer& source = *other.AddComponent<SimplePlayer>();
    // The source gets just two texts. Copy must skip each part the source lacks and leave the
    // target's own value there.
    source.playerPositionText = *other.CreateChild("Position").AddComponent<TextLabel>();
    source.playerNameText = *other.CreateChild("Name").AddComponent<TextLabel>();
    PlayerView injured;
    injured.lastName = "Byron";
    injured.injured = true;
    source.ApplyPlayer(injured);
    // Painted on the label and not requested, so the copy can only have read it from the label
    // itself.
    source.playerPositionText->SetColor(kHover);

    view.Copy(&source);
    view.Copy(nullptr);
    EXPECT_EQ(view.playerNameText->Text(), "Byron");
    EXPECT_EQ(view.playerPositionText->Text(), "");
    EXPECT_EQ(view.playerPositionText->GetColor(), kHover);
    EXPECT_EQ(view.ratingText->Text(), "7.3") << "the source has no rating text";
    EXPECT_EQ(Border(), kTierBorder);
    EXPECT_EQ(Background(), kTierGradient);
    EXPECT_TRUE(view.BorderPriorityColors().Contains(SimplePlayer::DEFAULT_ID));
    EXPECT_FALSE(view.BorderPriorityColors().Contains(SimplePlayer::INJURY_ID)) << "requests are not copied";
}

TEST_F(SimplePlayerTest, ACopyTakesTheFirstGradientAndBorderOfTheSource) {
    player.injured = true;
    SceneObject& other = scene.CreateObject("Copy");
    SimplePlayer& copy = *other.AddComponent<SimplePlayer>();
    SceneObject& background = other.CreateChild("Background");
    background.AddComponent<Image>();
    // One gradient and one border here against two in the source, so the lists need not have equal
    // lengths: the source's first entry is what the copy takes.
    copy.backgroundGradients.emplace_back(*background.AddComponent<GradientEffect>());
    copy.borderImages.emplace_back(*other.CreateChild("Border").AddComponent<Image>());
    view.ApplyPlayer(player);
    copy.Copy(&view);
    EXPECT_EQ(copy.backgroundGradients[0]->Gradient(), ColorDefinitions::InjuryGradient);
    EXPECT_EQ(copy.borderImages[0]->GetColor(), ColorDefinitions::InjuryBorder);
}

}  // namespace
}  // namespace game::views::player
