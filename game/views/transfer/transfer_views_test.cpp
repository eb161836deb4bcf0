// The scout slot idle and running (over a scout made from the kit's region
// and club documents), the scouting region row, the role filter's widths
// and its one listener, the contract preview's colours and the skill
// selection's texts, on the headless engine with the shipped English terms.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/layout/layout_size.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/views/transfer/filter_views.h"
#include "game/views/transfer/scout_views.h"
#include "network/config/club/transfer_values.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"
#include "testing/engine/pointer.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/region_config.h"

namespace game::views::transfer {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::TextLabel;
using platform::time::TimeSpan;
using shell::text::StringUtilities;
using toolkit::buttons::PressReleasableAnimatedButton;
using toolkit::toggles::PressReleasableAnimatedToggle;
using Role = RoleSelectionToggle::Role;
using Currency = StringUtilities::GameCurrencyType;

// Wires the views by hand: each test builds a scene object under the canvas, fills in the view's
// references, runs its set-up and reads back what it wrote. Members are made in the order
// declared, so the localization manager and the canvas object exist before a test body adds a
// view.
class TransferViewsTest : public test_kit::engine::EngineTest {
public:
    SceneObject& managers = scene.CreateObject("Managers");
    // The expected texts, such as "3 seasons", are English terms, so the manager is in the scene
    // before a view asks for one.
    shell::localization::LocalizationManager& localization =
        *managers.AddComponent<shell::localization::LocalizationManager>();
    SceneObject& canvas = scene.CreateObject("Canvas");
    test_kit::engine::Pointer pointer{engine};

    // Runs after the members are made; the views hang below this canvas, and the taps find their
    // targets by a path that starts at it.
    TransferViewsTest() { canvas.AddComponent<engine::Canvas>(); }

    // Makes a new child on each call, so every label a view refers to has an object of its own and
    // a wrong reference would show in the texts.
    TextLabel& Text(SceneObject& at, const char* name) { return *at.CreateChild(name).AddComponent<TextLabel>(); }
    // A pressable button named `name` under `at`, filling a 100 by 40 rectangle.
    SceneObject& ButtonObject(SceneObject& at, const char* name) {
        // The parent gets its rectangle before the child is placed inside it. The button or toggle
        // component is left to the caller, as the tests need different ones.
        test_kit::engine::PlaceAt(at, {0, 0, 300, 300});
        SceneObject& object = at.CreateChild(name);
        test_kit::engine::PlaceAt(object, {0, 0, 100, 40});
        object.AddComponent<engine::Image>();
        return object;
    }
};

// One item goes from idle to running and is tapped once in each state. The list must end as start,
// finish; had the second set-up added its action instead of replacing the first, the second tap
// would have pushed "start" again.
TEST_F(TransferViewsTest, AScoutSlotShowsIdleOrRunningAndItsButtonRunsOnlyTheLastAction) {
    SceneObject& at = canvas.CreateChild("Scout");
    PlayerScoutItem& item = *at.AddComponent<PlayerScoutItem>();
    // The button is a child of the slot and not of either container, so switching the containers
    // leaves it there to be tapped in both states.
    item.button = *ButtonObject(at, "Button").AddComponent<PressReleasableAnimatedButton>();
    item.inactiveContainer = at.CreateChild("Inactive");
    item.activeContainer = at.CreateChild("Active");
    item.currentlyScoutingText = Text(at, "Scouting");
    item.costText = Text(at, "Cost");
    SceneObject& timer = at.CreateChild("Timer");
    item.scoutingTimer = *timer.AddComponent<toolkit::timer_display::TimerDisplay>();
    item.scoutingTimer->TextElement = *timer.AddComponent<TextLabel>();

    // Both actions hold this list by reference, so it is declared before the first set-up and
    // lives past the last tap.
    std::vector<std::string> pressed;
    item.SetupInactive([&] { pressed.push_back("start"); });
    EXPECT_TRUE(item.inactiveContainer->IsActiveSelf());
    EXPECT_FALSE(item.activeContainer->IsActiveSelf());
    engine.Frame();
    pointer.Tap("Canvas/Scout/Button");

    auto club = test_kit::player_data::ClubWithFacilityValues();
    // With the 150 minutes set below, these three values lead to the cost of 25 coins that the
    // running slot must show.
    test_kit::player_data::SetFinishScoutCost(*club, 10, 5, 100);
    auto response = std::make_shared<client_data::transfer::PlayerScoutResponse>();
    response->Identifier = "s1";
    response->Region = std::make_shared<client_data::transfer::NationalityRegionSettings>();
    response->Region->Identifier = "fr";
    // A region of a single nationality is shown by its country's name: "fr" becomes "Scouting
    // France".
    response->Region->Level = client_data::transfer::NationalityRegionLevel::SINGLE_NATIONALITY;
    response->StartTime = platform::time::DateTime::UtcNow();
    // 150 minutes are 2 hours and 30 minutes, which the timer must write as "02:30:00".
    response->Endtime = platform::time::DateTime::UtcNow() + TimeSpan::FromMinutes(150);
    const client_data::transfer::ScoutDataContainer scout(
        {test_kit::player_data::ScoutTranslations(), test_kit::player_data::ClubDocument(club),
         test_kit::player_data::ScoutRegions()},
        *response, true);

    item.SetupActive(scout, [&] { pressed.push_back("finish"); });
    EXPECT_FALSE(item.inactiveContainer->IsActiveSelf());
    EXPECT_TRUE(item.activeContainer->IsActiveSelf());
    EXPECT_EQ(item.currentlyScoutingText->Text(), "Scouting France");
    // Built with the shared currency formatter, so the check is about the amount and the kind of
    // currency and not about how coins are written.
    EXPECT_EQ(item.costText->Text(), "Finish " + StringUtilities::GetCurrencyString(Currency::COIN, 25));
    EXPECT_TRUE(item.scoutingTimer->IsCounting());
    // No frame runs between the set-up and this check, so the set-up itself has to write the first
    // text.
    EXPECT_EQ(item.scoutingTimer->TextElement->Text(), "02:30:00");
    pointer.Tap("Canvas/Scout/Button");
    EXPECT_EQ(pressed, (std::vector<std::string>{"start", "finish"}));
}

// 5 hours and 30 minutes must read "05h": only the highest unit is shown, padded to two digits,
// and the half hour is dropped, not rounded up to 6.
TEST_F(TransferViewsTest, AScoutingRegionNamesEveryToggleAndShowsItsTimeInTheHighestUnit) {
    SceneObject& at = canvas.CreateChild("Area");
    ScoutAreaObject& area = *at.AddComponent<ScoutAreaObject>();
    // Two labels, so that a set-up which wrote only the first would fail on the second.
    area.toggleButtonTexts = {Text(at, "On"), Text(at, "Off")};
    area.timerText = Text(at, "Time");
    area.Setup("Europe", TimeSpan::FromHours(5) + TimeSpan::FromMinutes(30));
    EXPECT_EQ(area.toggleButtonTexts[0]->Text(), "Europe");
    EXPECT_EQ(area.toggleButtonTexts[1]->Text(), "Europe");
    EXPECT_EQ(area.timerText->Text(), "05h");
}

// Runs the set-up for three roles on one toggle, then taps it on and off. This covers both reasons
// for a width: the chosen role and the state of the toggle.
TEST_F(TransferViewsTest, TheRoleToggleIsWideForAllRolesAndWhileOnWithOneListenerHoweverOftenSetUp) {
    SceneObject& at = canvas.CreateChild("Role");
    RoleSelectionToggle& role = *at.AddComponent<RoleSelectionToggle>();
    role.selectedText = Text(at, "Selected");
    role.deselectedText = Text(at, "Deselected");
    role.layoutElement = *at.AddComponent<engine::LayoutSize>();
    SceneObject& toggleObject = ButtonObject(at, "Toggle");
    toggleObject.AddComponent<PressReleasableAnimatedButton>();
    role.toggle = *toggleObject.AddComponent<PressReleasableAnimatedToggle>();

    // The wide DEFAULT row comes first, so the next row also proves that the width goes back from
    // 320 to 160. The full role name is for the selected label, the short one for the deselected
    // label.
    const struct {
        Role role;
        const char* selected;
        const char* deselected;
        float width;
    } cases[] = {
        {Role::DEFAULT, "All", "All", 320.0F},
        {Role::DEFENDER, "Defender", "DEF", 160.0F},
        {Role::GOALKEEPER, "Goalkeeper", "GK", 160.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        role.Setup(c.role);
        EXPECT_EQ(role.selectedText->Text(), c.selected);
        EXPECT_EQ(role.deselectedText->Text(), c.deselected);
        EXPECT_EQ(role.layoutElement->PreferredWidth(), c.width);
    }
    // Set-ups that merely added their listener would leave 3 here, and each tap would then set the
    // width three times.
    EXPECT_EQ(role.toggle->toggleCallback.Count(), 1u) << "three set-ups leave one width listener";

    // The last row left a goalkeeper at 160, so the wide value after the first tap can only come
    // from the toggle being on.
    engine.Frame();
    pointer.Tap("Canvas/Role/Toggle");
    EXPECT_TRUE(role.toggle->IsToggled());
    EXPECT_EQ(role.layoutElement->PreferredWidth(), RoleSelectionToggle::SELECTED_WIDTH);
    pointer.Tap("Canvas/Role/Toggle");
    EXPECT_EQ(role.layoutElement->PreferredWidth(), RoleSelectionToggle::DESELECTED_WIDTH);
}

// Sets up the same preview twice, first unaffordable and then affordable, so the second round also
// proves that the normal colours are put back.
TEST_F(TransferViewsTest, TheContractPreviewTakesTheUnaffordableColoursWhenTheUserCannotPay) {
    SceneObject& at = canvas.CreateChild("Contract");
    ContractPreviewObject& preview = *at.AddComponent<ContractPreviewObject>();
    preview.costText = Text(at, "Cost");
    preview.seasonContractText = Text(at, "Seasons");
    preview.backgroundImage = *at.CreateChild("Background").AddComponent<engine::Image>();
    // Four different colours, so that a text colour used for the background, or a normal one for
    // an unaffordable one, cannot pass.
    preview.normalTextColor = Color::FromBytes(1, 1, 1);
    preview.unaffordableTextColor = Color::FromBytes(2, 2, 2);
    preview.normalBackgroundColor = Color::FromBytes(3, 3, 3);
    preview.unaffordableBackgroundColor = Color::FromBytes(4, 4, 4);

    // The rows copy the preview's colours, so the table has to come after the four assignments
    // above.
    const struct {
        bool affordable;
        Color text;
        Color background;
    } cases[] = {
        {false, preview.unaffordableTextColor, preview.unaffordableBackgroundColor},
        {true, preview.normalTextColor, preview.normalBackgroundColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.affordable);
        preview.Setup(25000, 3, c.affordable);
        EXPECT_EQ(preview.costText->Text(), StringUtilities::GetCurrencyString(Currency::CASH, 25000));
        EXPECT_EQ(preview.seasonContractText->Text(), "3 seasons");
        EXPECT_EQ(preview.costText->GetColor(), c.text);
        // Both texts follow the one text colour; only the background has its own.
        EXPECT_EQ(preview.seasonContractText->GetColor(), c.text);
        EXPECT_EQ(preview.backgroundImage->GetColor(), c.background);
    }
}

TEST_F(TransferViewsTest, ASkillSelectionObjectWritesEveryOneOfItsTexts) {
    SceneObject& at = canvas.CreateChild("Skill");
    SkillSelectionObject& object = *at.AddComponent<SkillSelectionObject>();
    // The vector stands for a label per toggle state; each entry must carry the name, or it would
    // vanish when the state changes.
    object.textMeshes = {Text(at, "On"), Text(at, "Off")};
    object.SetText("Passing");
    EXPECT_EQ(object.textMeshes[0]->Text(), "Passing");
    EXPECT_EQ(object.textMeshes[1]->Text(), "Passing");
}

}  // namespace
}  // namespace game::views::transfer
