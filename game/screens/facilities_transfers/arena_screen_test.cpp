// The arena screen over the data layer: its name, level, fills and figures,
// the upgrade rows, a failed refresh and a failed row, and the rename page
// with its checks, the price and the service's answers.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client_data/facilities/arena/arena_requests.h"
#include "game/screens/facilities_transfers/arena_data_controller.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/facilities_transfers/facility_screens_fixture.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/validation/user_validation.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/toolkit/progress/image_fill.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/team/jersey/team_emblem.h"
#include "testing/http/service_double.h"
#include "testing/player_data/service_texts.h"
#include "testing/session/club_names.h"

namespace game::screens::facilities_transfers::test {
namespace {

using client_data::facilities::ArenaRequests;
using client_data::facilities::ArenaUpgradeType;
using test_kit::http::Reply;
using toolkit::progress::ImageFill;
using State = toolkit::input_field::InputFieldValidator::ValidationState;
using Arena = ArenaDataController;

// The part before the colon names the scene and the rest is the object path inside it. Both
// prefixes end in a slash, so tests append child paths such as "Stats/Seats" directly.
const std::string kPage = "ARENA:Root/Panel/Pages/ArenaPage/";
const std::string kRename = "ARENA:Root/Panel/Pages/RenamePage/";

// Puts the arena screen on the shared facility fixture. Tests first serve a club, then call Open
// or Refresh, and compare the shown texts and fills with what the data layer answers. Serving
// alone does not update the open screen.
class ArenaScreenTest : public FacilityScreensTest {
protected:
    // The base fixture has to be set up first, because the lookup needs its scenes. The controller
    // is already found here, before a test opens the popup.
    void SetUp() override {
        FacilityScreensTest::SetUp();
        arena = FindComponent<Arena>("ARENA:Root");
        ASSERT_NE(arena, nullptr);
    }

    // The user's arena at `level` with `finished` steps of the next level, `running` the one being built.
    void ServeArena(std::uint32_t level, std::vector<std::int32_t> finished = {},
                    std::optional<std::int32_t> running = {}, std::optional<std::string> name = "Old Park") {
        // The club is built at `level` first and then changed in the lambda. Step numbers count
        // from zero, so `finished` {0} with `running` 1 means that the first step is built and the
        // second is under way.
        ServeMyClub({.arena = level}, [&](ClubResponse& club) {
            club.ArenaFacility->ArenaName = name;
            test_kit::player_data::FinishSubUpgrades(*club.ArenaFacility, finished);
            if (running) Running(*club.ArenaFacility, *running);
        });
    }
    // The screen is opened through its scene type, so a test that needs certain answers during the
    // first load must route them before this call.
    void Open() { OpenPopup(SceneType::ARENA); }
    // Announces a facility change, as a finished upgrade elsewhere would, and waits for the screen
    // to come to rest. Newly served data is therefore on screen when this returns.
    void Refresh() {
        parts->events.OnFacilityUpdated.Trigger();
        Settle();
    }
    void ServeClubDocument() {
        // No background read of the document may store the one served before.
        loop.RunWorkers();
        test_kit::cache::DrainDefaultPool();
        ::Config::ClubConfig::Clear();
        // Publishes the fixture's `clubConfig` as it is now. Edits to that object have to come
        // before this call, and the stored config is cleared first so that the edited one is read.
        test_kit::player_data::AnswerClub(config, clubConfig);
    }

    // Lists the rows now in use, in pool order. A refresh rebuilds the list, so tests fetch it
    // again afterwards instead of keeping old pointers.
    std::vector<views::facilities::ArenaUpgradeItem*> Rows() const {
        return arena->ArenaUpgradesObjectPool().UsedPooledObjectsAsComponents<views::facilities::ArenaUpgradeItem>();
    }
    // Takes a path below the arena page, such as "LevelProgress", and returns the image's fill,
    // where 0.5 means half filled.
    float Fill(const std::string& path) { return ImageFill::Get(FindComponent<engine::Image>(kPage + path)); }
    // Asks the data layer for the same figure that the screen should show, so that expectations
    // follow the test config rather than fixed numbers. A failed request marks the test as failed
    // but still returns a value; `tag` tells which request it was.
    std::int32_t Figure(const char* tag, void (*request)(ArenaRequests::Callback<std::int32_t>)) {
        const auto [status, value] = Ask<std::int32_t>(tag, [request](auto callback) { request(callback); });
        EXPECT_TRUE(status.IsSuccess()) << tag;
        return value;
    }
    // Does the same for one upgrade type. The type has to be captured in a lambda, since the plain
    // function pointer that Figure takes has no room for it.
    std::int32_t Total(ArenaUpgradeType type) {
        const auto [status, value] = Ask<std::int32_t>(
            "RequestGetTotalValue", [type](auto callback) { ArenaRequests::RequestGetTotalValue(type, callback); });
        EXPECT_TRUE(status.IsSuccess());
        return value;
    }

    // Points at the controller found in SetUp; the scene owns it.
    Arena* arena = nullptr;
};

TEST_F(ArenaScreenTest, TheArenaShowsItsNameLevelFiguresAndUpgradeList) {
    // The team answer has to be routed before opening, because the emblem colour checked below and
    // the fallback name of an unnamed arena both come from it.
    service.Route(test_kit::player_data::GetTeamPath({me}), test_kit::session::TeamAnswer(me, "Team " + me, "team"));
    ServeArena(1);
    Open();
    ASSERT_EQ(Stack().back(), "ARENA");
    EXPECT_EQ(TextAt(kPage + "ArenaName"), "Old Park");
    EXPECT_EQ(FindComponent<engine::Image>(kPage + "ArenaImage")->SpriteName(), "arena-1");
    EXPECT_EQ(TextAt(kPage + "LevelBig"),
              toolkit::basics::StringExtensions::InsertParameters(Term(Arena::LEVEL_TERM), "1"));
    EXPECT_EQ(TextAt(kPage + "LevelSmall"), "1");
    EXPECT_EQ(TextAt(kPage + "NextLevelSmall"), "2");
    EXPECT_TRUE(Shown(kPage + "NextLevelSmall"));

    const std::int32_t comfort = Figure("RequestGetArenaComfort", &ArenaRequests::RequestGetArenaComfort);
    const std::int32_t endorsements =
        Figure("RequestGetSupporterEndorsements", &ArenaRequests::RequestGetSupporterEndorsements);
    const std::int32_t capacity = Figure("RequestGetArenaCapacity", &ArenaRequests::RequestGetArenaCapacity);
    // With a comfort of zero, an empty bar would pass the fill check below without proving
    // anything.
    EXPECT_GT(comfort, 0);
    EXPECT_EQ(TextAt(kPage + "Stats/AmenitiesValue"), std::to_string(comfort) + " %");
    // Percentages fill their bars out of 100, so a comfort of 40 shows "40 %" and a fill of 0.4.
    EXPECT_FLOAT_EQ(Fill("Stats/AmenitiesBar/Fill"), static_cast<float>(comfort) / 100.0F);
    EXPECT_EQ(TextAt(kPage + "Stats/SupporterValue"), std::to_string(endorsements) + " %");
    EXPECT_FLOAT_EQ(Fill("Stats/SupporterBar/Fill"), static_cast<float>(endorsements) / 100.0F);
    EXPECT_EQ(TextAt(kPage + "Stats/CapacityValue"), std::to_string(capacity));
    // The capacity is measured against 10000 places, so 2500 places fill a quarter of the bar.
    EXPECT_FLOAT_EQ(Fill("Stats/CapacityBar/Fill"), static_cast<float>(capacity) / 10000.0F);
    EXPECT_EQ(TextAt(kPage + "Stats/Stands"), std::to_string(Total(ArenaUpgradeType::STANDS)));
    EXPECT_EQ(TextAt(kPage + "Stats/Seats"), std::to_string(Total(ArenaUpgradeType::SEATS)));
    EXPECT_EQ(TextAt(kPage + "Stats/VipSeats"), std::to_string(Total(ArenaUpgradeType::VIPSEATS)));

    // Level 2's three steps, none built yet.
    const auto rows = Rows();
    // This stops the test on a wrong count, because `types` has three entries and is indexed by
    // row below.
    ASSERT_EQ(rows.size(), 3U);
    const ArenaUpgradeType types[] = {ArenaUpgradeType::SCOREBOARD, ArenaUpgradeType::BAR, ArenaUpgradeType::SEATS};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->upgradeNameText->Text(),
                  shell::references::TranslationReferenceManager::Instance()->GetString(types[i]));
        EXPECT_TRUE(rows[i]->UpgradeButton()->Object().IsActiveSelf());
    }
    // The value's form depends on the upgrade type: the scoreboard's is shown as a percentage, the
    // bar's as a plain count, both with a leading plus.
    EXPECT_EQ(rows[0]->upgradeValueText->Text(), "+44%");
    EXPECT_EQ(rows[1]->upgradeValueText->Text(), "+1");
    // With none of the three steps finished and none running, both level fills stay empty.
    EXPECT_FLOAT_EQ(Fill("LevelProgress"), 0.0F);
    EXPECT_FLOAT_EQ(Fill("LevelProgressToNext"), 0.0F);
    EXPECT_EQ(arena->playerEmblem->PrimaryColor(),
              toolkit::color::ColorUtilities::HexToColor(test_kit::session::kTeamEmblemColor));
    // No request may have been refused on the way; the refused ones are printed when the count is
    // wrong.
    EXPECT_EQ(Refusals(), 0U) << Refused();

    // An unnamed arena: the team's name and the facility's.
    ServeArena(1, {}, {}, std::nullopt);
    // The name is now absent rather than empty, and the popup stays open, so this also shows that
    // the refresh replaces "Old Park".
    Refresh();
    EXPECT_EQ(TextAt(kPage + "ArenaName"), "Team " + me + " " + FacilityName(FacilityType::ARENA));
}

// The expected fills are steps divided by all steps of the level, then halved, so a complete level
// reads 0.5. LevelProgress counts finished steps and LevelProgressToNext adds the running one.
// With one of three finished and one running, they are 1/3 / 2 = 0.5/3 and 2/3 / 2 = 1/3.
TEST_F(ArenaScreenTest, TheLevelFillsFollowTheFinishedAndTheRunningSteps) {
    const struct {
        const char* name;
        std::uint32_t level;
        std::vector<std::int32_t> finished;
        std::optional<std::int32_t> running;
        float progress;
        float toNext;
        bool nextLevelShown;
        // One entry per expected row, so the length is also the expected row count. A finished
        // step's row hides its button, while the running step's row keeps it.
        std::vector<bool> buttons;
    } cases[] = {
        {"some finished while upgrading", 1, {0}, 1, 0.5F / 3, 1.0F / 3, true, {false, true, true}},
        {"some finished, none upgrading", 1, {0, 1}, {}, 1.0F / 3, 1.0F / 3, true, {false, false, true}},
        // The last level: no steps to build.
        {"at the maximum level", 3, {}, {}, 0.5F, 0.5F, false, {}},
        {"none finished", 2, {}, {}, 0.0F, 0.0F, true, {true}},
    };
    // The screen is opened once and the cases follow through refreshes, so rows must also
    // disappear and return: the list goes from three rows to none at the maximum level and then to
    // one.
    ServeArena(1);
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServeArena(c.level, c.finished, c.running);
        Refresh();
        EXPECT_FLOAT_EQ(Fill("LevelProgress"), c.progress);
        EXPECT_FLOAT_EQ(Fill("LevelProgressToNext"), c.toNext);
        EXPECT_EQ(Shown(kPage + "NextLevelSmall"), c.nextLevelShown);
        const auto rows = Rows();
        // Has to hold before the loop, which indexes `buttons` by row.
        ASSERT_EQ(rows.size(), c.buttons.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->UpgradeButton()->Object().IsActiveSelf(), c.buttons[i]) << i;
        }
    }
    EXPECT_EQ(Refusals(), 0U) << Refused();
}

TEST_F(ArenaScreenTest, TheCapacityBarIsFullAtTenThousand) {
    ServeArena(1);
    Open();
    // The capacity with the unchanged config serves as the baseline for the edits below.
    const std::int32_t built = Figure("RequestGetArenaCapacity", &ArenaRequests::RequestGetArenaCapacity);
    // Base values are indexed by the number of the upgrade type. This is a reference into the
    // fixture's config, so writing through it changes what ServeClubDocument publishes.
    auto& standsBase = (*clubConfig->ArenaFacility->UpgradeBaseValues)[static_cast<std::size_t>(ArenaUpgradeType::STANDS)];
    // Each round starts from this value, so edits do not add up. If the base were 1000 and the
    // built capacity 1500, a target of 2500 would need 1000 + 2500 - 1500 = 2000, which raises the
    // capacity by exactly the missing 1000.
    const double original = standsBase->Value;
    for (const std::int32_t capacity : {2500, 10000}) {
        SCOPED_TRACE(capacity);
        // Level 1 has built one stands step.
        standsBase->Value = original + capacity - built;
        // The config is replaced before the club is served and the screen refreshed, so that the
        // capacity is worked out with the edited base value.
        ServeClubDocument();
        ServeArena(1);
        Refresh();
        // Makes sure that the edit really produced the wanted capacity; otherwise the fill below
        // would be compared with the wrong figure.
        ASSERT_EQ(TextAt(kPage + "Stats/CapacityValue"), std::to_string(capacity));
        EXPECT_FLOAT_EQ(Fill("Stats/CapacityBar/Fill"), static_cast<float>(capacity) / 10000.0F);
    }
}

TEST_F(ArenaScreenTest, AFailedRefreshKeepsWhatWasShown) {
    ServeArena(1, {0}, 1);
    Open();
    const std::string capacity = TextAt(kPage + "Stats/CapacityValue");
    // With the caches emptied, the refresh has to go to the service and meets the 503. Cached
    // answers would let it succeed.
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Route(ClubPath(me), Reply{.status = 503});
    Refresh();
    // Only a lower bound is checked, because this test does not depend on how many of the requests
    // reach the failing service.
    EXPECT_GE(Refusals(), 1U) << Refused();
    EXPECT_EQ(TextAt(kPage + "ArenaName"), "Old Park");
    EXPECT_EQ(TextAt(kPage + "Stats/CapacityValue"), capacity);
    EXPECT_EQ(TextAt(kPage + "LevelSmall"), "1");
    EXPECT_FLOAT_EQ(Fill("LevelProgressToNext"), 1.0F / 3);
    // The rows from before the failure are still in use and still carry their texts, so the list
    // was not cleared ahead of the answers.
    ASSERT_EQ(Rows().size(), 3U);
    EXPECT_FALSE(Rows()[1]->upgradeNameText->Text().empty());
}

TEST_F(ArenaScreenTest, AFailedRowRequestLeavesThatRowWithoutNameAndValue) {
    ServeArena(1);
    Open();
    ASSERT_FALSE(Rows()[0]->upgradeNameText->Text().empty());
    // The refresh's groups answer from the cache; the rows' own reads then meet a failing service.
    const std::size_t calls = parts->policy.Calls().size();
    parts->events.OnFacilityUpdated.Trigger();
    // Steps the loop by hand and stops as soon as two more calls are recorded. Settle would run on
    // until the rows had their answers too, leaving nothing to fail.
    ASSERT_TRUE(parts->engine.RunUntil([&] {
        loop.Pump().Tick();
        return parts->policy.Calls().size() >= calls + 2;
    }));
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Route(ClubPath(me), Reply{.status = 503});
    Settle();
    // One refusal for each of the three rows; the requests of the refresh itself were already
    // answered.
    EXPECT_EQ(Refusals(), 3U) << Refused();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3U);
    // The row stays in place with its button, and its texts are emptied, so nothing from the
    // earlier successful load remains visible.
    for (const auto* row : rows) {
        EXPECT_EQ(row->upgradeNameText->Text(), "");
        EXPECT_EQ(row->upgradeValueText->Text(), "");
        EXPECT_TRUE(row->UpgradeButton()->Object().IsActiveSelf());
    }
}

TEST_F(ArenaScreenTest, TheArenaTutorialHighlightsTheUpgradeButtonsAndTheFigures) {
    using guided_content::tutorial::Highlighter;
    using guided_content::tutorial::TutorialLoopState;
    using guided_content::tutorial::TutorialLoopType;
    using guided_content::tutorial::TutorialState;
    using Steps = framework::core::identifiers::TutorialStateIdentifiers::UpgradeArena;
    // The tutorial manager and the highlighter are added once and shared by all cases, so each
    // case has to reset what the one before left behind.
    auto& tutorials = *parts->managers.AddComponent<guided_content::tutorial::TutorialManager>();
    auto& highlighter = *parts->engine.BaseScene().CreateObject("Highlighter").AddComponent<Highlighter>();
    const struct {
        const char* name;
        const framework::core::identifiers::UniqueIdentifier<>& step;
        std::optional<std::int32_t> running;
        const char* tooltip;
    } cases[] = {
        {"start an upgrade", Steps::START_UPGRADE(), {}, Arena::START_UPGRADE_TERM},
        {"finish the running one", Steps::FINISH_UPGRADE(), 1, Arena::FINISH_UPGRADE_TERM},
        {"the arena's figures", Steps::ARENA_CHANGES(), {}, Arena::ARENA_CHANGES_TERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's highlight, which could otherwise satisfy the IsHighlighting
        // check below.
        highlighter.CloseAndResetCallbacks();
        tutorials.SetupState(TutorialLoopType::UPGRADE_ARENA, TutorialLoopState::FORCED_ACTIVE, false, 0);
        // Inside this body the name hides the fixture's event loop of the same name.
        TutorialState* loop = nullptr;
        ASSERT_TRUE(tutorials.TryGetTutorialState(TutorialLoopType::UPGRADE_ARENA, loop));
        loop->Activate();
        // Jumps straight to the step under test, looked up by its identifier, so the case does not
        // depend on the step's position or on playing the earlier ones.
        loop->SubStateIndex = loop->GetIndexOfSubState(c.step);
        ServeArena(1, {0}, c.running);
        // Closes the popup from the previous case, so Open loads the arena just served instead of
        // meeting a screen that is already there.
        parts->screens.transitions.CloseAllPopups();
        Settle();
        Open();
        // Asks the controller to apply the current tutorial step; the frame run afterwards gives
        // the highlight time to appear before it is checked.
        arena->TriggerTutorialStateRefresh();
        parts->engine.RunFrames(1);
        ASSERT_TRUE(highlighter.IsHighlighting());
        EXPECT_EQ(TextAt("Highlighter/Overlay/Tooltip/Text"), Term(c.tooltip));
    }
}

// ---------------------------------------------------------------------------

class ArenaRenameTest : public ArenaScreenTest {
protected:
    // Every rename test starts on the rename page of a level 1 arena named "Old Park", the name
    // that the checks compare against.
    void SetUp() override {
        ArenaScreenTest::SetUp();
        ServeArena(1);
        Open();
        GoToRenamePage();
        field = arena->arenaNameInputField.Get();
    }
    // Waits for the slide to end before reading the page. Index 1 is the rename page and 0 the
    // arena page.
    void GoToRenamePage() {
        parts->pointer.Tap(kPage + "RenameButton");
        ASSERT_TRUE(parts->engine.RunUntil([&] { return !arena->contentPageRoot->IsSliding(); }));
        ASSERT_EQ(arena->contentPageRoot->CurrentPage(), 1);
    }
    // Types `text` into the emptied field, and ends the edit when `submit`.
    void TypeName(const std::string& text, bool submit = true) {
        // Emptying the field first makes the typed text its whole content, and the tap gives it
        // the keyboard focus. Without `submit` the edit stays open, so only the checks made while
        // typing have run.
        field->SetText("");
        parts->pointer.Tap(kRename + "ArenaNameInputField");
        parts->keyboard.Type(text);
        if (submit) parts->keyboard.Submit();
        Settle();
    }
    void PressRename() {
        parts->pointer.Tap(kRename + "RenameConfirmButton");
        Settle();
    }
    // Counts rename calls since the test began, so a test with several renames compares against an
    // earlier count.
    std::size_t Renames() const { return Calls(test_kit::player_data::RENAME_ARENA_PATH); }
    // Routes a rename answer holding the whole club under its new name. It is dated one second
    // ahead of the server time, later than the club served before.
    void AnswerRename(const std::string& name) {
        auto renamed = Club(me, {.arena = 1}, [&](ClubResponse& club) { club.ArenaFacility->ArenaName = name; });
        renamed->Timestamp = network::core::time::ServerTime::UtcNow() + TimeSpan::FromSeconds(1);
        service.Route(test_kit::player_data::RENAME_ARENA_PATH, test_kit::player_data::Answer(std::vector{renamed}));
    }

    toolkit::input_field::InputFieldValidator* field = nullptr;
};

TEST_F(ArenaRenameTest, TheNameFieldChecksLengthCurrentNameAndPattern) {
    ASSERT_NE(field, nullptr);
    // The field accepts some characters beyond the permitted length, so that a name that is too
    // long can be typed, marked and explained instead of being cut off.
    EXPECT_EQ(field->CharacterLimit(),
              shell::validation::UserValidation::ARENA_NAME_MAX_LENGTH +
                  toolkit::input_field::InputFieldValidator::OVERFLOW_CHARACTERS);
    const struct {
        const char* name;
        std::string typed;
        // The length is checked during typing, but the pattern only once the edit ends: "bad
        // ground" leaves the state EMPTY before submitting and turns it INVALID afterwards.
        bool submit;
        State state;
        // Null means that the case expects no error, and the error text is then not compared.
        const char* error;
        bool highlighted;
    } cases[] = {
        {"past the maximum length", "ABCDEFGHIJKLMNOPQRSTUVW", false, State::INVALID, Arena::TOO_LONG_TERM, true},
        {"the current name in other letter case", "oLD pARK", true, State::INVALID, Arena::NAME_USED_TERM, false},
        {"a pattern match while typing", "bad ground", false, State::EMPTY, nullptr, false},
        {"a pattern match after the edit", "bad ground", true, State::INVALID, Arena::INVALID_NAME_TERM, false},
        {"a good name", "New Ground", true, State::VALID, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the state left by the previous case. The third case expects EMPTY right after one
        // that ended INVALID.
        field->SetFieldThemeToEmpty();
        TypeName(c.typed, c.submit);
        EXPECT_EQ(field->State(), c.state);
        if (c.error != nullptr) {
            EXPECT_EQ(field->ErrorText(), Term(c.error));
        }
        EXPECT_EQ(field->HighlightedInput().empty(), !c.highlighted);
    }

    // An invalid name only shakes the field.
    TypeName("ABCDEFGHIJKLMNOPQRSTUVW", false);
    PressRename();
    EXPECT_TRUE(field->IsShaking());
    EXPECT_EQ(Stack().back(), "ARENA");
    EXPECT_EQ(Renames(), 0U);
}

TEST_F(ArenaRenameTest, ARenameConfirmsItsPriceAboveTheThresholdAndReturnsToTheStartPage) {
    const struct {
        const char* name;
        std::uint32_t price;
        // The threshold itself still passes without a question: a price of 10 goes straight to the
        // service, while the configured price opens the confirmation.
        bool asks;
    } cases[] = {
        {"the configured price", test_kit::player_data::ARENA_RENAME_COST, true},
        {"at the confirmation threshold", 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clubConfig->ArenaFacility->RenameCoinCost = c.price;
        ServeClubDocument();
        // Each round needs its own name, since the first rename makes "Ground A" current and the
        // field refuses the current name.
        const std::string name = std::string("Ground ") + (c.asks ? "A" : "B");
        TypeName(name);
        ASSERT_EQ(field->State(), State::VALID);
        // The answer is routed before the press, because the case without a popup sends its
        // request at once.
        AnswerRename(name);
        const std::size_t before = Renames();
        PressRename();
        if (c.asks) {
            ASSERT_EQ(Stack().back(), "GENERIC_POPUP");
            EXPECT_EQ(parts->screens.TopSettings().Top.Title, shell::popups::GenericPopupDialogManager::CURRENCY_CONFIRM_TITLE);
            // Opening the confirmation must not send anything yet; the call is made only after the
            // popup's button at index 1 is pressed.
            EXPECT_EQ(Renames(), before);
            parts->screens.Press(1);
            Settle();
        }
        EXPECT_EQ(Stack().back(), "ARENA");
        ASSERT_EQ(Renames(), before + 1);
        EXPECT_NE(Bodies(test_kit::player_data::RENAME_ARENA_PATH).back().find(name), std::string::npos);
        ASSERT_TRUE(parts->engine.RunUntil([&] { return !arena->contentPageRoot->IsSliding(); }));
        EXPECT_EQ(arena->contentPageRoot->CurrentPage(), 0);
        // The field is emptied after a successful rename, so the next visit starts without the old
        // input.
        EXPECT_EQ(field->Text(), "");
        EXPECT_EQ(TextAt(kPage + "ArenaName"), name);
        // Success led back to the arena page, so the next round has to open the rename page again
        // before it can type.
        GoToRenamePage();
    }
    EXPECT_EQ(Refusals(), 0U) << Refused();
}

TEST_F(ArenaRenameTest, AForbiddenNameMarksTheFieldAndThePageStays) {
    // At this price no confirmation appears, so the press below reaches the service directly.
    clubConfig->ArenaFacility->RenameCoinCost = 10;
    ServeClubDocument();
    TypeName("Ground C");
    // The name passes the local checks, so this refusal can only come from the service.
    service.Route(test_kit::player_data::RENAME_ARENA_PATH, Reply{.status = 403});
    PressRename();
    EXPECT_EQ(Renames(), 1U);
    EXPECT_EQ(field->State(), State::INVALID);
    EXPECT_EQ(field->ErrorText(), Term(Arena::INVALID_NAME_TERM));
    // The whole name is refused, so no part of it is highlighted, unlike a name that is too long.
    EXPECT_EQ(field->HighlightedInput(), "");
    EXPECT_EQ(arena->contentPageRoot->CurrentPage(), 1);
    EXPECT_EQ(TextAt(kPage + "ArenaName"), "Old Park");
    // The screen handles the 403 itself as an invalid name, so it does not count among the
    // refusals.
    EXPECT_EQ(Refusals(), 0U) << Refused();
}

}  // namespace
}  // namespace game::screens::facilities_transfers::test
