// The club emblem: pictures and colours, the random emblem's colour draws,
// selection, copies and the large emblem's name colour.

#include "game/views/team/jersey/team_emblem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testing/engine/engine_fixture.h"
#include "testing/random/scripted_draws.h"

namespace game::views::team {
namespace {

using client_data::team::containers::TeamEmblemDataContainer;
using engine::Color;
using engine::Image;
using engine::SceneObject;
using shell::references::ImageReferenceManager;
using shell::references::ImageTables;
using Shape = TeamEmblemDataContainer::EmblemShape;
using Symbol = TeamEmblemDataContainer::EmblemSymbol;

// Two shapes and two symbols with distinct names, so a sprite name tells which entry was picked
// and for which part.
ImageTables Tables() {
    ImageTables tables;
    tables.emblemShapes = {{Shape::SHAPE_1, {"back-1", "border-1", "bottom-1"}},
                           {Shape::SHAPE_2, {"back-2", "border-2", "bottom-2"}}};
    tables.emblemSymbols = {{Symbol::SYMBOL_1, "symbol-1"}, {Symbol::SYMBOL_2, "symbol-2"}};
    return tables;
}

class TeamEmblemTest : public test_kit::engine::EngineTest {
public:
    // These members are initialised in the order they are declared: the manager's object before
    // its component, and the emblem's object before the Emblem call that fills it. Keep that order
    // when adding members.
    SceneObject& managers = scene.CreateObject("Managers");
    ImageReferenceManager& images = *managers.AddComponent<ImageReferenceManager>(Tables());
    SceneObject& object = scene.CreateObject("Emblem");
    TeamEmblem& emblem = Emblem(object);

    // Wires a complete emblem by hand, without BuildTeamEmblem, so that tests of the view do not
    // depend on the builder. It touches only its argument, which lets the member initialiser above
    // call it while the fixture is still being constructed.
    TeamEmblem& Emblem(SceneObject& at) {
        TeamEmblem& view = *at.AddComponent<TeamEmblem>();
        view.backgroundImage = *at.CreateChild("Background").AddComponent<Image>();
        view.borderImage = *at.CreateChild("Border").AddComponent<Image>();
        view.bottomImage = *at.CreateChild("Bottom").AddComponent<Image>();
        view.symbolImage = *at.CreateChild("Symbol").AddComponent<Image>();
        view.group = *at.AddComponent<engine::GroupVisibility>();
        return view;
    }
    // The order matches the fields of EmblemImages: background, border, bottom, symbol. It
    // dereferences all four handles, so it suits only views with every part present.
    static std::vector<std::string> Sprites(const TeamEmblem& view) {
        return {view.backgroundImage->SpriteName(), view.borderImage->SpriteName(), view.bottomImage->SpriteName(),
                view.symbolImage->SpriteName()};
    }
};

TEST_F(TeamEmblemTest, AnEmblemShowsItsShapeAndSymbolInItsTwoColours) {
    // A colour given beforehand, so that the check below can tell an untouched bottom shape from
    // one that was tinted.
    emblem.bottomImage->SetColor(Color::FromBytes(1, 2, 3));
    // Symbol::DEFAULT has no entry in the tables, and the expected sprite is that of SYMBOL_1. The
    // colours cover both spellings, with and without the leading #, and the eight-digit form,
    // whose last pair 80 is the alpha.
    emblem.ApplyEmblem(TeamEmblemDataContainer(Shape::SHAPE_2, Symbol::DEFAULT, "#112233", "44556680"));
    EXPECT_EQ(Sprites(emblem), (std::vector<std::string>{"back-2", "border-2", "bottom-2", "symbol-1"}));
    EXPECT_EQ(emblem.PrimaryColor(), Color::FromBytes(0x11, 0x22, 0x33));
    EXPECT_EQ(emblem.SecondaryColor(), Color::FromBytes(0x44, 0x55, 0x66, 0x80));
    EXPECT_EQ(emblem.bottomImage->GetColor(), Color::FromBytes(1, 2, 3)) << "the bottom shape keeps its colour";

    // Applied over the coloured emblem above, so white must come from the missing text and not
    // from a fresh view.
    emblem.ApplyEmblem(TeamEmblemDataContainer());
    EXPECT_EQ(emblem.PrimaryColor(), Color{}) << "no colour reads as white";
}

TEST_F(TeamEmblemTest, TheDefaultEmblemSelectionSymbolAndCopy) {
    emblem.defaultImages = {"back-d", "border-d", "bottom-d", "symbol-d"};
    emblem.defaultMainColor = Color::FromBytes(10, 20, 30);
    emblem.defaultBorderColor = Color::FromBytes(40, 50, 60);
    emblem.ApplyDefaultEmblem();
    EXPECT_EQ(Sprites(emblem), (std::vector<std::string>{"back-d", "border-d", "bottom-d", "symbol-d"}));

    // Deselected first, then selected, so the check for full opacity cannot pass merely because
    // the group was never changed.
    emblem.SetSelected(false);
    EXPECT_EQ(emblem.group->Opacity(), TeamEmblem::DESELECT_OPACITY);
    emblem.SetSelected(true);
    EXPECT_EQ(emblem.group->Opacity(), 1.0F);
    // Changes the symbol after the default emblem was applied; the copy below must then show
    // symbol-x and not symbol-d, which proves that Copy reads the images and not the defaults.
    emblem.SetSymbol("symbol-x");
    emblem.SetSymbolActive(false);
    EXPECT_FALSE(emblem.symbolImage->Object().IsActiveSelf());

    TeamEmblem& copy = Emblem(scene.CreateObject("Copy"));
    copy.Copy(&emblem);
    // A null source after a real one must leave the copied pictures and colours in place.
    copy.Copy(nullptr);
    EXPECT_EQ(Sprites(copy), (std::vector<std::string>{"back-d", "border-d", "bottom-d", "symbol-x"}));
    EXPECT_EQ(copy.PrimaryColor(), emblem.defaultMainColor);
    EXPECT_EQ(copy.SecondaryColor(), emblem.defaultBorderColor);
}

// The colours a case leaves as they were.
constexpr Color kKept{0, 0, 0, 0};

// One list of colours with the draws it should cause. An absent list stands for a null pointer, as
// distinct from an empty one, and listAfter is what the caller's list must hold afterwards.
struct RandomCase {
    const char* name;
    std::optional<std::vector<std::string>> colors;
    std::vector<std::int64_t> colorDraws;
    std::optional<std::vector<std::string>> listAfter;
    Color primary;
    Color secondary;
};

class RandomEmblemTest : public TeamEmblemTest, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(RandomEmblemTest, ThePrimaryIsTakenOutOfTheListOnlyWhenOthersRemain) {
    const RandomCase& c = GetParam();
    const Color before = Color::FromBytes(9, 9, 9);
    // Both colours start at a known value that no case expects from its list, so a kept colour can
    // be recognised.
    emblem.SetupColors(before, before);
    std::optional<std::vector<std::string>> colors = c.colors;
    // A shape and a symbol first, then the colours.
    test_kit::random::ScriptedDraws draws({}, {1, 0});
    // Draws are queued in the order the code asks for them: shape, symbol, primary, then
    // secondary. The 1 and 0 above pick the second shape and the first symbol.
    for (const std::int64_t draw : c.colorDraws) draws.Ints({draw});
    emblem.ApplyRandomEmblem(colors ? &*colors : nullptr);
    // Catches a draw that was scripted but not made: in case Three a second colour draw must
    // happen, as both of its values are queued.
    EXPECT_TRUE(draws.Exhausted());
    EXPECT_EQ(Sprites(emblem), (std::vector<std::string>{"back-2", "border-2", "bottom-2", "symbol-1"}));
    EXPECT_EQ(colors, c.listAfter);
    // kKept is a marker, not a colour to find on the emblem: it is swapped for the colour set
    // before the call.
    EXPECT_EQ(emblem.PrimaryColor(), (c.primary == kKept ? before : c.primary));
    EXPECT_EQ(emblem.SecondaryColor(), (c.secondary == kKept ? before : c.secondary));
    // Only case Three leaves more than one colour. Its primary, index 1, is 00FF00; erasing it
    // leaves FF0000 and 0000FF, so the two shown colours must differ.
    if (colors && colors->size() > 1) {
        EXPECT_NE(emblem.PrimaryColor(), emblem.SecondaryColor());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RandomEmblemTest,
    ::testing::Values(
        // The second draw is over the two colours left: "0000FF" is index 1 then.
        RandomCase{"Three", std::vector<std::string>{"FF0000", "00FF00", "0000FF"}, {1, 1},
                   std::vector<std::string>{"FF0000", "0000FF"}, Color::FromBytes(0, 255, 0), Color::FromBytes(0, 0, 255)},
        RandomCase{"One", std::vector<std::string>{"FF0000"}, {0}, std::vector<std::string>{"FF0000"},
                   Color::FromBytes(255, 0, 0), Color::FromBytes(255, 0, 0)},
        RandomCase{"Empty", std::vector<std::string>{}, {}, std::vector<std::string>{}, kKept, kKept},
        RandomCase{"Absent", std::nullopt, {}, std::nullopt, kKept, kKept}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TeamEmblemTest, TheLargeEmblemsNameIsDarkOnlyOnALightMainColour) {
    SceneObject& large = scene.CreateObject("Large");
    TeamEmblemLarge& view = *large.AddComponent<TeamEmblemLarge>();
    view.backgroundImage = *large.CreateChild("Background").AddComponent<Image>();
    view.borderImage = *large.CreateChild("Border").AddComponent<Image>();
    view.symbolImage = *large.CreateChild("Symbol").AddComponent<Image>();
    view.teamNameText = *large.CreateChild("Name").AddComponent<engine::TextLabel>();
    view.darkTextColor = Color::FromBytes(0, 0, 0);
    view.lightTextColor = Color::FromBytes(250, 250, 250);

    // White has a luminance of 1, above the limit of 0.8. The skill label is not wired yet, so
    // this call also covers a view with that part missing.
    view.ApplyEmblem(TeamEmblemDataContainer(Shape::SHAPE_1, Symbol::SYMBOL_2, "FFFFFF", "000000"), "Rovers", 71);
    EXPECT_EQ(view.symbolImage->SpriteName(), "symbol-2");
    EXPECT_EQ(view.backgroundImage->SpriteName(), "") << "only the symbol's picture changes";
    EXPECT_EQ(view.borderImage->GetColor(), Color::FromBytes(0, 0, 0));
    EXPECT_EQ(view.teamNameText->Text(), "Rovers");
    EXPECT_EQ(view.teamNameText->GetColor(), view.darkTextColor);

    view.skillAverageText = *large.CreateChild("Skill").AddComponent<engine::TextLabel>();
    // The same view again with a mid grey: 128 of 255 is about 0.5, below the limit, so the name
    // must change from dark to light. The skill label now exists and must receive its text.
    view.ApplyEmblem(TeamEmblemDataContainer(Shape::SHAPE_1, Symbol::SYMBOL_2, "808080", "000000"), "Rovers", 71);
    EXPECT_EQ(view.backgroundImage->GetColor(), Color::FromBytes(128, 128, 128));
    EXPECT_EQ(view.teamNameText->GetColor(), view.lightTextColor);
    EXPECT_EQ(view.skillAverageText->Text(), "71");
}

TEST_F(TeamEmblemTest, TheBuiltEmblemShowsItsShapeAndSymbolAndFadesWhenDeselected) {
    // Built under the object that holds the image manager, which the path check below relies on.
    TeamEmblem* built = BuildTeamEmblem(managers, "Built");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Object().Path(), "Managers/Built");
    built->ApplyEmblem(TeamEmblemDataContainer(Shape::SHAPE_1, Symbol::SYMBOL_2, "#112233", "445566"));
    // Each sprite landing in its own place shows that the builder tied every handle to a separate
    // image.
    EXPECT_EQ(Sprites(*built), (std::vector<std::string>{"back-1", "border-1", "bottom-1", "symbol-2"}));
    EXPECT_EQ(built->symbolImage->Object().Name(), "Symbol");
    // Works only if the builder also attached the opacity group, since SetSelected skips a missing
    // one.
    built->SetSelected(false);
    EXPECT_EQ(built->group->Opacity(), TeamEmblem::DESELECT_OPACITY);
}

}  // namespace
}  // namespace game::views::team
