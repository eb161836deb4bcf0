// The header's bar colour and score and the bottom bar's menu states, on the
// live match screen with both live teams seated by hand.

#include "game/views/match/header/match_header.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/buttons/button_activator.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"
#include "testing/engine/place.h"
#include "testing/engine/pointer.h"
#include "testing/game_match/match_screen_fixture.h"
#include "testing/player_data/record_makers.h"

namespace game::views::match::header {
namespace {

using client_data::team::containers::TeamJerseyDataContainer;
using engine::Color;
using engine::SceneObject;
using live_match::match::LiveMatch;
using live_match::team::LiveTeam;
using toolkit::buttons::MatchBarButton;

// The two text colours differ from each other and from the bar colours used below, so a mix-up
// between them fails a check.
const Color kLight{0.9F, 0.9F, 0.9F, 1.0F};
const Color kDark{0.1F, 0.1F, 0.1F, 1.0F};

// Builds a header and a menu under the match screen's root with every handle filled, so tests can
// call the two components directly and read the result from their widgets. Taps that reach a bar
// button are recorded by name in the order they arrive.
class MatchHeaderTest : public test_kit::game::MatchScreenFixture {
protected:
    void SetUp() override {
        MatchScreenFixture::SetUp();
        SceneObject& root = *matchScreen.root;
        // The root gets a canvas only when it has none, so this set-up does not add a second one.
        if (root.GetComponent<engine::Canvas>() == nullptr) root.AddComponent<engine::Canvas>();
        SceneObject& object = root.CreateChild("Header");
        header = object.AddComponent<MatchHeader>();
        header->homeScoreText = *object.CreateChild("Home").AddComponent<engine::TextLabel>();
        header->awayScoreText = *object.CreateChild("Away").AddComponent<engine::TextLabel>();
        SceneObject& bar = object.CreateChild("Bar");
        header->commentaryBar = *bar.AddComponent<engine::Image>();
        header->commentaryBarText = *bar.CreateChild("Text").AddComponent<engine::TextLabel>();
        header->textColor = kLight;
        header->textColorDark = kDark;

        SceneObject& menuObject = root.CreateChild("Menu");
        menu = menuObject.AddComponent<MatchMenu>();
        menu->menuParent = menuObject;
        test_kit::engine::PlaceAt(menuObject, {0, 560, 360, 80});
        // The buttons are 80 wide with left edges at 0 and 100, which leaves a gap of 20, so a tap
        // on one cannot land on the other.
        menu->lineupButton = BarButton(menuObject, "Lineup", 0);
        menu->tacticsButton = BarButton(menuObject, "Tactics", 100);
        menu->closeTacticsButton = menuObject.CreateChild("Close Tactics");
        menu->commentaryBarParent = root.CreateChild("Commentary");
        menu->namePlatesParent = root.CreateChild("Plates");
    }

    MatchBarButton& BarButton(SceneObject& parent, const std::string& name, float left) {
        SceneObject& object = parent.CreateChild(name);
        test_kit::engine::PlaceAt(object, {left, 0, 80, 80});
        object.AddComponent<engine::Image>();
        // The name is captured by value because the handler outlives this call. It also keeps the
        // fixture's pointer, so it must not run after the fixture is gone.
        object.AddComponent<engine::Button>()->OnClick().Add([this, name] { taps.push_back(name); });
        auto& button = *object.AddComponent<MatchBarButton>();
        button.icon = *object.CreateChild("Icon").AddComponent<engine::Image>();
        return button;
    }

    // Gives each side a jersey on which only the primary colour is set here, since that is the
    // field the header reads.
    static void Seat(const std::string& homePrimary, const std::string& awayPrimary) {
        // Clearing first lets one test seat a second pair of teams, as the bar colour test does.
        LiveMatch::ClearTeams();
        LiveMatch::SetIsUserHomeTeam(false);
        const auto seat = [](LiveTeam& team, const std::string& guid, const std::string& primary) {
            TeamJerseyDataContainer jersey;
            jersey.PrimaryColor = primary;
            team.Setup(LiveTeam::SetupArgs(
                guid, guid, test_kit::player_data::StrengthTactics(), [] { return std::vector<client_data::match::live::LivePlayerDataContainer>{}; },
                jersey, {}, nullptr));
        };
        // The user plays away: the home side is the opponent's.
        seat(LiveMatch::OpponentsTeam(), "home", homePrimary);
        seat(LiveMatch::UsersTeam(), "away", awayPrimary);
    }

    MatchHeader* header = nullptr;
    MatchMenu* menu = nullptr;
    std::vector<std::string> taps;
};

TEST_F(MatchHeaderTest, TheBarTakesTheSidesPrimaryColourWithTextByLuminance) {
    // One colour has a leading # and the other has none, so both spellings go through the
    // conversion.
    Seat("FFFFFF", "#000000");
    struct Case {
        bool home;
        Color bar;
        Color text;
    };
    // White has luminance 1, above 0.6, and takes the dark text; black has 0 and takes the light
    // one.
    for (const Case& c : {Case{true, Color{1, 1, 1, 1}, kDark}, Case{false, Color{0, 0, 0, 1}, kLight}}) {
        // A reset leaves a white bar with dark text, so the black case has to change both.
        header->ResetHeader();
        header->UpdateCommentaryBarColor(c.home);
        EXPECT_EQ(header->commentaryBar->GetColor(), c.bar) << c.home;
        EXPECT_EQ(header->commentaryBarText->GetColor(), c.text) << c.home;
    }
    // Just over the limit (0.61 grey) is light enough for dark text, just under it is not.
    Seat("9C9C9C", "969696");
    // Hex 9C is 156 of 255, about 0.612, and 96 is 150 of 255, about 0.588. For a grey these are
    // also the luminances, so the pair falls on either side of 0.6.
    header->UpdateCommentaryBarColor(true);
    EXPECT_EQ(header->commentaryBarText->GetColor(), kDark);
    header->UpdateCommentaryBarColor(false);
    EXPECT_EQ(header->commentaryBarText->GetColor(), kLight);

    // The last update left light text on a grey bar, so the checks after this reset see a real
    // change in both.
    header->ResetHeader();
    EXPECT_EQ(header->commentaryBar->GetColor(), Color{});
    EXPECT_EQ(header->commentaryBarText->GetColor(), kDark);
}

TEST_F(MatchHeaderTest, TheStandingsShowPlainNumbers) {
    // Unequal scores would reveal swapped labels, and 12 covers a number with two digits.
    header->RefreshStandings(3, 12, true);
    EXPECT_EQ(header->homeScoreText->Text(), "3");
    EXPECT_EQ(header->awayScoreText->Text(), "12");
}

// Runs each operation once from all parts hidden and once from all parts shown. A part the
// operation sets ends the same both times, while a part it leaves alone ends as it began, so an
// extra or a forgotten write shows up in one of the two runs.
TEST_F(MatchHeaderTest, EachMenuOperationSetsExactlyItsParts) {
    using Parts = std::vector<std::optional<bool>>;  // line-up, tactics, close tactics, bar, plates
    struct Case {
        const char* name;
        std::function<void(MatchMenu&)> run;
        Parts shown;
    };
    // An empty optional marks a part that must not change; value_or(before) below turns it into
    // the starting state.
    const std::optional<bool> keep;
    const std::vector<Case> cases = {
        {"EnableMenu", [](MatchMenu& m) { m.EnableMenu(); }, {true, true, false, keep, keep}},
        {"DisableMenu", [](MatchMenu& m) { m.DisableMenu(); }, {true, true, false, keep, keep}},
        {"OnOpenLineup", [](MatchMenu& m) { m.OnOpenLineup(); }, {keep, true, false, true, false}},
        {"OnCloseLineup", [](MatchMenu& m) { m.OnCloseLineup(); }, {true, keep, keep, false, true}},
        {"OpenTactics", [](MatchMenu& m) { m.OpenTactics(); }, {true, false, true, false, true}},
        {"CloseTactics", [](MatchMenu& m) { m.CloseTactics(); }, {keep, true, false, keep, keep}},
    };
    // The order here must match the columns of Parts, because both are read with the same index.
    // The buttons are held as components, so their scene objects are fetched through Object().
    const auto objects = [this] {
        return std::vector<SceneObject*>{&menu->lineupButton->Object(), &menu->tacticsButton->Object(),
                                         menu->closeTacticsButton.Get(), menu->commentaryBarParent.Get(),
                                         menu->namePlatesParent.Get()};
    };
    for (const Case& c : cases) {
        // CloseTactics, for example, must give hidden, shown, hidden, hidden, hidden from the
        // hidden start, and shown, shown, hidden, shown, shown from the shown start.
        for (const bool before : {false, true}) {
            // Setting every part again before each run keeps the previous case from leaking into
            // this one.
            for (SceneObject* object : objects()) object->SetActive(before);
            c.run(*menu);
            for (std::size_t i = 0; i < c.shown.size(); ++i) {
                EXPECT_EQ(objects()[i]->IsActiveSelf(), c.shown[i].value_or(before))
                    << c.name << " part " << i << " from " << (before ? "shown" : "hidden");
            }
        }
    }
}

TEST_F(MatchHeaderTest, DisablingTheMenuStopsBothBarButtonsAtHalfAlpha) {
    test_kit::engine::Pointer pointer(engine);
    // The path is made of the root's name and the names given in SetUp, so renaming either object
    // there breaks the tap.
    const std::string lineup = matchScreen.root->Name() + "/Menu/Lineup";
    Frames(1);
    menu->DisableMenu();
    pointer.Tap(lineup);
    EXPECT_TRUE(taps.empty()) << "a disabled bar button ignores a tap";
    // Only the line-up button is tapped, so the state of the tactics button is checked here
    // directly.
    for (MatchBarButton* button : {menu->lineupButton.Get(), menu->tacticsButton.Get()}) {
        EXPECT_FALSE(button->GetComponent<engine::Button>()->IsInteractable());
        // Color{} is opaque white, so the icon is expected to lose alpha only, with its colour
        // channels still at 1.
        EXPECT_EQ(button->icon->GetColor(), Color{}.WithAlpha(MatchBarButton::DISABLED_ICON_ALPHA));
    }
    menu->EnableMenu();
    pointer.Tap(lineup);
    // Exactly one entry also shows that the tap made while disabled was dropped and not delivered
    // later.
    EXPECT_EQ(taps, (std::vector<std::string>{"Lineup"}));
    // Enabling has to undo both effects, the blocked input and the faded icon.
    for (MatchBarButton* button : {menu->lineupButton.Get(), menu->tacticsButton.Get()}) {
        EXPECT_TRUE(button->GetComponent<engine::Button>()->IsInteractable());
        EXPECT_EQ(button->icon->GetColor(), Color{});
    }
}

}  // namespace
}  // namespace game::views::match::header
