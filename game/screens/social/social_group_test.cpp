// The social screen's group pages on the social scene over the shell's scene
// handling, transition and popup managers, a recording central status
// policy and the scripted keyboard, with the social league's requests
// against the loopback services: finding a group, the current group with
// its admin modes, history, pack and challenge, and the timed refreshes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/challenge/trackers/challenge_manager.h"
#include "client_data/challenge/trackers/owned_challenge_data.h"
#include "client_data/inventory/cache/inventory_manager.h"
#include "client_data/social/groups/social_league_manager.h"
#include "client_data/social/league_requests/social_league_fixture.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/social/social_group_data_controller.h"
#include "game/screens/social/social_scene.h"
#include "game/shell/keyboard/keyboard_input_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/top_bar/top_bar_data_controller.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/charts/line_renderer.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/social/group_rows.h"
#include "network/cache/entry/cache_entry.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/economy/pack_document.h"
#include "network/config/league/leaderboard_document.h"
#include "network/config/platform/account_document.h"
#include "network/messages/challenge_match_maker/blitz_tracker_data.h"
#include "network/messages/social_league/social_league.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/client_data/requests_idle.h"
#include "testing/game/request_settle.h"
#include "testing/game/scripted_keyboard.h"
#include "testing/inventory/pack_opening.h"
#include "testing/inventory/pack_records.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/translation_map.h"
#include "testing/records/leaderboard_makers.h"
#include "testing/rules/currency_documents.h"

namespace game::screens::social {
namespace {

namespace kit = test_kit::player_data;
namespace texts = test_kit::social;
using client_data::challenge::trackers::ChallengeManager;
using client_data::challenge::trackers::OwnedChallengeData;
using framework::core::scene_type::SceneType;
using platform::time::DateTime;
using platform::time::TimeSpan;
using Texts = std::vector<std::string>;
using Preview = SocialGroupDataController::Preview;
using SocialLeague = ::Message::Services::SocialLeague::SocialLeagueSummaryResponse;

// Scene name, colon, then the object's path. Each constant is built from the ones above it, so
// their order must stay: strings at this level are initialised from top to bottom.
const std::string kGroupPages = "SOCIAL:Root/Pages/SocialContentPage/GroupPages/";
const std::string kFind = kGroupPages + "FindGroupPage/";
const std::string kCurrentPage = kGroupPages + "CurrentGroupPage";
// The parts of the current group lie under the scrolling "Content"; kCurrentPage without it is the
// viewport.
const std::string kCurrent = kCurrentPage + "/Content/";
const std::string kChatPage = "SOCIAL:Root/Pages/SocialContentPage/ChatPage";
const std::string kRecommendPath = "/api/socialleague/getsocialgrouprecommendbyuser/";
const std::string kSearchGroupPath = "/api/socialleague/searchsocialgroupbyname/";
const std::string kTrackersPath = "/api/challengematchmaker/getchallengetrackersbyuser/";
const std::string kTrackerPath = "/api/challengematchmaker/getchallengetracker/";
const std::string kLeaderboardPath = "/api/leaderboard/getleaderboard";

// A test first scripts the services' answers, then calls Load, acts through the pointer or the
// controller, lets everything settle and checks what is shown or was requested. The Serve and
// Refuse helpers set the answer of a path from then on, so a later call for the same path replaces
// an earlier one. `group` is null until Load has found it.
class SocialGroupTest : public client_data::social::league_requests::test::SocialLeagueRequestsTest {
protected:
    // The base comes first because it provides the services and the configuration used here, and
    // the user must be signed in before a page reads anything as "me".
    void SetUp() override {
        SocialLeagueRequestsTest::SetUp();
        SignIn();
        managers.AddComponent<shell::localization::LocalizationManager>();
        managers.AddComponent<shell::keyboard::KeyboardInputManager>();
        ::Config::AccountConfig::Clear();
        ::Config::PackConfig::Clear();
        // The configuration documents are held statically, so they are cleared before each is
        // answered anew; otherwise an earlier test's document could still be in use.
        kit::ServeEmptyTranslationMap(service, config);
        config.Answer<::Config::AccountConfig>(test_kit::rules::AccountRounding(2, 1)->ToResponse());
        config.Answer<::Config::PackConfig>(std::make_shared<::Config::PackConfigResponse>());
        // The user's challenge list is loaded and holds no social tracker.
        ChallengeManager::SetMyChallenges(network::cache::entry::MakeEntry<OwnedChallengeData>("me"));
        Serve(kTrackersPath + "me",
              std::vector<std::shared_ptr<::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse>>{});
        // Room for more members: the invite entry shows.
        social->SocialGroup->MaxMembers = 10;
        ::Config::SocialConfig::Clear();
        // Cleared and answered again after the change to MaxMembers, so that the page reads the
        // document with 10 places, of which InMyGroup fills three.
        config.Answer<::Config::SocialConfig>(social);
        // Only registers the builder; the scene is built when Load asks for it, after the test has
        // set its answers.
        engine.Engine().RegisterScene("SOCIAL", BuildSocialScene);
    }
    // The visited group, the challenges, the card packs and the configuration live in statics and
    // would otherwise reach the next test.
    void TearDown() override {
        client_data::social::groups::SocialLeagueManager::SetVisitedGroupId(std::nullopt);
        ChallengeManager::SetMyChallenges(nullptr);
        SocialLeagueRequestsTest::TearDown();
        // The keys are gathered first and removed together, so nothing is removed while the
        // entries are being walked.
        std::vector<std::string> keys;
        for (const auto& entry : ChallengeManager::Challenges()->GetAll()) keys.push_back(entry->Key());
        ChallengeManager::Challenges()->TryRemove(keys);
        kit::EmptyMap(client_data::inventory::InventoryManager::CardPacks());
        kit::ClearTranslationMap();
        ::Config::AccountConfig::Clear();
        ::Config::PackConfig::Clear();
        ::Config::LeaderboardConfig::Clear();
    }

    // Loads the scene and opens it; the lock's own reads are not the group page's.
    void Load() {
        // The failing assertions in here leave only this helper, so `group` stays null if the
        // scene does not come up.
        const auto load = engine.Engine().LoadSceneAdditive("SOCIAL");
        ASSERT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        group = test_kit::engine::FindComponent<SocialGroupDataController>(engine.Engine(), "SOCIAL:Root");
        ASSERT_NE(group, nullptr);
        // The scene is loaded but not yet open; this transition opens it, and the page's first
        // reads have been answered once Settle returns.
        screens.transitions.TransitionToScene(SceneType::SOCIAL);
        Settle();
    }
    void Settle() {
        // Runs frames and the service loop until no request is pending and no transition is under
        // way. Every check of the page needs this first, since answers arrive some frames after
        // the action.
        ASSERT_TRUE(test_kit::game::RunUntilRequestsSettle(
            engine, [&] { loop.Pump().Tick(); }, [&] { return !screens.transitions.IsInTransition(); }));
    }
    // The cached answers are read again.
    void Refresh(bool instant = true) {
        // Without clearing, a read could be answered from the cache and a newly served answer
        // would go unseen.
        network::cache::registry::CacheManager::ClearAllCaches();
        group->RefreshSocialGroup(instant);
        Settle();
    }
    // Taps where the object is, without scrolling: for the find page and for the parts near the
    // top of the current group. Click is for the parts further down.
    void Tap(const std::string& path) {
        pointer.Tap(path);
        Settle();
    }
    // Taps the button `name` of the current-group page, first dragging the
    // page until the button lies inside its viewport.
    void Click(const std::string& name) {
        const engine::SceneObject* button = test_kit::engine::Find(engine.Engine(), kCurrent + name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsActiveInHierarchy());
        ASSERT_TRUE(ScrollIntoView(*button)) << name << " out of reach";
        pointer.Tap(*button);
        Settle();
    }
    // Drags the current-group page in slow steps until `object` lies inside
    // it; false when it does not come in.
    bool ScrollIntoView(const engine::SceneObject& object) {
        const auto* viewport = test_kit::engine::FindComponent<engine::LayoutRect>(engine.Engine(), kCurrentPage);
        const auto* rect = object.GetComponent<engine::LayoutRect>();
        // Without both rects there is nothing to compare, and the object counts as unreachable.
        if (viewport == nullptr || rect == nullptr) return false;
        const auto inside = [&] {
            const engine::Rect shown = viewport->WorldRect();
            const engine::Rect wanted = rect->WorldRect();
            // The whole height must lie inside, so an object taller than the viewport never
            // counts. The check for a positive height rules out one that has not been laid out.
            return wanted.height > 0.0F && wanted.y >= shown.y && wanted.YMax() <= shown.YMax();
        };
        // Bounded, so that an object that cannot be reached fails the test instead of hanging it.
        // One drag moves the pointer 6 times 20 units, so 40 drags cover 4800 at most.
        for (int drag = 0; drag < 40 && !inside(); ++drag) {
            // Up when it lies below.
            const float step = rect->WorldRect().y < viewport->WorldRect().y ? 20.0F : -20.0F;
            pointer.PressAt(viewport->WorldRect().Center());
            for (int move = 0; move < 6; ++move) pointer.MoveBy({0.0F, step});
            // A last move by nothing, so the pointer rests before it is released and the page is
            // not let go in full motion.
            pointer.MoveBy({0.0F, 0.0F});
            pointer.Release();
            // Lets the page take up its new position before the rects are read again.
            engine.RunFrames(2);
        }
        return inside();
    }

    // False both for a hidden object and for a path that finds nothing, so a check that something
    // is not shown says little if its path is misspelt.
    bool Shown(const std::string& path) {
        const engine::SceneObject* object = test_kit::engine::Find(engine.Engine(), path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        const auto* label = test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), path);
        // A missing label yields a text that differs from any expected one, so the check fails
        // readably instead of reading through null.
        return label != nullptr ? label->Text() : "<none>";
    }
    // The rows shown under `rows`, each by the text of its part `part`.
    Texts RowTexts(const std::string& rows, const std::string& part) {
        Texts shown;
        for (engine::SceneObject* child : test_kit::engine::Find(engine.Engine(), rows)->Children()) {
            // Skips the inactive template and pooled rows not in use. Only the row's own state
            // counts, so rows can be read even while their section is hidden. The object at `rows`
            // itself must exist.
            if (!child->IsActiveSelf()) continue;
            const engine::SceneObject* text = child->Find(part);
            const auto* label = text != nullptr ? text->GetComponent<engine::TextLabel>() : nullptr;
            shown.push_back(label != nullptr ? label->Text() : "<no " + part + ">");
        }
        return shown;
    }
    std::vector<std::string> Bodies(const std::string& path) const {
        std::vector<std::string> bodies = service.Bodies(path);
        // Never empty, so callers may take back() even when no request was sent.
        if (bodies.empty()) bodies.push_back("<none>");
        return bodies;
    }
    // The codes the page's requests handed to the status policy and that it does not accept, in
    // the order they came. Tests compare counts before and after an action, since loading may add
    // refusals too.
    std::vector<int> Refused() const {
        std::vector<int> codes;
        for (const auto& call : policy.Calls()) {
            if (!framework::core::status_policy::IsAccepted(call.status, call.exceptions)) {
                codes.push_back(int(call.status.Code()));
            }
        }
        return codes;
    }

    // In no group: these invitations (of other users' groups) and suggestions.
    void NoGroup(const std::vector<std::string>& invitedTo, const std::vector<std::string>& suggested) {
        // Without a membership the page shows the find page.
        ServeMembership("me", std::nullopt);
        std::vector<std::shared_ptr<::Message::Services::SocialLeague::SocialGroupInviteResponse>> invites;
        std::vector<std::shared_ptr<::Message::Services::SocialLeague::SocialGroupResponse>> groups;
        std::vector<std::string> ids;
        for (const std::string& id : invitedTo) {
            // Each invitation comes from "u1", who is also the one member of the group it invites
            // to.
            invites.push_back(Invite("i-" + id, "u1", id, "me"));
            groups.push_back(texts::Group(id, {texts::Member("u1")}));
            ids.push_back(id);
        }
        ServeInvites(invites);
        // The invited groups are read together under one path made of all their ids, so the answer
        // is routed for exactly this list. Without invitations there are no ids and no such path.
        if (!ids.empty()) service.Route(kit::IdsPath(texts::GET_SOCIAL_GROUP_PATH, ids), kit::Answer(groups));
        std::vector<std::shared_ptr<::Message::Services::SocialLeague::SocialGroupResponse>> suggestions;
        // The suggested groups belong to "u2", the same member ServeOtherGroup gives the group
        // when a visitor opens it.
        for (const std::string& id : suggested) suggestions.push_back(texts::Group(id, {texts::Member("u2")}));
        Serve(kRecommendPath + "me", suggestions);
    }
    // The user in group "mine" with "a" and "b", as admin or member; "a" is an admin.
    void InMyGroup(bool admin, std::optional<std::vector<std::optional<std::string>>> unclaimedPacks = std::nullopt) {
        // The membership names the group, and with `unclaimedPacks` also the packs waiting to be
        // claimed, which turn the challenge section into a claim.
        ServeMembership("me", "mine", std::move(unclaimedPacks));
        std::vector<std::shared_ptr<::Message::Services::SocialLeague::SocialGroupMemberResponse>> members{
            texts::Member("me", 3, admin), texts::Member("a", 2, true), texts::Member("b", 1)};
        std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>> teams;
        // Each member needs a team and an account, because the rows show both names; the team of
        // "a" is "Team a".
        for (const std::string id : {"me", "a", "b"}) {
            teams.push_back(kit::Team(id, "Team " + id));
            Serve(texts::GET_ACCOUNT_BY_GAME_ACCOUNT_PATH + id,
                  std::vector{texts::MakerAccount("mk-" + id, id, "anna", id)});
        }
        ServeGroup(texts::Group("mine", members));
        Serve(kit::GetTeamPath({"me", "a", "b"}), teams);
        // The user's own team may be held already, or read alone: the lock
        // reads it, and a group read that comes meanwhile waits for that read.
        Serve(kit::GetTeamPath({"a", "b"}), std::vector{teams[1], teams[2]});
        Serve(kit::GetTeamPath({"me"}), std::vector{teams[0]});
        // Status 704 stands for a group without history. A test that wants seasons calls
        // ServeHistory after this, which replaces the answer for the same path.
        Refuse(texts::GET_SOCIAL_LEAGUE_SUMMARY_BY_GROUP_PATH + "mine", 704);
    }
    // `id`'s summarised seasons (season, placement); the last one runs now.
    // With `groupBoardSuffix`, the group board's id is the blitz board's with it.
    void ServeHistory(const std::string& id, const std::vector<std::pair<int, int>>& seasons,
                      std::optional<std::string> groupBoardSuffix = std::nullopt) {
        // The running season is the last one's.
        const int current = seasons.empty() ? 0 : seasons.back().first;
        // Places now in the middle of the last listed season. A period lasts 120 minutes (90 and
        // 30). With season 5 last, the start lies 5 * 120 + 60 = 660 minutes back on the server
        // clock, so five periods are over, the sixth, numbered 5, has run for an hour, and the
        // next starts in 60 minutes.
        auto document = texts::ChallengeDocument(
            texts::kStart + SERVER_OFFSET - TimeSpan::FromMinutes(120.0 * current + 60.0), 90, 30);
        // The pack thresholds: a group without points is on its way to the first one, which the
        // page shows as "0/5".
        texts::SetPacks(*document->SocialLeagueChallenge, {5, 10});
        if (groupBoardSuffix) document->SocialLeagueChallenge->LeaderboardIdSuffix = std::move(groupBoardSuffix);
        ::Config::ChallengeConfig::Clear();
        config.Answer<::Config::ChallengeConfig>(document);
        std::vector<std::shared_ptr<SocialLeague>> summaries;
        // One summary per season. The order is the caller's, and the last pair also decides which
        // season runs now.
        for (const auto& [season, placement] : seasons) {
            auto summary = std::make_shared<SocialLeague>();
            summary->Identifier = "s" + std::to_string(season);
            summary->SocialGroupId = id;
            summary->Season = season;
            summary->Placement = placement;
            summaries.push_back(summary);
        }
        Serve(texts::GET_SOCIAL_LEAGUE_SUMMARY_BY_GROUP_PATH + id, summaries);
    }

    // Pack `id` and the user's own records, as a pack's presentation reads them.
    void ServePackOf(const std::string& id) {
        // The pack belongs to the user and carries the server's present time, as do the account
        // and the team below, so the records are current on the clock the client compares with.
        auto pack = test_kit::inventory::Pack(id);
        pack->Owner = "me";
        pack->Timestamp = network::core::time::ServerTime::UtcNow();
        service.Route(test_kit::inventory::GetPackPath({id}), kit::Answer(test_kit::inventory::PackList{pack}));
        auto account = std::make_shared<::Message::Services::GameAccount::GameAccountResponse>();
        account->Identifier = "me";
        account->Timestamp = network::core::time::ServerTime::UtcNow();
        service.Route(kit::IdsPath(client_data::social::friends::test::GET_GAME_ACCOUNT_PATH, {"me"}),
                      kit::Answer(std::vector{account}));
        auto team = kit::Team("me", "Team me");
        team->Timestamp = network::core::time::ServerTime::UtcNow();
        // Replaces the team answer of InMyGroup for "me" alone, so this must be called after it
        // for the timestamped team to be served.
        Serve(kit::GetTeamPath({"me"}), std::vector{team});
        Serve(kit::GetPlayerByOwnerPath("me"), std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>>{});
    }
    // Group `id` of "u2" (as NoGroup suggests it), without history, as a visitor reads it.
    void ServeOtherGroup(const std::string& id) {
        // The second call refuses the history, so a visitor gets the members but no seasons.
        ServeFullGroup(id, {"u2"});
        Refuse(texts::GET_SOCIAL_LEAGUE_SUMMARY_BY_GROUP_PATH + id, 704);
    }
    static Preview PreviewOf(const std::string& id) {
        // Only the id and the name are filled in, as a visit started directly from a test has no
        // row to take the rest from.
        Preview preview;
        preview.GUID = id;
        preview.Name = "Group " + id;
        return preview;
    }
    // The user's running tracker "social-tracker" of the social league's blitz
    // "social-blitz" on board "board", cleaned up `left` from now on the server clock.
    void ServeRunningChallenge(TimeSpan left) {
        auto tracker = std::make_shared<::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse>();
        tracker->Identifier = "social-tracker";
        tracker->Challenge = std::make_shared<::Message::Services::Match::Challenge>();
        tracker->Challenge->Identifier = "social-blitz";
        tracker->Challenge->Type = ::Enum::Services::Match::ChallengeType::BLITZ;
        tracker->State = ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState::JOINABLE;
        // Finish and cleanup lie at the same moment, so the tracker has no span between its end
        // and its removal. Both are on the server clock, as the timer's expected value is.
        tracker->FinishTime = network::core::time::ServerTime::UtcNow() + left;
        tracker->CleanupTime = network::core::time::ServerTime::UtcNow() + left;
        tracker->Blitz = std::make_shared<::Message::Services::ChallengeMatchMaker::BlitzTrackerData>();
        tracker->Blitz->Leaderboard = "board";
        tracker->Timestamp = network::core::time::ServerTime::UtcNow();
        // The list is the one SetUp answered empty; this answer replaces it, so call this before
        // Load.
        Serve(kTrackersPath + "me", std::vector{tracker});
        // Read again alone once its entry expires.
        Serve(kTrackerPath + "social-tracker", std::vector{tracker});
    }
    // One list for the blitz board and the group board (the group board's
    // suffix empty: the service is routed by path alone): the user's team on
    // top, then "mine", second of 7 groups.
    void ServeChallengeBoards() {
        ::Config::LeaderboardConfig::Clear();
        config.Answer<::Config::LeaderboardConfig>(std::make_shared<::Config::LeaderboardConfigResponse>());
        service.Route(kLeaderboardPath,
                      kit::Answer(std::vector{test_kit::records::TopListOf(
                          "board", 0, ::Enum::Services::Leaderboard::LeaderboardType::CHALLENGE,
                          {test_kit::records::Row("me", "Team me", 90), test_kit::records::Row("mine", "", 30)}, 7)}));
    }
    // The time the challenge timer shows, in seconds ("HH:MM:SS" after the prefix).
    int TimerSeconds() {
        // Only the last eight characters are read, so the result does not depend on the prefix or
        // its language. "00:59:30" gives 3570. A shorter text, such as that of a cleared timer,
        // gives -1, which fails any check for a lower bound.
        const std::string text = TextAt(kCurrent + "ChallengeTimer");
        if (text.size() < 8) return -1;
        const std::string clock = text.substr(text.size() - 8);
        return std::stoi(clock.substr(0, 2)) * 3600 + std::stoi(clock.substr(3, 2)) * 60 + std::stoi(clock.substr(6, 2));
    }
    // Visible rows under `rows`.
    std::vector<engine::SceneObject*> RowsOf(const std::string& rows) {
        // The same choice of rows as RowTexts, but the objects themselves, for tapping a button
        // inside one. Take them anew after a refresh, since the pool may use its rows differently
        // then.
        std::vector<engine::SceneObject*> shown;
        for (engine::SceneObject* child : test_kit::engine::Find(engine.Engine(), rows)->Children()) {
            if (child->IsActiveSelf()) shown.push_back(child);
        }
        return shown;
    }

    // Suggests `id` from now on.
    void Suggest(const std::string& id) {
        // Changes only what the service will answer; the page shows it after its next read, which
        // is how the tests tell whether a refresh took place.
        Serve(kRecommendPath + "me", std::vector{texts::Group(id, {texts::Member("u-" + id)})});
    }
    // Just over the interval later, and what shows then.
    Texts SuggestedAfterInterval() {
        // A margin for the loop time the load itself took.
        loop.Advance(TimeSpan::FromSeconds(SocialGroupDataController::repeatIntervalSeconds + 30));
        // If a refresh came due, its requests are answered here, before the names are read.
        Settle();
        return RowTexts(kFind + "Suggestions/Rows", "NameText");
    }

    // The members below are built in this order and destroyed in reverse: the managers' object
    // needs the engine, the popup screens need both, and the pointer needs the engine. Moving one
    // changes what exists when the next is built.
    test_kit::game::ScopedKeyboard keyboard;
    test_kit::engine::HeadlessEngine engine{loop};
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{engine,
                                        managers,
                                        {SceneType::SOCIAL_DIALOG, SceneType::SOCIAL_FRIEND_PANEL, SceneType::CHALLENGE,
                                         SceneType::PACK_OPENING, SceneType::GIF_SELECTOR},
                                        {},
                                        {SceneType::SOCIAL}};
    test_kit::game::FakeStatusPolicy policy;
    test_kit::engine::Pointer pointer{engine};
    SocialGroupDataController* group = nullptr;
};

// ---- what the player sees -----------------------------------------------------------

TEST_F(SocialGroupTest, AUserInNoGroupWithoutInvitationsOrSuggestionsSeesOnlyTheSearchButton) {
    // Empty answers hide their sections altogether, while the search section is hidden because
    // nothing was searched for.
    NoGroup({}, {});
    Load();
    EXPECT_TRUE(Shown(kGroupPages + "FindGroupPage"));
    EXPECT_FALSE(Shown(kGroupPages + "CurrentGroupPage"));
    EXPECT_TRUE(Shown(kFind + "SearchButton"));
    EXPECT_FALSE(Shown(kFind + "ClearSearchButton"));
    EXPECT_FALSE(Shown(kFind + "Invitations"));
    EXPECT_FALSE(Shown(kFind + "Suggestions"));
    EXPECT_FALSE(Shown(kFind + "Search"));
    EXPECT_FALSE(Shown(kChatPage)) << "no group, no chat";
}

TEST_F(SocialGroupTest, AFailedRequestGoesThroughThePolicyAndLeavesThePageAsItWas) {
    // Two suggestions and one invitation, so that a list wrongly emptied or rebuilt would show in
    // the names.
    NoGroup({"g1"}, {"s1", "s2"});
    Load();
    ASSERT_EQ(RowTexts(kFind + "Suggestions/Rows", "NameText"), (Texts{"Group s1", "Group s2"}));
    ASSERT_EQ(RowTexts(kFind + "Invitations/Rows", "NameText"), (Texts{"Group g1"}));

    Refuse(kRecommendPath + "me", 503);
    // Counted relative to the load, so that refusals from loading do not matter; exactly one more
    // may come, since only the suggestions are refused.
    const std::size_t before = Refused().size();
    Refresh(false);
    EXPECT_EQ(Refused().size(), before + 1);
    EXPECT_EQ(Refused().back(), 503);
    // The rows of the last good answer are still there: a refused answer does not empty its
    // section.
    EXPECT_TRUE(Shown(kFind + "Suggestions"));
    EXPECT_EQ(RowTexts(kFind + "Suggestions/Rows", "NameText"), (Texts{"Group s1", "Group s2"}));

    // The group read itself refused: the page stays the find page.
    Refuse(texts::GET_SOCIAL_GROUP_USER_PATH + "me", 503);
    Refresh(false);
    EXPECT_TRUE(Shown(kGroupPages + "FindGroupPage"));
    EXPECT_EQ(RowTexts(kFind + "Invitations/Rows", "NameText"), (Texts{"Group g1"}));
}

TEST_F(SocialGroupTest, AMembersCurrentGroupShowsEverySection) {
    InMyGroup(false);
    // Two seasons give a line of two points; season 5 is the running one and the group was third,
    // then first.
    ServeHistory("mine", {{4, 3}, {5, 1}});
    ServePackOf("pack-1");
    Load();

    EXPECT_TRUE(Shown(kGroupPages + "CurrentGroupPage"));
    EXPECT_FALSE(Shown(kGroupPages + "FindGroupPage"));
    EXPECT_EQ(TextAt(kCurrent + "Header/NameText"), "Group mine");
    EXPECT_EQ(RowTexts(kCurrent + "Members", "TeamNameText"), (Texts{"Team me", "Team a", "Team b"}));
    EXPECT_EQ(RowTexts(kCurrent + "Members", "PositionText"), (Texts{"1", "2", "3"}));
    EXPECT_FALSE(Shown(kCurrent + "Admin")) << "no admin controls for a member";
    EXPECT_TRUE(Shown(kCurrent + "InviteButton"));
    EXPECT_TRUE(Shown(kCurrent + "History"));
    EXPECT_EQ(group->historyLines->Points().size(), 2u);
    // No challenge runs, so there is no board to take a rank from.
    EXPECT_EQ(TextAt(kCurrent + "Rank"), "- / -");
    EXPECT_TRUE(Shown(kCurrent + "Pack"));
    EXPECT_FALSE(Shown(kCurrent + "ClaimButton"));
    EXPECT_TRUE(Shown(kCurrent + "ChallengeButton"));
    EXPECT_EQ(TextAt(kCurrent + "Pack/PackProgress"), "0/5") << "the group has no points yet";
    // The bar's end is the first pack's threshold, matching the "0/5" above.
    EXPECT_EQ(group->packProgressProgressBar->MaxValue(), 5.0F);
    EXPECT_TRUE(Shown(kCurrent + "ChallengeTimer"));
    // rfind from position 0 can only match at the start, so this checks that the text begins with
    // the prefix.
    EXPECT_EQ(TextAt(kCurrent + "ChallengeTimer").rfind(shell::localization::LocalizationManager::Term("general/next"), 0), 0u)
        << "no running challenge: the timer counts to the next start";
    // The next period starts an hour after now on the server clock, three hours ahead of the device's.
    EXPECT_GT(TimerSeconds(), 3500);
    EXPECT_LE(TimerSeconds(), 3600);
    EXPECT_TRUE(Shown(kChatPage)) << "the group's own chat";
}

TEST_F(SocialGroupTest, TheCurrentGroupScrollsOnAPhoneScreenWithEveryPartAtItsHeight) {
    // As an admin, so the admin row is part of the stack too and the page is at its longest.
    InMyGroup(true);
    ServeHistory("mine", {{4, 3}, {5, 1}});
    ServePackOf("pack-1");
    Load();
    const auto* view = test_kit::engine::FindComponent<toolkit::scroll::ScrollView>(engine.Engine(), kCurrentPage);
    ASSERT_NE(view, nullptr);
    const engine::LayoutRect& content = *view->content;
    const float viewport = view->GetComponent<engine::LayoutRect>()->Height();
    float stacked = 0.0F;
    int shown = 0;
    for (engine::SceneObject* child : content.Object().Children()) {
        // Hidden sections take no room in the stack, so they count neither for the heights nor for
        // the gaps.
        if (!child->IsActiveSelf()) continue;
        const float height = child->GetComponent<engine::LayoutRect>()->Height();
        EXPECT_GT(height, 0.0F) << child->Name();
        stacked += height;
        ++shown;
    }
    // n visible parts have n - 1 gaps of 12 between them. A part without a height of its own, or a
    // column that does not grow with its rows, would break this sum.
    EXPECT_FLOAT_EQ(content.Height(), stacked + 12.0F * float(shown - 1)) << "as high as its parts";
    EXPECT_GT(content.Height(), viewport) << "taller than the screen";
    for (const char* name : {"LeaveButton", "SettingsButton", "ChallengeButton"}) {
        EXPECT_FLOAT_EQ(test_kit::engine::FindComponent<engine::LayoutRect>(engine.Engine(), kCurrent + name)->Height(), 60.0F)
            << name;
    }
    EXPECT_FLOAT_EQ(test_kit::engine::FindComponent<engine::LayoutRect>(engine.Engine(), kCurrent + "History")->Height(),
                    300.0F);
    // 1 is the top of the scroll range and 0 the bottom.
    EXPECT_FLOAT_EQ(view->NormalizedPosition().y, 1.0F) << "at the top";

    // The last part comes into the viewport by dragging; leaving the group asks first.
    ASSERT_TRUE(ScrollIntoView(*test_kit::engine::Find(engine.Engine(), kCurrent + "ChallengeTimer")));
    EXPECT_LT(view->NormalizedPosition().y, 0.5F);
    // The page now rests near its end, so Click has to drag it back down to reach the button,
    // which covers the other direction as well.
    Click("LeaveButton");
    ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    EXPECT_EQ(screens.TopSettings().Top.Title, "social/leave_group");
}

// ---- the find-group page and the timed refreshes ------------------------------------

TEST_F(SocialGroupTest, ASearchReplacesInvitationsAndSuggestionsAlsoAcrossTheTimedRefreshes) {
    // Both sections have a row, so their disappearance during the search means something.
    NoGroup({"g1"}, {"s1"});
    Serve(kSearchGroupPath + "lions",
          std::vector{texts::Group("n1", {texts::Member("u3")}), texts::Group("n2", {texts::Member("u4")})});
    Load();
    // Counts after the load; the search and its refreshes must leave them unchanged, which shows
    // that the hidden sections are not read in the background.
    const std::size_t suggested = Calls(kRecommendPath + "me");
    const std::size_t invited = Calls(texts::GET_SOCIAL_GROUP_INVITE_BY_USER_PATH + "me");
    ASSERT_EQ(suggested, 1u);

    Tap(kFind + "SearchButton");
    ASSERT_EQ(keyboard->Opened().size(), 1u);
    EXPECT_EQ(keyboard->Opened()[0].type, shell::keyboard::KeyboardType::SEARCH);
    EXPECT_TRUE(keyboard->Opened()[0].autoCorrection);
    EXPECT_EQ(keyboard->Opened()[0].defaultText, "");
    // Confirming without text must neither start a search nor refresh the page, so the service
    // sees no call at all.
    keyboard->Done("");
    Settle();
    EXPECT_EQ(group->CurrentSearchText(), "");
    EXPECT_EQ(Calls(kSearchGroupPath + ""), 0u);
    EXPECT_EQ(Calls(kRecommendPath + "me"), suggested) << "an empty answer changes nothing";
    EXPECT_TRUE(Shown(kFind + "Suggestions"));

    Tap(kFind + "SearchButton");
    keyboard->Done("lions");
    Settle();
    EXPECT_TRUE(Shown(kFind + "Search"));
    EXPECT_FALSE(Shown(kFind + "SearchButton"));
    EXPECT_TRUE(Shown(kFind + "ClearSearchButton"));
    EXPECT_FALSE(Shown(kFind + "Invitations"));
    EXPECT_FALSE(Shown(kFind + "Suggestions"));
    // The caption's term takes the search text as its parameter.
    EXPECT_EQ(group->searchLocalize->Parameter(), "lions");
    EXPECT_EQ(RowTexts(kFind + "Search/Rows", "NameText"), (Texts{"Group n1", "Group n2"}));

    // Three steps of 330 seconds reach 990, past both timed refreshes at 300 and 600. The returned
    // names are ignored; the calls are what is checked.
    for (int refresh = 0; refresh < 3; ++refresh) SuggestedAfterInterval();
    // Only a lower bound, as the number of repeated searches does not matter here; what counts is
    // that no suggestions or invitations were read.
    EXPECT_GE(Calls(kSearchGroupPath + "lions"), 1u);
    EXPECT_EQ(Calls(kRecommendPath + "me"), suggested);
    EXPECT_EQ(Calls(texts::GET_SOCIAL_GROUP_INVITE_BY_USER_PATH + "me"), invited);
    EXPECT_FALSE(Shown(kFind + "Suggestions"));

    // Clearing ends the search mode at once: the text is gone and the suggestions are back without
    // waiting for a timed refresh.
    Tap(kFind + "ClearSearchButton");
    EXPECT_EQ(group->CurrentSearchText(), "");
    EXPECT_TRUE(Shown(kFind + "Suggestions"));
    EXPECT_FALSE(Shown(kFind + "Search"));

    // A search that finds nothing shows the section, empty.
    Serve(kSearchGroupPath + "owls", std::vector<std::shared_ptr<::Message::Services::SocialLeague::SocialGroupResponse>>{});
    Tap(kFind + "SearchButton");
    keyboard->Done("owls");
    Settle();
    EXPECT_TRUE(Shown(kFind + "Search"));
    // An empty result still shows its section, unlike empty suggestions, so the user sees that the
    // search was answered.
    EXPECT_EQ(RowTexts(kFind + "Search/Rows", "NameText"), Texts{});
}

TEST_F(SocialGroupTest, OpeningAPopupCancelsTheTimedRefreshes) {
    NoGroup({}, {"s0"});
    Load();
    // The popup is a transition, and a transition drops the refresh that was scheduled at load.
    screens.transitions.OpenPopup(SceneType::SOCIAL_DIALOG);
    Settle();
    Suggest("s1");
    // Two steps of 330 seconds pass both 300 and 600. "s1" has been served since before the first,
    // so any refresh would have replaced "Group s0".
    EXPECT_EQ(SuggestedAfterInterval(), (Texts{"Group s0"}));
    EXPECT_EQ(SuggestedAfterInterval(), (Texts{"Group s0"}));
}

// ---- joining -----------------------------------------------------------

TEST_F(SocialGroupTest, ARefusedJoinKeepsThePopupAndAJoinClosesItAndShowsTheGroupAtOnce) {
    NoGroup({}, {"s1", "s2"});
    Load();
    auto join = test_kit::engine::Find(engine.Engine(), kFind + "Suggestions/Rows")->Children();
    std::vector<engine::SceneObject*> rows;
    for (engine::SceneObject* child : join) {
        // The children include the inactive template, which has a join button as well but is no
        // row.
        if (child->IsActiveSelf()) rows.push_back(child);
    }
    ASSERT_EQ(rows.size(), 2u);

    // A refused join keeps the popup.
    Refuse(texts::JOIN_SOCIAL_GROUP_PATH, 503);
    pointer.Tap(*rows[0]->Find("JoinButton"));
    Settle();
    ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    const auto settings = screens.TopSettings();
    EXPECT_EQ(settings.Top.Title, "social/join_group");
    // The order of the buttons gives the index: Press(1) below is "general/yes".
    EXPECT_EQ(shell::popups::PopupScreens::ButtonsOf(settings), (Texts{"general/no", "general/yes"}));
    EXPECT_FALSE(settings.Overridable);
    screens.Press(1);
    Settle();
    // The popup is still open, so the user can try again, which the next press does.
    EXPECT_EQ(screens.Stack().back(), "GENERIC_POPUP");

    Serve(texts::JOIN_SOCIAL_GROUP_PATH, std::vector{texts::Group("s1")});
    // From here on the user's membership names "mine", so the refresh after the join finds a
    // current group. Both answers must be set before the second press.
    InMyGroup(false);
    screens.Press(1);
    Settle();
    EXPECT_NE(screens.Stack().back(), "GENERIC_POPUP");
    EXPECT_TRUE(Shown(kGroupPages + "CurrentGroupPage"));
    // The page changes without sliding, because it happens behind the closing popup.
    EXPECT_FALSE(group->groupContentPageRoot->IsSliding()) << "an instant page change";
}

// ---- the current group --------------------------------------------------------------

TEST_F(SocialGroupTest, TheAdminsModesShowKickOnEveryOtherRowAndPromoteOnNormalMembersOnly) {
    InMyGroup(true);
    Load();
    // One mark per visible member row, in the order "me", "a", "b": "x" where the row's button
    // `part` is switched on. It reads the button's own state, so the row's position on the screen
    // does not matter.
    const auto buttons = [&](const char* part) {
        Texts shown;
        for (engine::SceneObject* child : test_kit::engine::Find(engine.Engine(), kCurrent + "Members")->Children()) {
            if (child->IsActiveSelf()) shown.push_back(child->Find(part)->IsActiveSelf() ? "x" : "-");
        }
        return shown;
    };
    const struct {
        const char* tap;
        Texts admin;  // kick, kick done, promote, promote done
        Texts kick;
        Texts promote;
    } cases[] = {
        {nullptr, {"x", "-", "x", "-"}, {"-", "-", "-"}, {"-", "-", "-"}},
        {"Admin/KickButton", {"-", "x", "-", "-"}, {"-", "x", "x"}, {"-", "-", "-"}},
        {"Admin/KickDoneButton", {"x", "-", "x", "-"}, {"-", "-", "-"}, {"-", "-", "-"}},
        {"Admin/PromoteButton", {"-", "-", "-", "x"}, {"-", "-", "-"}, {"-", "-", "x"}},
        {"Admin/PromoteDoneButton", {"x", "-", "x", "-"}, {"-", "-", "-"}, {"-", "-", "-"}},
    };
    // The cases run in this order on one page, each starting from the mode the one before left;
    // the first taps nothing and checks the state after loading. "a" is an admin, so kicking
    // offers "-xx" but promoting only "--x", and the user's own row never has a button.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tap != nullptr ? c.tap : "load");
        if (c.tap != nullptr) Tap(kCurrent + c.tap);
        EXPECT_TRUE(Shown(kCurrent + "Admin"));
        Texts admin;
        for (const char* name : {"KickButton", "KickDoneButton", "PromoteButton", "PromoteDoneButton"}) {
            admin.push_back(Shown(kCurrent + "Admin/" + name) ? "x" : "-");
        }
        EXPECT_EQ(admin, c.admin);
        EXPECT_EQ(buttons("KickButton"), c.kick);
        EXPECT_EQ(buttons("PromoteButton"), c.promote);
    }
}

TEST_F(SocialGroupTest, TheHistoryChartDrawsTheLatestSeasonsWithFirstPlaceAtTheTop) {
    InMyGroup(false);
    Load();
    using Points = std::vector<engine::Vector2>;
    std::vector<std::pair<int, int>> fifteen;
    // Fifteen seasons, three more than the chart keeps: first place in the even ones, third in the
    // odd ones.
    for (int season = 1; season <= 15; ++season) fifteen.emplace_back(season, season % 2 == 0 ? 1 : 3);
    Points fifteenPoints;
    // The kept seasons are 4 to 15, so point i is season i + 4, at x = i / 11. Season 4 (first)
    // lies at (0, 1) and season 15 (third, the worst of those kept) at (1, 0).
    for (int i = 0; i < 12; ++i) fifteenPoints.push_back({float(i) / 11.0F, (i + 4) % 2 == 0 ? 1.0F : 0.0F});
    const struct {
        const char* name;
        std::optional<std::vector<std::pair<int, int>>> seasons;  // none: no history (704)
        Points points;
        std::optional<std::string> past;  // none: hidden
        std::string current;
    } cases[] = {
        {"a single season", std::vector<std::pair<int, int>>{{5, 2}}, {{1.0F, 0.0F}}, std::nullopt, "5"},
        {"first place throughout", std::vector<std::pair<int, int>>{{3, 1}, {4, 1}, {5, 1}},
         {{0.0F, 1.0F}, {0.5F, 1.0F}, {1.0F, 1.0F}}, "3", "5"},
        {"more seasons than the window", fifteen, fifteenPoints, "4", "15"},
        {"no history after one", std::nullopt, {}, std::nullopt, "0"},
    };
    // The cases share one page, so each also checks that the points and markers of the one before
    // are gone. The last follows fifteen seasons with none: 704 counts as an empty history and
    // clears the chart, unlike a refusal such as 503.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.seasons) {
            ServeHistory("mine", *c.seasons);
        } else {
            Refuse(texts::GET_SOCIAL_LEAGUE_SUMMARY_BY_GROUP_PATH + "mine", 704);
        }
        // Clears the caches, so the history served for this case is really read.
        Refresh();
        EXPECT_TRUE(Shown(kCurrent + "History"));
        const Points drawn = group->historyLines->Points();
        ASSERT_EQ(drawn.size(), c.points.size());
        std::vector<engine::Vector2> markers;
        for (engine::SceneObject* child : test_kit::engine::Find(engine.Engine(), kCurrent + "History/Chart")->Children()) {
            // The chart's children also include the line, which is no marker; the inactive
            // template is skipped by its state.
            if (child->IsActiveSelf() && child->GetComponent<views::social::GroupHistoryPlacement>() != nullptr) {
                markers.push_back(child->GetComponent<engine::LayoutRect>()->AnchorMin());
            }
        }
        ASSERT_EQ(markers.size(), c.points.size());
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            // Positions such as 1 / 11 have no exact float, hence the tolerance. The marker's
            // anchor must match the line's point, or the two would drift apart on the screen.
            EXPECT_NEAR(drawn[i].x, c.points[i].x, 1e-5) << i;
            EXPECT_NEAR(drawn[i].y, c.points[i].y, 1e-5) << i;
            EXPECT_NEAR(markers[i].x, c.points[i].x, 1e-5) << i;
            EXPECT_NEAR(markers[i].y, c.points[i].y, 1e-5) << i;
        }
        EXPECT_EQ(Shown(kCurrent + "History/PastSeasonText"), c.past.has_value());
        if (c.past) {
            EXPECT_EQ(group->pastSeasonLocalize->Parameter(), c.past);
        }
        EXPECT_EQ(group->currentSeasonLocalize->Parameter(), c.current);
    }
}

// ---- the timed refreshes ------------------------------------------------------------

TEST_F(SocialGroupTest, TheTimedRefreshesComeAt300And600SecondsAndNoneAfter) {
    NoGroup({}, {"s0"});
    Load();
    // The load's own read is the first of the three expected in all.
    ASSERT_EQ(Calls(kRecommendPath + "me"), 1u);
    const struct {
        const char* suggested;  // from the interval on
        Texts shown;
        std::size_t reads;
    } intervals[] = {
        {"s1", {"Group s1"}, 2},
        {"s2", {"Group s2"}, 3},
        {"s3", {"Group s2"}, 3},
        {"s4", {"Group s2"}, 3},
    };
    // The steps end about 330, 660, 990 and 1320 seconds after the load. The first two each pass
    // one refresh, so the reads go to 2 and 3; "s3" and "s4" are served but never read, as the
    // second refresh schedules no other.
    for (std::size_t i = 0; i < std::size(intervals); ++i) {
        SCOPED_TRACE(i + 1);
        Suggest(intervals[i].suggested);
        EXPECT_EQ(SuggestedAfterInterval(), intervals[i].shown);
        EXPECT_EQ(Calls(kRecommendPath + "me"), intervals[i].reads);
    }
}

// ---- visiting -----------------------------------------------------------------------

TEST_F(SocialGroupTest, VisitingChangesThePageOnlyThroughTheGroupChangedEvent) {
    NoGroup({}, {"s1"});
    // Answers the group for a visitor; the suggestion alone only fills the row.
    ServeOtherGroup("s1");
    Load();

    // The scene is disabled: nothing listens, and the visit shows at the next load.
    screens.transitions.TransitionToScene(SceneType::HOME);
    Settle();
    // Called directly, since no row can be tapped while another scene is open.
    group->VisitGroup(PreviewOf("s1"));
    Settle();
    EXPECT_EQ(group->groupContentPageRoot->CurrentPage(), 0) << "still the find page";
    screens.transitions.TransitionToScene(SceneType::SOCIAL);
    Settle();
    ASSERT_TRUE(Shown(kGroupPages + "CurrentGroupPage"));
    EXPECT_EQ(TextAt(kCurrent + "Header/NameText"), "Group s1");
    // The visited group's member, not the user, so the page really shows the other group.
    EXPECT_EQ(RowTexts(kCurrent + "Members", "TeamNameText"), (Texts{"Team u2"}));
    EXPECT_FALSE(Shown(kCurrent + "Admin"));
    EXPECT_FALSE(Shown(kCurrent + "InviteButton")) << "a visitor invites nobody";
    EXPECT_EQ(TextAt(kCurrent + "Rank"), "- / -");
    EXPECT_FALSE(Shown(kCurrent + "Pack"));
    EXPECT_FALSE(Shown(kCurrent + "ClaimButton"));
    EXPECT_FALSE(Shown(kChatPage)) << "the chat is the user's own group's";

    // A visitor leaves at once; the event shows the find page again.
    Click("LeaveButton");
    EXPECT_NE(screens.Stack().back(), "GENERIC_POPUP") << "no confirmation for a visitor";
    EXPECT_TRUE(Shown(kGroupPages + "FindGroupPage"));

    // Enabled, the row's visit button shows the group through the event.
    const std::vector<engine::SceneObject*> rows = RowsOf(kFind + "Suggestions/Rows");
    ASSERT_EQ(rows.size(), 1u);
    // Now the scene is enabled and the listener is active, so the page follows without a
    // transition.
    pointer.Tap(*rows[0]->Find("VisitButton"));
    Settle();
    EXPECT_TRUE(Shown(kGroupPages + "CurrentGroupPage"));
    EXPECT_EQ(TextAt(kCurrent + "Header/NameText"), "Group s1");
}

TEST_F(SocialGroupTest, AMemberVisitingAnotherGroupSeesNoneOfTheirOwnPackOrChallenge) {
    InMyGroup(false);
    ServeHistory("mine", {{4, 3}, {5, 1}});
    ServePackOf("pack-1");
    ServeOtherGroup("other");
    Load();
    // Checked first, so that the absence of these sections during the visit is known to be a
    // change.
    ASSERT_TRUE(Shown(kCurrent + "Pack"));
    ASSERT_TRUE(group->socialLeagueChallengeTimer->IsCounting());

    group->VisitGroup(PreviewOf("other"));
    Settle();
    EXPECT_EQ(TextAt(kCurrent + "Header/NameText"), "Group other");
    EXPECT_FALSE(Shown(kCurrent + "Pack"));
    EXPECT_FALSE(Shown(kCurrent + "ClaimButton"));
    // The count has to stop and not just be hidden: it would go on writing the user's own
    // challenge time under the other group's name.
    EXPECT_FALSE(group->socialLeagueChallengeTimer->IsCounting());
    EXPECT_EQ(TextAt(kCurrent + "ChallengeTimer"), "");
    EXPECT_FALSE(group->socialLeagueChallengeButton->Active());
    EXPECT_EQ(TextAt(kCurrent + "Rank"), "- / -");
    EXPECT_FALSE(Shown(kChatPage));

    // Leaving the visit shows the user's own group again, with its sections.
    Click("LeaveButton");
    // The end of the visit brings a full refresh, so the sections emptied for the visitor are
    // filled again from the user's own group.
    EXPECT_EQ(TextAt(kCurrent + "Header/NameText"), "Group mine");
    EXPECT_TRUE(Shown(kCurrent + "Pack"));
    EXPECT_TRUE(group->socialLeagueChallengeTimer->IsCounting());
    EXPECT_TRUE(Shown(kChatPage));
}

// ---- pack and challenge ---------------------------------------------------------------

TEST_F(SocialGroupTest, ANextStartInThePastOnTheServerClockLeavesTheTimer) {
    InMyGroup(false);
    ServeHistory("mine", {{4, 3}, {5, 1}});
    ServePackOf("pack-1");
    Load();
    ASSERT_TRUE(group->socialLeagueChallengeTimer->IsCounting());
    // A marker text: any write by the refresh would replace it, so finding it afterwards proves
    // that the timer was left alone.
    group->socialLeagueChallengeTimer->SetTimerText("kept");

    // Each answer comes 2.5 hours after it was made: the next start (at most
    // two hours ahead) has passed on the server clock, not on the device's,
    // which runs three hours behind.
    network::cache::registry::CacheManager::ClearAllCaches();
    group->RefreshSocialGroup(true);
    // Steps of 150 minutes per frame. A start 60 minutes ahead on the server clock is then 90
    // minutes past, while by the device's clock, 180 minutes behind, it would still seem 90
    // minutes ahead; only a comparison with the server clock leaves the timer alone.
    ASSERT_TRUE(engine.RunUntil(
        [&, quiet = 0]() mutable {
            loop.Pump().Tick();
            const bool idle = test_kit::client_data::RequestsIdle() && loop.Environment().Pool().PendingCount() == 0 &&
                              !screens.transitions.IsInTransition();
            // Three idle rounds in a row are needed, as an answer may start a further request a
            // frame later.
            quiet = idle ? quiet + 1 : 0;
            return quiet >= 3;
        },
        1000, TimeSpan::FromMinutes(150)));
    EXPECT_EQ(TextAt(kCurrent + "ChallengeTimer"), "kept");
    EXPECT_FALSE(group->socialLeagueChallengeTimer->IsCounting());
    // What the jumps left running ends before the services go.
    Settle();
}

TEST_F(SocialGroupTest, AClaimWithoutSpaceShowsTheErrorAndUnlocksTheTopBarAndAClaimOpensThePack) {
    // This test needs a top bar of its own to see its locks; the other tests run without one.
    auto& bar = *managers.AddComponent<shell::top_bar::TopBarDataController>();
    // One unclaimed pack, "p1", turns the pack section from progress to claiming.
    InMyGroup(false, std::vector<std::optional<std::string>>{"p1"});
    ServeHistory("mine", {{5, 1}});
    ServePackOf("p1");
    Load();
    EXPECT_TRUE(Shown(kCurrent + "ClaimButton"));
    EXPECT_FALSE(Shown(kCurrent + "ChallengeButton"));
    EXPECT_FALSE(Shown(kCurrent + "ChallengeTimer"));
    EXPECT_TRUE(Shown(kCurrent + "Pack"));
    EXPECT_FALSE(Shown(kCurrent + "Pack/PackProgress"));
    // A pack ready to claim shows a full bar, 1 of 1, in place of the progress text.
    EXPECT_EQ(group->packProgressProgressBar->MaxValue(), 1.0F);
    EXPECT_EQ(group->packProgressProgressBar->Value(), 1.0F);

    // Locked by hand, so that the check below shows the failed claim itself releasing the bar.
    bar.LockAll();
    // This status makes the page show the popup about missing space rather than a general error.
    Refuse(texts::CLAIM_SOCIAL_LEAGUE_PACK_PATH + "me", 701);
    Click("ClaimButton");
    ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    const auto settings = screens.TopSettings();
    EXPECT_EQ(settings.Top.Title, "error/header/not_enough_space");
    EXPECT_EQ(shell::popups::PopupScreens::TextsOf(settings), (Texts{"error/content/sell_cards"}));
    EXPECT_FALSE(bar.AnyLocked());
    // The error must be closed first, as it lies over the page and the claim button is tapped
    // again.
    screens.transitions.ClosePopup();
    Settle();

    // The claim's answer holds two amounts, 500 and 200, which become the two opened items counted
    // below.
    Serve(texts::CLAIM_SOCIAL_LEAGUE_PACK_PATH + "me", std::vector{test_kit::inventory::PackOpen("p1", {}, 500, 200, {})});
    Click("ClaimButton");
    ASSERT_EQ(screens.Stack().back(), "PACK_OPENING");
    const auto& context = screens.transitions.Stack().back().dataContext;
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->ID(), "p1");
    framework::core::identifiers::DataContextIdentifiers::PackOpening::OpenedItems opened;
    EXPECT_TRUE(context->TryGet(framework::core::identifiers::DataContextIdentifiers::PackOpening::ALREADY_OPENED_ITEMS(),
                                opened));
    EXPECT_EQ(opened.size(), 2u) << "the cash and the coins";
    // Starts as true, so the check for false passes only if the context really wrote the value.
    bool noPack = true;
    EXPECT_TRUE(context->TryGet(framework::core::identifiers::DataContextIdentifiers::PackOpening::NO_PACK(), noPack));
    EXPECT_FALSE(noPack);
}

// ---- leaving and kicking --------------------------------------------------------------

TEST_F(SocialGroupTest, AnAdminsKickSendsTheRowsMemberAndLeavingAsksFirst) {
    InMyGroup(true);
    Load();
    Tap(kCurrent + "Admin/KickButton");
    const std::vector<engine::SceneObject*> rows = RowsOf(kCurrent + "Members");
    ASSERT_EQ(rows.size(), 3u);
    // The third row is "b", the normal member; "me" and "a" come before it.
    const engine::SceneObject& kick = *rows[2]->Find("KickButton");
    ASSERT_TRUE(ScrollIntoView(kick));
    pointer.Tap(kick);
    Settle();
    // Sent straight from the tap: a kick opens no popup here, unlike leaving.
    ASSERT_EQ(Calls(texts::REMOVE_USER_FROM_SOCIAL_GROUP_PATH), 1u);
    // Searched with its quotes, so that only the whole id matches and not the letter b inside
    // another word.
    EXPECT_NE(Bodies(texts::REMOVE_USER_FROM_SOCIAL_GROUP_PATH).back().find("\"b\""), std::string::npos)
        << Bodies(texts::REMOVE_USER_FROM_SOCIAL_GROUP_PATH).back();

    // Finds the button by its term instead of a fixed index, so the order of the popup's buttons
    // may change. A missing button ends only this lambda, not the test.
    const auto press = [&](const std::string& button) {
        const Texts buttons = shell::popups::PopupScreens::ButtonsOf(screens.TopSettings());
        const auto at = std::find(buttons.begin(), buttons.end(), button);
        ASSERT_NE(at, buttons.end()) << button;
        screens.Press(std::size_t(at - buttons.begin()));
        Settle();
    };
    Click("LeaveButton");
    ASSERT_EQ(screens.Stack().back(), "GENERIC_POPUP");
    EXPECT_EQ(screens.TopSettings().Top.Title, "social/leave_group");
    press("general/no");
    EXPECT_EQ(Calls(texts::REMOVE_USER_FROM_SOCIAL_GROUP_PATH), 1u) << "not confirmed";
    Click("LeaveButton");
    press("general/yes");
    // Leaving uses the same request as kicking, with the user's own id in it, so the count goes
    // from 1 to 2.
    EXPECT_EQ(Calls(texts::REMOVE_USER_FROM_SOCIAL_GROUP_PATH), 2u);
    EXPECT_NE(Bodies(texts::REMOVE_USER_FROM_SOCIAL_GROUP_PATH).back().find("\"me\""), std::string::npos)
        << Bodies(texts::REMOVE_USER_FROM_SOCIAL_GROUP_PATH).back();
}

TEST_F(SocialGroupTest, ARunningSocialChallengeEnablesItsButtonWhichOpensTheChallenge) {
    InMyGroup(false);
    ServeHistory("mine", {{4, 3}, {5, 1}});
    ServePackOf("pack-1");
    // The boards are left unserved on purpose, unlike in the next test, to see the button without
    // them.
    ServeRunningChallenge(TimeSpan::FromMinutes(30));
    Load();

    // Without the challenge's boards served its timer and rank stay as they were; the button does not wait for them.
    EXPECT_TRUE(group->socialLeagueChallengeButton->Active());
    EXPECT_NE(group->socialLeagueChallengeTimer->Prefix(), shell::localization::LocalizationManager::Term("general/next"))
        << "no count to the next start while one runs";
    Click("ChallengeButton");
    ASSERT_EQ(screens.Stack().back(), "CHALLENGE");
    // The popup gets the challenge's id, not that of the tracker, "social-tracker".
    EXPECT_EQ(screens.transitions.Stack().back().dataContext->ID(), "social-blitz");
}

TEST_F(SocialGroupTest, ARunningSocialChallengesTimerCountsToItsEndAndTheRankIsTheGroupsPlaceOfAll) {
    InMyGroup(false);
    ServeHistory("mine", {{4, 3}, {5, 1}}, "");
    ServePackOf("pack-1");
    // Half an hour, so that both timed refreshes fall within the challenge.
    ServeRunningChallenge(TimeSpan::FromMinutes(30));
    ServeChallengeBoards();
    Load();

    // "mine" is the second row of the served board, and the board counts 7 in all.
    EXPECT_EQ(TextAt(kCurrent + "Rank"), "2/7");
    EXPECT_EQ(group->socialLeagueChallengeTimer->Prefix(), shell::localization::LocalizationManager::Term("challenge/time_left"));
    EXPECT_EQ(TextAt(kCurrent + "ChallengeTimer").rfind(group->socialLeagueChallengeTimer->Prefix(), 0), 0u);
    ASSERT_TRUE(group->socialLeagueChallengeTimer->IsCounting());
    // The end is half an hour ahead on the server clock, three hours ahead of the device's.
    const int start = TimerSeconds();
    // 30 minutes are 1800 seconds; 100 less allows for the time loading takes. Measured on the
    // device's clock, three hours behind, the count would be about 12600 and miss the upper bound.
    EXPECT_GT(start, 1700);
    EXPECT_LE(start, 1800);

    // The count follows the clock (the timed refreshes at 300 and 600 s read the same end).
    int last = start;
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        loop.Advance(TimeSpan::FromMinutes(9));
        Settle();
        const int now = TimerSeconds();
        // Nine minutes are 540 seconds, with one second of rounding and up to 60 for settling.
        // From 1790 the next value must lie between 1190 and 1251, so a timer that stands still or
        // starts over fails.
        EXPECT_LE(now, last - 9 * 60 + 1);
        EXPECT_GE(now, last - 9 * 60 - 60);
        last = now;
    }
    // 27 minutes have passed, so 4 more lead beyond the 30: the text must stop at zero and not go
    // below it.
    loop.Advance(TimeSpan::FromMinutes(4));
    Settle();
    EXPECT_EQ(TimerSeconds(), 0) << TextAt(kCurrent + "ChallengeTimer");
    EXPECT_FALSE(group->socialLeagueChallengeTimer->IsCounting()) << "stopped at its end";
    // The end of the count does not take the rank away.
    EXPECT_EQ(TextAt(kCurrent + "Rank"), "2/7");
}

}  // namespace
}  // namespace game::screens::social
