// A bracket seat as drawn: the placeholder of an empty seat and the emblem.

#include "game/views/match/team_value/challenge_team_container.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/layout/canvas.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"

namespace game::views::match {
namespace {

using engine::Color;
using engine::SceneObject;

// Builds a seat with both sides in place. The members initialise in declaration order, so each
// parent object has to stand above the children created from it; the constructor body then places
// the objects and fills the handles.
class ChallengeTeamContainerTest : public test_kit::engine::EngineTest {
public:
    SceneObject& root = scene.CreateObject("Canvas");
    SceneObject& object = root.CreateChild("Seat");
    ChallengeTeamContainer& seat = *object.AddComponent<ChallengeTeamContainer>();
    SceneObject& emblemObject = object.CreateChild("Emblem");
    team::TeamEmblem& emblem = *emblemObject.AddComponent<team::TeamEmblem>();
    engine::Image& emblemBackground = test_kit::engine::AddImage(emblemObject, "Background", Color{}, {0, 0, 40, 40});
    engine::Image& symbol = test_kit::engine::AddImage(emblemObject, "Symbol", Color{}, {10, 10, 20, 20});
    engine::Image& placeholderBackground =
        test_kit::engine::AddImage(object, "PlaceholderBackground", Color::FromBytes(9, 9, 9), {0, 0, 40, 40});
    // A pointer, unlike the references above, because the label is only created in the constructor
    // body.
    engine::TextLabel* placeholderText = nullptr;

    ChallengeTeamContainerTest() {
        root.AddComponent<engine::Canvas>();
        test_kit::engine::PlaceAt(object, {0, 0, 200, 60});
        test_kit::engine::PlaceAt(emblemObject, {0, 0, 40, 40});
        SceneObject& text = object.CreateChild("PlaceholderText");
        test_kit::engine::PlaceAt(text, {0, 0, 40, 40});
        placeholderText = text.AddComponent<engine::TextLabel>();
        placeholderText->SetText("3");
        emblem.backgroundImage = emblemBackground;
        emblem.symbolImage = symbol;
        // Only the emblem and the two placeholder handles are filled. The others stay empty, which
        // the last check of the test relies on.
        seat.emblem = emblem;
        seat.emblemBackgroundImage = placeholderBackground;
        seat.emblemText = *placeholderText;
    }

    // What one frame put on screen; `emblem` is the colour of the emblem's background, or nullopt
    // when it was not drawn.
    struct Drawn {
        std::optional<Color> emblem;
        bool symbol = false;
        bool placeholderBackground = false;
        std::string placeholderText;
    };
    // Reads the draw list rather than the active flags, so a part hidden through its parent counts
    // as hidden too.
    Drawn Draw() {
        engine.Frame();
        const auto& list = engine.LastDrawList();
        return {test_kit::engine::ColorOf(list, emblemBackground.Object()),
                !test_kit::engine::EntriesOf(list, symbol.Object()).empty(),
                !test_kit::engine::EntriesOf(list, placeholderBackground.Object()).empty(),
                test_kit::engine::TextOf(list, placeholderText->Object())};
    }
};

TEST_F(ChallengeTeamContainerTest, AnEmptySeatShowsThePlaceholderAndSetEmblemAlwaysShowsTheEmblem) {
    seat.SetEmblemActive(false);
    Drawn drawn = Draw();
    EXPECT_EQ(drawn.emblem, std::nullopt);
    EXPECT_FALSE(drawn.symbol);
    EXPECT_TRUE(drawn.placeholderBackground);
    EXPECT_EQ(drawn.placeholderText, "3");

    client_data::team::containers::TeamEmblemDataContainer club;
    // Hex digits for red, green and blue: FF is 255, hence the 255, 0, 0 expected below.
    club.MainColor = "FF0000";
    seat.SetEmblem(club);
    drawn = Draw();
    EXPECT_EQ(drawn.emblem, Color::FromBytes(255, 0, 0));
    EXPECT_TRUE(drawn.symbol);
    EXPECT_FALSE(drawn.placeholderBackground);
    EXPECT_EQ(drawn.placeholderText, "");

    // Goes back to the placeholder first, so that SetEmblem has to turn the emblem on again by
    // itself, with data it has already shown.
    seat.SetEmblemActive(false);
    seat.SetEmblem(club);
    EXPECT_TRUE(Draw().symbol) << "also after the placeholder";
    EXPECT_EQ(seat.Emblem(), &emblem);
    EXPECT_EQ(seat.EmblemText(), placeholderText);
    EXPECT_EQ(seat.NameText(), nullptr) << "left out of the scene";
}

}  // namespace
}  // namespace game::views::match
