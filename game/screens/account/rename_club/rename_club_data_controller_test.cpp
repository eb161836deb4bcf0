// The rename-club popup over HOME, with the shell's managers and the network
// manager's status policy, signed in against the services double: the club
// shown, the suggestions, the typed name's check and the change's answers.

#include "game/screens/account/rename_club/rename_club_data_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/session/manager/session_manager.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "game/screens/account/rename_club/rename_club_scene.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/validation/user_validation.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/buttons/button_activator.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/views/team/jersey/team_emblem.h"
#include "network/config/platform/public_document.h"
#include "network/config/team/team_document.h"
#include "platform/async/run.h"
#include "testing/engine/find.h"
#include "testing/engine/keyboard.h"
#include "testing/engine/pointer.h"
#include "testing/player_data/service_texts.h"
#include "testing/session/club_names.h"

namespace game::screens::account::rename_club {
namespace {

using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using shell::localization::LocalizationManager;
using test_kit::http::Reply;
using State = toolkit::input_field::InputFieldValidator::ValidationState;

// Prefix of the scene paths that the pointer taps; the tests append the control's name.
const std::string kPage = "RENAME_CLUB:Root/Panel/Pages/RenamePage/";
// The one user id shared by the served team, the account, the session and the card route.
const std::string kMe = "me";

// Brings up a signed-in session and the loaded popup scene for each test, and offers helpers that
// act through simulated taps and keys. Tests read the result from the controller's public handles,
// from the requests recorded by the services double and from the count of match updates.
class RenameClubPopupTest : public shell::popups::PopupStatusPolicyTest {
protected:
    RenameClubPopupTest() {
        managers.AddComponent<LocalizationManager>();
        // The rules, the team and the account are served before the session starts, so its
        // requests find their answers. The maximum of 14 and the text "bad" are what the name
        // cases below are built around.
        test_kit::session::ServeTeamNameRules(services, {.maxLength = 14, .forbidden = "bad", .nationalities = {}});
        test_kit::session::ServeTeam(services, kMe, "Team of me", "team-of-me");
        services.AnswerAccount(test_kit::session::GameAccountAnswer(kMe));
        auto start = platform::async::Run([] {
            return client_data::session::SessionManager::StartSession(
                kMe, test_kit::session::RefreshToken(kMe), client_data::session::BuildEnvironment::OTHER, true);
        });
        // The start is asynchronous, so frames are run until it completes; what follows needs the
        // signed-in user.
        EXPECT_TRUE(engine.RunUntil([&] { return start.IsCompleted(); }));
        // The team's container reads the user's cards: none.
        client_data::inventory::InventoryManager::MyInventory(
            std::make_shared<client_data::inventory::InventoryManager>(kMe));
        services.Cluster().Route("/api/inventoryitem/getcardbyowner/" + kMe, Reply{.body = R"({"c":[],"v":null})"});
        engine.Engine().RegisterScene("RENAME_CLUB", [](engine::Scene& scene) { BuildRenameClubScene(scene); });
        // The scene is loaded once here and stays loaded, which lets the controller be found
        // before any test opens the popup.
        const auto load = engine.Engine().LoadSceneAdditive("RENAME_CLUB");
        EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<RenameClubDataController>(engine.Engine(), "RENAME_CLUB:Root");
        // Counts every raise of the event, including the one caused by a failed load.
        events->OnMatchUpdate.Subscribe([this] { ++matchUpdates; });
    }
    ~RenameClubPopupTest() override {
        // The inventory and the two configurations are static state that outlives the fixture, so
        // they are reset to keep one test's data out of the next.
        client_data::inventory::InventoryManager::MyInventory(nullptr);
        ::Config::PublicConfig::Clear();
        ::Config::TeamConfig::Clear();
    }

    // Opening makes the controller load its content, so answers a test wants for the team request
    // must be routed before this call.
    void Open() {
        screens.transitions.OpenPopup(SceneType::RENAME_CLUB);
        Settle();
    }
    void Settle() {
        screens.Settle();
        // Ten frames of 100 ms let one second of simulated time pass between the two settles, for
        // whatever the first one set in motion.
        engine.RunFrames(10, platform::time::TimeSpan::FromMilliseconds(100));
        screens.Settle();
    }
    // Looks at the top of the screen stack only, so a popup covered by another screen would count
    // as not open.
    bool IsOpen() const { return screens.Stack().back() == "RENAME_CLUB"; }
    // Types `text` into the emptied field and leaves it; its check answers.
    void TypeName(const std::string& text, bool leave = true) {
        // Emptied first, so that the new text does not add to what an earlier case left in the
        // field.
        controller->clubNameInputField->SetText("");
        pointer.Tap(kPage + "ClubNameInputField");
        keyboard.Type(text);
        // Without leaving, the field stays in editing and no server check is started, so there is
        // nothing to settle.
        if (!leave) return;
        keyboard.Submit();
        Settle();
    }
    // Counts requests and not renames: one accepted change makes two of them, for the unique name
    // and for the team name.
    std::size_t Changes() const { return services.RequestsAt(test_kit::session::kUpdateTeamPath).size(); }
    bool AcceptEnabled() const {
        // Reads the animated button on the same object as the activator, so it shows the effect of
        // ActivateButton and DisableButton.
        return controller->selectCustomNameButton->GetComponent<toolkit::buttons::PressReleasableAnimatedButton>()->Active();
    }
    std::string FieldError() const {
        // The text is reported only while the field is INVALID, so a message left from an earlier
        // state is not taken for a current error.
        return controller->clubNameInputField->State() == State::INVALID ? controller->clubNameInputField->ErrorText()
                                                                         : std::string();
    }

    // Found in the constructor and owned by the scene; the fixture never deletes it.
    RenameClubDataController* controller = nullptr;
    test_kit::engine::Pointer pointer{engine};
    test_kit::engine::Keyboard keyboard{engine};
    int matchUpdates = 0;
};

TEST_F(RenameClubPopupTest, ThePopupShowsTheClubAndItsUniqueNameAsTheFirstSuggestion) {
    ASSERT_NE(controller, nullptr);
    Open();
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(controller->infoText1->Text(),
              toolkit::basics::StringExtensions::InsertParameters(LocalizationManager::Term("team/club/rename_info1"),
                                                                  "Team of me"));
    EXPECT_EQ(controller->currentClubName->Text(), "Team of me");
    const std::vector<std::string> defaults = DefaultSuggestedNames();
    // The sizes must match before the loop below indexes both lists.
    ASSERT_EQ(controller->suggestedNameTexts.size(), defaults.size());
    EXPECT_EQ(controller->suggestedNameTexts[0]->Text(), "team-of-me");
    // Starts at 1 because Setup replaces only the first default with the club's unique name.
    for (std::size_t i = 1; i < defaults.size(); ++i) EXPECT_EQ(controller->suggestedNameTexts[i]->Text(), defaults[i]);
    EXPECT_EQ(controller->emblem->PrimaryColor(), toolkit::color::ColorUtilities::HexToColor(test_kit::session::kTeamEmblemColor));
    EXPECT_EQ(controller->clubNameInputField->Text(), "");
    // The limit is the maximum plus the overflow, which shows that OnWake asked for room to type
    // past the maximum.
    EXPECT_EQ(controller->clubNameInputField->CharacterLimit(),
              shell::validation::UserValidation::CLUBNAME_MAX_LENGTH +
                  toolkit::input_field::InputFieldValidator::OVERFLOW_CHARACTERS);
    EXPECT_EQ(controller->ChosenIndex(), -1);
}

// Covers both ways to a name: a suggestion, which is sent without a check beforehand, and a typed
// name, which must be checked first.
TEST_F(RenameClubPopupTest, AnAcceptedNameIsSentRaisesTheMatchUpdateAndClosesThePopup) {
    const struct {
        const char* name;
        bool suggestion;
        const char* sent;
    } cases[] = {
        {"the second suggestion", true, "Athletic Club"},
        {"a typed name", false, "Rovers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        ASSERT_TRUE(IsOpen());
        // Both cases run in one fixture, so the counts are taken anew in each pass and compared as
        // differences.
        const int updates = matchUpdates;
        const std::size_t changes = Changes();
        if (c.suggestion) {
            // Suggestions are numbered from 0, so this is the second one, still carrying the
            // scene's default text.
            pointer.Tap(kPage + "Suggestion1");
            EXPECT_EQ(controller->ChosenIndex(), 1);
            pointer.Tap(kPage + "AcceptSuggestionButton");
        } else {
            TypeName(c.sent);
            // The check has been answered by now, since TypeName settles after leaving the field;
            // only then does the name count as accepted.
            EXPECT_TRUE(AcceptEnabled());
            EXPECT_EQ(controller->CustomName(), c.sent);
            EXPECT_EQ(controller->clubNameInputField->State(), State::VALID);
            pointer.Tap(kPage + "SelectCustomNameButton");
        }
        Settle();
        // The unique name first, then the team name.
        const auto sent = services.RequestsAt(test_kit::session::kUpdateTeamPath);
        // In the first pass the count goes from 0 to 2 and in the second from 2 to 4, so the
        // entries at changes and changes + 1 belong to the current case.
        ASSERT_EQ(sent.size(), changes + 2);
        EXPECT_NE(sent[changes].body.find(std::string("\"uniquename\":\"") + c.sent + "\""), std::string::npos)
            << sent[changes].body;
        EXPECT_NE(sent[changes + 1].body.find(std::string("\"teamname\":\"") + c.sent + "\""), std::string::npos)
            << sent[changes + 1].body;
        EXPECT_EQ(matchUpdates, updates + 1);
        EXPECT_FALSE(IsOpen());
    }
}

TEST_F(RenameClubPopupTest, NothingIsSentWithoutAChosenSuggestionOrAfterARefusedCheck) {
    Open();
    // Accepting with no suggestion chosen; an index past the suggestions.
    controller->GoNextWithSuggestedName();
    // The list's size is one past its last index, the smallest value the upper bound must reject;
    // -2 below tests the lower bound.
    controller->OnClickSuggestName(int(controller->suggestedNameTexts.size()));
    controller->OnClickSuggestName(-2);
    EXPECT_EQ(controller->ChosenIndex(), -1);
    controller->GoNextWithSuggestedName();
    // A valid choice is made and then withdrawn, so accepting must again do nothing.
    controller->OnClickSuggestName(2);
    controller->ClearSuggestion();
    controller->GoNextWithSuggestedName();
    Settle();
    // Checked after settling, so a request sent by any of the calls above would have been counted.
    EXPECT_EQ(Changes(), 0U);

    // A checked name, then one the check refuses: accepting sends nothing.
    TypeName("Rovers");
    // Makes sure a name is stored, otherwise the empty name expected after the refusal would prove
    // nothing.
    ASSERT_EQ(controller->CustomName(), "Rovers");
    // The name contains the forbidden text "bad" in another case, so the check refuses it with the
    // term for invalid characters.
    TypeName("Badgers");
    EXPECT_FALSE(AcceptEnabled());
    EXPECT_EQ(controller->CustomName(), "");
    EXPECT_EQ(FieldError(), LocalizationManager::Term("error/content/name_contains_invalid_characters"));
    // Called directly, because the disabled button would hide whether the controller itself
    // declines an empty name.
    controller->OnClickCustomName();
    Settle();
    EXPECT_EQ(Changes(), 0U);
    EXPECT_TRUE(IsOpen());
}

TEST_F(RenameClubPopupTest, TheFieldChecksTheLengthLocallyAndTheNameOnTheServerWhenLeft) {
    // The answer of the profanity check that lets a name pass.
    const Reply clean{.body = R"({"c":[{}],"v":null})"};
    const struct {
        const char* name;
        std::string typed;
        // False keeps the field in editing, which tests the local length rule alone.
        bool leave;
        Reply profanity;
        State state;
        const char* error;
        // The number of characters left in the field after validation. Seventeen letters all stay
        // although they are too many, 25 are cut to the field's limit of 22, and three spaces are
        // reduced to nothing.
        std::size_t kept;
    } cases[] = {
        {"too long while typing", "ABCDEFGHIJKLMNOPQ", false, clean, State::INVALID, "general/generic_too_long", 17},
        {"past the overflow", "ABCDEFGHIJKLMNOPQRSTUVWXY", false, clean, State::INVALID, "general/generic_too_long", 22},
        {"spaces only", "   ", true, clean, State::EMPTY, nullptr, 0},
        {"the server's length", "ABCDEFGHIJKLMNO", true, clean, State::INVALID, "general/generic_too_long", 15},
        {"profane", "Rovers", true, Reply{.status = 403}, State::INVALID, "error/content/team_name_taken", 6},
        {"the check fails", "Rovers", true, Reply{.status = 500}, State::INVALID, "error/content/please_try_again", 6},
        {"the club's own unique name", "team-of-me", true, clean, State::VALID, nullptr, 10},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, since a refusal routed for one name would otherwise also answer the
        // next.
        test_kit::session::AnswerProfanityCheck(services, c.profanity);
        TypeName(c.typed, c.leave);
        EXPECT_EQ(controller->clubNameInputField->State(), c.state);
        // Cases without an expected term have no error text to compare.
        if (c.error != nullptr) {
            EXPECT_EQ(controller->clubNameInputField->ErrorText(), LocalizationManager::Term(c.error));
        }
        EXPECT_EQ(controller->clubNameInputField->Text().size(), c.kept);
    }
}

// Runs each code through RefusalTerm by way of a real change request. Codes 403, 706 and 712 share
// the text for a taken name, and 500 stands for the codes without a text of their own.
TEST_F(RenameClubPopupTest, EachRefusalOfTheChangeShowsItsTermOnTheFieldAndThePopupStays) {
    const struct {
        int code;
        const char* term;
    } cases[] = {
        {403, "error/content/team_name_taken"},
        {706, "error/content/team_name_taken"},
        {712, "error/content/team_name_taken"},
        {710, "error/content/name_contains_invalid_characters"},
        {711, "general/generic_too_long"},
        {500, "error/content/please_try_again"},
    };
    Open();
    // One accepted check is enough for all cases, because a refused change leaves the stored name
    // in place to be sent again.
    TypeName("Rovers");
    ASSERT_TRUE(AcceptEnabled());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Replaces the previous case's answer on the same path, so the next change is refused with
        // this code.
        services.Cluster().Route(test_kit::session::kUpdateTeamPath, Reply{.status = c.code});
        controller->OnClickCustomName();
        Settle();
        EXPECT_EQ(FieldError(), LocalizationManager::Term(c.term));
        EXPECT_TRUE(IsOpen());
        // A refused change must not announce an update; the count is still at its starting value
        // because no change succeeds in this test.
        EXPECT_EQ(matchUpdates, 0);
    }
}

TEST_F(RenameClubPopupTest, AFailedTeamLoadClosesThePopupAtOnce) {
    // Routed before Open, because the team is requested as soon as the popup loads its content.
    services.Cluster().Route(test_kit::player_data::GetTeamPath({kMe}), Reply{.status = 704});
    Open();
    EXPECT_FALSE(IsOpen());
    // The failed load goes through the same steps as a finished rename, so exactly one update is
    // raised although no name changed.
    EXPECT_EQ(matchUpdates, 1);
}

}  // namespace
}  // namespace game::screens::account::rename_club
