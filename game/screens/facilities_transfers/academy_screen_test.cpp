// The academy screen and the recruit's details popup over a local world: the
// slots and recruits of a full refresh, an academy without its recruit list,
// failed reads, the tutorial's target, the scheduled refresh (also with the
// server's clock off the device's), the occupied slots' own refresh, and
// signing a recruit: the prices around the confirmation threshold and each of
// the service's answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "client_data/facilities/academy/academy_requests.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/facilities_transfers/academy_data_controllers.h"
#include "game/screens/facilities_transfers/academy_scenes.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/rewards_shop_inventory/reward_scene.h"
#include "game/shell/game_utilities/reward_type.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/views/facilities/academy_views.h"
#include "network/core/time/server_time.h"
#include "network/messages/club/club_response.h"
#include "network/messages/player/academy_lists.h"
#include "network/messages/player/player_response.h"
#include "testing/engine/pointer.h"
#include "testing/local_service/stored_records.h"
#include "testing/logging/log_capture.h"

namespace game::screens::facilities_transfers::test {
namespace {

using client_data::facilities::AcademyRecruitDataContainer;
using client_data::facilities::AcademyRequests;
using client_data::facilities::AcademySlotDataContainer;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::status::RequestStatus;
using shell::localization::LocalizationManager;
using Academy = AcademyFacilityDataController;
using Details = AcademyPlayerDetailsDataController;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using RecruitList = ::Message::Services::Player::RecruitableAcademyPlayerListResponse;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using Coin = ::Enum::Services::GameAccount::GameCurrencyType;
using platform::time::TimeSpan;

// Object paths read "SCENE:path/to/object". Both prefixes end in a slash because callers append
// the child's name directly, as in kAcademyPanel + "Pages".
const std::string kAcademyPanel = "ACADEMY_FACILITY:Root/Panel/";
const std::string kDetailsPanel = "ACADEMY_PLAYER_RECRUIT_WINDOW:Root/Panel/";

// A null handle counts as hidden. An object that is active itself but sits under an inactive
// parent counts as hidden too, since the whole chain of parents is asked.
bool ShownSelf(const engine::Handle<engine::SceneObject>& object) {
    return object.Get() != nullptr && object->IsActiveInHierarchy();
}

// The fixture the tests share. A test shapes the service's records or documents first, then opens
// the screen, which reads them through the client's requests, and lastly compares the shown views
// with the answers to those same requests. A change made once the screen is open shows there only
// after something makes it read again.
class AcademyScreenTest : public LocalWorldScreensTest {
public:
    test_kit::engine::Pointer pointer{engine};
    int facilityUpdates = 0;

    // The log capture is one instance for the whole process, so it is cleared before the scenes
    // load; otherwise the AnyContains checks could match a message left by an earlier test. The
    // second list pairs each scene with the function that builds it.
    AcademyScreenTest()
        : LocalWorldScreensTest({SceneType::PLAYER},
                                {{SceneType::ACADEMY_FACILITY, &BuildAcademyFacilityScene},
                                 {SceneType::ACADEMY_PLAYER_RECRUIT_WINDOW, &BuildAcademyPlayerRecruitScene},
                                 {SceneType::REWARD, &rewards::BuildRewardScene}}) {
        test_kit::logging::LogCapture::Instance().Clear();
        LoadScenes();
        // Counts each trigger of the event, including one a test fires itself. Tests that sign
        // more than once therefore compare differences.
        events.OnFacilityUpdated.Subscribe([this] { ++facilityUpdates; });
    }

    // Looked up again on each call and dereferenced unchecked, so the scene must be loaded; the
    // constructor's LoadScenes sees to that.
    Academy& Screen() { return *test_kit::engine::FindComponent<Academy>(engine.Engine(), "ACADEMY_FACILITY:Root"); }
    void Open() {
        screens.transitions.OpenPopup(SceneType::ACADEMY_FACILITY);
        Settle();
    }
    void OpenDetails(std::shared_ptr<DataContext> context) {
        screens.transitions.OpenPopup(SceneType::ACADEMY_PLAYER_RECRUIT_WINDOW, std::move(context));
        Settle();
    }
    // An empty GUID is still added under the key, which makes RecruitContext("") a different case
    // from a context that has no GUID at all.
    static std::shared_ptr<DataContext> RecruitContext(const std::string& guid) {
        auto context = std::make_shared<DataContext>();
        context->Add(DataContextIdentifiers::Player::PLAYER_GUID(), guid);
        return context;
    }

    // The first `count` squad players made academy players.
    void MakeJuniors(std::size_t count) {
        // Counting starts at the first stored record on each call and includes players who are
        // juniors already, so `count` is a total and not an addition: 2 followed by 5 gives five
        // juniors, not seven. A count of 0 changes no record, and a squad with too few contracts
        // yields fewer juniors without an error.
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& changes) {
            std::size_t made = 0;
            for (const auto& record : changes.OwnedBy(PlayerResponse::Desc(), world.Account())) {
                if (made == count) break;
                auto player = std::static_pointer_cast<PlayerResponse>(record);
                // A player without a contract has no type to change and is passed over without
                // being counted.
                if (!player->Contract) continue;
                player->Contract->ContractType = ContractType::JUNIOR;
                changes.Put(*player);
                ++made;
            }
        });
        // The records were changed directly in the service, so the client has to start afresh to
        // see them. This happens for a count of 0 as well.
        world.ReadAnew();
        Settle();
    }
    // Each recruit of the list with that many analysed skills (the price
    // follows them), the last one signed by another club when `lastTaken`.
    void ShapeRecruits(const std::vector<int>& analysed, bool lastTaken = false) {
        // Only the stored list is rewritten; unlike MakeJuniors this neither restarts the client
        // nor settles. Recruits beyond the end of `analysed` keep their skills.
        ASSERT_TRUE(test_kit::local_service::Reshape<RecruitList>(
            world, world.Account() + "-academy-0", [&](RecruitList& list) {
                // An ASSERT inside the lambda leaves only the lambda. It keeps the indexing below
                // within the list.
                ASSERT_TRUE(list.Players && list.Players->size() >= analysed.size());
                for (std::size_t i = 0; i < analysed.size(); ++i) {
                    auto& recruit = *(*list.Players)[i];
                    int known = 0;
                    // Each skill is written, so flags set earlier are cleared as well. With 3
                    // analysed, the skills at 0, 1 and 2 become known and those from 3 on do not.
                    for (auto& skill : *recruit.Skills) skill->MaximumKnown = known++ < analysed[i];
                }
                // "Last" means the last of the whole list, not of `analysed`: with three recruits,
                // {0, 3} and true shape the first two and give the third the other club's
                // contract.
                if (lastTaken) {
                    auto contract = std::make_shared<::Message::Services::Player::PlayerContract>();
                    contract->ContractType = ContractType::JUNIOR;
                    contract->Owner = "bot-team-01";
                    list.Players->back()->Contract = contract;
                }
            }));
    }
    std::vector<AcademyRecruitDataContainer> Recruits() {
        // Asked through the client's own request and not read from the records, so names, costs
        // and CanBeRecruited are the values the client derives. A failed status is reported, but
        // the test goes on with whatever list came back.
        const auto [status, recruits] = world.Answer<RequestStatus, std::vector<AcademyRecruitDataContainer>>(
            [](auto callback) { AcademyRequests::RequestGetHighestRecruitableAcademyPlayersList(callback); });
        EXPECT_TRUE(status.IsSuccess());
        return recruits;
    }
    std::vector<AcademySlotDataContainer> SlotLevels() {
        const auto [status, slots] = world.Answer<RequestStatus, std::vector<AcademySlotDataContainer>>(
            [](auto callback) { AcademyRequests::RequestGetAcademySlotUnlockLevels(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return slots;
    }
    // The main page shown once any slide has ended.
    int Page() {
        auto* pages = test_kit::engine::FindComponent<shell::pages::ContentPageRoot>(engine.Engine(), kAcademyPanel + "Pages");
        // Waiting out the slide also matters to callers that tap next: the tap then lands on a
        // page that stands still.
        EXPECT_TRUE(engine.RunUntil([&] { return !pages->IsSliding(); }));
        return pages->CurrentPage();
    }
    // Highlights the academy's tutorial step when it is the active one.
    guided_content::tutorial::Highlighter& StartTutorial() {
        using guided_content::tutorial::TutorialLoopState;
        using guided_content::tutorial::TutorialLoopType;
        // Each call adds another manager and another highlighter, so a test calls this once. The
        // highlight itself appears later, when the screen is told to refresh its tutorial state.
        auto& tutorials = *managers.AddComponent<guided_content::tutorial::TutorialManager>();
        auto& highlighter = *engine.BaseScene().CreateObject("Highlighter").AddComponent<guided_content::tutorial::Highlighter>();
        tutorials.SetupState(TutorialLoopType::SIGN_ACADEMY_PLAYER, TutorialLoopState::FORCED_ACTIVE, false, 0);
        guided_content::tutorial::TutorialState* loop = nullptr;
        EXPECT_TRUE(tutorials.TryGetTutorialState(TutorialLoopType::SIGN_ACADEMY_PLAYER, loop));
        // EXPECT does not stop the test, so a missing state must not be dereferenced here.
        if (loop != nullptr) {
            loop->Activate();
            // The index is looked up by the step's identifier, so it stays right when the order of
            // the sub-states changes.
            loop->SubStateIndex = loop->GetIndexOfSubState(
                framework::core::identifiers::TutorialStateIdentifiers::SignAcademyPlayer::ACADEMY_SLOT());
        }
        return highlighter;
    }
    // The slot levels as the first check read them.
    std::vector<AcademySlotDataContainer> levels_;
    void ExpectSlots(std::size_t players) {
        // The levels are read on the first check and kept.
        // AFailedRefreshShowsThePolicysPopupAndKeepsTheScreen depends on this: by its second check
        // the academy's level has no configured entry, and reading the levels again would fail.
        const auto levels = levels_.empty() ? SlotLevels() : levels_;
        levels_ = levels;
        const auto& slots = Screen().CurrentSlots();
        // Has to stop the check on a mismatch, because the loop indexes both lists with the same
        // `i`.
        ASSERT_EQ(slots.size(), levels.size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            const auto& slot = *slots[i];
            // Exactly one of the three objects shows in each slot. Players fill the slots from the
            // front, and the level decides only for the rest: with 2 players and the first three
            // slots unlocked, slots 0 and 1 are active, 2 is inactive and 3 is locked.
            EXPECT_EQ(ShownSelf(slot.activeObject), i < players);
            EXPECT_EQ(ShownSelf(slot.inactiveObject), i >= players && levels[i].Unlocked());
            EXPECT_EQ(ShownSelf(slot.lockedObject), i >= players && !levels[i].Unlocked());
        }
    }
};

TEST_F(AcademyScreenTest, AnAcademyWithPlayersShowsThemFirstThenItsFreeAndLockedSlotsAndTheRecruits) {
    MakeJuniors(2);
    // Gives the recruits different prices and makes the third one unavailable, so both looks of a
    // recruit view occur in one list.
    ShapeRecruits({0, 3}, true);
    auto& highlighter = StartTutorial();
    Open();
    ASSERT_EQ(screens.Stack().back(), "ACADEMY_FACILITY");
    EXPECT_EQ(Refusals(), 0U);

    const auto levels = SlotLevels();
    // Guards the two lookups below. Slot 2 free and slot 3 locked ensure that, with two players,
    // all three kinds of slot are really on screen.
    ASSERT_GE(levels.size(), 4U);
    EXPECT_TRUE(levels[2].Unlocked());
    EXPECT_FALSE(levels[3].Unlocked());
    ExpectSlots(2);
    EXPECT_FALSE(Screen().CurrentSlots()[0]->nameText->Text().empty());

    // The recruits in list order: the price on the sign button, the one signed elsewhere not signable.
    const auto recruits = Recruits();
    const auto& views = Screen().CurrentRecruitables();
    ASSERT_EQ(views.size(), recruits.size());
    ASSERT_EQ(views.size(), 3U);
    EXPECT_FALSE(recruits.back().CanBeRecruited());
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE("recruit " + std::to_string(i));
        const auto& view = *views[i];
        EXPECT_EQ(view.nameText->Text(), recruits[i].FirstName() + " " + recruits[i].LastName());
        const bool signable = recruits[i].CanBeRecruited();
        EXPECT_EQ(view.recruitButton->Object().IsActiveSelf(), signable);
        EXPECT_EQ(view.recruitedByText->Object().IsActiveSelf(), !signable);
        const engine::Color from = signable ? Screen().colorFromAvailable : Screen().colorFromUnavailable;
        EXPECT_EQ(view.backgroundGradient->Color1(), from);
        // The price is compared only where the button shows; on a recruit signed elsewhere the
        // button is inactive.
        if (signable) {
            EXPECT_EQ(view.buttonText->Text(), shell::text::StringUtilities::GetCurrencyString(Coin::COIN, recruits[i].Cost()));
        }
    }
    // The next list is ahead: its countdown runs.
    EXPECT_NE(TextAt(kAcademyPanel + "Pages/RecruitsPage/NewRecruitsTimer"), "");

    // With players in the academy the tutorial points at the recruit button: a tap on it goes through.
    Screen().TriggerTutorialStateRefresh();
    Settle();
    // Without this stop the tap below would prove nothing about the highlight, since the button
    // leads to the recruits in any case.
    ASSERT_TRUE(highlighter.IsHighlighting());
    EXPECT_EQ(TextAt("Highlighter/Overlay/Tooltip/Text"), LocalizationManager::Term(Academy::ACADEMY_SLOT_TERM));
    pointer.Tap(kAcademyPanel + "Pages/SlotsPage/RecruitPlayersButton");
    Settle();
    EXPECT_FALSE(highlighter.IsHighlighting());
    EXPECT_EQ(Page(), Academy::RECRUITS_PAGE);
}

TEST_F(AcademyScreenTest, AnEmptyAcademyLeadsEveryFreeSlotToTheRecruitsAndPointsTheTutorialAtTheFirst) {
    Open();
    ExpectSlots(0);
    // The first slot last, with the tutorial's highlight on it.
    for (const std::size_t i : {1U, 2U, 0U}) {
        SCOPED_TRACE("slot " + std::to_string(i));
        // Each tap leaves the pages on the recruits, so the next round has to return to the slots.
        // Page() then waits for the slide to end before the slot is tapped.
        test_kit::engine::FindComponent<shell::pages::ContentPageRoot>(engine.Engine(), kAcademyPanel + "Pages")->GoBackToStartPage();
        ASSERT_EQ(Page(), 0);
        guided_content::tutorial::Highlighter* highlighter = nullptr;
        // Only one round starts the tutorial, which keeps the highlighter out of the plain taps on
        // slots 1 and 2.
        if (i == 0) {
            highlighter = &StartTutorial();
            Screen().TriggerTutorialStateRefresh();
            Settle();
            ASSERT_TRUE(highlighter->IsHighlighting());
        }
        pointer.Tap(Screen().CurrentSlots()[i]->Object());
        Settle();
        if (highlighter != nullptr) {
            EXPECT_FALSE(highlighter->IsHighlighting());
        }
        EXPECT_EQ(Page(), Academy::RECRUITS_PAGE);
    }
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(AcademyScreenTest, WithoutItsRecruitListTheScreenStaysEmpty) {
    // The key now holds an empty array, and the original entries move to a second key. The
    // replacement leaves that array open so that the rest of the document still closes it and
    // stays valid.
    world.ServeDocument("ClubConfig", "\"recruitlists\":[", "\"recruitlists\":[],\"unreadrecruitlists\":[");
    world.ReadAnew();
    Open();
    EXPECT_EQ(screens.Stack().back(), "ACADEMY_FACILITY");
    // The slots stay empty too, although they do not come from the recruit list: a missing list
    // stops the whole fill. It does not count as a refusal, because the reads themselves
    // succeeded.
    EXPECT_TRUE(Screen().CurrentSlots().empty());
    EXPECT_TRUE(Screen().CurrentRecruitables().empty());
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(AcademyScreenTest, AFailedRefreshShowsThePolicysPopupAndKeepsTheScreen) {
    MakeJuniors(1);
    Open();
    ExpectSlots(1);
    // The name is kept to show that the slot still holds the same player after the failed refresh,
    // not merely that some player is shown.
    const std::string name = Screen().CurrentSlots()[0]->nameText->Text();
    // An academy level without a configured entry: its reads fail.
    ASSERT_TRUE(test_kit::local_service::Reshape<::Message::Services::Club::ClubResponse>(
        world, world.Account(), [](::Message::Services::Club::ClubResponse& club) { club.AcademyFacility->FacilityLevel = 0; }));
    Settle();
    // Taken after settling, so that only the refresh triggered below is counted.
    const std::size_t refusals = Refusals();
    events.OnFacilityUpdated.Trigger();
    Settle();
    // The refresh as a whole reports one refusal. Slots and recruits remain as they were, so the
    // old views must not be cleared before the new data has arrived.
    EXPECT_EQ(Refusals() - refusals, 1U);
    ExpectSlots(1);
    EXPECT_EQ(Screen().CurrentSlots()[0]->nameText->Text(), name);
    EXPECT_EQ(Screen().CurrentRecruitables().size(), 3U);
}

TEST_F(AcademyScreenTest, AFailedFacilityReadAtLoadingLeavesTheScreenEmptyWithoutAPopup) {
    // The club's read fails before the screen has ever been filled. Unlike a failed refresh of an
    // open screen, this counts no refusal.
    world.Service().Replace("GET", "/api/club/getclub/" + world.Account(), [](const tools::local_service::Request&) {
        return tools::local_service::Answer{.status = 500, .headers = {}, .body = {}};
    });
    world.ReadAnew();
    Settle();
    Open();
    EXPECT_EQ(screens.Stack().back(), "ACADEMY_FACILITY");
    EXPECT_TRUE(Screen().CurrentSlots().empty());
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(AcademyScreenTest, TheScreenRefreshesAtTheNextListsTime) {
    // Lists of one hour: the next one comes within the hour.
    world.ServeDocument("ClubConfig", "\"refreshintervalhours\":24,", "\"refreshintervalhours\":1,");
    world.ReadAnew();
    Open();
    ExpectSlots(0);
    MakeJuniors(1);
    // A list lasts at most 60 minutes from here, so 61 pass its end wherever in the hour the test
    // began.
    world.Loop().Advance(platform::time::TimeSpan::FromMinutes(61));
    Settle();
    ExpectSlots(1);
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(AcademyScreenTest, AListWhoseRefreshTimeHasPassedStartsNoTimerAndSchedulesNothing) {
    world.ServeDocument("ClubConfig", "\"refreshintervalhours\":24,", "\"refreshintervalhours\":1,");
    world.ReadAnew();
    Settle();
    // Half a minute before the list's hour ends the client starts afresh; its read of the list
    // then waits until the hour is over.
    const auto [infoStatus, info] = world.Answer<RequestStatus, client_data::facilities::AcademyInfoDataContainer>(
        [](auto callback) { AcademyRequests::RequestGetAcademyInfo(callback); });
    client_data::facilities::AcademyRecruitListDataContainer list;
    ASSERT_TRUE(info.TryGetRecruitList(Academy::LIST_INDEX, list));
    // Leaves the clock 30 seconds before the list's end: with 40 minutes to go it moves on by 39
    // minutes 30 seconds.
    world.Loop().Advance(list.RefreshTime() - network::core::time::ServerTime::UtcNow() - TimeSpan::FromSeconds(30));
    world.ReadAnew();
    Settle();
    // Shared with the service's thread, which may outlive a failing test.
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool asked = false;
        bool released = false;
    };
    const auto gate = std::make_shared<Gate>();
    auto& service = world.Service();
    // Holds the list's read inside the service until the test releases it, then passes the request
    // on to the dispatcher, so it is answered late and not refused.
    service.Replace("POST", "/api/player/getrecruitableacademyplayerlistsbyowner/" + world.Account(),
                    [gate, &service](const tools::local_service::Request& request) {
                        {
                            // The inner block ends before the dispatch, so neither the lock nor
                            // the held call lasts into the real handling.
                            const test_kit::local_service::HeldCall held;
                            std::unique_lock lock(gate->mutex);
                            gate->asked = true;
                            // The predicate covers a release that comes before the wait, which
                            // would otherwise miss its notification, as well as spurious wake-ups.
                            gate->changed.wait(lock, [&] { return gate->released; });
                        }
                        return service.Dispatcher().Dispatch(request);
                    });
    const auto release = [gate] {
        {
            const std::lock_guard lock(gate->mutex);
            gate->released = true;
        }
        gate->changed.notify_all();
    };
    // Open() would settle as well, but the test has to step in between the request and its answer.
    screens.transitions.OpenPopup(SceneType::ACADEMY_FACILITY);
    // Workers and loop are driven by hand until the request has reached the service. `asked` is
    // set on the service's thread, hence the lock around reading it.
    const bool waiting = engine.RunUntil([&] {
        world.Loop().RunWorkers();
        world.Loop().Pump().Tick();
        const std::lock_guard lock(gate->mutex);
        return gate->asked;
    });
    // Comes before the ASSERT, which leaves the test at once: a call that arrives late must not
    // stay blocked at the gate.
    if (!waiting) release();
    ASSERT_TRUE(waiting);
    // From 30 seconds before the end to 30 seconds after it, while the answer is still held. The
    // screen thus receives a list whose time is already over.
    world.Loop().Advance(TimeSpan::FromMinutes(1));
    release();
    Settle();
    // The late answer still fills the screen; only the countdown is left out.
    ExpectSlots(0);
    EXPECT_EQ(TextAt(kAcademyPanel + "Pages/RecruitsPage/NewRecruitsTimer"), "");
    // Nothing reads again later.
    const std::size_t calls = policy.Calls().size();
    // Half an hour stays short of a further one-hour interval, so a new call in this time could
    // only come from a refresh scheduled for the time already passed.
    world.Loop().Advance(TimeSpan::FromMinutes(30));
    Settle();
    EXPECT_EQ(policy.Calls().size(), calls);
}

TEST_F(AcademyScreenTest, TheListsTimeIsTheServersWhenTheDevicesClockRunsAhead) {
    world.ServeDocument("ClubConfig", "\"refreshintervalhours\":24,", "\"refreshintervalhours\":1,");
    world.ReadAnew();
    Settle();
    const auto listEnd = [&] {
        const auto [status, info] = world.Answer<RequestStatus, client_data::facilities::AcademyInfoDataContainer>(
            [](auto callback) { AcademyRequests::RequestGetAcademyInfo(callback); });
        client_data::facilities::AcademyRecruitListDataContainer list;
        EXPECT_TRUE(info.TryGetRecruitList(Academy::LIST_INDEX, list));
        return list.RefreshTime();
    };
    // The device ten minutes past a list's end, the server's clock twenty behind it: on the
    // server the list still has ten minutes to run.
    world.Loop().Advance(listEnd() - network::core::time::ServerTime::UtcNow() + TimeSpan::FromMinutes(10));
    // A fresh sign-in, whose access the service checks on its own clock.
    world.ReadAnew();
    Settle();
    // Set after the sign-in has settled. From here ServerTime runs 20 minutes behind the device:
    // 10 minutes past the end becomes 10 minutes before it. Going by the device's clock, the
    // screen would show no countdown, as in the test before.
    network::core::time::ServerTime::SetServerOffset(-TimeSpan::FromMinutes(20));
    Open();
    ExpectSlots(0);
    EXPECT_NE(TextAt(kAcademyPanel + "Pages/RecruitsPage/NewRecruitsTimer"), "");
    const std::size_t calls = policy.Calls().size();
    // One of the ten minutes is left on the server's clock, so nothing may be read yet. The two
    // minutes added further down pass the end by one.
    world.Loop().Advance(TimeSpan::FromMinutes(9));
    Settle();
    EXPECT_EQ(policy.Calls().size(), calls) << "read again before the list's end";
    world.Loop().Advance(TimeSpan::FromMinutes(2));
    Settle();
    EXPECT_GT(policy.Calls().size(), calls) << "not read again at the list's end";
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(AcademyScreenTest, RefreshingTheCurrentRecruitsRefillsTheSlotsAndLeavesTheRecruitsAlone) {
    Open();
    ExpectSlots(0);
    // The views' addresses are kept to tell whether the same views remain; rebuilt ones with equal
    // texts would not match.
    std::vector<const views::facilities::AcademyPotentialRecruit*> shown;
    for (const auto& view : Screen().CurrentRecruitables()) shown.push_back(view.Get());
    ASSERT_EQ(shown.size(), 3U);
    ASSERT_TRUE(shown.back()->recruitButton->Object().IsActiveSelf());
    // Two players join and the last recruit goes elsewhere; only the players are read again.
    ShapeRecruits({0, 0, 0}, true);
    MakeJuniors(2);
    Screen().RefreshCurrentRecruits();
    Settle();
    ExpectSlots(2);
    ASSERT_EQ(Screen().CurrentRecruitables().size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(Screen().CurrentRecruitables()[i].Get(), shown[i]) << i;
    // The list in the service now has this recruit signed elsewhere, yet his button still shows,
    // because only the players were read again.
    EXPECT_TRUE(shown.back()->recruitButton->Object().IsActiveSelf());

    // More players than slots: nothing changes and nothing is logged.
    MakeJuniors(SlotLevels().size() + 1);
    Screen().RefreshCurrentRecruits();
    Settle();
    ExpectSlots(2);
    EXPECT_FALSE(test_kit::logging::LogCapture::Instance().AnyContains(Academy::SLOTS_FEWER_ERROR));
    EXPECT_EQ(Refusals(), 0U);
}

// ---------------------------------------------------------------------------

TEST_F(AcademyScreenTest, ThePopupClosesWithAnErrorLoggedWithoutAGuidOrAKnownRecruit) {
    // The three cases fail at different points: the key is missing, its value is empty, or the
    // GUID is well formed but matches no recruit in the list.
    const struct {
        const char* name;
        std::shared_ptr<DataContext> context;
        const char* error;
    } cases[] = {
        {"no guid", std::make_shared<DataContext>(), Details::NO_GUID_ERROR},
        {"an empty guid", RecruitContext(""), Details::EMPTY_GUID_ERROR},
        {"nobody on the list", RecruitContext("nobody"), Details::NOT_FOUND_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenDetails(c.context);
        EXPECT_NE(screens.Stack().back(), "ACADEMY_PLAYER_RECRUIT_WINDOW");
        // The log is not cleared between the cases, so each one looks for its own message.
        EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(c.error));
    }
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(AcademyScreenTest, ThePopupShowsTheContractLengthsAndThePrice) {
    Open();
    // The recruit's button has to be on the visible page before it can be tapped, and Page() below
    // waits until the slide is over.
    Screen().GoToPlayerSignPage();
    ASSERT_EQ(Page(), Academy::RECRUITS_PAGE);
    pointer.Tap(Screen().CurrentRecruitables()[0]->recruitButton->Object());
    Settle();
    const auto recruit = Recruits().front();
    ASSERT_EQ(screens.Stack().back(), "ACADEMY_PLAYER_RECRUIT_WINDOW");
    const auto [status, days] = world.Answer<RequestStatus, std::pair<std::uint32_t, std::uint32_t>>(
        [](auto callback) { AcademyRequests::RequestGetAcademyPlayersContractPrePostDays(callback); });
    // Builds the expected text from the same localised term as the screen, so the test holds in
    // whichever language is loaded.
    const auto duration = [](std::uint32_t value) {
        return toolkit::basics::StringExtensions::InsertParameters(LocalizationManager::Term(Details::DURATION_TERM),
                                                                   std::to_string(value));
    };
    EXPECT_EQ(TextAt(kDetailsPanel + "YouthLength"), duration(days.first));
    EXPECT_EQ(TextAt(kDetailsPanel + "ProLength"), duration(days.second));
    const std::string description = TextAt(kDetailsPanel + "Description");
    // Only the professional length is looked for, in its bold markup; the words around it are left
    // open.
    EXPECT_NE(description.find("<style=\"Bold (700)\">" + duration(days.second) + "</style>"), std::string::npos)
        << description;
    EXPECT_EQ(TextAt(kDetailsPanel + "SignButton/Label"), shell::text::StringUtilities::GetCurrencyString(Coin::COIN, recruit.Cost()));
    EXPECT_EQ(Refusals(), 0U);
}

TEST_F(AcademyScreenTest, AFailedLoadOfThePopupShowsThePolicysPopupAndKeepsWhatItShowed) {
    ShapeRecruits({0, 3});
    const auto recruits = Recruits();
    // With equal prices an unchanged label would prove nothing. The skills shaped above, 0 against
    // 3, make them differ.
    ASSERT_NE(recruits[0].Cost(), recruits[1].Cost());
    OpenDetails(RecruitContext(recruits[0].GUID()));
    const std::string price = TextAt(kDetailsPanel + "SignButton/Label");
    const std::string description = TextAt(kDetailsPanel + "Description");
    ASSERT_EQ(price, shell::text::StringUtilities::GetCurrencyString(Coin::COIN, recruits[0].Cost()));
    // The popup is closed and opened again for a different recruit. Its texts are still those of
    // the first one, which lets the checks below see that the failed load wrote nothing.
    screens.transitions.CloseAllPopups();
    Settle();
    world.Service().Replace("POST", "/api/player/getrecruitableacademyplayerlistsbyowner/" + world.Account(),
                            [](const tools::local_service::Request&) {
                                return tools::local_service::Answer{.status = 500, .headers = {}, .body = {}};
                            });
    // Makes the client start afresh, so the second opening has to ask for the list again and meets
    // the failure.
    world.ReadAnew();
    Settle();
    const std::size_t refusals = Refusals();
    OpenDetails(RecruitContext(recruits[1].GUID()));
    EXPECT_EQ(Refusals() - refusals, 1U);
    EXPECT_EQ(screens.Stack().back(), "ACADEMY_PLAYER_RECRUIT_WINDOW");
    EXPECT_EQ(TextAt(kDetailsPanel + "SignButton/Label"), price);
    EXPECT_EQ(TextAt(kDetailsPanel + "Description"), description);
    // A list that could not be read is not the same as a recruit missing from it: the popup stays
    // open and does not log him as unknown.
    EXPECT_FALSE(test_kit::logging::LogCapture::Instance().AnyContains(Details::NOT_FOUND_ERROR));
}

// Opens the popup on the first recruit (with `analysed` analysed skills, in
// an academy of `juniors` players) and taps its sign button, confirming
// when `asks`; the recruit's GUID.
std::string SignFirst(AcademyScreenTest& test, int analysed, std::size_t juniors, bool asks) {
    // Comes first because it restarts the client; the recruits are shaped and the screen opened
    // after that.
    test.MakeJuniors(juniors);
    // All three recruits get the same number, so the price does not depend on which of them the
    // list puts first.
    test.ShapeRecruits({analysed, analysed, analysed});
    // The academy is opened beneath the details popup, so a test can also check that it refreshed
    // after the signing.
    test.Open();
    const std::string guid = test.Recruits().front().GUID();
    test.OpenDetails(AcademyScreenTest::RecruitContext(guid));
    EXPECT_EQ(test.screens.Stack().back(), "ACADEMY_PLAYER_RECRUIT_WINDOW");
    test.pointer.Tap(kDetailsPanel + "SignButton");
    test.Settle();
    if (asks) {
        EXPECT_EQ(test.screens.Stack().back(), "GENERIC_POPUP");
        // Button 1 of the generic popup confirms the purchase.
        test.screens.Press(1);
        test.Settle();
    }
    return guid;
}

void ExpectReward(AcademyScreenTest& test, const std::string& guid) {
    ASSERT_EQ(test.screens.Stack().back(), "REWARD");
    // Looks through the whole stack: the details popup must have closed, not just lie hidden under
    // the reward.
    const auto stack = test.screens.Stack();
    EXPECT_EQ(std::count(stack.begin(), stack.end(), "ACADEMY_PLAYER_RECRUIT_WINDOW"), 0);
    const auto& context = test.screens.transitions.Stack().back().dataContext;
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->ID(), guid);
    rewards::RewardType type{};
    EXPECT_TRUE(context->TryGet(DataContextIdentifiers::Reward::REWARD_TYPE(), type));
    EXPECT_EQ(type, rewards::RewardType::NEW_ACADEMY_PLAYER);
    // Counted from the fixture's construction, so this helper suits a test that signs once and
    // triggers no update itself.
    EXPECT_EQ(test.facilityUpdates, 1);
    EXPECT_EQ(test.Refusals(), 0U);
}

TEST_F(AcademyScreenTest, ARecruitAtTheThresholdsPriceIsSignedWithoutAskingAndHisRewardOpens) {
    const std::string guid = SignFirst(*this, 0, 0, false);
    ExpectReward(*this, guid);
    // The academy beneath refreshed: the new player fills the first slot.
    ExpectSlots(1);
}

TEST_F(AcademyScreenTest, ARecruitAboveTheThresholdsPriceIsSignedOnceConfirmed) {
    // At the configured slope of 40 over 20 each analysed skill adds two coins: 5 + 3 * 2 = 11,
    // just above the ten that pass without asking.
    const std::string guid = SignFirst(*this, 3, 0, true);
    ExpectReward(*this, guid);
}

// One price near the threshold: the analysed skills that lead to it, the price expected from them,
// and whether the confirmation popup must appear.
struct PriceCase {
    const char* name;
    int analysed;
    int price;
    bool asks;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes. It has to stay in PriceCase's namespace.
void PrintTo(const PriceCase& c, std::ostream* out) { *out << c.name; }

class AcademyPriceTest : public AcademyScreenTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(AcademyPriceTest, OnlyAPriceAboveTenCoinsAsksBeforeSigning) {
    // A coin more for each analysed skill, from five.
    world.ServeDocument("ClubConfig", "\"starty\":5,\"segments\":[{\"deltax\":20,\"deltay\":40}]",
                        "\"starty\":5,\"segments\":[{\"deltax\":20,\"deltay\":20}]");
    // The flatter slope is what makes the middle case possible. Two coins per skill from five give
    // 5, 7, 9, 11 and skip ten, while one coin per skill gives 9, 10 and 11 for 4, 5 and 6 skills.
    world.ReadAnew();
    ShapeRecruits({GetParam().analysed});
    // Confirms the price before signing, so a changed price formula fails here and not as a
    // puzzling missing or extra confirmation.
    ASSERT_EQ(Recruits().front().Cost(), GetParam().price);
    const std::string guid = SignFirst(*this, GetParam().analysed, 0, GetParam().asks);
    ExpectReward(*this, guid);
}

INSTANTIATE_TEST_SUITE_P(AroundTheThreshold, AcademyPriceTest,
                         ::testing::Values(PriceCase{"below", 4, 9, false}, PriceCase{"at", 5, 10, false},
                                           PriceCase{"above", 6, 11, true}),
                         [](const ::testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

TEST_F(AcademyScreenTest, AFailedSigningClosesThePopupWithItsMessageOrLeavesItToThePolicy) {
    // Each row gives the service's answer, the scene left on top, the message shown, and how far
    // the update and refusal counters move.
    const struct {
        const char* name;
        int serviceStatus;  // 0: the service's own rule
        const char* top;
        const char* message;
        int updates;
        std::size_t refusals;
    } cases[] = {
        {"a full academy", 0, "GENERIC_POPUP", Details::ACADEMY_FULL_TERM, 1, 0},
        {"already signed", 706, "GENERIC_POPUP", Details::ALREADY_SIGNED_TERM, 1, 0},
        {"any other failure", 500, "ACADEMY_PLAYER_RECRUIT_WINDOW", nullptr, 0, 1},
    };
    // The juniors are made in the first round only. Three of them take the three unlocked slots,
    // so the service itself refuses a fourth; the later rounds get their answer from the replaced
    // handler instead.
    bool shaped = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left open, so that SignFirst starts again from no popups.
        screens.transitions.CloseAllPopups();
        Settle();
        if (c.serviceStatus != 0) {
            // Stays in place for the rounds that follow, which is why the case relying on the
            // service's own rule comes first.
            world.Service().Replace("POST", "/api/player/signacademyrecruitplayer",
                                    [status = c.serviceStatus](const tools::local_service::Request&) {
                                        return tools::local_service::Answer{.status = status, .headers = {}, .body = {}};
                                    });
        }
        // Both counters run on through the cases, so each case compares its own difference.
        const int updates = facilityUpdates;
        const std::size_t refusals = Refusals();
        SignFirst(*this, 0, shaped ? 0 : 3, false);
        shaped = true;
        ASSERT_EQ(screens.Stack().back(), c.top);
        const auto stack = screens.Stack();
        if (c.message != nullptr) {
            const auto texts = shell::popups::PopupScreens::TextsOf(screens.TopSettings());
            EXPECT_NE(std::find(texts.begin(), texts.end(), LocalizationManager::Term(c.message)), texts.end());
            // The message opened once the details popup had closed.
            EXPECT_EQ(std::count(stack.begin(), stack.end(), "ACADEMY_PLAYER_RECRUIT_WINDOW"), 0);
        }
        // The two answers with a message of their own also announce a facility update, so the
        // academy reads again. Any other failure changes nothing, keeps the details popup open and
        // counts as one refusal for the policy.
        EXPECT_EQ(facilityUpdates - updates, c.updates);
        EXPECT_EQ(Refusals() - refusals, c.refusals);
    }
}

}  // namespace
}  // namespace game::screens::facilities_transfers::test
