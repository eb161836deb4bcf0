// The club screen over a local world: the five facility items, a running
// upgrade's mark and the refresh at its end, the unlock effect of a facility
// just unlocked, answers in any order, failed reads (all or one), a server
// clock ahead of the device's, the four tutorial rows and a facility without
// an item.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "client_data/facilities/upgrades/facility_requests.h"
#include "engine/layout/layout_rect.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/facilities_transfers/club_data_controller.h"
#include "game/screens/facilities_transfers/club_scene.h"
#include "game/screens/facilities_transfers/facility_data_controllers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/views/facilities/facility_views.h"
#include "network/core/time/server_time.h"
#include "network/messages/club/club_response.h"
#include "platform/time/clock.h"
#include "testing/engine/pointer.h"
#include "testing/local_service/stored_records.h"
#include "testing/player_data/record_makers.h"

namespace game::screens::facilities_transfers::test {
namespace {

using client_data::facilities::FacilityRequests;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::status::RequestStatus;
using platform::time::TimeSpan;
using Club = ClubDataController;
using FacilityType = client_data::facilities::FacilityType;
using ClubResponse = ::Message::Services::Club::ClubResponse;

// The position in this list also pairs a facility with its saved text in the failed reads test,
// whose array and loops are fixed at five.
const FacilityType kTypes[] = {FacilityType::ARENA, FacilityType::TRAINING, FacilityType::ACADEMY,
                               FacilityType::BOARDROOM, FacilityType::TRANSFER};

// Opens the real club scene over the local world. The five facility scenes are registered only by
// type, as targets for an item's press. The helpers change the stored club record, drive the
// screen and read back what its items show.
class ClubScreenTest : public LocalWorldScreensTest {
public:
    test_kit::engine::Pointer pointer{engine};

    ClubScreenTest()
        : LocalWorldScreensTest({SceneType::ARENA, SceneType::TRAINING_FACILITY, SceneType::ACADEMY_FACILITY,
                                 SceneType::BOARDROOM_FACILITY, SceneType::TRANSFER_FACILITY},
                                {{SceneType::CLUB, &BuildClubScene}}) {
        // The facility names come from this manager, so it is in place before a screen opens.
        managers.AddComponent<shell::references::TranslationReferenceManager>();
        LoadScenes();
    }

    // Looks the controller up by its scene path on every call, so it needs the club screen to be
    // open.
    Club& Screen() { return *test_kit::engine::FindComponent<Club>(engine.Engine(), "CLUB:Root"); }
    // Throws std::out_of_range for a facility whose item was erased from the map.
    views::facilities::FacilityItem& Item(FacilityType type) { return *Screen().facilityItems.at(type); }
    // The context is how a newly unlocked facility reaches the screen; without one, no unlock
    // effect is expected.
    void Open(std::shared_ptr<DataContext> context = nullptr) {
        screens.transitions.TransitionToScene(SceneType::CLUB, std::move(context));
        Settle();
    }
    void Refresh() {
        Screen().RefreshFacilities();
        Settle();
    }
    // The arena's next level being built for `left` more; the rest of the club as it is.
    void RunArenaUpgrade(TimeSpan left) {
        // The upgrade began an hour ago, so with 30 minutes left it spans 90 minutes and is
        // already under way when the screen reads it.
        const auto now = platform::time::CurrentClock().UtcNow();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(test_kit::local_service::Reshape<ClubResponse>(world, world.Account(), [&](ClubResponse& club) {
            test_kit::player_data::StartUpgrade(*club.ArenaFacility, now - TimeSpan::FromHours(1), now + left);
        }));
        Settle();
    }
    // Looks at the object's own active flag, whatever the state of its parents.
    bool Marked(FacilityType type) { return Item(type).upgradingObject->IsActiveSelf(); }
    bool Effect(FacilityType type) { return Item(type).unlockedParticleSystem->IsActiveSelf(); }
    // Asks through the client's own request rather than the stored record, so expected values take
    // the same path as the ones on screen.
    client_data::facilities::FacilityDataContainer Facility(FacilityType type) {
        const auto [status, facility] = world.Answer<RequestStatus, client_data::facilities::FacilityDataContainer>(
            [type](auto callback) { FacilityRequests::RequestGetFacilityInMyTeam(type, callback); });
        // EXPECT rather than ASSERT, because ASSERT's bare return does not compile in a function
        // that returns a value.
        EXPECT_TRUE(status.IsSuccess());
        return facility;
    }
    // The request also succeeds when nothing is being built, so callers have to ask IsUpgrading of
    // the result.
    client_data::facilities::FacilityUpgradeDataContainer ActiveUpgrade() {
        const auto [status, upgrade] = world.Answer<RequestStatus, client_data::facilities::FacilityUpgradeDataContainer>(
            [](auto callback) { FacilityRequests::RequestGetActiveFacilityUpgrade(callback); });
        EXPECT_TRUE(status.IsSuccess());
        return upgrade;
    }
};

TEST_F(ClubScreenTest, TheMapShowsEveryFacilityAndTheRunningUpgradeUntilItsEnd) {
    RunArenaUpgrade(TimeSpan::FromMinutes(30));
    Open();
    ASSERT_EQ(screens.Stack().back(), "CLUB");
    // Counts the failures reported through the status policy; zero means that all the reads of the
    // load were answered.
    EXPECT_EQ(Refusals(), 0U);
    for (const FacilityType type : kTypes) {
        SCOPED_TRACE(static_cast<int>(type));
        const auto facility = Facility(type);
        auto& item = Item(type);
        EXPECT_EQ(item.targetSceneType, views::facilities::FacilityItem::TargetPopupScene(type));
        // The suffix carries its own leading space, so level 3 is expected as " 3" behind the
        // translated term.
        EXPECT_EQ(item.levelLocalize->suffix, " " + std::to_string(facility.Level()));
        if (type != FacilityType::ARENA) {
            EXPECT_EQ(item.nameText->Text(), shell::references::TranslationReferenceManager::Instance()->GetString(type));
        }
        EXPECT_EQ(Marked(type), type == FacilityType::ARENA);
        EXPECT_FALSE(Effect(type));
    }
    EXPECT_FALSE(Item(FacilityType::ARENA).timer->TextElement->Text().empty());

    // At the end time the screen reads again: no upgrade runs any more.
    world.Loop().Advance(TimeSpan::FromMinutes(31));
    // The clock is now one minute past the 30 minute end. No refresh is called by hand, so the
    // marks can only go through the screen's own scheduled read.
    Settle();
    EXPECT_FALSE(ActiveUpgrade().IsUpgrading());
    for (const FacilityType type : kTypes) EXPECT_FALSE(Marked(type)) << static_cast<int>(type);
    EXPECT_EQ(Refusals(), 0U);
}

// The unlocked facility comes with the context of this one opening. The refresh afterwards must
// not play the effect again, though the screen was never left.
TEST_F(ClubScreenTest, AFacilityJustUnlockedPlaysItsEffectOnceAndALaterRefreshTurnsItOff) {
    auto context = std::make_shared<DataContext>();
    context->Add(DataContextIdentifiers::FacilityUnlocked::NEWLY_UNLOCKED_FACILITY(), FacilityType::ACADEMY);
    Open(context);
    for (const FacilityType type : kTypes) EXPECT_EQ(Effect(type), type == FacilityType::ACADEMY) << static_cast<int>(type);
    // An unlock must not be shown as an upgrade: the effect and the mark are separate objects.
    for (const FacilityType type : kTypes) EXPECT_FALSE(Marked(type)) << static_cast<int>(type);
    Refresh();
    for (const FacilityType type : kTypes) EXPECT_FALSE(Effect(type)) << static_cast<int>(type);
    EXPECT_EQ(Refusals(), 0U);
}

// Hands the answers to the controller directly, since the order in which real reads return can't
// be chosen here. The controller keeps the running upgrade and applies it again after its
// facility's answer, which would otherwise clear the mark.
TEST_F(ClubScreenTest, TheUpgradeMarkStaysWhicheverAnswerComesLast) {
    RunArenaUpgrade(TimeSpan::FromHours(2));
    Open();
    const auto arena = Facility(FacilityType::ARENA);
    const auto upgrade = ActiveUpgrade();
    ASSERT_TRUE(upgrade.IsUpgrading());
    auto& screen = Screen();
    // The facility's answer after the upgrade's, as the screen's own reads may come.
    screen.SetupUpgradingFacilityItem(upgrade);
    screen.SetupFacilityItem(arena);
    EXPECT_TRUE(Marked(FacilityType::ARENA));
    // The same two answers the other way round, now over an item that is already marked.
    screen.SetupFacilityItem(arena);
    screen.SetupUpgradingFacilityItem(upgrade);
    EXPECT_TRUE(Marked(FacilityType::ARENA));
    // Another facility's answer leaves the mark alone.
    screen.SetupFacilityItem(Facility(FacilityType::TRAINING));
    EXPECT_TRUE(Marked(FacilityType::ARENA));
    EXPECT_FALSE(Marked(FacilityType::TRAINING));
}

// With an end that already lies in the past, waiting until the end means waiting no time at all.
// Without a pause, each late answer would start another read at once.
TEST_F(ClubScreenTest, AnUpgradeStillReportedPastItsEndIsReadAgainAfterAPauseNotEveryFrame) {
    RunArenaUpgrade(TimeSpan::FromMinutes(30));
    Open();
    const auto upgrade = ActiveUpgrade();
    ASSERT_TRUE(upgrade.IsUpgrading());
    // Drops the refresh that the first load scheduled for the upgrade's end. Otherwise passing the
    // end would read by itself, and the late answer below would not be tested alone.
    events.CleanUpLocalActions();
    world.Loop().Advance(TimeSpan::FromMinutes(31));
    Settle();
    // A late answer that still reports the ended upgrade as running.
    Screen().SetupUpgradingFacilityItem(upgrade);
    // Every read reports its status to the policy, so a growing number of calls shows that the
    // screen has read again.
    const std::size_t calls = policy.Calls().size();
    // Frames run here without moving the world's clock forward, so a read in this loop would come
    // from the frames and not from the pause running out.
    for (int frame = 0; frame < 10; ++frame) engine.Frame();
    Settle();
    EXPECT_EQ(policy.Calls().size(), calls) << "no read before the pause";
    // One second beyond the pause, so the check does not depend on what happens exactly at its
    // edge.
    world.Loop().Advance(TimeSpan::FromSeconds(FacilityUpgradeDataController::ENDED_UPGRADE_RECHECK_SECONDS + 1));
    Settle();
    EXPECT_GT(policy.Calls().size(), calls) << "read again after it";
    // The new read finds the upgrade ended and takes away the mark that the late answer had set.
    EXPECT_FALSE(Marked(FacilityType::ARENA));
    EXPECT_EQ(Refusals(), 0U);
}

// Covers both ways an item can be missing: the arena has the running upgrade, the boardroom only
// its facility answer. Neither may disturb the items that remain.
TEST_F(ClubScreenTest, AFacilityWithoutAnItemIsIgnored) {
    RunArenaUpgrade(TimeSpan::FromHours(2));
    Open();
    auto& screen = Screen();
    screen.facilityItems.erase(FacilityType::ARENA);
    screen.facilityItems.erase(FacilityType::BOARDROOM);
    const std::string training = Item(FacilityType::TRAINING).nameText->Text();
    // The first load's refresh at the arena's end goes, as at a transition.
    events.CleanUpLocalActions();
    // Both the arena's facility and its upgrade are answered here with no item to receive them.
    Refresh();
    EXPECT_EQ(Item(FacilityType::TRAINING).nameText->Text(), training);
    EXPECT_EQ(Refusals(), 0U);
    // Nothing is scheduled for the arena's end: past it, nothing reads again.
    const std::size_t calls = policy.Calls().size();
    // Three hours pass the upgrade's end, which was two hours away. Equal call counts show that an
    // upgrade without an item schedules no refresh.
    world.Loop().Advance(TimeSpan::FromHours(3));
    Settle();
    EXPECT_EQ(policy.Calls().size(), calls);
}

// Lets the one club route fail, which all six reads depend on: the five facilities and the active
// upgrade.
TEST_F(ClubScreenTest, FailedReadsShowThePolicysPopupsAndLeaveTheItemsAsTheyWere) {
    Open();
    // Keeps the finished label texts rather than the suffixes, so a change to either the term or
    // the number would show.
    std::string levels[5];
    for (std::size_t i = 0; i < 5; ++i) levels[i] = Item(kTypes[i]).levelLocalize->label->Text();
    // A higher level for every facility, which the club's failing read never brings.
    ASSERT_TRUE(test_kit::local_service::Reshape<ClubResponse>(world, world.Account(), [](ClubResponse& club) {
        club.AcademyFacility->FacilityLevel += 1;
        club.TrainingFacility->FacilityLevel += 1;
    }));
    world.Service().Replace("GET", "/api/club/getclub/" + world.Account(), [](const tools::local_service::Request&) {
        return tools::local_service::Answer{.status = 500, .headers = {}, .body = {}};
    });
    world.ReadAnew();
    Settle();
    // Taken after the world has settled, so failures from before the refresh are not counted among
    // the six.
    const std::size_t refusals = Refusals();
    Refresh();
    // Each of the six reads failed on its own.
    EXPECT_EQ(Refusals() - refusals, 6U);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Item(kTypes[i]).levelLocalize->label->Text(), levels[i]) << i;
}

// The club's facility records as first stored, each with its level set, and
// the failing one gone: the client's read of that facility alone fails.
struct ClubFacilities {
    // Copying a response copies its shared pointers, not the facilities behind them, so these
    // records must never be written through.
    ClubResponse original;

    template <class Facility>
    static void Put(std::shared_ptr<Facility>& slot, const std::shared_ptr<Facility>& from, bool gone,
                    std::uint32_t level) {
        // A facility that is gone in one round comes back in the next, because each round fills
        // the slots from the original again.
        if (gone) {
            slot = nullptr;
            return;
        }
        // Makes a fresh record each time; setting the level on the shared one would change the
        // original as well.
        slot = std::make_shared<Facility>(*from);
        slot->FacilityLevel = level;
    }
    // The map needs a level for all five facilities, the gone one too: at() runs before Put looks
    // at the flag and throws on a missing key.
    void Apply(ClubResponse& club, FacilityType gone, const std::map<FacilityType, std::uint32_t>& levels) const {
        Put(club.ArenaFacility, original.ArenaFacility, gone == FacilityType::ARENA, levels.at(FacilityType::ARENA));
        Put(club.TrainingFacility, original.TrainingFacility, gone == FacilityType::TRAINING,
            levels.at(FacilityType::TRAINING));
        Put(club.AcademyFacility, original.AcademyFacility, gone == FacilityType::ACADEMY, levels.at(FacilityType::ACADEMY));
        Put(club.BoardroomFacility, original.BoardroomFacility, gone == FacilityType::BOARDROOM,
            levels.at(FacilityType::BOARDROOM));
        Put(club.TransferFacility, original.TransferFacility, gone == FacilityType::TRANSFER,
            levels.at(FacilityType::TRANSFER));
    }
};

// Each facility fails once in turn. Say all start at level 3: in the first round the arena fails
// and keeps 3 while the others show 4. In the second all stand at 5, the arena is answered and
// shows 5, and training keeps its 4.
TEST_F(ClubScreenTest, AFailedReadBesideFiveAnsweredOnesLeavesOnlyItsOwnItemAsItWas) {
    Open();
    std::map<FacilityType, std::uint32_t> levels;
    for (const FacilityType type : kTypes) levels[type] = static_cast<std::uint32_t>(Facility(type).Level());
    ClubFacilities facilities;
    // This reshape changes nothing; it only serves to copy the club as first stored.
    ASSERT_TRUE(test_kit::local_service::Reshape<ClubResponse>(
        world, world.Account(), [&](ClubResponse& club) { facilities.original = club; }));
    for (const FacilityType failing : kTypes) {
        SCOPED_TRACE(static_cast<int>(failing));
        // Saved before the levels rise, since this is what the failing item has to go on showing.
        const std::string level = Item(failing).levelLocalize->suffix;
        const bool locked = Item(failing).lockedContentContainer->IsActiveSelf();
        // Every other facility a level higher than in the last round.
        for (auto& [type, raised] : levels) ++raised;
        ASSERT_TRUE(test_kit::local_service::Reshape<ClubResponse>(
            world, world.Account(), [&](ClubResponse& club) { facilities.Apply(club, failing, levels); }));
        const std::size_t refusals = Refusals();
        Refresh();
        // Exactly one: the other four facilities and the active upgrade are still answered.
        EXPECT_EQ(Refusals() - refusals, 1U);
        for (const FacilityType type : kTypes) {
            SCOPED_TRACE(static_cast<int>(type));
            if (type == failing) {
                EXPECT_EQ(Item(type).levelLocalize->suffix, level);
                EXPECT_EQ(Item(type).lockedContentContainer->IsActiveSelf(), locked);
            } else {
                EXPECT_EQ(Item(type).levelLocalize->suffix, " " + std::to_string(levels.at(type)));
            }
        }
    }
}

// The end is in server time but the wait runs on the device's clock, so the offset has to be taken
// off. Comparing the end with the device's clock directly would read again 20 minutes late.
TEST_F(ClubScreenTest, AnUpgradeIsReadAgainAtItsEndOnTheDevicesClockWhenTheServersRunsAhead) {
    // The server's clock twenty minutes ahead: its record ends the upgrade thirty minutes after
    // the server's now.
    const TimeSpan ahead = TimeSpan::FromMinutes(20);
    // The helper counts from the device's clock, so the recorded end lies 50 minutes ahead of it.
    // Less the 20 minutes of offset, 30 minutes of waiting remain.
    RunArenaUpgrade(ahead + TimeSpan::FromMinutes(30));
    // Set before the screen opens, so the first load already works out its wait with the offset.
    network::core::time::ServerTime::SetServerOffset(ahead);
    Open();
    EXPECT_TRUE(Marked(FacilityType::ARENA));
    const std::size_t calls = policy.Calls().size();
    world.Loop().Advance(TimeSpan::FromMinutes(29));
    Settle();
    EXPECT_EQ(policy.Calls().size(), calls) << "read again before the end";
    // Together with the 29 minutes before, this makes 31, just past the end. The two checks hold
    // the read between minute 29 and minute 31.
    world.Loop().Advance(TimeSpan::FromMinutes(2));
    Settle();
    EXPECT_GT(policy.Calls().size(), calls) << "not read again at the end";
    EXPECT_EQ(Refusals(), 0U);
}

// The club screen with `step` of `loop` active highlights `item` with
// `tooltip`; the item takes the tap through the overlay and opens its screen.
// `percent`: how far up the item the tooltip attaches.
void ExpectTutorial(ClubScreenTest& test, guided_content::tutorial::TutorialLoopType loopType,
                    const framework::core::identifiers::UniqueIdentifier<>& step, FacilityType item, const char* tooltip,
                    float percent) {
    // Adds a manager and a highlighter of its own, so it is meant to be called once per test.
    auto& tutorials = *test.managers.AddComponent<guided_content::tutorial::TutorialManager>();
    auto& highlighter = *test.engine.BaseScene().CreateObject("Highlighter").AddComponent<guided_content::tutorial::Highlighter>();
    test.Open();
    // The loop is set up only after the screen is open, which is why the tutorial refresh further
    // down has to be triggered by hand.
    tutorials.SetupState(loopType, guided_content::tutorial::TutorialLoopState::FORCED_ACTIVE, false, 0);
    guided_content::tutorial::TutorialState* loop = nullptr;
    ASSERT_TRUE(tutorials.TryGetTutorialState(loopType, loop));
    loop->Activate();
    // Jumps straight to the wanted step without playing the ones before it. A negative index would
    // mean that the loop has no such step.
    loop->SubStateIndex = loop->GetIndexOfSubState(step);
    ASSERT_GE(loop->SubStateIndex, 0);
    test.Screen().TriggerTutorialStateRefresh();
    test.Settle();
    ASSERT_TRUE(highlighter.IsHighlighting());
    // Compares with the translated term, so the test holds whatever the wording is.
    EXPECT_EQ(test.TextAt("Highlighter/Overlay/Tooltip/Text"), shell::localization::LocalizationManager::Term(tooltip));
    {
        using guided_content::tutorial::Highlighter;
        // Above the item it rests on the attachment point, below it hangs from the mirrored one,
        // beyond the cut-out's margin, the frame and a gap of 6.
        const float gap = Highlighter::CUT_OUT_MARGIN + Highlighter::FRAME_THICKNESS + 6.0F;
        const engine::Rect on = test.Item(item).Object().GetComponent<engine::LayoutRect>()->WorldRect();
        const engine::Rect tip =
            test.Find("Highlighter/Overlay/Tooltip")->GetComponent<engine::LayoutRect>()->WorldRect();
        // The height is the divisor below, so an item without a layout has to stop the test here.
        ASSERT_GT(on.height, 0.0F);
        // Works back from the tooltip's place to the percentage. Take an item at y 100 with height
        // 200 and 0.75. Above, the tip's lower edge is at 250 plus the gap, and (250 - 100) / 200
        // gives 0.75. Below, its upper edge is at 150 minus the gap, and 1 - (150 - 100) / 200
        // gives 0.75 too.
        const float attached = tip.Center().y > on.Center().y ? (tip.y - gap - on.y) / on.height
                                                              : 1.0F - (tip.YMax() + gap - on.y) / on.height;
        EXPECT_NEAR(attached, percent, 0.001F);
    }
    // Taps the item's own button, not the overlay: the highlight must let the press through to it
    // and then end.
    test.pointer.Tap(test.Item(item).interactButton->Object());
    test.Settle();
    EXPECT_FALSE(highlighter.IsHighlighting());
    EXPECT_EQ(test.screens.Stack().back(),
              framework::core::scene_type::SceneName(views::facilities::FacilityItem::TargetPopupScene(item)));
}

using Steps = framework::core::identifiers::TutorialStateIdentifiers;
using guided_content::tutorial::TutorialLoopType;

// The highlighter's own default height, for a step that sets none of its own.
const float kDefaultPercent = guided_content::tutorial::Highlighter::TutorialSettings().VerticalObjectPercent;

// Besides the right item and text, this checks that the tooltip attaches three quarters up the
// item, the controller's TUTORIAL_VERTICAL_OBJECT_PERCENT.
TEST_F(ClubScreenTest, TheAcademyTutorialPointsAtTheAcademy) {
    ExpectTutorial(*this, TutorialLoopType::SIGN_ACADEMY_PLAYER, Steps::SignAcademyPlayer::Optional::GO_TO_ACADEMY(),
                   FacilityType::ACADEMY, Club::GO_TO_ACADEMY_TERM, 0.75F);
}

TEST_F(ClubScreenTest, TheTrainingTutorialPointsAtTheTraining) {
    ExpectTutorial(*this, TutorialLoopType::PERFORM_TEAM_TRAINING, Steps::PerformTeamTraining::Optional::GO_TO_TRAINING(),
                   FacilityType::TRAINING, Club::GO_TO_TRAINING_TERM, 0.75F);
}

// The arena is the exception among the four: its tooltip attaches at the highlighter's default
// height instead of the controller's 0.75.
TEST_F(ClubScreenTest, TheArenaTutorialPointsAtTheArena) {
    ExpectTutorial(*this, TutorialLoopType::UPGRADE_ARENA, Steps::UpgradeArena::Optional::GO_TO_ARENA(),
                   FacilityType::ARENA, Club::GO_TO_ARENA_TERM, kDefaultPercent);
}

TEST_F(ClubScreenTest, TheTransferTutorialPointsAtTheTransferMarket) {
    ExpectTutorial(*this, TutorialLoopType::EXPLAIN_TRANSFER_FACILITY, Steps::ExplainTransfer::Optional::GO_TO_TRANSFER(),
                   FacilityType::TRANSFER, Club::GO_TO_TRANSFER_TERM, 0.75F);
}

}  // namespace
}  // namespace game::screens::facilities_transfers::test
