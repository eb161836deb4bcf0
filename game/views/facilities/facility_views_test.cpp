// The facility views on a headless engine over the data layer: the club and
// team reads of the facility item answered by the loopback services on the
// headless loop, through a door that plays the club screen's controller.

#include "game/views/facilities/facility_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/facilities/arena/arena_requests.h"
#include "client_data/facilities/upgrades/facility_requests.h"
#include "client_data/team/requests/team_info_requests.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/requests/request_group.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/toolkit/progress/image_fill.h"
#include "game/views/cards/card_views_fixture.h"
#include "game/views/manager_level/manager_level_templates.h"
#include "network/cache/registry/cache_manager.h"
#include "network/core/time/server_time.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_status_policy.h"
#include "testing/player_data/facility_fixture.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/engine/view_parts.h"

namespace game::views::facilities {
namespace {

using client_data::facilities::ArenaRequests;
using client_data::facilities::FacilityRequests;
using client_data::rewards::progress::ManagerLevelProgressDataContainer;
using client_data::rewards::progress::ManagerLevelUnlockDataContainer;
using client_data::team::requests::TeamInfoRequests;
using engine::Color;
using engine::SceneObject;
using framework::core::requests::RequestGroup;
using toolkit::progress::ImageFill;
using ArenaUpgradeType = client_data::facilities::ArenaUpgradeType;
using ArenaUpgradeCategory = client_data::facilities::ArenaUpgradeCategory;
using Clock = network::core::time::ServerTime;
using platform::time::TimeSpan;

// "general/level" has no placeholder and "general/level_number" has one, so the tests cover both
// ways of showing a level: as a suffix and as an inserted parameter. The expected names
// "Training", "Arena" and "Seats" also come from here.
std::vector<shell::localization::TermSource> FacilityTerms() {
    return {{engine::SystemLanguage::ENGLISH, R"({"facilities/upgrade": "Upgrade", "general/level": "Level",
        "general/level_number": "Level {[level]}", "facilitytype/arena": "Arena",
        "facilitytype/training": "Training", "arenaupgradetype/seats": "Seats"})"}};
}

// Manager levels of 10 points each, enough for a lock at level 12.
ManagerLevelProgressDataContainer Progress(std::uint32_t totalProgress) {
    using test_kit::reward_data::Tier;
    std::vector<test_kit::reward_data::TrackLevel> levels(14, {.need = 10});
    const auto document = test_kit::reward_data::RewardTrackDocument(
        test_kit::reward_data::ManagerLevelTrack(levels, {Tier(0, "FF0000", "00FF00", "0000FF")}));
    return ManagerLevelProgressDataContainer(client_data::rewards::progress::RewardTrackConfigRecord{document},
                                             totalProgress);
}

using test_kit::engine::Add;

using test_kit::engine::Shown;

// The club screen's controller as the item sees it: the data layer's
// requests, counted as they answer.
class DataLayerDoor final : public IFacilityItemRequests {
public:
    // Joins both reads into one group, so the item gets a single callback with one status for the
    // pair.
    void RequestArenaAndTeamName(NamesCallback callback) override {
        auto group = RequestGroup::Create("FacilityViewsTest");
        // The order of the two AddRequest calls has to match the callback's parameters, arena
        // first and team second. Both are optional strings, so swapping them would still compile
        // and only exchange the names.
        group->AddRequest(&ArenaRequests::RequestGetArenaName, {});
        group->AddRequest(&TeamInfoRequests::RequestGetTeamName, {});
        group->StartRequests([this, callback](RequestStatus status, std::optional<std::string> arena,
                                              std::optional<std::string> team) {
            // The group counts as one answer, not two. Together with the upgrade steps an arena
            // item therefore produces two answers, the number ApplyAndWait expects.
            ++answers;
            callback(status, std::move(arena), std::move(team));
        });
    }
    void RequestFacilityUpgrades(FacilityType facilityType, UpgradesCallback callback) override {
        FacilityRequests::RequestGetFacilityUpgrades(
            facilityType, [this, callback](RequestStatus status, std::vector<FacilityUpgradeData> upgrades) {
                // Failures are counted too and passed on with their status, so a test can wait for
                // a failed read just as for a good one.
                ++answers;
                callback(status, std::move(upgrades));
            });
    }
    // Runs on for the whole test and is never reset, so waiting code compares it with the value it
    // had before.
    int answers = 0;
};

// Fixture with a signed-in user, a served team and one complete FacilityItem in a headless scene.
// Tests build a club, serve it, make a FacilityData from the same club and apply it, so the record
// and the item's own reads agree.
class FacilityViewsTest : public test_kit::player_data::FacilityTest {
protected:
    void SetUp() override {
        FacilityTest::SetUp();
        SignIn();
        // Serves the team whose name an unnamed arena falls back to.
        ServeTeam(me, false);
    }

    // The user's facility of `type` from its club record, gated by `unlock`.
    FacilityData Facility(const ClubPtr& club, FacilityType type,
                          ManagerLevelUnlockDataContainer unlock = ManagerLevelUnlockDataContainer::DefaultUnlocked()) {
        // The default unlock leaves the facility open, so a test that is not about locks need not
        // mention them.
        return FacilityData(Document(), type, RecordOf(club, type), std::move(unlock));
    }
    // Knows the arena and the training facility only; another type would get the training record,
    // so tests should stay with these two.
    static client_data::facilities::FacilityRecord RecordOf(const ClubPtr& club, FacilityType type) {
        if (type == FacilityType::ARENA) return club->ArenaFacility;
        return club->TrainingFacility;
    }
    // The user's arena at `level` with `finished` steps, `running` the one being built.
    ClubPtr Arena(std::uint32_t level, std::vector<std::int32_t> finished = {}, std::optional<std::int32_t> running = {},
                  std::optional<std::string> name = {}) {
        // Steps are given by index from zero: `finished` {0} with `running` 1 means that the first
        // step is done and the second is being built. Without `running` the response's upgrade
        // fields are left untouched.
        return Club(me, {.arena = level}, [&](ClubResponse& club) {
            // Without a name the arena stays unnamed, which leads the item to its team name
            // fallback.
            if (name) club.ArenaFacility->ArenaName = *name;
            club.ArenaFacility->FinishedSubUpgradeIndices = std::make_shared<std::vector<std::int32_t>>(finished);
            if (running) {
                club.ArenaFacility->ActiveUpgrade = true;
                club.ArenaFacility->ActiveSubUpgradeIndex = *running;
                // The upgrade began an hour ago and ends in an hour, so it is under way when a
                // test reads it, and moving the clock on by two hours takes it past its end.
                club.ArenaFacility->ActiveUpgradeStart = Clock::UtcNow() - TimeSpan::FromHours(1);
                club.ArenaFacility->ActiveUpgradeEnd = Clock::UtcNow() + TimeSpan::FromHours(1);
            }
        });
    }
    void Serve(const ClubPtr& club) {
        // Cleared first, because a club cached by an earlier case would otherwise answer the reads
        // meant for the new one.
        network::cache::registry::CacheManager::ClearAllCaches();
        ServeClub(club);
    }
    // Applies `facility` and waits for the item's requests to answer.
    void ApplyAndWait(const FacilityData& facility) {
        const int before = door.answers;
        // An arena asks for its names and its steps, which makes two answers. Other types ask for
        // nothing, so the wait below ends at once.
        const int expected = facility.Type() == FacilityType::ARENA ? 2 : 0;
        item.Apply(facility, door);
        // On a timeout ASSERT_TRUE leaves only this helper; the calling test carries on with its
        // own checks.
        ASSERT_TRUE(loop.WaitUntil([&] { return door.answers == before + expected; }));
    }

    // The members below depend on their order, since C++ initialises them as declared: the views
    // need the engine, the event manager and `root` need the views, and `item` is built under
    // `root`.
    test_kit::engine::HeadlessEngine engine{loop};
    cards::test::CardViews views{engine, FacilityTerms()};
    // Gives the upgrade button something to schedule its refresh on; with no instance it skips the
    // scheduling.
    framework::core::app_events::EventManager& events =
        *views.managers.AddComponent<framework::core::app_events::EventManager>();
    SceneObject& root = views.canvas;
    DataLayerDoor door;
    FacilityItem& item = BuildItem();

private:
    FacilityItem& BuildItem() {
        SceneObject& object = root.CreateChild("Item");
        // Kept inactive until all parts are attached. OnWake binds the press through
        // interactButton, so waking any earlier would find no button and bind nothing.
        object.SetActive(false);
        auto& built = *object.AddComponent<FacilityItem>();
        built.facilityImage = Add<engine::Image>(object, "Image");
        built.nameText = Add<engine::TextLabel>(object, "Name");
        built.levelLocalize = Add<LocalizedLabel>(object, "Level");
        // The text label sits on the LocalizedLabel's own object, and the term chosen has no
        // placeholder because the item adds the level as a suffix.
        built.levelLocalize->label = built.levelLocalize->Object().AddComponent<engine::TextLabel>();
        built.levelLocalize->term = "general/level";
        built.upgradingObject = &object.CreateChild("Upgrading");
        // Placed under upgradingObject, so hiding that object hides the countdown as well.
        built.timer = Add<toolkit::timer_display::TimerDisplay>(*built.upgradingObject, "Timer");
        built.timer->TextElement = built.timer->Object().AddComponent<engine::TextLabel>();
        built.managerLevelWidget = &manager_level::BuildManagerLevelWidget(object, "Badge");
        built.lockedContentContainer = &object.CreateChild("Locked");
        built.forceLockImage = &object.CreateChild("ForceLock");
        built.interactButton = Add<AnimatedButton>(object, "Button");
        built.unlockedParticleSystem = &object.CreateChild("Effect");
        built.arenaLevelText = Add<engine::TextLabel>(object, "ArenaLevel");
        built.arenaNextLevelText = Add<engine::TextLabel>(object, "ArenaNextLevel");
        built.arenaFillArcCurrentUpgrades = Add<engine::Image>(object, "ArcCurrent");
        built.arenaFillArcUpgrading = Add<engine::Image>(object, "ArcUpgrading");
        built.arenaFillArcUpgradingAnimationMask = Add<engine::Image>(object, "ArcMask");
        object.SetActive(true);
        return built;
    }
};

// Applies one item three times in a row, so each case also shows that the look of the case before
// it is fully undone.
TEST_F(FacilityViewsTest, TheLockFollowsTheManagerLevelUnlock) {
    const ClubPtr club = Club(me);
    Serve(club);
    struct Case {
        const char* name;
        ManagerLevelUnlockDataContainer unlock;
        bool lockedContent;
        bool forceLock;
        float alpha;
    };
    const ManagerLevelProgressDataContainer atEight = Progress(85);  // level 8, half way to 9
    // The unlocked case still requires level 12 at level 8, so the item has to follow IsLocked and
    // not compare levels itself. It comes last, after two locked cases, which shows that alpha,
    // labels and button are restored.
    const Case cases[] = {
        {"locked until 12 at 8", ManagerLevelUnlockDataContainer(12, atEight, false), true, false, 0.4F},
        {"level reached, still locked", ManagerLevelUnlockDataContainer(8, atEight, false), false, true, 0.4F},
        {"unlocked", ManagerLevelUnlockDataContainer(12, atEight, true), false, false, 1.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ApplyAndWait(Facility(club, FacilityType::TRAINING, c.unlock));
        const bool locked = c.unlock.IsLocked();
        EXPECT_EQ(Shown(item.lockedContentContainer), c.lockedContent);
        EXPECT_EQ(Shown(item.forceLockImage), c.forceLock);
        EXPECT_FLOAT_EQ(item.facilityImage->GetColor().a, c.alpha);
        EXPECT_EQ(item.nameText->IsEnabled(), !locked);
        EXPECT_EQ(item.interactButton->Active(), !locked);
        // Name and level are checked in the locked cases too: the labels are disabled there, but
        // their text is still written.
        EXPECT_EQ(item.nameText->Text(), "Training");
        EXPECT_EQ(item.levelLocalize->label->Text(), "Level 1");
        EXPECT_EQ(item.targetSceneType, SceneType::TRAINING_FACILITY);
        // The badge is filled in only when its container is shown, so its values mean nothing in
        // the other cases.
        if (c.lockedContent) {
            EXPECT_EQ(item.managerLevelWidget->managerLevelText->Text(), "12");
            // With 85 points at 10 a level, the user is at level 8 with half of the next one done,
            // so the fill is 8.5 / 12, about 0.71.
            EXPECT_FLOAT_EQ(ImageFill::Get(item.managerLevelWidget->managerLevelFillImage.Get()),
                            (8.0F + atEight.ProgressToNextLevel()) / 12.0F);
        }
    }
}

// Checks the path through both requests: level texts from the record, the name from the names
// answer and the arcs from the steps answer.
TEST_F(FacilityViewsTest, TheArenaItemShowsItsLevelsNameAndArcs) {
    struct Case {
        const char* name;
        ClubPtr club;
        bool nextLevelShown;
        std::string arenaName;
        float current;
        float upgrading;
        bool maskShown;
    };
    // No arena name is set in these cases, so the expected text is the team name, a space and the
    // translated type.
    const std::string unnamed = "Team " + me + " Arena";
    // A full arc is a fill of 0.5. One finished step of three gives 0.5 / 3; counting the running
    // one as well gives 2 / 3 * 0.5, which is 1 / 3. Two finished steps with none running give 1 /
    // 3 for both arcs.
    const Case cases[] = {
        // Level 2 has three steps: one finished, the second running.
        {"partly finished, one running", Arena(1, {0}, 1, "Old Park"), true, "Old Park", 0.5F / 3, 1.0F / 3, true},
        {"partly finished, none running", Arena(1, {0, 1}), true, unnamed, 1.0F / 3, 1.0F / 3, true},
        // The last level: no steps to build.
        {"at the maximum level", Arena(3), false, unnamed, 0.5F, 0.5F, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case serves its own club before applying it, because the name and steps are read
        // through the services and not taken from the record passed in.
        Serve(c.club);
        ApplyAndWait(Facility(c.club, FacilityType::ARENA));
        EXPECT_EQ(Shown(item.arenaNextLevelText), c.nextLevelShown);
        EXPECT_EQ(item.arenaLevelText->Text(), std::to_string(c.club->ArenaFacility->FacilityLevel));
        EXPECT_EQ(item.nameText->Text(), c.arenaName);
        EXPECT_FLOAT_EQ(ImageFill::Get(item.arenaFillArcCurrentUpgrades.Get()), c.current);
        EXPECT_FLOAT_EQ(ImageFill::Get(item.arenaFillArcUpgrading.Get()), c.upgrading);
        // The mask takes the same fill as the upgrading arc, also when it is hidden at the maximum
        // level.
        EXPECT_FLOAT_EQ(ImageFill::Get(item.arenaFillArcUpgradingAnimationMask.Get()), c.upgrading);
        EXPECT_EQ(Shown(item.arenaFillArcUpgradingAnimationMask), c.maskShown);
        EXPECT_EQ(item.targetSceneType, SceneType::ARENA);
    }
}

// The first apply succeeds and gives the item a name and arcs; the second fails and must leave
// them alone. Without the first there would be nothing to preserve.
TEST_F(FacilityViewsTest, AFailedReadLeavesTheArenaNameAndArcs) {
    const ClubPtr club = Arena(1, {0}, 1, "Old Park");
    Serve(club);
    ApplyAndWait(Facility(club, FacilityType::ARENA));
    // With the club still cached, the second read could succeed without ever reaching the 503
    // reply.
    network::cache::registry::CacheManager::ClearAllCaches();
    service.Route(ClubPath(me), test_kit::http::Reply{.status = 503});
    // Installed after the successful apply, so the calls it records belong to the failing one
    // alone.
    test_kit::game::FakeStatusPolicy policy;
    // A false answer makes the names callback stop before it writes the label.
    policy.ScriptAnswer(false);
    ApplyAndWait(Facility(club, FacilityType::ARENA));
    EXPECT_EQ(item.nameText->Text(), "Old Park");
    EXPECT_FLOAT_EQ(ImageFill::Get(item.arenaFillArcCurrentUpgrades.Get()), 0.5F / 3);
    EXPECT_FLOAT_EQ(ImageFill::Get(item.arenaFillArcUpgrading.Get()), 1.0F / 3);
    // Two answers fail but the policy is asked once: only the names callback goes through it,
    // while the steps callback checks the status itself.
    ASSERT_EQ(policy.Calls().size(), 1U);
    EXPECT_FALSE(policy.Calls()[0].status.IsSuccess());
}

// Goes through the effect's states by hand and then follows a press from the button's callback to
// the opened popup.
TEST_F(FacilityViewsTest, TheUnlockEffectPlaysOnceAndATapOpensTheFacility) {
    shell::popups::PopupScreens screens{engine, views.managers, {SceneType::ARENA}};
    int finished = 0;
    item.finishNotification = [&] { ++finished; };
    item.SetNewlyUnlocked(false);
    EXPECT_FALSE(Shown(item.unlockedParticleSystem));
    item.SetNewlyUnlocked(true);
    EXPECT_TRUE(Shown(item.unlockedParticleSystem));
    // The second call with true hides the effect, because the flag set by the first one marks the
    // unlock as already shown.
    item.SetNewlyUnlocked(true);
    EXPECT_FALSE(Shown(item.unlockedParticleSystem));

    // Resets the flag so that the effect is showing again before the tap; otherwise the last check
    // would pass without the tap having done anything.
    item.hasBeenUnlocked = false;
    item.SetNewlyUnlocked(true);
    // Set directly, since this test never calls Apply, which would normally choose the target.
    item.targetSceneType = FacilityItem::TargetPopupScene(FacilityType::ARENA);
    // Raising the callback also proves that OnWake bound the listener when the fixture activated
    // the item.
    item.interactButton->buttonCallback.Raise();
    // Checked before Settle: the notification is finished during the press itself and does not
    // wait for the popup.
    EXPECT_EQ(finished, 1);
    // The popup and the hiding of the effect both belong to the transition, so they are checked
    // only once it has settled.
    screens.Settle();
    EXPECT_EQ(screens.Stack().back(), "ARENA");
    EXPECT_FALSE(Shown(item.unlockedParticleSystem));
}

// ---------------------------------------------------------------------------
// The upgrade button, the header, the arena rows and the arena picture.

class UpgradeButtonTest : public FacilityViewsTest {
protected:
    // Needs no inactive phase like BuildItem's, because this component does nothing on waking; the
    // handles only have to be set before the first set-up call.
    UpgradeButtonWithTimer& Build(SceneObject& parent, const char* name) {
        SceneObject& object = parent.CreateChild(name);
        auto& built = *object.AddComponent<UpgradeButtonWithTimer>();
        built.button = Add<AnimatedButton>(object, "Button");
        // Text and gradient hang on the button's object, so they vanish with it at the maximum
        // level.
        built.buttonText = Add<engine::TextLabel>(built.button->Object(), "Text");
        built.timer = Add<toolkit::timer_display::TimerDisplay>(object, "Timer");
        built.timer->TextElement = built.timer->Object().AddComponent<engine::TextLabel>();
        built.gradient = built.button->Object().AddComponent<toolkit::gradient::GradientEffect>();
        built.background = Add<engine::Image>(object, "Background");
        // Three different channel values with full alpha, so a set-up that overwrote more than the
        // alpha would be noticed.
        built.background->SetColor(kBackground);
        // cashTextColor is left alone, which lets the arena test check its default.
        built.inProgressTextColor = kInProgress;
        built.upgradableTextColor = kUpgradable;
        return built;
    }
    // The upgrade record of one arena step, made from the same club as the facility so that both
    // agree on what is finished or running.
    FacilityUpgradeData Step(const ClubPtr& club, std::int32_t index) {
        return FacilityUpgradeData::Create(Document(), FacilityType::ARENA, index, club->ArenaFacility);
    }

    // Static constants, so Build can use them while the fixture's members are still being
    // initialised.
    static constexpr Color kBackground{0.2F, 0.3F, 0.4F, 1.0F};
    static constexpr Color kInProgress{0.9F, 0.1F, 0.1F, 1.0F};
    static constexpr Color kUpgradable{0.1F, 0.1F, 0.9F, 1.0F};
    UpgradeButtonWithTimer& button = Build(root, "Upgrade");
};

// Runs the three outcomes of the facility form on one button. Starting with the running one makes
// the later cases prove that the timer is stopped and hidden again.
TEST_F(UpgradeButtonTest, TheFacilityFormShowsTheRunningUpgradeOrTheUpgradeText) {
    struct Case {
        const char* name;
        ClubPtr club;
        bool timerShown;
        bool buttonShown;
        bool gradient;
        std::string text;
        Color color;
    };
    const ClubPtr running = Arena(1, {0}, 1);
    const std::string finishPrice = toolkit::extensions::VKDExtensions::ToCoin(Step(running, 1).FinishCost());
    // The text and colour given for the maximum level are never compared, because the loop skips
    // them when the button is hidden.
    const Case cases[] = {
        {"upgrading", running, true, true, true, finishPrice, kInProgress},
        {"not upgrading", Arena(1), false, true, false, "Upgrade", kUpgradable},
        {"at the maximum level", Arena(3), false, false, false, "Upgrade", kUpgradable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button.SetupFacilityItem(Facility(c.club, FacilityType::ARENA), Step(c.club, 1));
        EXPECT_EQ(Shown(button.timer), c.timerShown);
        EXPECT_EQ(button.timer->IsCounting(), c.timerShown);
        EXPECT_EQ(Shown(button.button), c.buttonShown);
        if (!c.buttonShown) continue;
        EXPECT_EQ(button.gradient->IsEnabled(), c.gradient);
        EXPECT_EQ(button.buttonText->Text(), c.text);
        EXPECT_EQ(button.buttonText->GetColor(), c.color);
    }
    // Rules out that the running case merely compared two texts for a price of zero.
    EXPECT_GT(Step(running, 1).FinishCost(), 0);
}

TEST_F(UpgradeButtonTest, TheFacilityFormRefreshesAtTheEndOfTheUpgrade) {
    const ClubPtr running = Arena(1, {0}, 1);
    button.SetupFacilityItem(Facility(running, FacilityType::ARENA), Step(running, 1));
    // A marker text: a set-up at this stage would overwrite it, so its survival or loss tells
    // whether Refresh has run.
    button.buttonText->SetText("changed");
    // A frame before the end of the upgrade must leave the marker in place, which shows that the
    // action waits for its time.
    engine.Frame();
    EXPECT_EQ(button.buttonText->Text(), "changed");
    // The upgrade ends an hour from now, so two hours take the clock well past it and the next
    // frame runs the scheduled action.
    loop.Clock().Advance(TimeSpan::FromHours(2));
    engine.Frame();
    // Checks only that the button was set up again, not which form it took.
    EXPECT_NE(button.buttonText->Text(), "changed");
}

TEST_F(UpgradeButtonTest, TheArenaFormShowsTheFinishOrTheCashPrice) {
    struct Case {
        const char* name;
        ClubPtr club;
        bool timerShown;
        bool gradient;
        bool finishPrice;
        Color color;
        float alpha;
    };
    // Both cases use step 1 of an arena whose first step is finished; they differ only in whether
    // that step is running.
    const Case cases[] = {
        {"upgrading", Arena(1, {0}, 1), true, true, true, kInProgress, 0.3F},
        {"not upgrading", Arena(1, {0}), false, false, false, UpgradeButtonWithTimer::DEFAULT_CASH_TEXT_COLOR, 0.1F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FacilityUpgradeData step = Step(c.club, 1);
        button.SetupArenaUpgrade(step);
        EXPECT_EQ(Shown(button.timer), c.timerShown);
        EXPECT_EQ(button.gradient->IsEnabled(), c.gradient);
        EXPECT_EQ(button.buttonText->Text(), c.finishPrice ? toolkit::extensions::VKDExtensions::ToCoin(step.FinishCost())
                                                           : toolkit::extensions::VKDExtensions::ToCash(step.UpgradeCost()));
        EXPECT_EQ(button.buttonText->GetColor(), c.color);
        const Color background = button.background->GetColor();
        EXPECT_FLOAT_EQ(background.a, c.alpha);
        // The red channel is unchanged although the alpha went to 0.3 or 0.1, so the scene's own
        // colour is kept.
        EXPECT_FLOAT_EQ(background.r, kBackground.r);
    }
}

TEST_F(UpgradeButtonTest, TheHeaderInsertsTheLevelIntoItsTerm) {
    SceneObject& object = root.CreateChild("Header");
    auto& header = *object.AddComponent<FacilityHeader>();
    header.facilityImage = Add<engine::Image>(object, "Image");
    header.nameText = Add<engine::TextLabel>(object, "Name");
    header.levelLocalize = Add<LocalizedLabel>(object, "Level");
    header.levelLocalize->label = header.levelLocalize->Object().AddComponent<engine::TextLabel>();
    header.levelLocalize->term = "general/level_number";
    header.button = &button;
    const ClubPtr club = Club(me, {.training = 2});
    // An empty upgrade record is enough here: the training facility is not upgrading, so the
    // button reads no times or costs from it.
    header.Setup(Facility(club, FacilityType::TRAINING), {});
    // The sprite name joins type and level, so this also proves that the header passed level 2 on.
    EXPECT_EQ(header.facilityImage->SpriteName(), "training-2");
    EXPECT_EQ(header.nameText->Text(), "Training");
    EXPECT_EQ(header.levelLocalize->label->Text(), "Level 2");
    // Shows that the header handed the facility on to the button it refers to.
    EXPECT_EQ(button.buttonText->Text(), "Upgrade");
}

class ArenaUpgradeItemTest : public UpgradeButtonTest {
protected:
    ArenaUpgradeItemTest() {
        SceneObject& object = root.CreateChild("Row");
        row.upgradeNameText = Add<engine::TextLabel>(object, "Name");
        row.upgradeValueText = Add<engine::TextLabel>(object, "Value");
        row.upgradeBackground = Add<engine::Image>(object, "Background");
        row.upgradeValueBackground = Add<engine::Image>(object, "ValueBackground");
        // The two images start with different alphas, 0.5 and 0.25, so a test can tell that each
        // one keeps its own.
        row.upgradeBackground->SetColor({0, 0, 0, 0.5F});
        row.upgradeValueBackground->SetColor({0, 0, 0, 0.25F});
        // One pure colour for each field, so a category that picked the wrong one would stand out.
        row.capacityColor = {1, 0, 0, 1};
        row.arenaComfortColor = {0, 1, 0, 1};
        row.supporterEndorsementsColor = {0, 0, 1, 1};
        // Shares the fixture's button, which lets tests look at it directly after calling the row.
        row.buttonContainer = &button;
    }
    ArenaUpgradeItem row;
};

TEST_F(ArenaUpgradeItemTest, ValuesAndColoursFollowTheStep) {
    struct Case {
        const char* name;
        ArenaUpgradeCategory category;
        double value;
        const char* text;
        Color valueBackground;
        Color background;
    };
    // The values sit on both sides of the switch between percent and whole number: 0.15 becomes
    // "+15%", 3.7 is cut to "+3" and not rounded to 4, and exactly 1 counts as whole. The last
    // number of each colour is the image's starting alpha, not that of the category colour.
    const Case cases[] = {
        {"a share", ArenaUpgradeCategory::COMFORT, 0.15, "+15%", {0, 1, 0, 0.25F}, {0, 1, 0, 0.5F}},
        {"a whole value", ArenaUpgradeCategory::SUPPORT, 3.7, "+3", {0, 0, 1, 0.25F}, {0, 0, 1, 0.5F}},
        {"capacity", ArenaUpgradeCategory::CAPACITY, 50, "+50", {1, 0, 0, 0.25F}, {1, 1, 1, 0.5F}},
        {"revenue", ArenaUpgradeCategory::REVENUE, 1, "+1", {1, 0, 0, 0.25F}, {1, 1, 1, 0.5F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The type stays SEATS throughout, since it decides only the name; category and value
        // drive the rest.
        row.SetupArenaUpgrade(ArenaUpgradeData(ArenaUpgradeType::SEATS, c.category, c.value));
        EXPECT_EQ(row.upgradeNameText->Text(), "Seats");
        EXPECT_EQ(row.upgradeValueText->Text(), c.text);
        EXPECT_EQ(row.upgradeValueBackground->GetColor(), c.valueBackground);
        EXPECT_EQ(row.upgradeBackground->GetColor(), c.background);
    }
}

TEST_F(ArenaUpgradeItemTest, TheButtonShowsUntilTheStepIsBuilt) {
    const ClubPtr club = Arena(1, {0});
    // Step 0 is finished and hides the button; step 1 is not, and has to bring the same button
    // back.
    row.SetupFacility(Step(club, 0));
    EXPECT_FALSE(Shown(button.button));
    row.SetupFacility(Step(club, 1));
    EXPECT_TRUE(Shown(button.button));
    EXPECT_EQ(row.UpgradeButton(), button.button.Get());
}

TEST_F(FacilityViewsTest, TheArenaPictureFollowsTheRememberedLevel) {
    test_kit::engine::ScopedPreferenceStore store;
    using services::preferences::PreferenceUtilities;
    const auto& key = framework::core::identifiers::PreferenceIdentifiers::ARENA_BACKGROUND_LEVEL();
    // Removed so that the first picture comes from the default level 0.
    PreferenceUtilities::RemovePreference(key);
    SceneObject& object = root.CreateChild("Arena");
    // The image has to be in place before activation, because enabling ArenaLevelBackground runs
    // Refresh at once. The "arena-0" below appears without an explicit call.
    object.SetActive(false);
    object.AddComponent<engine::Image>();
    auto& background = *object.AddComponent<ArenaLevelBackground>();
    object.SetActive(true);
    EXPECT_EQ(object.GetComponent<engine::Image>()->SpriteName(), "arena-0");
    PreferenceUtilities::SetPreference(key, 2);
    background.Refresh();
    EXPECT_EQ(object.GetComponent<engine::Image>()->SpriteName(), "arena-2");
    EXPECT_TRUE(object.GetComponent<engine::Image>()->IsEnabled());
    // A level without a picture draws nothing rather than a plain rectangle.
    PreferenceUtilities::SetPreference(key, 99);
    background.Refresh();
    EXPECT_FALSE(object.GetComponent<engine::Image>()->IsEnabled());
    // Going back to a level with a picture shows that the image is enabled again and not left off
    // for good.
    PreferenceUtilities::SetPreference(key, 2);
    background.Refresh();
    EXPECT_TRUE(object.GetComponent<engine::Image>()->IsEnabled());
}

TEST_F(FacilityViewsTest, AnArenaBonusOfferShowsItsTermsAndPriceWhileActive) {
    SceneObject& object = root.CreateChild("Offer");
    auto& offer = *object.AddComponent<ArenaUpgradeConsumable>();
    offer.titleText = Add<engine::TextLabel>(object, "Title");
    offer.descriptionText = Add<engine::TextLabel>(object, "Description");
    offer.buttonText = Add<engine::TextLabel>(object, "ButtonText");
    offer.buttonContainer = &object.CreateChild("Button");
    offer.activeContainer = &object.CreateChild("Active");
    offer.Initilize("Fan day", false, 4, 30, 500);
    EXPECT_EQ(offer.titleText->Text(), "Fan day");
    EXPECT_EQ(offer.descriptionText->Text(), "cost[30] gives you [500] for 4 hours.");
    EXPECT_TRUE(offer.buttonContainer->IsActiveSelf());
    EXPECT_FALSE(offer.activeContainer->IsActiveSelf());
    EXPECT_EQ(offer.buttonText->Text(), "");
    // Sets up the same object a second time, so both containers have to change over from the
    // inactive state.
    offer.Initilize("Fan day", true, 4, 30, 500);
    EXPECT_FALSE(offer.buttonContainer->IsActiveSelf());
    EXPECT_TRUE(offer.activeContainer->IsActiveSelf());
    EXPECT_EQ(offer.buttonText->Text(),
              shell::text::StringUtilities::GetCurrencyString(::Enum::Services::GameAccount::GameCurrencyType::COIN, 30));
}

// A plain TEST, as TargetPopupScene is static and needs no engine, scene or signed-in user.
TEST(FacilityItemTargets, EachFacilityOpensItsScreen) {
    EXPECT_EQ(FacilityItem::TargetPopupScene(FacilityType::ARENA), SceneType::ARENA);
    EXPECT_EQ(FacilityItem::TargetPopupScene(FacilityType::TRAINING), SceneType::TRAINING_FACILITY);
    EXPECT_EQ(FacilityItem::TargetPopupScene(FacilityType::ACADEMY), SceneType::ACADEMY_FACILITY);
    EXPECT_EQ(FacilityItem::TargetPopupScene(FacilityType::BOARDROOM), SceneType::BOARDROOM_FACILITY);
    EXPECT_EQ(FacilityItem::TargetPopupScene(FacilityType::TRANSFER), SceneType::TRANSFER_FACILITY);
    // DEFAULT has no case of its own and so stands for the types that end in the fallback.
    EXPECT_EQ(FacilityItem::TargetPopupScene(FacilityType::DEFAULT), SceneType::TEMPLATE);
}

}  // namespace
}  // namespace game::views::facilities
