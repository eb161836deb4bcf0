// The social popups on their own scenes over the shell's scene handling,
// transition and popup managers, a recording central status policy and the
// scripted on-screen keyboard, with the social requests against the
// loopback services: the four dialogs and the friend panel's three uses.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client_data/social/groups/social_league_manager.h"
#include "client_data/social/league_requests/social_league_fixture.h"
#include "engine/layout/layout_rect.h"
#include "network/cache/registry/cache_manager.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/screens/guided_content/badges/notification_connection.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/screens/social/social_dialog_data_controller.h"
#include "game/screens/social/social_friend_panel_data_controller.h"
#include "game/screens/social/social_popup_scenes.h"
#include "game/shell/keyboard/keyboard_input_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "game/toolkit/option_toggle_bar/option_toggle_bar.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "game/views/social/social_friend.h"
#include "network/config/platform/public_document.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/keyboard.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/request_settle.h"
#include "testing/game/scripted_keyboard.h"

namespace game::screens::social {
namespace {

namespace kit = test_kit::player_data;
namespace texts = test_kit::social;
using client_data::social::friends::test::OtherUser;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::NotificationIdentifiers;
using framework::core::scene_type::SceneType;
using shell::localization::LocalizationManager;
using test_kit::http::Reply;
using RequestState = ::Enum::Services::Social::FriendRequestState;

// Scene name, colon, then the object path, as the find and pointer helpers take it. Tests append a
// page and a control, so kPages + "CreateGroupPage/CreateButton" names the create button.
const std::string kPages = "SOCIAL_DIALOG:Root/Panel/Pages/";
const std::string kPanel = "SOCIAL_FRIEND_PANEL:Root/Panel/";
// The typed search text is the last path segment: a search for "nord" is answered by a route on
// this path with "nord" appended.
const std::string kSearchPath = "/api/team/searchteambyname/";
// Reply body for requests where a test needs just their success: it is routed for challenges,
// friend requests, group invites and answers to requests, and no test checks what the popups read
// from it.
const std::string kEmptyAnswer = R"({"c":[],"v":null})";

// Loads both popup scenes once per test and then opens and closes them through the transition
// manager. The scenes stay loaded between openings, so fields can still be read after a dialog has
// closed, and a loop over cases meets the same controllers and input fields again.
class SocialPopupsTest : public client_data::social::league_requests::test::SocialLeagueRequestsTest {
protected:
    using Texts = shell::popups::PopupScreens::Texts;

    // The name rules and stakes are answered before the popup scenes load and before a test body
    // runs. A test that needs other values calls ServeNameRules or ServeStakes again before it
    // opens a popup.
    void SetUp() override {
        SocialLeagueRequestsTest::SetUp();
        SignIn();
        managers.AddComponent<LocalizationManager>();
        managers.AddComponent<shell::keyboard::KeyboardInputManager>();
        badges = managers.AddComponent<guided_content::badges::NotificationManager>();
        ServeNameRules("bad");
        ServeStakes(stakes);
        engine.Engine().RegisterScene("SOCIAL_DIALOG", BuildSocialDialogScene);
        engine.Engine().RegisterScene("SOCIAL_FRIEND_PANEL", BuildSocialFriendPanelScene);
        // Loading is asynchronous, so frames are run until each load reports done; the controllers
        // looked up below exist only after that.
        for (const char* name : {"SOCIAL_DIALOG", "SOCIAL_FRIEND_PANEL"}) {
            const auto load = engine.Engine().LoadSceneAdditive(name);
            ASSERT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        }
        dialog = test_kit::engine::FindComponent<SocialDialogDataController>(engine.Engine(), "SOCIAL_DIALOG:Root");
        panel = test_kit::engine::FindComponent<SocialFriendPanelDataController>(engine.Engine(),
                                                                                "SOCIAL_FRIEND_PANEL:Root");
        // The tests use these pointers without a check of their own. A fatal failure in SetUp
        // makes GoogleTest skip the test body, so a missing controller is reported here and not
        // dereferenced later.
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The visited group and the public config are reached through their classes, not through
        // this fixture, so they would outlive the test object. Both are reset here so that a visit
        // or a name pattern set by one test does not reach the next.
        client_data::social::groups::SocialLeagueManager::SetVisitedGroupId(std::nullopt);
        ::Config::PublicConfig::Clear();
        SocialLeagueRequestsTest::TearDown();
    }

    // Names may not hold `forbidden`; the chat drops every "#".
    void ServeNameRules(const std::string& forbidden) {
        ::Config::PublicConfig::Clear();
        // The clear above drops the rules of an earlier call, which lets a test replace the "bad"
        // that SetUp served, as the one with the pattern "(" does.
        auto document = std::make_shared<::Config::PublicConfigResponse>();
        document->AccountValidation = std::make_shared<::Config::AccountValidationValues>();
        document->AccountValidation->RegexValues->NameStringRegex = forbidden;
        document->AccountValidation->RegexValues->ChatStringRegex = "#";
        config.Answer<::Config::PublicConfig>(document);
    }

    // Changes the inherited social config in place and answers with it again, so the other values
    // of that config stay as they are. An empty list means that no stakes are on offer.
    void ServeStakes(const std::vector<std::uint32_t>& options) {
        social->FriendMatch->BetValueOptions = std::make_shared<std::vector<std::uint32_t>>(options);
        config.Answer<::Config::SocialConfig>(social);
    }

    // Frames until no slide runs and the requests and their answers are done.
    void Settle() {
        // The loop is pumped on each step because answers arrive through it. The extra condition
        // covers the popup slides, which can run on while no request is open. The ASSERT leaves
        // this helper only: the calling test goes on after a timeout, with the failure recorded.
        ASSERT_TRUE(test_kit::game::RunUntilRequestsSettle(
            engine, [&] { loop.Pump().Tick(); }, [&] { return !screens.transitions.IsInTransition(); }));
    }
    // Without a type the entry is left out of the context altogether, which is how a caller that
    // forgot it would look to the dialog. The id becomes the context's own id; the challenge test
    // passes the friend's user id this way and finds it again in the request body.
    void OpenDialog(std::optional<SocialDialogType> type, const std::string& id = "") {
        auto context = std::make_shared<DataContext>(id);
        if (type) context->Add(DataContextIdentifiers::SocialDialog::SOCIAL_DIALOG_TYPE(), *type);
        screens.transitions.OpenPopup(SceneType::SOCIAL_DIALOG, std::move(context));
        Settle();
    }
    // As with OpenDialog, no type means no entry in the context, not a default value; choosing the
    // fallback is the panel's job.
    void OpenPanel(std::optional<SocialFriendPanelType> type) {
        auto context = std::make_shared<DataContext>();
        if (type) context->Add(DataContextIdentifiers::SocialFriendPanel::SOCIAL_FRIEND_PANEL_TYPE(), *type);
        screens.transitions.OpenPopup(SceneType::SOCIAL_FRIEND_PANEL, std::move(context));
        Settle();
    }
    void Tap(const std::string& path) {
        pointer.Tap(path);
        Settle();
    }
    // For objects that are reached through a row or a toggle bar: stake toggles and friend rows
    // are copies of a template, so tests take them from their owner and not by a fixed path.
    void Tap(const engine::SceneObject& object) {
        pointer.Tap(object);
        Settle();
    }
    // Taps the create button and waits for the creation: the description's
    // trim goes to the data layer untracked, so idle requests do not tell.
    void Create(std::size_t before) {
        pointer.Tap(kPages + "CreateGroupPage/CreateButton");
        // `before` is the number of creations sent so far, as the service counts them over the
        // whole test. With one group already created, `before` is 1 and the wait ends when the
        // count reaches 2.
        ASSERT_TRUE(engine.RunUntil([&] {
            loop.Pump().Tick();
            return Calls(texts::CREATE_SOCIAL_GROUP_PATH) > before;
        }));
        // The wait above ends when the request is counted; its answer and the closing slide may
        // still be to come.
        Settle();
    }
    // Empties the field and types `text` into it; a single-line field is left.
    void Type(const std::string& field, const std::string& text) {
        // `field` must name a field in a loaded scene, since the result is used without a check.
        auto* input = test_kit::engine::FindComponent<toolkit::input_field::InputFieldValidator>(engine.Engine(), field);
        // The scene stays loaded between openings, so text from an earlier case may still be
        // there, and the typed characters would be added to it.
        input->SetText("");
        pointer.Tap(field);
        typing.Type(text);
        if (!input->IsMultiLine()) typing.Submit();
        Settle();
    }
    std::string FieldText(const std::string& field) {
        return test_kit::engine::FindComponent<toolkit::input_field::InputFieldValidator>(engine.Engine(), field)->Text();
    }
    // Looks at the whole chain of parents, so a control on a hidden page counts as not shown even
    // if its own flag is on. A path that does not exist gives false as well, so a misspelt one
    // would pass an EXPECT_FALSE.
    bool Shown(const std::string& path) {
        const engine::SceneObject* object = test_kit::engine::Find(engine.Engine(), path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // The codes the status policy refused.
    std::vector<int> Refused() const {
        // Covers the whole test so far, in call order and with repeats kept. Tests compare the
        // full list, so {409} means exactly one failure up to that point, not just that the latest
        // one was a 409.
        std::vector<int> codes;
        for (const auto& call : policy.Calls()) {
            if (!call.status.IsSuccess()) codes.push_back(int(call.status.Code()));
        }
        return codes;
    }
    std::string Body(const std::string& path, std::size_t index = 0) const {
        const auto bodies = Bodies(path);
        return index < bodies.size() ? bodies[index] : std::string("<none>");
    }
    static bool Holds(const std::string& body, const std::string& part) { return body.find(part) != std::string::npos; }

    // The user in group "mine" as `type`.
    void InMyGroup(bool admin, bool isPrivate = false) {
        // The user is the sole member of the group. `admin` sets that member's rights, which
        // decide whether the edit button is shown; `isPrivate` ends up in the edit page's type
        // toggle.
        ServeMembership("me", "mine");
        ServeUsers({});
        auto group = texts::Group("mine", {texts::Member("me", 0, admin)}, isPrivate);
        ServeGroup(group);
        Serve(kit::GetTeamPath({"me"}), std::vector{kit::Team("me", "Team me")});
        Serve(texts::GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + "me",
              std::vector{texts::MakerAccount("mk-me", "me", "anna", "berg")});
    }

    // The friend panel's rows shown, in order.
    std::vector<views::social::SocialFriend*> Rows() {
        // Follows the child order of the list. The template is a child too, but inactive, and is
        // left out like any hidden row. The row's own flag is read, not the hierarchy's, so rows
        // still count while the panel is closed; the pending test needs this to tell rows given
        // back from rows merely hidden with their panel.
        std::vector<views::social::SocialFriend*> rows;
        for (engine::SceneObject* child : test_kit::engine::Find(engine.Engine(), kPanel + "List")->Children()) {
            auto* row = child->GetComponent<views::social::SocialFriend>();
            if (row != nullptr && child->IsActiveSelf()) rows.push_back(row);
        }
        return rows;
    }
    static std::string StateOf(const views::social::SocialFriend& row) { return row.stateText.Get()->Text(); }
    // The path is relative to the row and must exist there, as the result is dereferenced at once.
    static const engine::SceneObject& Part(const views::social::SocialFriend& row, const char* path) {
        return *row.Object().Find(path);
    }

    // Members are built in the order written and destroyed in reverse, and the later ones lean on
    // the earlier: `managers` lives in the engine's base scene, `screens` takes both, and the
    // pointer and the typing keyboard take the engine. Keep this order when adding members.
    test_kit::game::ScopedKeyboard keyboard;
    test_kit::engine::HeadlessEngine engine{loop};
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{engine, managers, {}, {}, {SceneType::SOCIAL_DIALOG, SceneType::SOCIAL_FRIEND_PANEL}};
    test_kit::game::FakeStatusPolicy policy;
    test_kit::engine::Pointer pointer{engine};
    test_kit::engine::Keyboard typing{engine};
    // These three are borrowed: the components belong to their scene objects, and SetUp fills the
    // pointers in.
    guided_content::badges::NotificationManager* badges = nullptr;
    SocialDialogDataController* dialog = nullptr;
    SocialFriendPanelDataController* panel = nullptr;
    // The index is what the challenge test taps: 0 is the free stake with a label in words, 1 is
    // 100 coins and 2 is 2500 coins.
    const std::vector<std::uint32_t> stakes{0, 100, 2500};
};

// ---- the dialogs -----------------------------------------------------------------

TEST_F(SocialPopupsTest, WithoutATypeTheDialogClosesAtOnce) {
    OpenDialog(std::nullopt);
    EXPECT_EQ(screens.Stack(), (Texts{"HOME"}));
    // Counts from the start of the test, so neither the set-up nor the dialog may have sent a
    // request.
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(SocialPopupsTest, ANameIsCheckedBeforeTheGroupIsCreated) {
    // The length limit of 20 applies after leading blanks are dropped: 3 blanks and 21 letters
    // leave 21 and are refused, while 3 blanks and 20 letters, 23 typed characters, leave 20 and
    // pass. Trailing blanks survive, so "  Lions  " is sent as "Lions  ". The served pattern is
    // "bad", yet "Bad Lions" is refused, so the match ignores case.
    const struct {
        const char* name;
        std::string typed;
        const char* refusal;  // none: created
        const char* sent;
    } cases[] = {
        {"too long without its leading blanks", "   " + std::string(21, 'x'), "error/content/team_name_too_long", nullptr},
        {"blanks only", "    ", "error/content/name_your_team", nullptr},
        {"a forbidden pattern", "Bad Lions", "error/content/name_contains_invalid_characters", nullptr},
        {"the longest, after its blanks", "   " + std::string(20, 'x'), nullptr, "xxxxxxxxxxxxxxxxxxxx"},
        {"leading blanks dropped, trailing kept", "  Lions  ", nullptr, "Lions  "},
    };
    ServeMembership("me", std::nullopt);
    Serve(texts::CREATE_SOCIAL_GROUP_PATH, std::vector{texts::Group("new")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDialog(SocialDialogType::CREATE_GROUP);
        ASSERT_EQ(screens.Stack(), (Texts{"HOME", "SOCIAL_DIALOG"}));
        EXPECT_TRUE(Shown(kPages + "CreateGroupPage"));
        EXPECT_FALSE(Shown(kPages + "GroupSettingsPage"));
        // Calls add up over the cases. The three refused names send nothing, so the fourth case
        // starts from 0 and the fifth from 1.
        const std::size_t created = Calls(texts::CREATE_SOCIAL_GROUP_PATH);
        Type(kPages + "CreateGroupPage/NameInputField", c.typed);
        // Each "#" matches the served chat pattern and is dropped on creation, giving "About us".
        // A refused name leaves the raw text in the field, which shows that the name check comes
        // before the description is trimmed.
        Type(kPages + "CreateGroupPage/DescriptionInputField", "About #us#");
        if (c.refusal != nullptr) {
            // A plain tap will do here: no creation follows, so Create would wait in vain for the
            // count to rise.
            Tap(kPages + "CreateGroupPage/CreateButton");
        } else {
            Create(created);
        }
        if (c.refusal != nullptr) {
            ASSERT_EQ(screens.Stack(), (Texts{"HOME", "SOCIAL_DIALOG", "GENERIC_POPUP"}));
            const auto settings = screens.TopSettings();
            EXPECT_EQ(settings.Top.Title, "error/header/incomplete");
            EXPECT_EQ(shell::popups::PopupScreens::TextsOf(settings), (Texts{c.refusal}));
            EXPECT_EQ(Calls(texts::CREATE_SOCIAL_GROUP_PATH), created);
            EXPECT_EQ(FieldText(kPages + "CreateGroupPage/NameInputField"), c.typed) << "the typed text stays";
            EXPECT_EQ(FieldText(kPages + "CreateGroupPage/DescriptionInputField"), "About #us#");
            // The error popup lies over the dialog, and both have to go before the next case,
            // which expects nothing but HOME beneath its own dialog.
            screens.Press(0);
            screens.transitions.ClosePopup();
            Settle();
            continue;
        }
        EXPECT_EQ(screens.Stack(), (Texts{"HOME"}));
        ASSERT_EQ(Calls(texts::CREATE_SOCIAL_GROUP_PATH), created + 1);
        // The count taken before the tap is also the zero-based index of this case's request.
        const std::string body = Body(texts::CREATE_SOCIAL_GROUP_PATH, created);
        EXPECT_TRUE(Holds(body, std::string("\"name\":\"") + c.sent + "\"")) << body;
        EXPECT_TRUE(Holds(body, "\"description\":\"About us\"")) << body;
        // The dialog is closed by now, but its scene is still loaded, so the trimmed text can be
        // read from the field.
        EXPECT_EQ(FieldText(kPages + "CreateGroupPage/DescriptionInputField"), "About us") << "written back";
    }
    // Refused names are reported by the generic popup alone; the central status policy gets no
    // failure for them.
    EXPECT_TRUE(Refused().empty());
}

TEST_F(SocialPopupsTest, ABrokenNamePatternDoesNotStopTheCreationAndAFailedCreateKeepsTheDialog) {
    // An unclosed bracket is not a valid regular expression, so the check itself fails, as opposed
    // to finding a forbidden name.
    ServeNameRules("(");
    ServeMembership("me", std::nullopt);
    Refuse(texts::CREATE_SOCIAL_GROUP_PATH, 409);
    OpenDialog(SocialDialogType::CREATE_GROUP);
    Type(kPages + "CreateGroupPage/NameInputField", "Lions");
    // One tap turns the toggle on, which must arrive as "private":true below.
    Tap(kPages + "CreateGroupPage/TypeToggle");
    Create(0);
    ASSERT_EQ(Calls(texts::CREATE_SOCIAL_GROUP_PATH), 1u) << "the check's failure let it through";
    EXPECT_TRUE(Holds(Body(texts::CREATE_SOCIAL_GROUP_PATH), "\"private\":true")) << Body(texts::CREATE_SOCIAL_GROUP_PATH);
    // The server's refusal reaches the policy once. The dialog stays open with the name still in
    // it, so the user can try again without retyping.
    EXPECT_EQ(Refused(), (std::vector<int>{409}));
    EXPECT_EQ(screens.Stack(), (Texts{"HOME", "SOCIAL_DIALOG"}));
    EXPECT_EQ(FieldText(kPages + "CreateGroupPage/NameInputField"), "Lions");
}

TEST_F(SocialPopupsTest, TheSettingsShowTheDescriptionAndTheAdminsEditButtonWhichOpensTheEditPage) {
    // The order matters: the member's round closes its dialog, while the admin's, which comes
    // last, leaves it open for the edit button tapped after the loop.
    const struct {
        bool admin;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.admin);
        // The second round serves the same group id with other rights; without this the dialog
        // could still be shown the cached group of the first round.
        network::cache::registry::CacheManager::ClearAllCaches();
        InMyGroup(c.admin, true);
        OpenDialog(SocialDialogType::GROUP_SETTINGS);
        EXPECT_TRUE(Shown(kPages + "GroupSettingsPage"));
        EXPECT_EQ(test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(),
                                                                    kPages + "GroupSettingsPage/DescriptionText")
                      ->Text(),
                  "About mine");
        EXPECT_EQ(Shown(kPages + "GroupSettingsPage/EditButton"), c.admin);
        EXPECT_TRUE(Shown(kPages + "GroupSettingsPage/LeaveButton"));
        if (!c.admin) {
            screens.transitions.ClosePopup();
            Settle();
        }
    }
    Tap(kPages + "GroupSettingsPage/EditButton");
    // There is still one dialog on the stack: the edit page replaces the settings page inside it,
    // and no second popup is opened.
    EXPECT_EQ(screens.Stack(), (Texts{"HOME", "SOCIAL_DIALOG"}));
    EXPECT_TRUE(Shown(kPages + "UpdateGroupPage"));
    EXPECT_FALSE(Shown(kPages + "GroupSettingsPage"));
    EXPECT_EQ(FieldText(kPages + "UpdateGroupPage/DescriptionInputField"), "About mine");
    // Follows from the group being served as private; in the next test an open group leaves the
    // toggle off.
    EXPECT_TRUE(dialog->updateTypeToggle->IsToggled());
    EXPECT_TRUE(Refused().empty());
}

TEST_F(SocialPopupsTest, EditingSendsOnlyAChangeAsTypedAndThenCloses) {
    InMyGroup(true);
    Serve(texts::PATCH_SOCIAL_GROUP_PATH, std::vector{texts::Group("mine")});
    OpenDialog(SocialDialogType::EDIT_GROUP);
    EXPECT_FALSE(dialog->updateTypeToggle->IsToggled());
    // The page still holds the group's own values, so saving sends no patch and also leaves the
    // dialog open.
    Tap(kPages + "UpdateGroupPage/SaveButton");
    EXPECT_EQ(Calls(texts::PATCH_SOCIAL_GROUP_PATH), 0u) << "nothing changed";
    EXPECT_EQ(screens.Stack(), (Texts{"HOME", "SOCIAL_DIALOG"}));

    // Unlike on creation, the text goes out untouched: the outer blanks and the "#", which the
    // chat pattern would drop, must both be in the patch.
    Type(kPages + "UpdateGroupPage/DescriptionInputField", "  New #words  ");
    Tap(kPages + "UpdateGroupPage/SaveButton");
    ASSERT_EQ(Calls(texts::PATCH_SOCIAL_GROUP_PATH), 1u);
    EXPECT_TRUE(Holds(Body(texts::PATCH_SOCIAL_GROUP_PATH), "\"description\":\"  New #words  \""))
        << Body(texts::PATCH_SOCIAL_GROUP_PATH);
    EXPECT_EQ(screens.Stack(), (Texts{"HOME"}));
}

TEST_F(SocialPopupsTest, TheChallengeOffersTheStakesAndSendsTheSelectedOne) {
    Serve(texts::GET_FRIEND_MATCH_REQUEST_BY_USER_PATH + "me",
          std::vector<std::shared_ptr<::Message::Services::Social::FriendMatchRequestResponse>>{});
    service.Route(texts::CREATE_FRIEND_MATCH_REQUEST_PATH, Reply{.body = kEmptyAnswer});
    // In the first case no toggle is tapped, so the preselected stake 0 is sent and the settings
    // stay empty. In the second, index 2 picks 2500, sent as the coin amount.
    const struct {
        int tapped;  // the stake's index; -1 the first, as selected
        const char* sent;  // a 0 stake and no handicap are left out
    } cases[] = {{-1, "\"settings\":{}"}, {2, "\"settings\":{\"coinamount\":2500}"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        OpenDialog(SocialDialogType::CHALLENGE_FRIEND, "friend-1");
        EXPECT_TRUE(Shown(kPages + "ChallengeFriendPage"));
        const auto* bar = dialog->challengeFriendOptionToggle.Get();
        std::vector<std::string> labels;
        for (auto* toggle : bar->OptionToggles()) {
            labels.push_back(toggle->Object().Find("Label")->GetComponent<engine::TextLabel>()->Text());
        }
        using shell::text::StringUtilities;
        // The stake of 0 is labelled with a term, not with a sum of zero coins; the others use the
        // shared currency format, so the test does not depend on how that format looks.
        EXPECT_EQ(labels, (Texts{LocalizationManager::Term("social/glory_only"),
                                 StringUtilities::GetCurrencyString(StringUtilities::GameCurrencyType::COIN, 100),
                                 StringUtilities::GetCurrencyString(StringUtilities::GameCurrencyType::COIN, 2500)}));
        // The first case relies on this preselection, as it taps no stake.
        EXPECT_EQ(bar->SelectedOption(), 0);
        if (c.tapped >= 0) Tap(bar->OptionToggles()[std::size_t(c.tapped)]->Object());
        const std::size_t sent = Calls(texts::CREATE_FRIEND_MATCH_REQUEST_PATH);
        Tap(kPages + "ChallengeFriendPage/ChallengeButton");
        ASSERT_EQ(Calls(texts::CREATE_FRIEND_MATCH_REQUEST_PATH), sent + 1);
        const std::string body = Body(texts::CREATE_FRIEND_MATCH_REQUEST_PATH, sent);
        EXPECT_TRUE(Holds(body, c.sent)) << body;
        EXPECT_FALSE(Holds(body, "\"handicap\":true")) << body;
        // The id comes from the context the dialog was opened with.
        EXPECT_TRUE(Holds(body, "\"userid\":\"friend-1\"")) << body;
        EXPECT_EQ(screens.Stack(), (Texts{"HOME"}));
    }
    EXPECT_TRUE(Refused().empty());
}

TEST_F(SocialPopupsTest, WithoutStakesTheChallengeShowsTheCentralErrorAndWithoutAFriendSendsNothing) {
    // Replaces the stakes served by SetUp with an empty list.
    ServeStakes({});
    OpenDialog(SocialDialogType::CHALLENGE_FRIEND);
    // No server refusal is set up in this test; the dialog reports the missing stakes to the
    // policy itself, as a failure with code 800.
    EXPECT_EQ(Refused(), (std::vector<int>{800}));
    EXPECT_TRUE(dialog->challengeFriendOptionToggle->OptionToggles().empty());
    // Neither a stake nor a friend id is there, so the tap sends nothing and the dialog stays
    // open.
    Tap(kPages + "ChallengeFriendPage/ChallengeButton");
    EXPECT_EQ(Calls(texts::CREATE_FRIEND_MATCH_REQUEST_PATH), 0u);
    EXPECT_EQ(screens.Stack(), (Texts{"HOME", "SOCIAL_DIALOG"}));
}

TEST_F(SocialPopupsTest, LeavingAsAVisitorClosesAtOnceAndAsAMemberAsksFirst) {
    // The visited group's one member is "x", so the user sees it as a visitor. Leaving then just
    // clears the visited id; there is no membership to remove and no question to ask.
    client_data::social::groups::SocialLeagueManager::SetVisitedGroupId("other");
    ServeFullGroup("other", {"x"});
    OpenDialog(SocialDialogType::GROUP_SETTINGS);
    Tap(kPages + "GroupSettingsPage/LeaveButton");
    EXPECT_EQ(screens.Stack(), (Texts{"HOME"}));
    EXPECT_EQ(client_data::social::groups::SocialLeagueManager::VisitedGroupId(), std::nullopt) << "the visit ended";
    EXPECT_EQ(Calls(texts::REMOVE_USER_FROM_SOCIAL_GROUP_PATH), 0u);

    // The second half shows the user as a member of another group, so nothing read during the
    // visit may be reused.
    network::cache::registry::CacheManager::ClearAllCaches();
    InMyGroup(false);
    Serve(texts::REMOVE_USER_FROM_SOCIAL_GROUP_PATH, std::vector{texts::Group("mine")});
    OpenDialog(SocialDialogType::GROUP_SETTINGS);
    Tap(kPages + "GroupSettingsPage/LeaveButton");
    ASSERT_EQ(screens.Stack(), (Texts{"HOME", "GENERIC_POPUP"})) << "the dialog closed first";
    const auto settings = screens.TopSettings();
    EXPECT_EQ(settings.Top.Title, "social/leave_group");
    EXPECT_EQ(shell::popups::PopupScreens::TextsOf(settings), (Texts{"social/leave_group_confirm"}));
    // Checked while the question is still open: the removal must wait for the first button, which
    // is pressed next.
    EXPECT_EQ(Calls(texts::REMOVE_USER_FROM_SOCIAL_GROUP_PATH), 0u);
    screens.Press(0);
    Settle();
    EXPECT_EQ(Calls(texts::REMOVE_USER_FROM_SOCIAL_GROUP_PATH), 1u);
    EXPECT_EQ(screens.Stack(), (Texts{"HOME"}));
    EXPECT_TRUE(Refused().empty());
}

// ---- the friend panel ------------------------------------------------------------

TEST_F(SocialPopupsTest, WithoutATypeThePanelSearchesForFriendsAtOnceAndAnEmptyAnswerDoesNothing) {
    OpenPanel(std::nullopt);
    EXPECT_EQ(panel->CurrentPanelType(), SocialFriendPanelType::FRIEND_REQUEST_SEARCH);
    EXPECT_TRUE(Shown(kPanel + "SearchHeader"));
    EXPECT_FALSE(Shown(kPanel + "PendingHeader"));
    // The search opens the on-screen keyboard by itself; nothing has been tapped yet.
    ASSERT_EQ(keyboard->Opened().size(), 1u);
    const shell::keyboard::KeyboardOptions expected{
        .defaultText = "", .placeholder = LocalizationManager::Term("social/team_name"),
        .type = shell::keyboard::KeyboardType::SEARCH, .autoCorrection = false, .multiline = false,
        .characterLimit = 0};
    EXPECT_EQ(keyboard->Opened()[0], expected);
    // Taken after opening, so reads made while the panel opened do not count against the empty
    // answer.
    const std::size_t reads = service.RequestCount();
    keyboard->Done("");
    Settle();
    EXPECT_EQ(service.RequestCount(), reads);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(SocialPopupsTest, FoundTeamsOfferARequestOnlyWhereOneMayGoAndASentOneIsMarked) {
    // "b" is already a friend and must get no send button; "a" and "c" are still open to a
    // request.
    Serve(texts::GET_FRIEND_BY_USER_PATH + "me", std::vector{texts::Friend("f-b", "me", "b")});
    Serve(texts::GET_FRIEND_REQUEST_BY_USER_PATH + "me",
          std::vector<std::shared_ptr<::Message::Services::Social::FriendRequestResponse>>{});
    std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>> teams;
    for (const char* id : {"a", "b", "c"}) teams.push_back(kit::Team(id, std::string("Team ") + id));
    service.Route(kSearchPath + "nord", kit::Answer(teams));
    ServeUsers({{.id = "a"}, {.id = "b"}, {.id = "c"}});
    OpenPanel(SocialFriendPanelType::FRIEND_REQUEST_SEARCH);
    keyboard->Done("nord");
    Settle();
    // The row pointers are kept across both requests below, so the test also relies on the panel
    // updating its rows in place and not building them anew.
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::string> names, states;
    for (const auto* row : rows) {
        names.push_back(row->teamNameText.Get()->Text());
        states.push_back(StateOf(*row));
    }
    EXPECT_EQ(names, (Texts{"Team a", "Team b", "Team c"}));
    EXPECT_EQ(states, (Texts{LocalizationManager::Term("social/send_request"),
                             LocalizationManager::Term("social/player_busy_header"),
                             LocalizationManager::Term("social/send_request")}));
    EXPECT_FALSE(Part(*rows[1], "SendContainer/SendButton").IsActiveSelf()) << "a friend already";

    // A refused request leaves the row as it was; a sent one marks it.
    Refuse(texts::CREATE_FRIEND_REQUEST_PATH, 409);
    Tap(Part(*rows[0], "SendContainer/SendButton"));
    EXPECT_EQ(Refused(), (std::vector<int>{409}));
    EXPECT_TRUE(Part(*rows[0], "SendContainer/SendButton").IsActiveSelf());
    EXPECT_EQ(StateOf(*rows[0]), LocalizationManager::Term("social/send_request"));
    // Takes the place of the refusal set above for the same path.
    service.Route(texts::CREATE_FRIEND_REQUEST_PATH, Reply{.body = kEmptyAnswer});
    Tap(Part(*rows[2], "SendContainer/SendButton"));
    ASSERT_EQ(Calls(texts::CREATE_FRIEND_REQUEST_PATH), 2u);
    // Index 1 is the second call; the refused request for "a" was counted as index 0.
    EXPECT_TRUE(Holds(Body(texts::CREATE_FRIEND_REQUEST_PATH, 1), "\"userid\":\"c\""))
        << Body(texts::CREATE_FRIEND_REQUEST_PATH, 1);
    EXPECT_EQ(StateOf(*rows[2]), LocalizationManager::Term("social/request_sent"));
    EXPECT_FALSE(Part(*rows[2], "SendContainer/SendButton").IsActiveSelf());
    // Marking the row of "c" must not touch the others: "a" can still be asked again.
    EXPECT_EQ(StateOf(*rows[0]), LocalizationManager::Term("social/send_request"));
}

TEST_F(SocialPopupsTest, TheGroupInviteSearchInvitesTheFoundTeam) {
    InMyGroup(true);
    // With no invite open and, below, no group for "t1", nothing stands in the way of inviting the
    // team.
    ServeInvites({});
    service.Route(kSearchPath + "nord", kit::Answer(std::vector{kit::Team("t1", "Team t1")}));
    ServeMembership("t1", std::nullopt);
    ServeUsers({{.id = "t1"}});
    service.Route(texts::CREATE_SOCIAL_GROUP_INVITE_PATH, Reply{.body = kEmptyAnswer});
    OpenPanel(SocialFriendPanelType::GROUP_INVITE_SEARCH);
    keyboard->Done("nord");
    Settle();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    Tap(Part(*rows[0], "SendContainer/SendButton"));
    ASSERT_EQ(Calls(texts::CREATE_SOCIAL_GROUP_INVITE_PATH), 1u);
    EXPECT_TRUE(Holds(Body(texts::CREATE_SOCIAL_GROUP_INVITE_PATH), "\"userid\":\"t1\""))
        << Body(texts::CREATE_SOCIAL_GROUP_INVITE_PATH);
    // The row and its button are the same as in the friend search; the panel type alone decides
    // which request goes out.
    EXPECT_EQ(Calls(texts::CREATE_FRIEND_REQUEST_PATH), 0u);
    EXPECT_EQ(StateOf(*rows[0]), LocalizationManager::Term("social/request_sent"));
    EXPECT_TRUE(Refused().empty());
}

TEST_F(SocialPopupsTest, ThePendingListShowsTheRequestsAndAnAnswerHidesExactlyItsRow) {
    Serve(texts::GET_FRIEND_REQUEST_BY_USER_PATH + "me",
          std::vector<std::shared_ptr<::Message::Services::Social::FriendRequestResponse>>{});
    OpenPanel(SocialFriendPanelType::PENDING);
    EXPECT_TRUE(Shown(kPanel + "PendingHeader"));
    EXPECT_FALSE(Shown(kPanel + "SearchHeader"));
    EXPECT_TRUE(Rows().empty());
    // Unlike the two search uses, the pending list needs no text and must not bring up the
    // keyboard.
    EXPECT_TRUE(keyboard->Opened().empty());
    screens.transitions.ClosePopup();
    Settle();

    // The empty list of the first opening may be cached; the second opening has to read the two
    // requests served now.
    network::cache::registry::CacheManager::ClearAllCaches();
    Serve(texts::GET_FRIEND_REQUEST_BY_USER_PATH + "me",
          std::vector{texts::FriendRequest("q1", "a", "me"), texts::FriendRequest("q2", "b", "me")});
    Serve(texts::GET_FRIEND_BY_USER_PATH + "me", std::vector<std::shared_ptr<::Message::Services::Social::FriendResponse>>{});
    ServeUsers({{.id = "a"}, {.id = "b"}});
    const auto& pending = NotificationIdentifiers::Social::Friends::PENDING();
    // Each badge is filed under its request's id, which lets one answer clear one badge.
    badges->Notify(pending, "q1");
    badges->Notify(pending, "q2");
    OpenPanel(SocialFriendPanelType::PENDING);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(Part(*rows[0], "ReceivedContainer").IsActiveSelf());
    EXPECT_FALSE(Part(*rows[0], "SendContainer").IsActiveSelf());

    Refuse(texts::RESPOND_TO_FRIEND_REQUEST_PATH, 500);
    Tap(Part(*rows[1], "ReceivedContainer/DeclineButton"));
    EXPECT_EQ(Refused(), (std::vector<int>{500}));
    // The row goes only once the server has taken the answer, so after a failed decline the same
    // request can be answered again.
    EXPECT_EQ(Rows().size(), 2u) << "an unanswered request stays";

    service.Route(texts::RESPOND_TO_FRIEND_REQUEST_PATH, Reply{.body = kEmptyAnswer});
    Tap(Part(*rows[1], "ReceivedContainer/AcceptButton"));
    // The failed decline was call 0, so the accept is call 1. It must carry "q2", the request of
    // the tapped row.
    const std::string body = Body(texts::RESPOND_TO_FRIEND_REQUEST_PATH, 1);
    EXPECT_TRUE(Holds(body, "\"id\":\"q2\"")) << body;
    ASSERT_EQ(Rows().size(), 1u);
    // The remaining row is the same object as before, so the answered row was hidden and the list
    // was not rebuilt.
    EXPECT_EQ(Rows()[0], rows[0]);
    // Accepting "q2" also clears its badge, while "q1", still unanswered, keeps its own.
    EXPECT_EQ(badges->FindConnection(pending)->SelfActives(), (std::set<std::string>{"q1"}));

    // Hidden, the panel gives its rows back.
    screens.transitions.ClosePopup();
    Settle();
    // Rows looks at each row's own flag, so an empty result means the rows themselves were
    // switched off or removed, not just that the closed panel hides them.
    EXPECT_TRUE(Rows().empty());
}

}  // namespace
}  // namespace game::screens::social
