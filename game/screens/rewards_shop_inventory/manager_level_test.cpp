// The manager level screen's own scene over the shell's scene handling,
// transition and popup managers (the club screen and pack opening as
// recording placeholders), with its requests scripted, a recording central
// status policy, the manager-level views' managers and terms, a badge
// manager, a preference store and an analytics recorder. Level claims go
// through the network manager's claim handler as in the running client:
// its popups come from the popup manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client_data/rewards/progress/manager_level_records.h"
#include "client_data/rewards/records/manager_level_track_data_container.h"
#include "client_data/rewards/records/reward_content_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/guided_content/badges/notification_connection.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/rewards_shop_inventory/manager_level_data_controller.h"
#include "game/screens/rewards_shop_inventory/manager_level_requests.h"
#include "game/screens/rewards_shop_inventory/manager_level_scene.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/manager_level/manager_level_test_kit.h"
#include "game/views/manager_level/manager_level_unlock_content.h"
#include "game/views/manager_level/manager_level_widget.h"
#include "game/views/manager_level/manager_missions.h"
#include "testing/engine/find.h"
#include "testing/game/scripted_request.h"
#include "testing/game/shell_screen_test.h"
#include "testing/inventory/pack_display_records.h"
#include "testing/reward_data/reward_documents.h"

namespace game::screens::rewards {
namespace {

namespace reward_data = test_kit::reward_data;
using client_data::rewards::progress::ManagerLevelProgressDataContainer;
using client_data::rewards::progress::RewardTrackConfigRecord;
using client_data::rewards::records::ManagerLevelTrackDataContainer;
using client_data::rewards::records::RewardContentDataContainer;
using client_data::rewards::records::RewardDataContainer;
using client_data::rewards::records::RewardTrackActivationSetDataContainer;
using client_data::rewards::records::RewardTrackDataContainer;
using engine::SceneObject;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::identifiers::NotificationIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using framework::core::identifiers::TutorialStateIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using services::preferences::PreferenceUtilities;
using shell::popups::PopupScreens;
using test_kit::game::ScriptedRequest;
using views::manager_level::ManagerLevelUnlockContent;
using views::manager_level::ManagerMissionController;
using Abort = ManagerLevelRequests::Abort;
using FacilityType = ::Enum::Services::Club::FacilityType;
using TacticsType = ::Enum::Services::Team::TacticsType;

// Scene name and root object that Find() puts in front of a path, so tests write paths from the
// screen's root. The scene name is the one the fixture passes to LoadScene.
const std::string kLevelRoot = "MANAGER_LEVEL:Root/";
// Every level in these tests needs the same 10 points, so a count reads directly as a level: 155
// is level 15 with 5 of the next 10 points, and 200 is exactly level 20.
constexpr std::uint32_t kNeed = 10;
const float kSmall = ManagerLevelUnlockContent::SmallHeight;

// The screen's requests as scripted ones, bound while this lives, each call
// also noted in `order`. Every request answers an empty success, the track
// only when told unless `answerTrack`.
struct ScriptedManagerLevelRequests {
    ScriptedRequest<ManagerLevelTrackDataContainer> track{"RequestGetManagerLevelTrack"};
    ScriptedRequest<ManagerLevelProgressDataContainer> progress{"RequestGetMyManagerLevelProgress"};
    ScriptedRequest<std::vector<RewardTrackActivationSetDataContainer>> missions{"RequestGetCurrentMissions"};
    ScriptedRequest<ManagerLevelDataController::Jersey> jersey{"RequestGetTeamJersey"};
    ScriptedRequest<ManagerLevelDataController::Emblem> emblem{"RequestTeamEmblem"};
    ScriptedRequest<RewardContentDataContainer, std::string> claimFirst{"RequestClaimFirstReward"};
    ScriptedRequest<RewardContentDataContainer, ManagerLevelRequests::ClaimReference> claim{
        "RequestClaimSpecificReward"};
    ScriptedRequest<Abort> abortInfo{"RequestGetAbortRewardTrackInfo"};
    // The abort answers with a status alone, which is why it is scripted without content below,
    // unlike the other requests.
    ScriptedRequest<void, std::string, Abort> abort{"RequestAbortRewardTrack"};
    // Shared because each bound function captures its own pointer to it. All of them then append
    // to one list, and a test that clears the list clears it for every request.
    std::shared_ptr<std::vector<std::string>> order = std::make_shared<std::vector<std::string>>();

    // Wraps a scripted request so that its name is logged on each call. The request is captured as
    // a copy, while tests go on scripting and counting through the members, so this relies on
    // copies of a ScriptedRequest sharing their state.
    template <class Request>
    auto Noted(Request request, std::string name) {
        return [request, name, order = order](auto... arguments) {
            // Noted before the request runs, so a request started from inside an answer is listed
            // after the one that caused it.
            order->push_back(name);
            request(std::move(arguments)...);
        };
    }

    // With `answerTrack` false the track calls stay open, and a test answers them by call index in
    // the order it chooses. The other requests still answer at once with an empty success, so the
    // track alone holds a load back.
    explicit ScriptedManagerLevelRequests(bool answerTrack = true) {
        if (answerTrack) track.AnswerEachCall(RequestStatus::SUCCESS, {});
        progress.AnswerEachCall(RequestStatus::SUCCESS, {});
        missions.AnswerEachCall(RequestStatus::SUCCESS, {});
        jersey.AnswerEachCall(RequestStatus::SUCCESS, {});
        emblem.AnswerEachCall(RequestStatus::SUCCESS, {});
        claimFirst.AnswerEachCall(RequestStatus::SUCCESS, {});
        claim.AnswerEachCall(RequestStatus::SUCCESS, {});
        abortInfo.AnswerEachCall(RequestStatus::SUCCESS, {});
        abort.AnswerEachCall(RequestStatus::SUCCESS);
        auto requests = std::make_shared<ManagerLevelRequests>();
        requests->RequestGetManagerLevelTrack = Noted(track, "track");
        requests->RequestGetMyManagerLevelProgress = Noted(progress, "progress");
        requests->RequestGetCurrentMissions = Noted(missions, "missions");
        requests->RequestGetTeamJersey = Noted(jersey, "jersey");
        requests->RequestTeamEmblem = Noted(emblem, "emblem");
        requests->RequestClaimFirstReward = Noted(claimFirst, "claimFirst");
        requests->RequestClaimSpecificReward = Noted(claim, "claim");
        requests->RequestGetAbortRewardTrackInfo = Noted(abortInfo, "abortInfo");
        requests->RequestAbortRewardTrack = Noted(abort, "abort");
        // Bind returns the requests that were bound before. They are kept so that the destructor
        // can put them back, which lets one instance live inside the lifetime of another, as long
        // as the inner one goes first.
        previous = ManagerLevelRequestsBinding::Bind(std::move(requests));
    }
    ~ScriptedManagerLevelRequests() { ManagerLevelRequestsBinding::Bind(std::move(previous)); }
    // Not copyable: a second instance would restore the previous requests a second time, possibly
    // while the first is still in use.
    ScriptedManagerLevelRequests(const ScriptedManagerLevelRequests&) = delete;
    ScriptedManagerLevelRequests& operator=(const ScriptedManagerLevelRequests&) = delete;

    std::shared_ptr<const ManagerLevelRequests> previous;
};

// Three tiers as the configuration lists them: highest threshold first.
std::vector<std::shared_ptr<::Config::ManagerLevelTierValues>> ThreeTiers() {
    // The nine colours all differ, so a colour check shows both which tier was used and which of
    // its colours. At level 15, for example, 00AA00 is the second colour of the tier from 10, and
    // FF0000 the first colour of the tier from 20.
    return {reward_data::Tier(20, "FF0000", "00FF00", "0000FF"), reward_data::Tier(10, "AA0000", "00AA00", "0000AA"),
            reward_data::Tier(0, "110000", "001100", "000011")};
}

// Shared by Track() and Progress(), so both describe the same levels with the same need. An empty
// tier list is allowed and gives a track without tiers.
RewardTrackConfigRecord Document(std::size_t levels,
                                 std::vector<std::shared_ptr<::Config::ManagerLevelTierValues>> tiers) {
    return RewardTrackConfigRecord(reward_data::RewardTrackDocument(reward_data::ManagerLevelTrack(
        std::vector<reward_data::TrackLevel>(levels, reward_data::TrackLevel{kNeed}), std::move(tiers))));
}

// A manager-level track of `levels` levels of kNeed each, one coin reward a
// level (or the unlock given for it), `count` reached; the rewards of the
// 1-based levels in `claimable` wait to be claimed.
struct TrackValues {
    std::size_t levels = 30;
    // Counted in points, not in levels: 55 reaches level 5 and leaves half of the next level's
    // need filled.
    std::uint32_t count = 0;
    std::set<std::int32_t> claimable = {};
    // Pairs of a 1-based level and its unlocks. If a level is listed twice, the later entry wins,
    // because Track() runs through the whole list for every level.
    std::vector<std::pair<std::int32_t, reward_data::FeatureUnlocks>> unlocks = {};
    bool tiers = true;
};

ManagerLevelTrackDataContainer Track(const TrackValues& values) {
    std::vector<reward_data::LevelValues> levels;
    for (std::size_t i = 0; i < values.levels; ++i) {
        reward_data::RewardValues reward{.amount = 5};
        // The index runs from 0 while levels run from 1, so the unlock given for level 15 lands on
        // index 14.
        for (const auto& [level, unlock] : values.unlocks) {
            if (level == static_cast<std::int32_t>(i + 1)) reward.unlocks = unlock;
        }
        levels.push_back({.need = kNeed, .rewards = {reward}});
    }
    // The record tracks every level; the count decides which are reached.
    std::vector<reward_data::TrackedLevelValues> tracked = reward_data::TrackedLevels(values.levels);
    // The 0 is the index of the level's single reward. Level 7 marks entry 6; a level of 0 or one
    // above `levels` makes at() throw instead of marking a wrong entry.
    for (const std::int32_t level : values.claimable) tracked.at(static_cast<std::size_t>(level - 1)).unclaimed = {0};
    const RewardTrackDataContainer track = views::manager_level::test::MakeTrack(
        levels, {.identifier = "manager-track", .count = values.count, .levels = tracked});
    // Both branches of the conditional need one type, so the case without tiers builds an empty
    // vector of whatever ThreeTiers() returns.
    return ManagerLevelTrackDataContainer(Document(values.levels, values.tiers ? ThreeTiers() : decltype(ThreeTiers()){}),
                                          track, Abort());
}

// Scripted separately from Track(). A test that needs both requests to agree must pass the same
// count to each, as the tests at 155 do.
ManagerLevelProgressDataContainer Progress(std::uint32_t count, std::size_t levels = 30) {
    return ManagerLevelProgressDataContainer(Document(levels, ThreeTiers()), count);
}

// A mission of one level of kNeed: in progress below it, claimable at it.
RewardTrackDataContainer Mission(const std::string& id, std::uint32_t count = 5) {
    // A single tracked level, matching the single level handed to MakeTrack. The default count of
    // 5 stays below the need and leaves nothing to claim; 10 marks the reward at index 0 as
    // unclaimed. Every mission gets the same name key, so tests tell missions apart by their id.
    std::vector<reward_data::TrackedLevelValues> tracked(1);
    if (count >= kNeed) tracked[0].unclaimed = {0};
    return views::manager_level::test::MakeTrack({{.need = kNeed, .rewards = {{.amount = 40}}}},
                                                 {.identifier = id, .count = count, .levels = tracked},
                                                 {.nameKey = "m/name"});
}

// The missions are added through RewardTracks() after the category is built, in the order given.
// The tests depend on that order for the seen list and for the tutorial's target.
RewardTrackActivationSetDataContainer Category(std::vector<RewardTrackDataContainer> missions) {
    auto set = std::make_shared<::Config::RewardTrackActivationSet>();
    RewardTrackActivationSetDataContainer category({test_kit::player_data::TranslationMap({}), nullptr}, set);
    for (auto& mission : missions) category.RewardTracks()->push_back(std::move(mission));
    return category;
}

// The two values are independent, so an offer can carry both a free use and a price. The swap test
// uses that to check which of them decides.
Abort Offer(bool freeUse, std::uint32_t coins) {
    Abort offer;
    offer.HasFreeUse = freeUse;
    offer.CoinCost = coins;
    return offer;
}

engine::Color Hex(const char* hex, float alpha) { return toolkit::color::ColorUtilities::HexToColor(hex, alpha); }

// Loads the real screen and gives the tests readers for what it shows. Open() enters the screen,
// Run() performs one action on it, and the remaining helpers look objects up afresh on each call,
// so they report the state after the last refresh.
class ManagerLevelScreenTest : public test_kit::game::ShellScreenTest {
protected:
    ManagerLevelScreenTest()
        : ShellScreenTest({SceneType::MANAGER_LEVEL}, {SceneType::CLUB, SceneType::PACK_OPENING}) {
        // The members below are built before this body runs, so the scripted requests are already
        // bound and the badge manager already exists when the scene loads.
        controller = LoadScene<ManagerLevelDataController>("MANAGER_LEVEL", BuildManagerLevelScene);
    }

    // Deliver runs on both sides of Settle, because finishing the transition can itself set off
    // work that has to be delivered before a test looks at the screen.
    void Open() {
        screens.transitions.TransitionToScene(SceneType::MANAGER_LEVEL);
        Deliver();
        Settle();
        Deliver();
    }
    // Settles first so that the action meets a screen at rest, then delivers, settles and delivers
    // again so that follow-up requests and any popup they open are through before the checks.
    void Run(const std::function<void()>& action) {
        Settle();
        action();
        Deliver();
        Settle();
        Deliver();
    }

    SceneObject* Find(const std::string& path) { return test_kit::engine::Find(engine.Engine(), kLevelRoot + path); }
    // Looks at each child's own active flag and not at its parents'. Mission entries are therefore
    // still listed while the panel around them is closed. An unknown path gives an empty list, the
    // same as a parent with no active child.
    std::vector<SceneObject*> Shown(const std::string& path) {
        std::vector<SceneObject*> shown;
        const SceneObject* parent = Find(path);
        if (parent == nullptr) return shown;
        for (SceneObject* child : parent->Children())
            if (child->IsActiveSelf()) shown.push_back(child);
        return shown;
    }
    // The level badges of the small widgets shown, in order.
    std::vector<std::string> ShownLevels() {
        std::vector<std::string> levels;
        for (SceneObject* widget : Shown("Track/Content/Unlocks")) {
            auto* row = widget->GetComponent<ManagerLevelUnlockContent>();
            // An active child that is no level widget adds a "?" instead of being skipped, so a
            // stray object makes the comparison of the levels fail.
            levels.push_back(row != nullptr ? row->managerLevelWidget.Get()->managerLevelText.Get()->Text() : "?");
        }
        return levels;
    }
    // Finds a small widget by the text on its badge, so level 7 is looked up as "07". The result
    // is null when the level is outside the block shown, and for level 1 too where the big widget
    // shows it.
    ManagerLevelUnlockContent* Widget(std::int32_t level) {
        for (SceneObject* widget : Shown("Track/Content/Unlocks")) {
            auto* row = widget->GetComponent<ManagerLevelUnlockContent>();
            if (row != nullptr && row->managerLevelWidget.Get()->managerLevelText.Get()->Text() ==
                                      views::manager_level::ManagerLevelWidget::LevelText(level)) {
                return row;
            }
        }
        return nullptr;
    }
    bool BigShown() { return Find("Track/Content/unlockBig")->IsActiveSelf(); }
    // The filled part of the progress bar. Its height is the progress drawn, measured in widget
    // heights by the tests, and its anchored position is where the fill begins.
    engine::LayoutRect& Bar() { return *Find("Track/ProgressBar/scrollBlock")->GetComponent<engine::LayoutRect>(); }
    float BarAreaHeight() { return Find("Track/ProgressBar")->GetComponent<engine::LayoutRect>()->Height(); }
    bool PanelOpen() { return controller->missionRoot.Get()->Opened(); }
    std::vector<SceneObject*> MissionEntries() { return Shown("missionRoot/scrollRect/Content"); }
    std::vector<ManagerMissionController*> MissionCards() {
        std::vector<ManagerMissionController*> cards;
        // The panel's content also holds the category headers, which have no mission controller
        // and are left out here. Two categories with three missions give five entries but three
        // cards.
        for (SceneObject* entry : MissionEntries())
            if (auto* card = entry->GetComponent<ManagerMissionController>()) cards.push_back(card);
        return cards;
    }
    std::string Experience() { return controller->currentExperienceText.Get()->Text(); }
    engine::Color Background() { return controller->backgroundImage.Get()->GetColor(); }
    // False both for a badge that is off and for one that has no connection at all. A test that
    // expects a badge to go off should therefore first see it on.
    bool Badge(const framework::core::identifiers::UniqueIdentifier<>& identifier) {
        const auto* connection = badges.FindConnection(identifier);
        return connection != nullptr && connection->IsActiveSelf();
    }
    bool AnyClubBadge() {
        return Badge(NotificationIdentifiers::Club::TRAINING()) || Badge(NotificationIdentifiers::Club::ACADEMY()) ||
               Badge(NotificationIdentifiers::Club::BOARDROOM()) || Badge(NotificationIdentifiers::Club::TRANSFER());
    }

    // The views' managers and terms, over the fixture's event manager.
    views::manager_level::test::ManagerLevelViews kit{engine};
    // The component belongs to the `managers` object; this is only a reference for reading and
    // raising badges.
    guided_content::badges::NotificationManager& badges =
        *managers.AddComponent<guided_content::badges::NotificationManager>();
    services::analytics::AnalyticsRecorder analytics;
    // Declared after the managers and torn down before them, so the previous requests are bound
    // again before the rest of the fixture goes.
    ScriptedManagerLevelRequests requests;
    ManagerLevelDataController* controller = nullptr;
};

// ---- no data ----

TEST_F(ManagerLevelScreenTest, AtLevelZeroTheBarStaysAndTheFirstTierShowsTheBigLevelOneWidgetAndEmptyPanels) {
    ASSERT_NE(controller, nullptr);
    // Replaces the empty answer set by the constructor. A track of 30 levels at count 0 differs
    // from that empty track, which has no levels to show.
    requests.track.AnswerEachCall(RequestStatus::SUCCESS, Track({.levels = 30, .count = 0}));
    Open();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MANAGER_LEVEL"}));
    EXPECT_TRUE(BigShown());
    EXPECT_EQ(controller->CurrentScrollTarget(), controller->unlockBig.Get());
    // Level 1 is in the big widget, so the first block has nine small ones. Later blocks have
    // eleven, because they repeat the boundary level: 10 to 20.
    EXPECT_EQ(ShownLevels(), (std::vector<std::string>{"02", "03", "04", "05", "06", "07", "08", "09", "10"}));
    EXPECT_EQ(Bar().SizeDelta().y, 0.0F);
    EXPECT_EQ(Bar().AnchoredPosition().y, 0.0F);
    EXPECT_EQ(controller->nextLevelsText.Get()->Text(), "Level 11-20");
    // No mission: no header, no card; nothing claimable, so the panel opens.
    EXPECT_TRUE(MissionEntries().empty());
    EXPECT_TRUE(PanelOpen());
    // One load reports to the status policy once, although it is made of several requests.
    EXPECT_TRUE(policy.Calls().size() == 1U && policy.Calls()[0].status.IsSuccess());
}

TEST_F(ManagerLevelScreenTest, WithoutATierTheColoursAndStylersStayAndTheTrackIsStillBuilt) {
    // Read before the screen is opened, so these are the colours the scene was built with, and the
    // checks below show that no later step touched them.
    const engine::Color background = Background();
    const engine::Color header = Find("Header")->GetComponent<engine::Image>()->GetColor();
    const engine::Color next = controller->nextLevelImagesWithPrimaryColor[0].Get()->GetColor();
    requests.track.AnswerEachCall(RequestStatus::SUCCESS, Track({.levels = 30, .count = 155, .tiers = false}));
    Open();
    EXPECT_FALSE(controller->CurrentTier().has_value());
    EXPECT_EQ(Background(), background);
    EXPECT_EQ(Find("Header")->GetComponent<engine::Image>()->GetColor(), header);
    EXPECT_EQ(controller->nextLevelImagesWithPrimaryColor[0].Get()->GetColor(), next);
    // The block still follows from the level: 155 is level 15, which lies in the block from 10 to
    // 20, and those are eleven widgets. Tiers decide the colours, not whether the track is built.
    EXPECT_EQ(ShownLevels().size(), 11U);
    EXPECT_GT(Bar().SizeDelta().y, 0.0F);
}

// ---- failed requests ----

TEST_F(ManagerLevelScreenTest, AFailedLoadGoesToThePolicyAndChangesNothing) {
    using Fail = std::function<void(ScriptedManagerLevelRequests&)>;
    // Each case spoils one request of an otherwise good load. The emblem answers NotFound, which
    // shows that an emblem that does not exist also stops the load and is not treated as an empty
    // one.
    const std::vector<std::pair<const char*, Fail>> cases = {
        {"track", [](auto& r) { r.track.AnswerEachCall(RequestStatus::FAIL, {}); }},
        {"progress", [](auto& r) { r.progress.AnswerEachCall(RequestStatus::FAIL, {}); }},
        {"missions", [](auto& r) { r.missions.AnswerEachCall(RequestStatus::FAIL, {}); }},
        {"emblem", [](auto& r) { r.emblem.AnswerEachCall(RequestStatus(RequestStatusCode::NotFound), {}); }},
    };
    // Shown first: an empty track without missions.
    Open();
    const std::string experience = Experience();
    // No load stores -1, since the level at count 155 would be 15. It is read back with a default
    // of 0, so getting -1 shows that the stored value itself was left alone and not merely that
    // nothing is stored.
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::TriggeredContent::LAST_SEEN_MANAGER_LEVEL(), -1);
    for (const auto& [name, fail] : cases) {
        SCOPED_TRACE(name);
        // All answers are made good again in every pass, so the failure of the case before does
        // not carry over. They hold visible content, levels 10 to 20 and one mission, so anything
        // applied from the part that succeeded would show up in the checks.
        requests.track.AnswerEachCall(RequestStatus::SUCCESS, Track({.count = 155}));
        requests.progress.AnswerEachCall(RequestStatus::SUCCESS, Progress(155));
        requests.missions.AnswerEachCall(RequestStatus::SUCCESS, {Category({Mission("m-1")})});
        requests.emblem.AnswerEachCall(RequestStatus::SUCCESS, {});
        fail(requests);
        const std::size_t before = policy.Calls().size();
        Run([&] { controller->RefreshEverything(); });
        // Exactly one more report per load, whichever request failed. This has to hold before the
        // last report is read.
        ASSERT_EQ(policy.Calls().size(), before + 1);
        EXPECT_FALSE(policy.Calls().back().status.IsSuccess());
        EXPECT_TRUE(ShownLevels().empty());
        EXPECT_TRUE(MissionEntries().empty());
        EXPECT_EQ(Experience(), experience);
        EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::TriggeredContent::LAST_SEEN_MANAGER_LEVEL(),
                                                     0),
                  -1);
        EXPECT_EQ(Stack(), (std::vector<std::string>{"MANAGER_LEVEL"}));
    }
}

TEST_F(ManagerLevelScreenTest, AFailedMissionClaimAbortOrLevelClaimKeepsTheScreenAsItWas) {
    requests.track.AnswerEachCall(RequestStatus::SUCCESS, Track({.count = 155, .claimable = {15}}));
    requests.missions.AnswerEachCall(RequestStatus::SUCCESS, {Category({Mission("m-1"), Mission("m-2", 10)})});
    Open();
    const std::vector<std::string> levels = ShownLevels();
    // Remembers how long the log was after opening, so that the requests of the four failing
    // actions can be compared on their own further down.
    const std::size_t calls = requests.order->size();

    requests.claimFirst.AnswerEachCall(RequestStatus::FAIL, {});
    Run([&] { controller->ClaimMissionReward(Mission("m-2", 10)); });
    EXPECT_EQ(policy.Calls().back().status.Code(), RequestStatusCode::Fail);

    requests.abortInfo.AnswerEachCall(RequestStatus::FAIL, {});
    Run([&] { controller->AbortMission(Mission("m-1")); });
    EXPECT_EQ(policy.Calls().back().status.Code(), RequestStatusCode::Fail);

    // A price of 5 lies below the level at which the screen asks first, so no popup comes up and
    // the failing abort request is reached directly.
    requests.abortInfo.AnswerEachCall(RequestStatus::SUCCESS, Offer(false, 5));
    requests.abort.AnswerEachCall(RequestStatus::FAIL);
    Run([&] { controller->AbortMission(Mission("m-1")); });
    EXPECT_EQ(policy.Calls().back().status.Code(), RequestStatusCode::Fail);

    // A failed level claim: the claim handler's policy with the full
    // inventory tolerated, no event, no refresh, no popup.
    const RewardDataContainer reward = views::manager_level::test::MakeReward({.amount = 5});
    requests.claim.AnswerEachCall(RequestStatus::FAIL, {});
    Run([&] { controller->ClaimReward(reward, 15); });
    EXPECT_EQ(policy.Calls().back().exceptions, (std::vector<RequestStatusCode>{RequestStatusCode::InsufficientSpace}));

    // None of the failures is followed by a refresh. The first abort ends at its offer; the second
    // gets its offer and ends at the abort itself, which is why "abortInfo" appears twice.
    EXPECT_EQ(std::vector<std::string>(requests.order->begin() + static_cast<long>(calls), requests.order->end()),
              (std::vector<std::string>{"claimFirst", "abortInfo", "abortInfo", "abort", "claim"}));
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MANAGER_LEVEL"}));
    EXPECT_EQ(ShownLevels(), levels);
    EXPECT_EQ(MissionCards().size(), 2U);

    // A full inventory: the not-enough-space popup, and no follow-up.
    requests.claim.AnswerEachCall(RequestStatus(RequestStatusCode::InsufficientSpace), {});
    Run([&] { controller->ClaimReward(reward, 15); });
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MANAGER_LEVEL", "GENERIC_POPUP"}));
    EXPECT_EQ(screens.TopSettings().Top.Title, "error/header/not_enough_space");
    // The claim is still the last request, so the popup is shown without loading the track again.
    EXPECT_EQ(requests.order->back(), "claim");
    EXPECT_TRUE(analytics.Events().empty());
}

// ---- happy path ----

TEST_F(ManagerLevelScreenTest, ATrackInItsSecondTierWithMissionsAndOneLevelClaimedWithItsPopup) {
    using Unlocks = reward_data::FeatureUnlocks;
    // Level 15 is both the level reached and the one waiting to be claimed, and it carries the
    // formation unlock. The scroll target, the claim and the text of the popup can then all be
    // followed on one widget.
    requests.track.AnswerEachCall(
        RequestStatus::SUCCESS,
        Track({.count = 155,
               .claimable = {15},
               .unlocks = {{15, Unlocks{.tactics = {{TacticsType::TEAM_FORMATION,
                                                     {static_cast<std::uint32_t>(
                                                         ::Enum::Services::Team::TeamFormation::FORMATION_442)}}}}}}}));
    requests.progress.AnswerEachCall(RequestStatus::SUCCESS, Progress(155));
    requests.missions.AnswerEachCall(RequestStatus::SUCCESS,
                                     {Category({Mission("m-1"), Mission("m-2", 10)}), Category({Mission("m-3")})});
    Open();

    // Level 15 of the tier from 10: levels 10 to 20, the tier's colours.
    EXPECT_EQ(Experience(), "145");
    EXPECT_FALSE(BigShown());
    EXPECT_EQ(ShownLevels(),
              (std::vector<std::string>{"10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"}));
    // Checked first because a widget that was not found and a scroll target that was not set would
    // both be null and compare as equal.
    ASSERT_NE(Widget(15), nullptr);
    EXPECT_EQ(controller->CurrentScrollTarget(), Widget(15));
    EXPECT_EQ(controller->nextLevelsText.Get()->Text(), "Level 21-30");
    ASSERT_TRUE(controller->CurrentTier().has_value());
    EXPECT_EQ(controller->CurrentTier()->MinLevel(), 10);
    EXPECT_EQ(controller->NextTier()->MinLevel(), 20);
    // The background takes the second colour of the current tier and the header, further down, its
    // first. The images announcing the next levels take the colours of the next tier, from 20, at
    // an opacity of 0.8.
    EXPECT_EQ(Background(), Hex("00AA00", 1.0F));
    EXPECT_EQ(controller->nextLevelImagesWithPrimaryColor[0].Get()->GetColor(), Hex("FF0000", 0.8F));
    EXPECT_EQ(controller->nextLevelImagesWithSecondaryColor[0].Get()->GetColor(), Hex("00FF00", 0.8F));
    const auto& fade = *controller->grandientNextLevelFadeout[0].Get();
    // Both ends use the next tier's first colour and differ in opacity alone, so the gradient
    // fades out without changing its hue.
    EXPECT_EQ(fade.Color1(), Hex("FF0000", 1.0F));
    EXPECT_EQ(fade.Color2(), Hex("FF0000", 0.0F));
    EXPECT_EQ(Find("Header")->GetComponent<engine::Image>()->GetColor(), Hex("AA0000", 1.0F));
    // Half a level's widget, five levels, then half of level 15's need.
    EXPECT_FLOAT_EQ(Bar().SizeDelta().y, kSmall / 2 + 5 * kSmall + 0.5F * kSmall);
    EXPECT_FLOAT_EQ(Bar().AnchoredPosition().y, -BarAreaHeight() / 2);

    // The missions by category; a claimable level keeps the panel closed.
    ASSERT_EQ(MissionEntries().size(), 5U);
    ASSERT_EQ(MissionCards().size(), 3U);
    EXPECT_FALSE(PanelOpen());
    // Stored in the order of the categories and then of the missions in them, including m-2, which
    // is already claimable.
    EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::SEEN_MISSIONS()),
              (std::vector<std::string>{"m-1", "m-2", "m-3"}));
    EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::TriggeredContent::LAST_SEEN_MANAGER_LEVEL(), 0),
              15);

    // The claim by the level's reward box.
    const std::size_t tracks = requests.track.CallCount();
    auto* box = Widget(15)->boxButton.Get();
    ASSERT_NE(box, nullptr);
    Run([&] { box->buttonCallback.Raise(); });
    ASSERT_EQ(requests.claim.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.claim.Calls()[0].arguments).RewardTrackId(), "manager-track");
    ASSERT_EQ(analytics.Events().size(), 1U);
    EXPECT_EQ(analytics.Events()[0],
              (services::analytics::AnalyticsEvent{"manager_Claim", {{"level", "15"}}}));
    EXPECT_EQ(requests.track.CallCount(), tracks + 1);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MANAGER_LEVEL", "GENERIC_POPUP"}));
    const auto settings = screens.TopSettings();
    // The popup has five elements, and the two that are no texts are kept in the list as
    // placeholders. The unlock's name is therefore at index 2 and its explanation at index 4,
    // which the test of the unlocked popup relies on.
    EXPECT_EQ(PopupScreens::TextsOf(settings),
              (std::vector<std::string>{"manager_level/unlocked", "<not a text>", "4-4-2", "<not a text>",
                                        "manager_level/unlocked_formation"}));
    EXPECT_EQ(PopupScreens::ButtonsOf(settings), (std::vector<std::string>{"general/ok"}));
    EXPECT_EQ(settings.Top.Template.Get(), controller->popupTemplate.Get());
    // The popup's gradient runs from the first to the second colour of the current tier, the one
    // from 10, not of the next one.
    EXPECT_EQ(settings.Top.Gradient.Color1, Hex("AA0000", 1.0F));
    EXPECT_EQ(settings.Top.Gradient.Color2, Hex("00AA00", 1.0F));
    EXPECT_FALSE(settings.Overridable);
    screens.Press(0);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MANAGER_LEVEL"}));
}

TEST_F(ManagerLevelScreenTest, AnEarlierLoadAnsweringLateFillsNoTrack) {
    Open();
    // Takes over from the fixture's requests until the end of this test and then hands back to
    // them. The screen is opened before that, because its first load would otherwise wait for a
    // track answer.
    ScriptedManagerLevelRequests manual(false);
    manual.missions.AnswerEachCall(RequestStatus::SUCCESS, {Category({Mission("m-1")})});
    // Two loads are started before either is answered: call 0 belongs to the full refresh and call
    // 1 to the refresh of the track. Their answers then arrive in reverse order.
    controller->RefreshEverything();
    controller->RefreshRewardTrack();
    ASSERT_EQ(manual.track.CallCount(), 2U);
    manual.track.Answer(1, RequestStatus::SUCCESS, Track({.count = 155}));
    Deliver();
    // This older answer is for level 0 and would bring back the big widget with levels 02 to 10 if
    // it were applied. The block from 10 to 20 has to stay.
    manual.track.Answer(0, RequestStatus::SUCCESS, Track({.count = 0}));
    Deliver();
    EXPECT_EQ(ShownLevels(),
              (std::vector<std::string>{"10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"}));
    // Its missions are still the newest.
    EXPECT_EQ(MissionCards().size(), 1U);
}

TEST_F(ManagerLevelScreenTest, ALevelRewardThatOpenedAPackContinuesInPackOpeningWithoutTheFollowUp) {
    Open();
    requests.order->clear();
    requests.claim.AnswerEachCall(RequestStatus::SUCCESS,
                                  RewardContentDataContainer(test_kit::inventory::DisplayPack("pack-1"), {}));
    // The claimed content holds a pack, so the screen goes on to pack opening with that pack's
    // data context. The claim stays the only request, and no analytics event is sent.
    Run([&] { controller->ClaimReward(views::manager_level::test::MakeReward({.amount = 5}), 2); });
    EXPECT_EQ(Stack(), (std::vector<std::string>{"MANAGER_LEVEL", "PACK_OPENING"}));
    EXPECT_EQ(screens.transitions.Stack().back().dataContext->ID(), "pack-1");
    EXPECT_EQ(*requests.order, (std::vector<std::string>{"claim"}));
    EXPECT_TRUE(analytics.Events().empty());
}

// ---- tiers and blocks ----

TEST_F(ManagerLevelScreenTest, TheLastLevelAtATierBoundaryKeepsTheCompletedBlockShown) {
    // Count 200 is level 20, which would start the block from 20. The track ends there and that
    // block would hold no further level, so the block from 10 to 20 is shown again.
    requests.track.AnswerEachCall(RequestStatus::SUCCESS, Track({.levels = 20, .count = 200}));
    Open();
    EXPECT_EQ(ShownLevels(),
              (std::vector<std::string>{"10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"}));
    EXPECT_EQ(controller->CurrentScrollTarget(), Widget(20));
    // The tier of the level's own block (from 20), before the block moved back.
    EXPECT_EQ(controller->CurrentTier()->MinLevel(), 20);
    // The block lies below the achieved one: the bar runs through all of it.
    EXPECT_FLOAT_EQ(Bar().SizeDelta().y, 11 * kSmall);
}

TEST_F(ManagerLevelScreenTest, AClaimableLevelBelowTheAchievedOneDecidesBlockTierScrollTargetAndClosesThePanel) {
    // Count 250 reaches level 25, but level 7 still waits to be claimed. The lowest block and the
    // tier from 0 are chosen for level 7, not for 25.
    requests.track.AnswerEachCall(RequestStatus::SUCCESS, Track({.count = 250, .claimable = {7}}));
    Open();
    EXPECT_TRUE(BigShown());
    EXPECT_EQ(ShownLevels(), (std::vector<std::string>{"02", "03", "04", "05", "06", "07", "08", "09", "10"}));
    EXPECT_EQ(controller->CurrentScrollTarget(), Widget(7));
    EXPECT_EQ(controller->CurrentTier()->MinLevel(), 0);
    EXPECT_EQ(controller->NextTier()->MinLevel(), 10);
    EXPECT_FALSE(PanelOpen());
}

TEST_F(ManagerLevelScreenTest, TheMissionPanelOpensOnlyOnTheFirstSetUpAfterEntering) {
    requests.track.AnswerEachCall(RequestStatus::SUCCESS, Track({.count = 55}));
    Open();
    EXPECT_TRUE(PanelOpen());
    // Closed by hand, so that the refresh after it would have to open the panel again for the next
    // check to fail. Nothing is claimable, so a waiting claim is not what keeps it closed.
    controller->missionRoot.Get()->SetStateInstant(false);
    Run([&] { controller->RefreshRewardTrack(); });
    EXPECT_FALSE(PanelOpen());

    // Left and entered again.
    screens.transitions.TransitionToScene(SceneType::HOME);
    Settle();
    Open();
    EXPECT_TRUE(PanelOpen());
}

// ---- missions ----

TEST_F(ManagerLevelScreenTest, AClaimedMissionRefreshesTheMissionsThenTheTrack) {
    requests.track.AnswerEachCall(RequestStatus::SUCCESS, Track({.count = 55}));
    requests.missions.AnswerEachCall(RequestStatus::SUCCESS, {Category({Mission("m-1", 10)})});
    Open();
    requests.order->clear();
    // The second answer has one more mission, so two cards show that the list was really loaded
    // anew after the claim.
    requests.missions.AnswerEachCall(RequestStatus::SUCCESS, {Category({Mission("m-1", 10), Mission("m-4")})});
    Run([&] { controller->ClaimMissionReward(Mission("m-1", 10)); });
    ASSERT_EQ(requests.claimFirst.CallCount(), 1U);
    EXPECT_EQ(std::get<0>(requests.claimFirst.Calls()[0].arguments), "m-1");
    // The missions come before the track with its jersey and emblem. The player's level progress
    // is not requested again here, unlike in a full refresh.
    EXPECT_EQ(*requests.order, (std::vector<std::string>{"claimFirst", "missions", "track", "jersey", "emblem"}));
    EXPECT_EQ(MissionCards().size(), 2U);
    // The seen list is added to on each set-up and not replaced: m-1 was stored on opening, and
    // the refresh adds m-1 again together with m-4.
    EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::SEEN_MISSIONS()),
              (std::vector<std::string>{"m-1", "m-1", "m-4"}));
}

// Adds a tutorial manager and a highlighter to the screen's fixture. A test opens the screen, puts
// the mission tutorial on a step with Activate(), lets the controller react, and then runs frames
// until the highlight is in place.
class ManagerLevelTutorialTest : public ManagerLevelScreenTest {
protected:
    using Steps = TutorialStateIdentifiers::ExplainMissions;

    // Closes the highlight and drops its callbacks while the screen and its objects still exist,
    // since the base fixture is torn down after this.
    ~ManagerLevelTutorialTest() override { highlighter.CloseAndResetCallbacks(); }

    // Forces the mission tutorial to be active and moves it to the given step. The step is set
    // after Activate(), so it holds wherever activation starts the loop. A failing ASSERT in here
    // leaves this helper but not the test that called it.
    void Activate(const framework::core::identifiers::UniqueIdentifier<>& step) {
        const auto type = guided_content::tutorial::TutorialLoopType::EXPLAIN_MISSIONS;
        tutorials.SetupState(type, guided_content::tutorial::TutorialLoopState::FORCED_ACTIVE, false, 0);
        guided_content::tutorial::TutorialState* loop = nullptr;
        ASSERT_TRUE(tutorials.TryGetTutorialState(type, loop));
        loop->Activate();
        loop->SubStateIndex = loop->GetIndexOfSubState(step);
    }
    // The highlight frame is made of separate edge pieces, so its centre is halfway between their
    // outer sides. With the left piece starting at 100 and the right one ending at 300, x is 200.
    engine::Vector2 FrameCentre() {
        const auto edge = [this](const std::string& name) {
            return engine::LayoutRect::On(*engine.BaseScene().Find("Highlighter/Overlay/Frame/" + name)).WorldRect();
        };
        return {(edge("Left").x + edge("Right").XMax()) / 2, (edge("Bottom").y + edge("Top").YMax()) / 2};
    }

    guided_content::tutorial::TutorialManager& tutorials =
        *managers.AddComponent<guided_content::tutorial::TutorialManager>();
    guided_content::tutorial::Highlighter& highlighter =
        *engine.BaseScene().CreateObject("Highlighter").AddComponent<guided_content::tutorial::Highlighter>();
};

TEST_F(ManagerLevelTutorialTest, TheFirstMissionOfTheLastCategoryIsTheTutorialTarget) {
    // A claimable level keeps the panel still.
    requests.track.AnswerEachCall(RequestStatus::SUCCESS, Track({.count = 55, .claimable = {3}}));
    requests.missions.AnswerEachCall(RequestStatus::SUCCESS,
                                     {Category({Mission("m-1"), Mission("m-2")}), Category({Mission("m-3")})});
    Open();
    Activate(Steps::FIRST_MISSION());
    controller->TriggerTutorialStateRefresh();
    // The mission list is built and the panel stays where it is, so a few frames are enough for
    // the frame to reach its target.
    engine.RunFrames(10);
    ASSERT_TRUE(highlighter.IsHighlighting());
    ASSERT_EQ(MissionCards().size(), 3U);
    // Cards are listed across categories in order: m-1, m-2, m-3. Index 2 is therefore the first
    // mission of the last category and not the first card on the panel.
    const engine::Vector2 centre = engine::LayoutRect::On(MissionCards()[2]->Object()).WorldRect().Center();
    EXPECT_NEAR(FrameCentre().x, centre.x, 1.0F);
    EXPECT_NEAR(FrameCentre().y, centre.y, 1.0F);
}

TEST_F(ManagerLevelTutorialTest, TheMissionWindowStepOpensThePanelAndHighlightsItsHandle) {
    // The claimable level keeps the panel closed on entering, so it is the tutorial step that has
    // to open it.
    requests.track.AnswerEachCall(RequestStatus::SUCCESS, Track({.count = 55, .claimable = {3}}));
    Open();
    ASSERT_FALSE(PanelOpen());
    Activate(Steps::MISSION_WINDOW());
    controller->TriggerTutorialStateRefresh();
    // More frames than for the mission card, as the panel has to move before its open state and
    // the highlight can be checked.
    engine.RunFrames(60);
    EXPECT_TRUE(PanelOpen());
    ASSERT_TRUE(highlighter.IsHighlighting());
    const SceneObject* text = engine.BaseScene().Find("Highlighter/Overlay/Tooltip/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<engine::TextLabel>()->Text(),
              shell::localization::LocalizationManager::Term("tutorial/new/explain_missions/open_missions"));
}

TEST_F(ManagerLevelTutorialTest, TheAcademyStepClosesThePanelAndHighlightsTheAcademyLevel) {
    // Level 3 unlocks the academy but is not marked claimable. The panel therefore opens on
    // entering, and the tutorial step has to close it to uncover the track.
    requests.track.AnswerEachCall(
        RequestStatus::SUCCESS,
        Track({.count = 55, .unlocks = {{3, reward_data::FeatureUnlocks{.facilities = {FacilityType::ACADEMY}}}}}));
    Open();
    ASSERT_TRUE(PanelOpen());
    Activate(Steps::CLAIM_ACADEMY());
    controller->TriggerTutorialStateRefresh();
    engine.RunFrames(60);
    EXPECT_FALSE(PanelOpen());
    ASSERT_TRUE(highlighter.IsHighlighting());
    const SceneObject* text = engine.BaseScene().Find("Highlighter/Overlay/Tooltip/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<engine::TextLabel>()->Text(),
              shell::localization::LocalizationManager::Term("facilities/training/level_up") + "! " +
                  shell::localization::LocalizationManager::Term("reward/go_claim_reward"));
    ASSERT_NE(Widget(3), nullptr);
    const engine::Vector2 centre = engine::LayoutRect::On(Widget(3)->Object()).WorldRect().Center();
    EXPECT_NEAR(FrameCentre().x, centre.x, 1.0F);
    EXPECT_NEAR(FrameCentre().y, centre.y, 1.0F);
}

// ---- abort offers ----

TEST_F(ManagerLevelScreenTest, AMissionIsSwappedByItsOffer) {
    struct Case {
        const char* name;
        // The offer the server would give for the swap. A free use goes before the price of 50,
        // and a price of 0 is handled like a free use. Otherwise up to 10 coins are taken without
        // asking, and 11 brings up the price popup.
        Abort offer;
        // The popup asked before the abort: its title, none without one,
        // and its confirming button.
        std::optional<std::string> popup;
        // "<price>" is a marker of this test and not a button text: the button then shows an
        // amount, which is recognised by its form.
        std::string confirm;
    };
    const std::vector<Case> cases = {
        {"free use", Offer(true, 50), "manager_level/refresh_mission_title", "general/yes"},
        {"no cost", Offer(false, 0), "manager_level/refresh_mission_title", "general/yes"},
        {"at the threshold", Offer(false, 10), std::nullopt, ""},
        {"above the threshold", Offer(false, 11), "popup/currency/confirm_title", "<price>"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests.order->clear();
        requests.abortInfo.AnswerEachCall(RequestStatus::SUCCESS, c.offer);
        Run([&] { controller->AbortMission(Mission("m-1")); });
        if (c.popup) {
            ASSERT_EQ(Stack(), (std::vector<std::string>{"MANAGER_LEVEL", "GENERIC_POPUP"}));
            EXPECT_EQ(screens.TopSettings().Top.Title, *c.popup);
            // Until the popup is confirmed only the offer has been requested, so nothing is
            // aborted or paid by opening the question.
            EXPECT_EQ(*requests.order, (std::vector<std::string>{"abortInfo"}));
            const auto buttons = PopupScreens::ButtonsOf(screens.TopSettings());
            // The price is the one button that is not a term.
            const auto confirm = std::find_if(buttons.begin(), buttons.end(), [&](const std::string& text) {
                // Terms are shown here as keys such as "general/yes", so the button without a
                // slash is the one with the amount. Searching for it keeps the test free of the
                // order of the buttons.
                return c.confirm == "<price>" ? text.find('/') == std::string::npos : text == c.confirm;
            });
            ASSERT_NE(confirm, buttons.end());
            screens.Press(static_cast<std::size_t>(confirm - buttons.begin()));
            // Repeats the end of Run(), because the press happens outside it and the abort and the
            // new missions still have to come through.
            Deliver();
            Settle();
            Deliver();
        }
        EXPECT_EQ(Stack(), (std::vector<std::string>{"MANAGER_LEVEL"}));
        // A swap reloads the missions alone; the track stays as it is, in contrast to a claimed
        // mission, which loads both.
        EXPECT_EQ(*requests.order, (std::vector<std::string>{"abortInfo", "abort", "missions"}));
        EXPECT_EQ(std::get<0>(requests.abort.Calls().back().arguments), "m-1");
        // The abort request sends back the very offer that was shown, so the terms the player
        // agreed to are the ones the request names.
        EXPECT_EQ(std::get<1>(requests.abort.Calls().back().arguments), c.offer);
    }
}

TEST_F(ManagerLevelScreenTest, OnlyAMissionInProgressIsSwapped) {
    Open();
    requests.order->clear();
    // A count of 10 meets the mission's need, so it is claimable and no longer in progress. Not
    // even the offer is requested.
    Run([&] { controller->AbortMission(Mission("m-1", 10)); });
    EXPECT_TRUE(requests.order->empty());
}

// ---- the unlocked popup ----

TEST_F(ManagerLevelScreenTest, TheUnlockedPopupNamesWhatTheLevelUnlocked) {
    using Unlocks = reward_data::FeatureUnlocks;
    namespace team = ::Enum::Services::Team;
    // Taken from the same translation manager as the popup's text, so the test checks that the
    // right tactic is named without fixing its wording.
    const std::string mentality = shell::references::TranslationReferenceManager::Instance()->GetString(
        team::StrategyMentality::OFFENSIVE);
    struct Case {
        const char* name;
        RewardDataContainer reward;
        std::string line;
        std::string explanation;
        std::string button;
    };
    const auto reward = [](Unlocks unlocks, std::string trophy = {}) {
        std::optional<views::manager_level::TeamTrophyDataContainer> given;
        // Filled before the trophy's identifier is moved into the reward on the next line; after
        // the move it could no longer be tested.
        if (!trophy.empty()) given.emplace();
        return views::manager_level::test::MakeReward({.trophy = std::move(trophy), .unlocks = std::move(unlocks)},
                                                      std::nullopt, given);
    };
    const std::vector<Case> cases = {
        {"formation",
         reward({.tactics = {{TacticsType::TEAM_FORMATION,
                              {static_cast<std::uint32_t>(team::TeamFormation::FORMATION_41212)}}}}),
         "4-1-2-1-2", "manager_level/unlocked_formation", "general/ok"},
        {"tactic",
         reward({.tactics = {{TacticsType::MENTALITY, {static_cast<std::uint32_t>(team::StrategyMentality::OFFENSIVE)}}}}),
         mentality, "manager_level/unlocked_tactic", "general/ok"},
        {"match cards", reward({.matchCardSlots = 3}), "Match cards: 3", "manager_level/unlocked_match_card_amount",
         "general/ok"},
        {"facility", reward({.facilities = {FacilityType::TRAINING}}), "Training", "manager_level/unlocked_facility",
         "general/go"},
        {"no trophy", reward({}), "<Unknown>", "<Unknown>", "general/ok"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run([&] { controller->ClaimReward(c.reward, 3); });
        ASSERT_EQ(Stack(), (std::vector<std::string>{"MANAGER_LEVEL", "GENERIC_POPUP"}));
        const auto settings = screens.TopSettings();
        const auto texts = PopupScreens::TextsOf(settings);
        // Must hold before indices 2 and 4 are read: the line naming the unlock and its
        // explanation.
        ASSERT_EQ(texts.size(), 5U);
        EXPECT_EQ(texts[2], c.line);
        EXPECT_EQ(texts[4], c.explanation);
        EXPECT_EQ(PopupScreens::ButtonsOf(settings), (std::vector<std::string>{c.button}));
        EXPECT_FALSE(settings.Buttons[0].Gradient.has_value());
        if (c.button == "general/ok") {
            screens.Press(0);
            EXPECT_EQ(Stack(), (std::vector<std::string>{"MANAGER_LEVEL"}));
        } else {
            // The button of a facility popup leads on to the club screen, as the arena test shows.
            // Closing the popup instead keeps the manager level screen on top for the next case.
            screens.transitions.ClosePopup();
            Settle();
        }
    }
    // Set by the facility case, the training ground, and still on after the popup was closed
    // without going there.
    EXPECT_TRUE(Badge(NotificationIdentifiers::Club::TRAINING()));
}

TEST_F(ManagerLevelScreenTest, AnUnlockedArenaLeadsToTheClubScreenWithoutABadge) {
    Open();
    const RewardDataContainer arena =
        views::manager_level::test::MakeReward({.unlocks = {.facilities = {FacilityType::ARENA}}});
    Run([&] { controller->ClaimReward(arena, 4); });
    const auto settings = screens.TopSettings();
    EXPECT_EQ(PopupScreens::ButtonsOf(settings), (std::vector<std::string>{"general/go"}));
    // Checked before the button is pressed, so the badge is already known to be off when the popup
    // is shown and not switched off by entering the club screen.
    EXPECT_FALSE(AnyClubBadge());
    screens.Press(0);
    // The club screen replaces the manager level screen on the stack, whereas pack opening is put
    // on top of it.
    EXPECT_EQ(Stack(), (std::vector<std::string>{"CLUB"}));
    // Starts with a value other than the arena, so the check below passes only if the data context
    // really supplied the facility.
    FacilityType facility = FacilityType::DEFAULT;
    ASSERT_TRUE(screens.transitions.Stack().back().dataContext->TryGet(
        DataContextIdentifiers::FacilityUnlocked::NEWLY_UNLOCKED_FACILITY(), facility));
    EXPECT_EQ(facility, FacilityType::ARENA);
}

TEST_F(ManagerLevelScreenTest, EnteringTheScreenSwitchesTheHomeMissionBadgeOff) {
    badges.Notify(NotificationIdentifiers::Home::MISSION());
    // Shows that the badge was on, since a badge without a connection would read as off and make
    // the final check pass for nothing.
    ASSERT_TRUE(Badge(NotificationIdentifiers::Home::MISSION()));
    Open();
    EXPECT_FALSE(Badge(NotificationIdentifiers::Home::MISSION()));
}

// ---- last seen level ----

TEST_F(ManagerLevelScreenTest, EveryLoadStoresTheLastSeenLevel) {
    const auto lastSeen = [] {
        return PreferenceUtilities::GetPreference(PreferenceIdentifiers::TriggeredContent::LAST_SEEN_MANAGER_LEVEL(),
                                                  -1);
    };
    // The track still answers empty here, so the stored level can only come from the progress: 70
    // points are level 7.
    requests.progress.AnswerEachCall(RequestStatus::SUCCESS, Progress(70));
    Open();
    EXPECT_EQ(lastSeen(), 7);
    requests.progress.AnswerEachCall(RequestStatus::SUCCESS, Progress(95));
    Run([&] { controller->RefreshEverything(); });
    // Part of a level is dropped: 95 points are nine full levels and half of the tenth, so 9 is
    // stored.
    EXPECT_EQ(lastSeen(), 9);
}

}  // namespace
}  // namespace game::screens::rewards
