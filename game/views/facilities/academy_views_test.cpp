// The academy views on a headless engine: the slot states, the recruits on
// offer and the player popup they open.

#include "game/views/facilities/academy_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/views/cards/card_views_fixture.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/academy.h"
#include "network/messages/player/player_contract.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/headless_engine.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/engine/view_parts.h"

namespace game::views::facilities {
namespace {

using client_data::player::containers::PlayerPotentialRangeDataContainer;
using engine::SceneObject;
using framework::core::identifiers::DataContextIdentifiers;
using SceneType = framework::core::scene_type::SceneType;

using test_kit::engine::Add;
using test_kit::engine::Shown;

// Covers the equal pair, where a range would read "60-60", and the ordinary one.
TEST(AcademyPotential, ARangeShowsBothEndsOnlyWhenTheyDiffer) {
    EXPECT_EQ(PotentialText(PlayerPotentialRangeDataContainer(60, 60)), "60");
    EXPECT_EQ(PotentialText(PlayerPotentialRangeDataContainer(55, 70)), "55-70");
}

// Holds the headless engine, the localized views and a popup stack that knows the PLAYER scene, so
// a click on a view can be followed up to the popup it opens.
class AcademyViewsTest : public ::testing::Test {
protected:
    // Makes a new record on each call, so a test may change its own, as the older slot's test does
    // with the contract. The view count of 12 and the name Ann Lee are what the tests later look
    // for in the labels.
    std::shared_ptr<::Message::Services::Player::PlayerResponse> Record(const char* guid) const {
        auto record = test_kit::player_data::Player(guid, "t0", "Ann", "Lee");
        test_kit::player_data::GiveSkills(*record, 61.6);
        record->AcademyRecruitResponse = std::make_shared<::Message::Services::Player::AcademyRecruitDataResponse>();
        record->AcademyRecruitResponse->ViewCount = 12;
        record->Age = 16;
        return record;
    }
    AcademyEntry Entry() const { return AcademyEntry(playerConfig, Record("p1"), nullptr, 62); }

    // The player popup on top and its context.
    std::shared_ptr<framework::core::identifiers::DataContext> OpenedPlayer() {
        // Settled before the stack is read, since the click only asks for the popup. The scene
        // name is checked first, so that the context returned is the one of the player popup and
        // not of a screen below it.
        screens.Settle();
        EXPECT_EQ(screens.Stack().back(), "PLAYER");
        return screens.transitions.Stack().back().dataContext;
    }

    // The order of these members matters: the engine is built on the loop, the views on the
    // engine, and the screens on the engine and the views' managers. They are destroyed in
    // reverse, so nothing outlives what it was built on.
    test_kit::client_data::HeadlessLoop loop;
    test_kit::engine::HeadlessEngine engine{loop};
    // The two terms the views look up, with known English texts, so that the tests can compare
    // whole labels.
    cards::test::CardViews views{
        engine, {{engine::SystemLanguage::ENGLISH,
                  R"({"facilities/academy/unlocks": "Unlocks at", "facilities/academy/signed_by_team": "Signed by {[team]}"})"}}};
    shell::popups::PopupScreens screens{engine, views.managers, {SceneType::PLAYER}};
    std::shared_ptr<const ::Config::PlayerConfig> playerConfig = test_kit::player_data::ContainerPlayerConfig();
    PlayerGUIDs guids = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"p0", "p1"});
};

// Takes one slot through signable, locked and filled in turn, so each step also shows that the
// state before it is cleared. Handles such as the timer and the age label stay empty, which
// exercises the skipping of absent parts.
TEST_F(AcademyViewsTest, ASlotShowsOneOfItsThreeStates) {
    SceneObject& object = views.canvas.CreateChild("Slot");
    auto& slot = *object.AddComponent<AcademyCurrentRecruit>();
    slot.activeObject = &object.CreateChild("Active");
    slot.inactiveObject = &object.CreateChild("Inactive");
    slot.lockedObject = &object.CreateChild("Locked");
    slot.nameText = Add<engine::TextLabel>(*slot.activeObject, "Name");
    slot.skillRatingsText = Add<engine::TextLabel>(*slot.activeObject, "Potential");
    slot.unlocksLocalize = Add<LocalizedLabel>(*slot.lockedObject, "Unlocks");
    // The localized label writes into a text label on the same object; the test reads the finished
    // text from there.
    slot.unlocksLocalize->label = slot.unlocksLocalize->Object().AddComponent<engine::TextLabel>();
    slot.unlocksLocalize->term = "facilities/academy/unlocks";
    slot.button = Add<engine::Button>(object, "Button");

    // Counts the signing callback through all three states; it must stay at 1 after the first
    // click.
    int signs = 0;
    slot.SetSignable([&] { ++signs; });
    EXPECT_TRUE(Shown(slot.inactiveObject));
    EXPECT_FALSE(Shown(slot.activeObject) || Shown(slot.lockedObject));
    slot.button->OnClick().Raise();
    EXPECT_EQ(signs, 1);

    slot.SetLocked(AcademySlotData(4, 1));
    EXPECT_TRUE(Shown(slot.lockedObject));
    EXPECT_FALSE(Shown(slot.activeObject) || Shown(slot.inactiveObject));
    EXPECT_EQ(slot.unlocksLocalize->label->Text(), "Unlocks at 4");
    EXPECT_FALSE(slot.button->IsInteractable());
    // The event is raised directly on the disabled button, so the unchanged count shows that the
    // signing listener is gone, not merely blocked.
    slot.button->OnClick().Raise();
    EXPECT_EQ(signs, 1);

    const AcademyEntry entry = Entry();
    // An empty jersey will do, as this slot has no teamJersey to apply it to.
    slot.SetAcademyPlayer(entry, {}, guids);
    EXPECT_TRUE(Shown(slot.activeObject));
    EXPECT_FALSE(Shown(slot.inactiveObject) || Shown(slot.lockedObject));
    EXPECT_EQ(slot.nameText->Text(), "A. Lee");
    EXPECT_EQ(slot.skillRatingsText->Text(), PotentialText(entry.PotentialSkillRange()));
    EXPECT_TRUE(slot.button->IsInteractable());
    slot.button->OnClick().Raise();
    const auto context = OpenedPlayer();
    ASSERT_NE(context, nullptr);
    PlayerGUIDs listed;
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::Player::PLAYER_GUID_LIST(), listed));
    // Compares the shared pointers, not the strings: the popup must get the very list that was
    // passed in.
    EXPECT_EQ(listed, guids);
    EXPECT_EQ(signs, 1);
}

// Shows the taken recruit first and then makes the same view available, without a second
// Initialize, to check that each call reverses the other's visibility.
TEST_F(AcademyViewsTest, ARecruitSignedByAnotherClubNamesItAndCannotBeTaken) {
    SceneObject& object = views.canvas.CreateChild("Recruit");
    auto& view = *object.AddComponent<AcademyPotentialRecruit>();
    view.nameText = Add<engine::TextLabel>(object, "Name");
    view.viewCountText = Add<engine::TextLabel>(object, "Views");
    view.recruitedByText = Add<engine::TextLabel>(object, "RecruitedBy");
    view.recruitButton = Add<AnimatedButton>(object, "Recruit");
    view.previewPlayerButton = Add<engine::Button>(object, "Preview");
    view.backgroundGradient = object.AddComponent<toolkit::gradient::GradientEffect>();

    // The last argument is the new owner's name; being non-empty, it makes Initialize write the
    // "Signed by" text.
    const AcademyRecruit taken({playerConfig, test_kit::player_data::ClubDocument(test_kit::player_data::ClubWithFacilityValues())},
                               Record("r1"), std::make_shared<::Message::Services::Player::PlayerContract>(),
                               std::string("Rivals"));
    view.Initialize(taken, {}, guids);
    // One gradient serves both calls, since the test does not check the colours.
    const toolkit::color::VKDGradient colors(engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}, 0);
    view.SetUnavailable(colors);
    EXPECT_EQ(view.nameText->Text(), "Ann Lee");
    EXPECT_EQ(view.viewCountText->Text(), "12");
    EXPECT_EQ(view.recruitedByText->Text(), "Signed by Rivals");
    EXPECT_TRUE(view.recruitedByText->Object().IsActiveSelf());
    EXPECT_FALSE(view.recruitButton->Object().IsActiveSelf());
    EXPECT_FALSE(view.previewPlayerButton->IsInteractable());

    int recruits = 0;
    view.SetAvailable(colors, [&] { ++recruits; });
    // The label still holds "Signed by Rivals"; only its object is switched off.
    EXPECT_FALSE(view.recruitedByText->Object().IsActiveSelf());
    EXPECT_TRUE(view.recruitButton->Object().IsActiveSelf());
    // The recruit button is an AnimatedButton, so its action hangs on buttonCallback, not on
    // OnClick as with the plain buttons.
    view.recruitButton->buttonCallback.Raise();
    EXPECT_EQ(recruits, 1);
}

// Checks what this slot has beyond the current one: a whole number of days in place of a timer,
// and the opacity of the group.
TEST_F(AcademyViewsTest, TheOlderSlotCountsDaysOnTheServerClockAndFadesWhenLocked) {
    SceneObject& object = views.canvas.CreateChild("OldSlot");
    auto& slot = *object.AddComponent<AcademySlot>();
    slot.academyPlayerContentContainer = &object.CreateChild("Player");
    slot.signableContentContainer = &object.CreateChild("Signable");
    slot.lockedContentContainer = &object.CreateChild("Locked");
    slot.skillsGainedAmountText = Add<engine::TextLabel>(object, "Gained");
    slot.daysLeftAmountText = Add<engine::TextLabel>(object, "Days");
    slot.button = Add<engine::Button>(object, "Button");
    slot.canvasGroup = object.AddComponent<engine::GroupVisibility>();

    auto record = Record("p1");
    record->Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
    // 3 * 24 + 12 is 84 hours, or 3.5 days, which is cut to "3". The extra half day keeps the
    // result steady although SetAcademyPlayer reads the clock a little later; with exactly 72
    // hours it could fall to "2".
    record->Contract->EndTime = network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromHours(3 * 24 + 12);
    slot.SetAcademyPlayer(AcademyEntry(playerConfig, record, nullptr, 62), guids);
    EXPECT_TRUE(Shown(slot.academyPlayerContentContainer));
    EXPECT_EQ(slot.daysLeftAmountText->Text(), "3");
    EXPECT_EQ(slot.skillsGainedAmountText->Text(), AcademySlot::SKILLS_GAINED_TEXT);
    EXPECT_FLOAT_EQ(slot.canvasGroup->Opacity(), 1.0F);

    // Follows the filled state on the same slot, so the opacity has to drop from 1 and the button,
    // enabled before, has to be disabled.
    slot.SetLocked(AcademySlotData(3, 1));
    EXPECT_TRUE(Shown(slot.lockedContentContainer));
    EXPECT_FLOAT_EQ(slot.canvasGroup->Opacity(), AcademySlot::ALPHA_FADED);
    EXPECT_FALSE(slot.button->IsInteractable());
}

}  // namespace
}  // namespace game::views::facilities
