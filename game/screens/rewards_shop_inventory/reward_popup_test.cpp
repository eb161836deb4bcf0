// The reward popup's own scene over the shell's scene handling, transition
// and popup managers (HOME beneath it a recording screen), with the trained
// player's requests scripted and a recording central status policy. Time
// is the headless loop's manual clock; taps go through the pointer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/challenge/leaderboards/leaderboard_entry_data_container.h"
#include "client_data/facilities/training_records/team_development.h"
#include "client_data/facilities/upgrades/facility_records.h"
#include "client_data/transfer/containers/transfer_player_data_container.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/rewards_shop_inventory/event_reward_data_controllers.h"
#include "game/screens/rewards_shop_inventory/reward_data_controller_base.h"
#include "game/screens/rewards_shop_inventory/reward_scene.h"
#include "game/screens/rewards_shop_inventory/skill_reward_data_controllers.h"
#include "game/screens/rewards_shop_inventory/trained_player_reward_data_controller.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/progress/segmented_bars.h"
#include "game/views/challenge/challenge_views_fixture.h"
#include "game/views/training/training_result_views.h"
#include "network/config/club/club_document.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "network/messages/player/player_records.h"
#include "testing/engine/find.h"
#include "testing/game/scripted_game_requests.h"
#include "testing/game/scripted_reward_requests.h"
#include "testing/game/shell_screen_test.h"
#include "testing/player_data/arena_config.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/development_makers.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/time/civil_time.h"

namespace game::screens::rewards {
namespace {

namespace containers = client_data::player::containers;
using client_data::facilities::TeamDevelopmentDataContainer;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using engine::SceneObject;
using FacilityType = ::Enum::Services::Club::FacilityType;
using SkillType = ::Enum::Services::Player::SkillType;
using RequestStatus = network::core::status::RequestStatus;
using RequestStatusCode = network::core::status::RequestStatusCode;
using ::testing::ElementsAre;

// The trailing slash lets the tests append a child path directly. The page lookup in Find names
// the same root object without it, because there the root itself is searched.
const std::string kRewardRoot = "REWARD:Root/";
const std::string kPage = kRewardRoot + "Pages/TrainedPlayerPage/";

using test_kit::player_data::Development;
using test_kit::player_data::EverySkill;
using test_kit::player_data::TeamDevelopment;

// Fixture for the tests of the popup's pages. Its members with initialisers are built in
// declaration order before the constructor's body runs, so the scripted requests, the tutorial
// manager, the highlighter and the image tables already exist when the body loads the reward
// scene. Call counts on the scripted requests add up over one test, so tests that loop over rows
// take the last call or compare differences rather than totals.
class RewardPopupTest : public test_kit::game::ShellScreenTest {
protected:
    RewardPopupTest() : ShellScreenTest({SceneType::REWARD}, {SceneType::INVENTORY}) {
        // These timings are static members of the controller, so they outlive a test and are set
        // again for each fixture. The waits in the tests are sums of these same members; with
        // these values the start delay, one bar flash and one stagger come to 1.0 + 0.5 + 0.25 =
        // 1.75 seconds.
        TrainedPlayerRewardDataController::animationStartDelay = 1.0F;
        TrainedPlayerRewardDataController::barFlashDuration = 0.5F;
        TrainedPlayerRewardDataController::skillSpinSpeed = 0.2F;
        TrainedPlayerRewardDataController::animationEndDelay = 0.5F;
        TrainedPlayerRewardDataController::animationStepsStaggerDelay = 0.25F;
        TrainedPlayerRewardDataController::levelupAdditionalDelay = 0.75F;
        controller = LoadScene<TrainedPlayerRewardDataController>("REWARD", BuildRewardScene);
        // Drops whatever loading the scene has logged, so that a test searching the log sees just
        // the messages of its own steps.
        log.Clear();
    }

    // Takes the type as a plain number so that a test can pass one that is no member of
    // RewardType, such as 42. With no value the key is left out altogether, which is a different
    // case from a wrong value.
    std::shared_ptr<DataContext> Context(std::optional<int> type) {
        auto context = std::make_shared<DataContext>();
        if (type) context->Add(DataContextIdentifiers::Reward::REWARD_TYPE(), static_cast<RewardType>(*type));
        return context;
    }
    // An absent index leaves the key out of the context; any number, -1 included, is passed on as
    // it is, so the page has to check the range itself.
    std::shared_ptr<DataContext> TrainedPlayer(std::optional<int> index) {
        auto context = Context(static_cast<int>(RewardType::TRAINED_PLAYER));
        if (index) context->Add(DataContextIdentifiers::Reward::TRAINING_RESULT_INDEX(), *index);
        return context;
    }
    // Opens the popup as the training run does, with the wait started at
    // once; the opening stalls until the page's requests have answered.
    engine::RoutineHandle Open(std::shared_ptr<DataContext> context) {
        // The order matters: the popup is requested first and the wait starts while the opening is
        // still under way, so WaitFor may not mistake the not yet finished opening for an ended
        // one. The returned handle lets a test see when the wait is over.
        screens.transitions.OpenPopup(SceneType::REWARD, std::move(context));
        auto wait = events.StartRoutine(TrainedPlayerRewardDataController::WaitFor());
        Deliver();
        return wait;
    }
    // Frames with the data layer's pump, which runs the queued answers.
    void Run(int frames) {
        // The pump ticks after each frame, so an answer queued during a frame is handled before
        // the next one. Running engine frames alone would leave queued answers undelivered.
        for (int i = 0; i < frames; ++i) {
            engine.Frame();
            loop.Pump().Tick();
        }
    }
    // Counts a frame as 0.016 seconds, cuts off the fraction and adds one frame, so that at least
    // the asked time passes. 1.75 seconds give 109.375, cut to 109, plus one: 110 frames or 1.76
    // seconds.
    void Frames(double seconds) {
        Run(static_cast<int>(seconds / 0.016) + 1);
    }
    // Answers the open popup's requests with `training` and a player.
    void Answer(const TeamDevelopmentDataContainer& training) {
        // Needs an open popup that has already asked for the training: the index is the call count
        // less one, and with no call the unsigned subtraction would wrap to a huge number.
        requests.latestPerformedTraining.Answer(requests.latestPerformedTraining.CallCount() - 1, RequestStatus::SUCCESS,
                                                training);
        // The requests for the player, jersey, emblem and skills go out after the training has
        // answered, since the training tells which player to ask for. Without this delivery there
        // would be no call to answer below.
        Deliver();
        // A failed ASSERT in a helper returns from the helper alone, not from the test that called
        // it; the test goes on and reports its own failures as well.
        ASSERT_GT(requests.player.CallCount(), 0U);
        // One index serves four requests because the page sends them as a group, so their call
        // counts move together. A test that first opens a page asking for some of the four but not
        // all would make the counts drift apart, and this index would no longer fit each of them.
        const std::size_t last = requests.player.CallCount() - 1;
        requests.player.Answer(last, RequestStatus::SUCCESS, Player());
        requests.teamJersey.Answer(last, RequestStatus::SUCCESS, {});
        requests.teamEmblem.Answer(last, RequestStatus::SUCCESS, {});
        requests.playerSkills.Answer(last, RequestStatus::SUCCESS, nullptr);
        Deliver();
        Settle();
    }
    // The default player for the trained player page: every skill at 60 and the name Ann Lee,
    // which that page shortens to "A. Lee". Tests that need ability slots, an age or a certain
    // build use PlayerWith instead.
    containers::PlayerDataContainer Player() {
        auto record = test_kit::player_data::Player("p1", "me", "Ann", "Lee", containers::Nationality::SCOTLAND);
        test_kit::player_data::GiveSkills(*record, 60.0);
        return containers::PlayerDataContainer(
            containers::PlayerContainerConfigs(test_kit::player_data::TranslationMap({}),
                                               test_kit::player_data::ContainerPlayerConfig(),
                                               test_kit::player_data::FortnightLeague()),
            record, 0.5F, false, {});
    }
    // Runs one frame after the tap so that its effect is in place before the next check. Two calls
    // in a row are therefore two separate taps, in different frames, which the tests that skip and
    // then close depend on.
    void Tap(const std::string& path) {
        pointer.Tap(path);
        Run(1);
    }
    // Looks at the whole chain of parents, so an active object under a hidden page counts as
    // hidden. A path that matches no object also gives false, so a check for something hidden
    // holds for a misspelt path too; the path should also appear in a check that expects it shown.
    bool Shown(const std::string& path) {
        const SceneObject* object = test_kit::engine::Find(engine.Engine(), path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    std::string ShownPage() {
        const auto* pages = test_kit::engine::FindComponent<shell::pages::ContentPageRoot>(engine.Engine(), kRewardRoot + "Pages");
        const SceneObject* page = pages != nullptr ? pages->CurrentContentPage() : nullptr;
        return page != nullptr ? page->Name() : "<none>";
    }
    // Lists the pool's objects in use, so bars that went back to the pool are left out. The tests
    // rely on the order as well: the first entry belongs to the first trained skill.
    std::vector<views::training::TrainingSkillIncreaseBar*> Bars() {
        return controller->upgradedSkillsObjectPool.UsedPooledObjectsAsComponents<views::training::TrainingSkillIncreaseBar>();
    }
    // The overall skill printed on the player's card. It holds the previous level until the spin
    // has run, so comparing it with the previous and the new level tells whether a spin took
    // place.
    std::string CardSkill() {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), kPage + "PlayerEmblem/Skill/Number");
        return text != nullptr ? text->Text() : "<none>";
    }
    std::vector<std::string> Stack() { return screens.Stack(); }
    // Asks the animator whether the trigger is set at this moment, not whether it was ever fired.
    // A test that checks the same trigger over several rounds has to reset it in between.
    bool Triggered(const char* trigger) { return controller->animator->IsTriggerSet(trigger); }

    test_kit::game::ScriptedGameRequests requests;
    // Points to a component inside the loaded scene, which owns it; the fixture must not delete
    // it. It is null until the constructor's body has loaded the scene.
    TrainedPlayerRewardDataController* controller = nullptr;

    // ---- the event and skill pages ----

    static shell::references::ImageTables Images() {
        // Builds names that differ for each pair of facility and level, such as "facility", the
        // type's number, "_" and 3. A page that picks the wrong facility or the wrong level thus
        // shows a different sprite name and fails the comparison. The function is static because a
        // member initialiser below calls it while the fixture is still being built.
        shell::references::ImageTables tables;
        for (const FacilityType type : {FacilityType::ARENA, FacilityType::TRAINING, FacilityType::ACADEMY,
                                        FacilityType::BOARDROOM, FacilityType::TRANSFER}) {
            for (int level = 1; level <= 5; ++level)
                tables.facilities[type][level] = "facility" + std::to_string(static_cast<int>(type)) + "_" + std::to_string(level);
        }
        return tables;
    }
    // The id becomes the context's own identifier rather than an entry under a key, and the pages
    // take from it whom or what to ask for: with "p1" the recruit's page requests player "p1". An
    // empty id stands for a context built without one.
    std::shared_ptr<DataContext> Reward(RewardType type, const std::string& id = {}) {
        auto context = id.empty() ? std::make_shared<DataContext>() : std::make_shared<DataContext>(id);
        context->Add(DataContextIdentifiers::Reward::REWARD_TYPE(), type);
        return context;
    }
    // Unlike Open, this starts no wait routine, as the pages tested with it have no training run
    // waiting for them.
    void OpenPage(std::shared_ptr<DataContext> context) {
        screens.transitions.OpenPopup(SceneType::REWARD, std::move(context));
        Deliver();
    }
    // Answers the last call of `request`.
    template <class Request>
    void Last(const Request& request, RequestStatus status, typename Request::Result result = {}) {
        // Stops here when no call was made, because the count less one would wrap around on zero.
        // The default result lets a test fail a request without making up a value for it.
        ASSERT_GT(request.CallCount(), 0U);
        request.Answer(request.CallCount() - 1, std::move(status), std::move(result));
    }
    // Finds a page's controller by its type, whether or not the popup is open, so tests can put
    // known values into the fields before opening and read the state after closing. The result is
    // dereferenced without a check: the type must be one the reward scene holds.
    template <class Page>
    Page& Find() {
        return *test_kit::engine::FindComponent<Page>(engine.Engine(), "REWARD:Root");
    }
    std::string TextOf(const std::string& path) {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), kRewardRoot + "Pages/" + path);
        return text != nullptr ? text->Text() : "<none>";
    }
    // Returns a reference without a check, so the path must lead to an object with an image. Use
    // PageShown for objects that may be absent.
    const engine::Image& ImageAt(const std::string& path) {
        return *test_kit::engine::FindComponent<engine::Image>(engine.Engine(), kRewardRoot + "Pages/" + path);
    }
    bool PageShown(const std::string& path) { return Shown(kRewardRoot + "Pages/" + path); }
    // Settles after closing so that the closing transition is over before the next row opens the
    // same popup again.
    void Close() {
        screens.transitions.CloseAllPopups();
        Settle();
    }

    // The record is the club's arena record for each type asked for, with the wanted level written
    // into it; only the type handed to the container differs. A call for TRAINING at level 4 thus
    // gives a container of type TRAINING over a record at level 4, which is all the pages under
    // test read here.
    client_data::facilities::FacilityDataContainer Facility(FacilityType type, std::uint32_t level) {
        const client_data::facilities::ClubConfigs configs{
            ::Config::ClubConfig::FromResponse(*test_kit::player_data::ClubWithArenaLevels())};
        return client_data::facilities::FacilityDataContainer(
            configs, type, test_kit::player_data::Club("club", {.arena = level})->ArenaFacility, {});
    }
    // A player with `slots` and the given build.
    containers::PlayerDataContainer PlayerWith(
        std::vector<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>> slots, double weight = 70,
        double height = 180) {
        // The same player as in Player, but with an age and a build set, because the recruit's
        // page prints those. Weight and height are parameters with fractions so that the rounding
        // of the texts can be tested.
        auto record = test_kit::player_data::Player("p1", "me", "Ann", "Lee", containers::Nationality::SCOTLAND);
        test_kit::player_data::GiveSkills(*record, 60.0);
        record->Age = 17;
        record->Weight = weight;
        record->Height = height;
        record->SpecialAbilities =
            std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>>(
                std::move(slots));
        // The ability levels' colours as hex texts, as the game's documents hold them.
        auto document = test_kit::player_data::ContainerPlayerConfig();
        // The running index becomes the last hex digit of every colour, so that the levels can be
        // told apart. Level 1 gets the border "102031" and the right gradient's end "D0D0D1",
        // level 2 the same texts ending in 2. The texts keep six digits as long as there are at
        // most ten levels.
        int index = 0;
        for (const auto& level : *document->SpecialAbility->Levels) {
            const std::string digit = std::to_string(index++);
            level->ColorBorder = "10203" + digit;
            level->GradientLeft->ColorStart = "A0A0A" + digit;
            level->GradientLeft->ColorEnd = "B0B0B" + digit;
            level->GradientRight->ColorStart = "C0C0C" + digit;
            level->GradientRight->ColorEnd = "D0D0D" + digit;
        }
        return containers::PlayerDataContainer(
            containers::PlayerContainerConfigs(test_kit::player_data::TranslationMap({}), document,
                                               test_kit::player_data::FortnightLeague()),
            record, 0.5F, false, {});
    }

    // This and the three members below are needed by the pages other than the trained player's.
    // They are members and not locals of the tests because the scene is loaded in the
    // constructor's body, and they have to be in place by then.
    test_kit::game::ScriptedRewardRequests rewardRequests;
    guided_content::tutorial::TutorialManager& tutorials =
        *managers.AddComponent<guided_content::tutorial::TutorialManager>();
    guided_content::tutorial::Highlighter& highlighter =
        *engine.BaseScene().CreateObject("Highlighter").AddComponent<guided_content::tutorial::Highlighter>();
    // Filled with the invented names from Images, so a test can ask this manager for the expected
    // sprite and compare it with the one a page has set.
    shell::references::ImageReferenceManager& images =
        *managers.AddComponent<shell::references::ImageReferenceManager>(Images());
};

// ---- activation ---------------------------------------------------------------

TEST_F(RewardPopupTest, OnlyTheMatchingPageActivatesAndSwitchesTheParticlesOn) {
    using Kind = client_data::transfer::TransferPlayerType;
    // Each row is a context and the page it must bring up. The rows with an upgrade lacking its
    // facility, or a transfer lacking its kind, show that the reward type alone is not enough for
    // those pages: they end on the empty page. The trained player comes first so that an empty
    // page in the next row also proves that the earlier page was put away.
    const struct {
        const char* name;
        std::optional<int> type;
        std::optional<FacilityType> facility;
        std::optional<Kind> transfer;
        const char* page;
    } rows[] = {
        {"a trained player", static_cast<int>(RewardType::TRAINED_PLAYER), {}, {}, "TrainedPlayerPage"},
        // After it, nothing of the earlier opening stays.
        {"no reward type", std::nullopt, {}, {}, "EmptyPage"},
        {"a number that is no member", 42, {}, {}, "EmptyPage"},
        {"a recruit", static_cast<int>(RewardType::NEW_ACADEMY_PLAYER), {}, {}, "NewAcademyPlayerPage"},
        {"the team average", static_cast<int>(RewardType::TEAM_AVERAGE_SKILL_INCREASED), {}, {}, "TeamAverageSkillValuePage"},
        {"the arena upgraded", static_cast<int>(RewardType::FACILITY_UPGRADED), FacilityType::ARENA, {}, "ArenaUpgradePage"},
        {"the training upgraded", static_cast<int>(RewardType::FACILITY_UPGRADED), FacilityType::TRAINING, {},
         "FacilityUpgradePage"},
        {"an upgrade without a facility", static_cast<int>(RewardType::FACILITY_UPGRADED), {}, {}, "EmptyPage"},
        {"a transfer", static_cast<int>(RewardType::TRANSFER_COMPLETED), {}, Kind::AUCTION, "TransferCompletedPage"},
        {"a transfer without its kind", static_cast<int>(RewardType::TRANSFER_COMPLETED), {}, {}, "EmptyPage"},
        {"a challenge", static_cast<int>(RewardType::CHALLENGE_FINISHED), {}, {}, "ChallengeFinishedPage"},
        {"an ability", static_cast<int>(RewardType::SPECIAL_ABILITY_CLAIM), {}, {}, "PlayerSpecialAbilityClaimPage"},
        {"increased skills", static_cast<int>(RewardType::INCREASED_SKILLS), {}, {}, "IncreasedSkillsPage"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto context = Context(row.type);
        // Both indices go into every row, also where the page has no use for them, so that no page
        // closes for want of an index and the outcome depends on the reward type and its own extra
        // key.
        context->Add(DataContextIdentifiers::Reward::TRAINING_RESULT_INDEX(), 0);
        context->Add(DataContextIdentifiers::Reward::SPECIAL_ABILITY_SLOT_INDEX(), 0);
        if (row.facility) context->Add(DataContextIdentifiers::Reward::FACILITY_TYPE(), *row.facility);
        if (row.transfer) context->Add(DataContextIdentifiers::Reward::TRANSFER_PLAYER_TYPE(), *row.transfer);
        // Taken before the opening because both counts carry over from the earlier rows; the
        // checks below look at what this row has added.
        const std::size_t calls = requests.latestPerformedTraining.CallCount();
        const std::size_t failures = policy.Calls().size();
        const bool active = std::string(row.page) != "EmptyPage";
        Open(context);
        // The page's first requests fail: it stays unfilled, the popup open.
        const RequestStatus failed = RequestStatus::FAIL;
        // The one page that gets a full answer here. Answer can use one index for the whole group
        // because this is the first row: no other page has asked for a player or a jersey yet, so
        // the counts are still equal. Later rows ask for some of these requests alone.
        if (std::string(row.page) == "TrainedPlayerPage") Answer(TeamDevelopment({Development("p1", 60.0, {})}));
        if (std::string(row.page) == "IncreasedSkillsPage") Last(requests.latestPerformedTraining, failed);
        if (std::string(row.page) == "TeamAverageSkillValuePage") Last(rewardRequests.teamAverageSkill, failed);
        if (std::string(row.page) == "ArenaUpgradePage") Last(requests.facilityInMyTeam, failed);
        if (std::string(row.page) == "TransferCompletedPage") Last(rewardRequests.auction, failed);
        if (std::string(row.page) == "FacilityUpgradePage") {
            Last(requests.facilityInMyTeam, failed);
            Last(rewardRequests.upgradedConfigValues, failed);
        }
        if (std::string(row.page) == "ChallengeFinishedPage") {
            Last(rewardRequests.teamName, failed);
            Last(rewardRequests.lastFinishedChallenge, failed);
        }
        // Both pages ask for the player and the jersey, the ability page for the player's skills
        // too. Each call is answered, so that no open request of this row is left over for the
        // next one.
        if (std::string(row.page) == "NewAcademyPlayerPage" || std::string(row.page) == "PlayerSpecialAbilityClaimPage") {
            Last(requests.player, failed);
            Last(requests.teamJersey, failed);
            if (std::string(row.page) == "PlayerSpecialAbilityClaimPage") Last(requests.playerSkills, failed);
        }
        Deliver();
        Settle();
        EXPECT_EQ(ShownPage(), row.page);
        EXPECT_EQ(Shown(kRewardRoot + "ParticleRoot"), active);
        // The trained player page and the increased skills page both read the latest training, the
        // latter because the context names neither a match nor a past training. Exactly one call
        // is expected for them, and none for the rest, so a page that is not shown must not send
        // requests.
        EXPECT_EQ(requests.latestPerformedTraining.CallCount() - calls,
                  std::string(row.page) == "TrainedPlayerPage" || std::string(row.page) == "IncreasedSkillsPage" ? 1U : 0U);
        // The failed requests must reach the central status policy. The check asks for more calls
        // than before and not for a number, since a page may report one failure for a group or one
        // for each request.
        if (active && std::string(row.page) != "TrainedPlayerPage") {
            EXPECT_GT(policy.Calls().size(), failures);
        }
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(RewardPopupTest, TheOkButtonClosesLikeABackgroundTap) {
    // Both ways of closing run through the same steps and must leave the same stack. The list is
    // built from full paths, which also serve as the trace when one of the two fails.
    for (const std::string& path : {kRewardRoot + "BackgroundButton", kPage + "OkButton"}) {
        SCOPED_TRACE(path);
        Open(TrainedPlayer(0));
        Answer(TeamDevelopment({Development("p1", 60.0, {})}));
        ASSERT_THAT(Stack(), ElementsAre("HOME", "REWARD"));
        // Under the page, the background's lower left corner.
        if (path == kPage + "OkButton") {
            Tap(path);
        } else {
            pointer.PressAt({2.0F, 2.0F});
            pointer.Release();
            Run(1);
        }
        Settle();
        EXPECT_THAT(Stack(), ElementsAre("HOME"));
    }
}

// ---- no data ---------------------------------------------------------------------

TEST_F(RewardPopupTest, AMissingOrOutOfRangeIndexClosesThePopupAndEndsTheWait) {
    // The training holds one result, so 0 is the only valid index. 1 is the first value past the
    // end and -1 the first below it, which also catches a check that tests the upper limit alone.
    for (const std::optional<int> index : {std::optional<int>(), std::optional<int>(1), std::optional<int>(-1)}) {
        SCOPED_TRACE(index ? std::to_string(*index) : "absent");
        auto wait = Open(TrainedPlayer(index));
        // Without an index nothing is answered: the popup has to close although the training has
        // not arrived. With an index the page can tell that it is out of range once it knows the
        // size of the list, so those two cases need the answer first.
        if (index) requests.latestPerformedTraining.Answer(requests.latestPerformedTraining.CallCount() - 1,
                                                           RequestStatus::SUCCESS,
                                                           TeamDevelopment({Development("p1", 60.0, EverySkill(0.5))}));
        Deliver();
        Settle();
        EXPECT_THAT(Stack(), ElementsAre("HOME"));
        EXPECT_FALSE(wait.IsRunning());
        EXPECT_EQ(requests.player.CallCount(), 0U) << "nothing read out of range";
    }
}

// With no bars to show, the time asked for is 1.0 + 0.5 + 0.1 = 1.6 seconds. A run that still
// waited for a bar flash of 0.5 seconds would need at least 2.0 before it closes.
TEST_F(RewardPopupTest, APlayerWithoutUpdatedSkillsHasNoBarsAndNoStaggerWait) {
    Open(TrainedPlayer(0));
    Answer(TeamDevelopment({Development("p1", 60.0, {})}));
    EXPECT_TRUE(Bars().empty());
    // The start delay, then only the end delay: closed before the bars' time would have passed.
    Frames(TrainedPlayerRewardDataController::animationStartDelay + TrainedPlayerRewardDataController::animationEndDelay + 0.1);
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    // The flag is set when the run closes by itself too, not just after a tap. WaitFor has to end
    // in both cases, so it must not be read as "the player has tapped".
    EXPECT_TRUE(TrainedPlayerRewardDataController::animationInterrupted);
}

// ---- failed requests ------------------------------------------------------------

TEST_F(RewardPopupTest, AFailedRequestLeavesThePageUnfilledAndTwoTapsClose) {
    // The page has two stages of requests, first the training and then the group around the
    // player. Each round breaks one stage, and the outcome must be the same: reported, nothing
    // filled in, and still possible to close by hand.
    for (const bool groupFails : {false, true}) {
        SCOPED_TRACE(groupFails ? "the group fails" : "the training fails");
        const std::size_t calls = policy.Calls().size();
        Open(TrainedPlayer(0));
        const RequestStatus failed = RequestStatus::FAIL;
        if (groupFails) {
            requests.latestPerformedTraining.Answer(requests.latestPerformedTraining.CallCount() - 1,
                                                    RequestStatus::SUCCESS,
                                                    TeamDevelopment({Development("p1", 60.0, EverySkill(0.5))}));
            Deliver();
            // One failure among the four is enough to fail the group; the other three succeed,
            // which shows that the page does not go on with a part of the data.
            const std::size_t last = requests.player.CallCount() - 1;
            requests.player.Answer(last, failed, {});
            requests.teamJersey.Answer(last, RequestStatus::SUCCESS, {});
            requests.teamEmblem.Answer(last, RequestStatus::SUCCESS, {});
            requests.playerSkills.Answer(last, RequestStatus::SUCCESS, nullptr);
        } else {
            requests.latestPerformedTraining.Answer(requests.latestPerformedTraining.CallCount() - 1, failed, {});
        }
        Deliver();
        Settle();
        // An ASSERT because the next line reads the last entry, which needs at least one, and
        // because a leftover entry from the first round must not pass for this round's failure.
        ASSERT_GT(policy.Calls().size(), calls);
        EXPECT_FALSE(policy.Calls().back().status.IsSuccess());
        EXPECT_TRUE(Bars().empty());
        // No animation: the start delay passes and nothing closes.
        Frames(TrainedPlayerRewardDataController::staticAnimationDuration() + 1.0);
        EXPECT_THAT(Stack(), ElementsAre("HOME", "REWARD"));
        // The first tap skips to the opened state and fires the trigger, the second one closes.
        // That holds without any data, so a player is not stuck on a page that could not be
        // filled.
        Tap(kPage + "TapArea");
        EXPECT_TRUE(controller->HasOpened());
        EXPECT_TRUE(Triggered("Skip"));
        EXPECT_THAT(Stack(), ElementsAre("HOME", "REWARD"));
        Tap(kPage + "TapArea");
        Settle();
        EXPECT_THAT(Stack(), ElementsAre("HOME"));
        // The controller and its animator stay the same for both rounds. Without the reset the
        // trigger of the first round would still be set and the second round's check would hold
        // before its tap.
        controller->animator->ResetTrigger("Skip");
    }
}

// ---- happy path --------------------------------------------------------------------

// The kit's player document counts every skill alike, so the level-up comes
// from a gain on every skill.
TEST_F(RewardPopupTest, ATrainedPlayerLevelsUpSpinsAndClosesByItself) {
    // Every skill, and two skills: the one the kit's document counts for the
    // player's position, and another.
    const auto counted = static_cast<SkillType>(::Enum::Services::Player::PlayingPosition::CENTER_MIDFIELDER);
    // Picks a second skill that differs from the counted one, so that the list below has two
    // separate entries and two bars result.
    const auto other = counted == SkillType::SPEED ? SkillType::STAMINA : SkillType::SPEED;
    // Both developments raise the average across a whole level, one through all skills and one
    // through two, so the level-up is tested with a long and a short row of bars.
    const std::vector<containers::PlayerDevelopmentDataContainer> developments{
        Development("p1", 60.5, EverySkill(1.0)), Development("p1", 60.5, {{counted, 1.0}, {other, 2.0}})};
    for (const auto& development : developments) {
        SCOPED_TRACE(development.UpdatedSkills()->size());
        const float previous = development.PreviousAverageSkill().FloatValue();
        const float result = development.NewAverageSkill().FloatValue();
        // These two conditions are what the rest of the test builds on. Crossing a whole level
        // brings the level-up effects, and a gain above the threshold brings the spin; if the
        // kit's figures changed so that either no longer held, the later checks would fail for a
        // misleading reason.
        ASSERT_GT(development.NewAverageSkill().AchievedSkill(), development.PreviousAverageSkill().AchievedSkill());
        ASSERT_GT(result - previous, TrainedPlayerRewardDataController::OVERALL_SKILL_ANIMATION_THRESHOLD);
        auto wait = Open(TrainedPlayer(0));
        Answer(TeamDevelopment({development}));
        ASSERT_EQ(Bars().size(), development.UpdatedSkills()->size());
        // Before the animation the card must show the old level. It is read from the previous
        // average, so that a page which fills in the new value at once is caught here.
        EXPECT_EQ(CardSkill(), std::to_string(development.PreviousAverageSkill().AchievedSkill()));
        const auto* name = test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), kPage + "PlayerNameText");
        EXPECT_EQ(name->Text(), "A. Lee");
        // The effects have to be hidden at first, also in the second round after the first one has
        // shown them. Otherwise the later check for them would prove nothing.
        EXPECT_FALSE(Shown(kPage + "LevelUpEffects/Effect0"));
        Frames(TrainedPlayerRewardDataController::animationStartDelay + TrainedPlayerRewardDataController::barFlashDuration + TrainedPlayerRewardDataController::animationStepsStaggerDelay);
        EXPECT_TRUE(Triggered("OnLevelUp"));
        EXPECT_TRUE(Shown(kPage + "LevelUpEffects/Effect0"));
        // The wait must outlast the level-up: the spin and the end delay are still to come, and
        // the training run may go on only after the popup has finished.
        EXPECT_TRUE(wait.IsRunning());
        // The spin is computed with the controller's own formula, so the wait follows the gain.
        // For a gain of one level it is 0.4 seconds, which makes 0.75 + 0.4 + 0.1 = 1.25 seconds.
        // The extra tenth covers the frames lost at the borders between the steps.
        Frames(TrainedPlayerRewardDataController::levelupAdditionalDelay + TrainedPlayerRewardDataController::SpinDuration(previous, result) + 0.1);
        EXPECT_EQ(CardSkill(), std::to_string(development.NewAverageSkill().AchievedSkill()));
        // Leaves the last step, the end delay, to pass by itself. No tap is made in this test, so
        // the closing found below can come only from the animation's own end.
        Frames(TrainedPlayerRewardDataController::animationEndDelay + 0.1);
        Settle();
        EXPECT_THAT(Stack(), ElementsAre("HOME"));
        EXPECT_FALSE(wait.IsRunning());
        // Closed once: a later tap finds nothing to close.
        log.Clear();
        // Calls the controller directly because the page's tap area is gone with the popup. The
        // stack alone could not show a second closing, as HOME remains either way; the log checked
        // below would hold the complaint about it.
        controller->InterruptAnimation();
        Settle();
        EXPECT_THAT(Stack(), ElementsAre("HOME"));
        EXPECT_FALSE(log.AnyContains("no popup"));
    }
}

TEST_F(RewardPopupTest, ALevelUpNotAboveTheThresholdDoesNotSpin) {
    // The value 60.02 is the one after the gain: from about 59.95 to 60.02 a whole level is
    // crossed, while 60.02 rising to 60.09 would cross none and the first ASSERT would fail. The
    // gain of 0.07 stays just below the threshold of about 0.08, so there is a level-up but no
    // spin.
    const auto development = Development("p1", 60.02, EverySkill(0.07));
    ASSERT_GT(development.NewAverageSkill().AchievedSkill(), development.PreviousAverageSkill().AchievedSkill());
    ASSERT_LE(development.NewAverageSkill().FloatValue() - development.PreviousAverageSkill().FloatValue(),
              TrainedPlayerRewardDataController::OVERALL_SKILL_ANIMATION_THRESHOLD);
    Open(TrainedPlayer(0));
    Answer(TeamDevelopment({development}));
    // Start, bars, level-up and end: closed without a spin's time.
    Frames(TrainedPlayerRewardDataController::staticAnimationDuration() + TrainedPlayerRewardDataController::levelupAdditionalDelay + 0.1);
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    // The number on the card is changed by the spin. With the spin left out it still shows the old
    // level when the popup closes, although the level-up itself took place.
    EXPECT_EQ(CardSkill(), std::to_string(development.PreviousAverageSkill().AchievedSkill()))
        << "the card keeps the previous value";
}

// Uses no fixture, since SpinDuration is a static function that needs no scene. It therefore sets
// the speed itself and does not rely on a value left by another test.
TEST(TrainedPlayerSpinTest, TheSpinLastsTheGainTimesTheSpeedAtLeastTheLowerBound) {
    TrainedPlayerRewardDataController::skillSpinSpeed = 0.2F;
    // A gain of 1.0 times 0.2 would be 0.2 seconds and is raised to the lower bound of 0.4. The
    // next line has a gain of 3.0, which gives 0.6 and stays as it is. At this speed the bound
    // applies to gains below 2.0.
    EXPECT_FLOAT_EQ(TrainedPlayerRewardDataController::SpinDuration(58.5F, 59.5F), 0.4F);
    EXPECT_FLOAT_EQ(TrainedPlayerRewardDataController::SpinDuration(58.0F, 61.0F), 0.6F);
    // Compared exactly and not within a tolerance: the literal is the float closest to 0.08. The
    // tests around the threshold depend on it, with gains chosen just below and well above.
    EXPECT_EQ(TrainedPlayerRewardDataController::OVERALL_SKILL_ANIMATION_THRESHOLD, 0.07999999821F);
}

// Both taps come before any animation time has been run with Frames. The first must therefore end
// the start delay by itself, and the second must close without waiting for the bars.
TEST_F(RewardPopupTest, ATapDuringTheStartDelayStartsTheBarsAndASecondCloses) {
    auto wait = Open(TrainedPlayer(0));
    Answer(TeamDevelopment({Development("p1", 60.0, {{SkillType::SPEED, 2.0}, {SkillType::STAMINA, 3.0}})}));
    // One bar per trained skill, in order, each with its gain.
    const auto bars = Bars();
    ASSERT_EQ(bars.size(), 2U);
    EXPECT_EQ(bars[0]->increaseText->Text(), "+2");
    EXPECT_EQ(bars[1]->increaseText->Text(), "+3");
    // Pins the state before the tap, so that the same check after it shows the tap as the cause.
    // Until then the page is filled but still in its start delay.
    EXPECT_FALSE(controller->HasOpened());
    Tap(kPage + "TapArea");
    EXPECT_TRUE(controller->HasOpened());
    EXPECT_THAT(Stack(), ElementsAre("HOME", "REWARD"));
    EXPECT_TRUE(wait.IsRunning());
    Tap(kPage + "TapArea");
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    // The routine looks at its condition when a frame resumes it, so it gets one more frame after
    // the popup has closed before it is expected to have ended.
    Run(1);
    EXPECT_FALSE(wait.IsRunning());
}

// ---- the wait ----------------------------------------------------------------------

TEST_F(RewardPopupTest, AWaitStartedBeforeTheNextPopupLoadsWaitsForThatPopup) {
    Open(TrainedPlayer(0));
    Answer(TeamDevelopment({Development("p1", 60.0, {}), Development("p2", 60.0, {})}));
    Tap(kPage + "TapArea");
    Tap(kPage + "TapArea");
    // The flag is static and stays set after the first popup has closed. This is the state the
    // test needs: a wait that looked at the flag alone would end at once when the second popup is
    // opened.
    ASSERT_TRUE(TrainedPlayerRewardDataController::animationInterrupted);
    Settle();
    // The run opens the second popup right after the first finished.
    auto wait = Open(TrainedPlayer(1));
    // Index 1 is valid because the training lists two players. The same list is answered again
    // since each opening asks for the training anew.
    Answer(TeamDevelopment({Development("p1", 60.0, {}), Development("p2", 60.0, {})}));
    Deliver();
    EXPECT_TRUE(wait.IsRunning()) << "the first popup's finished flag does not end it";
    EXPECT_THAT(Stack(), ElementsAre("HOME", "REWARD"));
    // Closed through its frame before it finished.
    pointer.PressAt({2.0F, 2.0F});
    pointer.Release();
    Settle();
    // The popup was closed from outside before its animation had finished, so nothing on the page
    // ended the run. The wait has to notice the closing itself, on its next frame.
    Run(1);
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_FALSE(wait.IsRunning());
}

// ---- facility pages ---------------------------------------------------------------

TEST_F(RewardPopupTest, TheArenaPageShowsTheLevelAndEndsItsTutorialStep) {
    // The tutorial loop is made active by force, so that the test does not depend on the
    // conditions that would normally start it.
    tutorials.SetupState(guided_content::tutorial::TutorialLoopType::UPGRADE_ARENA,
                         guided_content::tutorial::TutorialLoopState::FORCED_ACTIVE, false, 0);
    guided_content::tutorial::TutorialState* loop = nullptr;
    // Fills the pointer used from here on; the ASSERT ends the test when the loop is unknown,
    // before the null pointer would be followed.
    ASSERT_TRUE(tutorials.TryGetTutorialState(guided_content::tutorial::TutorialLoopType::UPGRADE_ARENA, loop));
    loop->Activate();
    using Upgrade = framework::core::identifiers::TutorialStateIdentifiers::UpgradeArena;
    // Puts the loop on the very step the page is meant to finish. From any other step the move to
    // the next one would not show that the page recognised its own.
    loop->SubStateIndex = loop->GetIndexOfSubState(Upgrade::UPGRADE_REWARD());
    auto context = Reward(RewardType::FACILITY_UPGRADED);
    context->Add(DataContextIdentifiers::Reward::FACILITY_TYPE(), FacilityType::ARENA);
    OpenPage(context);
    // At the request, before its answer.
    EXPECT_EQ(loop->SubStateIndex, loop->GetIndexOfSubState(Upgrade::ARENA_CHANGES()));
    EXPECT_EQ(std::get<0>(requests.facilityInMyTeam.Calls().back().arguments), FacilityType::ARENA);
    Last(requests.facilityInMyTeam, RequestStatus::SUCCESS, Facility(FacilityType::ARENA, 3));
    Deliver();
    Settle();
    // Level 3 comes from the answered facility and not from the context, which names the type
    // alone. The image and the level text must both follow it.
    EXPECT_EQ(ImageAt("ArenaUpgradePage/FacilityImage").SpriteName(), images.GetImage(FacilityType::ARENA, 3));
    EXPECT_EQ(TextOf("ArenaUpgradePage/LevelText"), shell::localization::LocalizationManager::Term("facilities/level") + " 3");
}

TEST_F(RewardPopupTest, TheFacilityPageNamesTheFacilityAndRemembersTheLevelSeen) {
    using Keys = framework::core::identifiers::PreferenceIdentifiers::TriggeredContent;
    using Values = shell::game_requests::RewardRequests::ConfigValues;
    const Values changed{client_data::facilities::FacilityConfigValueDataContainer({}, 0.25, "Faster training", 4)};
    // Each row has its own preference key, so a level stored by an earlier row cannot satisfy the
    // check of a later one. The rows alternate between a list of changed values and an empty one,
    // to test both ways of treating the text.
    const struct {
        FacilityType type;
        const char* term;
        const framework::core::identifiers::CustomIdentifier<std::int32_t>* seen;
        Values values;
    } rows[] = {
        {FacilityType::TRAINING, "facilities/upgraded/training_upgraded", &Keys::LAST_SEEN_TRAINING_LEVEL(), changed},
        {FacilityType::ACADEMY, "facilities/upgraded/academy_upgraded", &Keys::LAST_SEEN_ACADEMY_LEVEL(), {}},
        {FacilityType::BOARDROOM, "facilities/upgraded/boardroom_upgraded", &Keys::LAST_SEEN_BOARDROOM_LEVEL(), changed},
        {FacilityType::TRANSFER, "facilities/upgraded/transfer_upgraded", &Keys::LAST_SEEN_TRANSFER_LEVEL(), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.term);
        auto context = Reward(RewardType::FACILITY_UPGRADED);
        context->Add(DataContextIdentifiers::Reward::FACILITY_TYPE(), row.type);
        auto& page = Find<FacilityUpgradeRewardDataController>();
        // The page object is the same for all rows and would still hold the text of the row
        // before. The marker makes visible whether this opening wrote the text or left it alone.
        page.levelConfigsText->SetText("unchanged");
        OpenPage(context);
        EXPECT_EQ(std::get<0>(rewardRequests.upgradedConfigValues.Calls().back().arguments), row.type);
        Last(requests.facilityInMyTeam, RequestStatus::SUCCESS, Facility(row.type, 4));
        Last(rewardRequests.upgradedConfigValues, RequestStatus::SUCCESS, row.values);
        Deliver();
        Settle();
        EXPECT_EQ(TextOf("FacilityUpgradePage/NameText"), shell::localization::LocalizationManager::Term(row.term));
        // The default of -1 is no level, so the check fails if the page has stored nothing. The
        // stored value is the 4 of the answered facility.
        EXPECT_EQ(services::preferences::PreferenceUtilities::GetPreference(*row.seen, -1), 4);
        EXPECT_EQ(ImageAt("FacilityUpgradePage/FacilityImage").SpriteName(), images.GetImage(row.type, 4));
        // An empty list keeps the text.
        EXPECT_EQ(TextOf("FacilityUpgradePage/LevelConfigsText"),
                  row.values.empty() ? "unchanged" : shell::text::StringUtilities::GetFacilityUpgradeConfigString(row.values));
        Close();
    }
}

// ---- challenge ------------------------------------------------------------------------

TEST_F(RewardPopupTest, TheChallengePageShowsPlacementAndPrize) {
    using views::challenge::ChallengeSample;
    using RewardKind = client_data::challenge::rewards::ChallengeRewardType;
    // The two flags at the end tell which reward image must show. For a cup it follows the
    // answered kind; the blitz row answers with cards and still expects coins, which shows that
    // the kind is taken from the challenge's form there and not from the entry.
    const struct {
        const char* name;
        bool cup;
        std::int32_t placement;
        RewardKind answered;
        bool coins;
        bool cards;
    } rows[] = {
        {"a cup won with cards", true, 1, RewardKind::CARDS, false, true},
        {"a cup finished third with coins", true, 3, RewardKind::COINS, true, false},
        // Whatever the entry's own reward says.
        {"a blitz", false, 2, RewardKind::CARDS, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ChallengeSample sample;
        sample.cup = row.cup;
        sample.title = "Autumn Cup";
        sample.headerColor = "102030";
        sample.end = test_kit::time::Utc(2024, 3, 7, 10);
        OpenPage(Reward(RewardType::CHALLENGE_FINISHED));
        Last(rewardRequests.teamName, RequestStatus::SUCCESS, std::string("My team"));
        Last(rewardRequests.lastFinishedChallenge, RequestStatus::SUCCESS, sample.Make());
        Deliver();
        // Checked before the placement is answered: the parts that come from the challenge itself
        // are filled as soon as it arrives and do not wait for the second request.
        EXPECT_EQ(ImageAt("ChallengeFinishedPage/HeaderBand").GetColor(), toolkit::color::ColorUtilities::HexToColor("102030"));
        // The two forms get their placement from different requests, a cup from its bracket and a
        // blitz from the leaderboard. Answering the wrong one would stop in Last, since that
        // request would have no call on the first use.
        if (row.cup) {
            EXPECT_EQ(std::get<0>(rewardRequests.bracketPlacement.Calls().back().arguments), "tracker.challenge");
            Last(rewardRequests.bracketPlacement, RequestStatus::SUCCESS, {row.placement, row.answered, 40});
        } else {
            auto response = std::make_shared<::Message::Services::Leaderboard::LeaderboardEntryResponse>();
            response->AssignPlacement(row.placement);
            Last(rewardRequests.leaderboardEntry, RequestStatus::SUCCESS,
                 client_data::challenge::leaderboards::LeaderboardEntryDataContainer(
                     response, true, {row.answered, 40, {}}, false));
        }
        Deliver();
        Settle();
        using shell::localization::LocalizationManager;
        using toolkit::basics::StringExtensions;
        // The first place has a text of its own that takes the title alone, while the other places
        // insert the placement and then the title. The order of the two parameters matters,
        // because they are filled in by position.
        EXPECT_EQ(TextOf("ChallengeFinishedPage/SubHeaderText"),
                  row.placement == 1
                      ? StringExtensions::InsertParameters(LocalizationManager::Term("reward/you_are_the_winner"), "Autumn Cup")
                      : StringExtensions::InsertParameters(LocalizationManager::Term("reward/you_finished"),
                                                           std::vector<std::string>{std::to_string(row.placement), "Autumn Cup"}));
        EXPECT_EQ(TextOf("ChallengeFinishedPage/PlacementText"),
                  LocalizationManager::Term("league/placement") + ": " + std::to_string(row.placement) +
                      shell::text::StringUtilities::GetRankSuffix(row.placement));
        EXPECT_EQ(TextOf("ChallengeFinishedPage/DateText"), "2024-03-07");
        EXPECT_EQ(TextOf("ChallengeFinishedPage/ChallengeNameText"), "Autumn Cup");
        EXPECT_EQ(TextOf("ChallengeFinishedPage/RewardAmountText"), "40");
        EXPECT_EQ(PageShown("ChallengeFinishedPage/CoinRewardImage"), row.coins);
        EXPECT_EQ(PageShown("ChallengeFinishedPage/CardsRewardImage"), row.cards);
        // Cards lead to the inventory; anything else closes like the background.
        Tap(kRewardRoot + "Pages/ChallengeFinishedPage/OkButton");
        Settle();
        if (row.cards) {
            EXPECT_EQ(Stack().back(), "INVENTORY");
            // Going to the inventory leaves the popup's stack behind. The test returns to HOME so
            // that the next row starts from the same place as the first.
            screens.transitions.TransitionToScene(SceneType::HOME);
            Settle();
        } else {
            EXPECT_THAT(Stack(), ElementsAre("HOME"));
        }
        // The page keeps the reward kind to decide where its button leads. It must be back at the
        // default after the popup is gone, or the next opening could send the player to the
        // inventory because of the last one.
        EXPECT_EQ(Find<ChallengeFinishedRewardDataController>().ShownRewardType(), RewardKind::DEFAULT)
            << "forgotten with the scene";
    }
}

TEST_F(RewardPopupTest, AFailedChallengeRequestStopsTheFillingThere) {
    // The failing group comes first, while the page has not yet been filled in this test. In the
    // second round the group succeeds and the request after it fails, which moves the point where
    // the filling stops.
    for (const bool groupFails : {true, false}) {
        SCOPED_TRACE(groupFails ? "the group fails" : "the placement fails");
        const std::size_t calls = policy.Calls().size();
        auto& page = Find<ChallengeFinishedRewardDataController>();
        // Sets a colour and a text that the page would not produce, because the page object is
        // shared by both rounds. What is found afterwards was then either written by this opening
        // or left untouched.
        page.backgroundColorImages[1]->SetColor({1.0F, 1.0F, 1.0F, 1.0F});
        page.placementText->SetText("");
        views::challenge::ChallengeSample sample;
        sample.cup = true;
        OpenPage(Reward(RewardType::CHALLENGE_FINISHED));
        Last(rewardRequests.teamName, RequestStatus::SUCCESS, std::string("My team"));
        Last(rewardRequests.lastFinishedChallenge, groupFails ? RequestStatus::FAIL : RequestStatus::SUCCESS,
             groupFails ? views::challenge::ChallengeInfo() : sample.Make());
        Deliver();
        if (!groupFails) Last(rewardRequests.bracketPlacement, RequestStatus::FAIL);
        Deliver();
        Settle();
        ASSERT_GT(policy.Calls().size(), calls);
        EXPECT_FALSE(policy.Calls().back().status.IsSuccess());
        // Compares two truth values: the band has the challenge's colour exactly when the group
        // has succeeded. What was filled in before the failure stays, and what depends on the
        // failed request is not touched, so the placement is empty in both rounds.
        EXPECT_EQ(ImageAt("ChallengeFinishedPage/HeaderBand").GetColor() ==
                      toolkit::color::ColorUtilities::HexToColor(sample.headerColor),
                  !groupFails);
        EXPECT_EQ(TextOf("ChallengeFinishedPage/PlacementText"), "");
        Close();
    }
}

// ---- new academy player -----------------------------------------------------------------

TEST_F(RewardPopupTest, TheAcademyPageShowsTheRecruit) {
    OpenPage(Reward(RewardType::NEW_ACADEMY_PLAYER, "p1"));
    EXPECT_EQ(std::get<0>(requests.player.Calls().back().arguments), "p1");
    Last(requests.teamJersey, RequestStatus::SUCCESS);
    // The figures are chosen for the rounding. 72.6 must become 73, which cutting off the fraction
    // would miss, and 181.4 must become 181, which rounding up would miss.
    Last(requests.player, RequestStatus::SUCCESS, PlayerWith({}, 72.6, 181.4));
    Deliver();
    Settle();
    EXPECT_EQ(TextOf("NewAcademyPlayerPage/NationalityAndNameText"),
              shell::text::StringUtilities::NationalitySpriteString(containers::Nationality::SCOTLAND) + " A. Lee");
    EXPECT_EQ(TextOf("NewAcademyPlayerPage/AgeText"), "17");
    EXPECT_EQ(TextOf("NewAcademyPlayerPage/WeightText"), "73 kg");
    EXPECT_EQ(TextOf("NewAcademyPlayerPage/HeightText"), "181 cm");
}

// ---- special ability ----------------------------------------------------------------------

TEST_F(RewardPopupTest, TheAbilityPageDrawsEachKindOfSlot) {
    using Type = ::Enum::Services::Player::SpecialAbilityType;
    // One slot of each kind: not yet claimed, claimed with levels, and claimed without a level
    // bar. Their position in the list is also the slot index given in the context, which the
    // ASSERT in the loop confirms.
    const auto player = PlayerWith({test_kit::player_data::UnclaimedSlot(61),
                                    test_kit::player_data::ClaimedSlot(Type::MATCH_ABILITY, "strike", 1),
                                    test_kit::player_data::ClaimedSlot(Type::AMBIDEXTROUS, "both", 0)});
    auto& page = Find<PlayerSpecialAbilityClaimRewardDataController>();
    const std::string kAbility = "PlayerSpecialAbilityClaimPage/";
    for (const int slot : {0, 1, 2}) {
        SCOPED_TRACE(slot);
        auto context = Reward(RewardType::SPECIAL_ABILITY_CLAIM, "p1");
        context->Add(DataContextIdentifiers::Reward::SPECIAL_ABILITY_SLOT_INDEX(), slot);
        OpenPage(context);
        Last(requests.player, RequestStatus::SUCCESS, player);
        Last(requests.teamJersey, RequestStatus::SUCCESS);
        Last(requests.playerSkills, RequestStatus::SUCCESS);
        Deliver();
        Settle();
        const auto& ability = (*player.SpecialAbilities())[static_cast<std::size_t>(slot)];
        ASSERT_EQ(ability.SlotIndex(), slot);
        const auto& claimed = ability.ClaimedData();
        EXPECT_EQ(TextOf(kAbility + "PlayerNameText"), "Ann Lee");
        EXPECT_EQ(TextOf(kAbility + "AbilityNameText"), claimed.Display().Name());
        EXPECT_EQ(PageShown(kAbility + "Rank/AssignableContainer"), slot == 0);
        EXPECT_EQ(PageShown(kAbility + "Rank/AssignedContainer"), slot != 0);
        using toolkit::color::ColorUtilities;
        // An unclaimed slot has no level and so no colours from the document; the page's own fixed
        // colours are expected.
        if (slot == 0) {
            EXPECT_EQ(page.rankLeftGradient->Color1(), page.assignableLeftHalfColor);
            EXPECT_EQ(page.rankRightGradient->Color2(), page.assignableRightHalfColor);
            EXPECT_EQ(ImageAt(kAbility + "Rank/Backplate").GetColor(), page.assignableBackplateColor);
            EXPECT_EQ(ImageAt(kAbility + "Rank/DropShadow").GetColor(), page.assignableDropShadowColor);
        } else {
            // A claimed slot takes its colours from its current level. PlayerWith has given each
            // level different ones, so a page that reads the level next to it, or the left
            // gradient instead of the right, does not match.
            const auto current = claimed.CurrentLevel();
            const auto& level = current.Display();
            EXPECT_EQ(ImageAt(kAbility + "Rank/Backplate").GetColor(),
                      ColorUtilities::HexToColor(level.ColorBorder().value_or("")));
            EXPECT_EQ(ImageAt(kAbility + "Rank/DropShadow").GetColor(),
                      ColorUtilities::HexToColor(level.BackgroundGradientRight().ColorEnd().value_or("")));
            // The level bar only for a levelled ability.
            EXPECT_EQ(PageShown(kAbility + "Rank/AssignedContainer/LevelBar"), slot == 1);
            // The slot made with level 1 must fill the bar to 2. The ambidextrous ability has no
            // bar to read, which is why its value is not looked at.
            if (slot == 1) {
                EXPECT_FLOAT_EQ(page.specialAbilityLevelBar->slider->Value(), 2.0F);
            }
        }
        Close();
    }
}

TEST_F(RewardPopupTest, AMissingOrInvalidAbilitySlotLogsAndCloses) {
    // 5 lies beyond the player's single slot. It can be recognised as invalid when the player has
    // arrived, while a missing index is known before any request goes out.
    for (const std::optional<int> slot : {std::optional<int>(), std::optional<int>(5)}) {
        SCOPED_TRACE(slot ? "invalid" : "missing");
        log.Clear();
        auto context = Reward(RewardType::SPECIAL_ABILITY_CLAIM, "p1");
        if (slot) context->Add(DataContextIdentifiers::Reward::SPECIAL_ABILITY_SLOT_INDEX(), *slot);
        const std::size_t calls = requests.player.CallCount();
        OpenPage(context);
        if (slot) {
            Last(requests.player, RequestStatus::SUCCESS, PlayerWith({test_kit::player_data::UnclaimedSlot(61)}));
            Last(requests.teamJersey, RequestStatus::SUCCESS);
            Last(requests.playerSkills, RequestStatus::SUCCESS);
            Deliver();
        } else {
            // Without a slot the page must give up before it asks for anything. The count is
            // compared with the one before the opening, as earlier rounds may have made calls.
            EXPECT_EQ(requests.player.CallCount(), calls);
        }
        Settle();
        EXPECT_THAT(Stack(), ElementsAre("HOME"));
        // The two cases close in the same way and differ in their message, so the log tells which
        // check has stopped the page. It was cleared at the start of the round to keep the other
        // message out.
        EXPECT_TRUE(log.AnyContains(slot ? "Tried to claim ability at invalid slotIndex!"
                                         : "Tried to claim ability without slotIndex!"));
    }
}

TEST_F(RewardPopupTest, TheAbilityPageFinishesItsTutorialStepWhenTriggered) {
    using Claim = framework::core::identifiers::TutorialStateIdentifiers::ClaimSpecialAbility;
    tutorials.SetupState(guided_content::tutorial::TutorialLoopType::CLAIM_SPECIAL_ABILITY,
                         guided_content::tutorial::TutorialLoopState::FORCED_ACTIVE, false, 0);
    guided_content::tutorial::TutorialState* loop = nullptr;
    ASSERT_TRUE(tutorials.TryGetTutorialState(guided_content::tutorial::TutorialLoopType::CLAIM_SPECIAL_ABILITY, loop));
    loop->Activate();
    // Starts on the step that the page finishes once it is shown. The context and the answers
    // below are those of a normal claim, as a failed or closed page would not complete the step.
    loop->SubStateIndex = loop->GetIndexOfSubState(Claim::SHOW_CLAIMED());
    auto context = Reward(RewardType::SPECIAL_ABILITY_CLAIM, "p1");
    context->Add(DataContextIdentifiers::Reward::SPECIAL_ABILITY_SLOT_INDEX(), 0);
    OpenPage(context);
    Last(requests.player, RequestStatus::SUCCESS, PlayerWith({test_kit::player_data::UnclaimedSlot(61)}));
    Last(requests.teamJersey, RequestStatus::SUCCESS);
    Last(requests.playerSkills, RequestStatus::SUCCESS);
    Deliver();
    Settle();
    // Gives the tutorial two more frames after the page has settled. The check after it asks for a
    // later step and not for a certain one, and the highlighter must be off again so that nothing
    // stays marked.
    Run(2);
    EXPECT_GT(loop->SubStateIndex, loop->GetIndexOfSubState(Claim::SHOW_CLAIMED()));
    EXPECT_FALSE(highlighter.IsHighlighting());
}

// ---- transfer completed -----------------------------------------------------------------

TEST_F(RewardPopupTest, TheTransferPageTellsWhoSoldAndBought) {
    // The user's id decides which side of a transfer is the user's own: "me" as the seller makes a
    // sale, "me" as the bidder a purchase. It is static, so it must be set before a page opens and
    // cleared at the end of the test.
    client_data::callbacks::MyIdentifier::Set("me");
    using Kind = client_data::transfer::TransferPlayerType;
    using client_data::transfer::TransferPlayerDataContainer;
    using shell::text::StringUtilities;
    using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
    const auto translations = test_kit::player_data::TranslationMap({});
    const auto league = test_kit::player_data::FortnightLeague();
    auto document = test_kit::player_data::ContainerPlayerConfig();
    test_kit::player_data::GiveRenewalLengths(*document, {{1, 0}, {2, 0.1}, {3, 0.25}});
    const client_data::transfer::PlayerDocument playerConfig = document;
    // Builds the same auction with one bid each time and changes nothing but the two parties. The
    // rows for sold and bought thus differ in who "me" is, and any difference in what the page
    // shows comes from that.
    const auto auctionOf = [&](const std::string& seller, const std::string& bidder) {
        auto auction = test_kit::player_data::Auction(
            "a1", test_kit::player_data::Snapshot("p1", seller), 1000,
            {test_kit::player_data::Bid("b1", "a1", bidder, 1, 1500)});
        return TransferPlayerDataContainer(
            {translations, test_kit::player_data::ClubDocument(test_kit::player_data::ClubWithFacilityValues()), league,
             playerConfig},
            *auction, 1);
    };
    auto signedResult = std::make_shared<::Message::Services::Player::SignedScoutResultResponse>();
    signedResult->PlayerSnapshot = test_kit::player_data::Snapshot("p1", "me");
    signedResult->Cost = 300;
    const TransferPlayerDataContainer scouted({translations, league, playerConfig}, *signedResult);
    // The page sets each inserted value in bold and keeps it from breaking across lines. The
    // expected text has to wrap every parameter in the same way before it is inserted.
    const auto wrap = [](const std::string& value) { return "<style=\"Bold (700)\"><nobr>" + value + "</nobr></style>"; };
    const struct {
        const char* name;
        Kind kind;
        TransferPlayerDataContainer record;
        bool sold;
        std::string term;
        // The other team as shown; none for a scout result.
        std::optional<std::string> team;
    } rows[] = {
        {"sold", Kind::AUCTION, auctionOf("me", "buyer"), true, "reward/transfer_completed_seller_auction", "BUYER FC"},
        {"bought", Kind::AUCTION, auctionOf("seller", "me"), false, "reward/transfer_completed_buyer_auction",
         "SELLER UNITED"},
        {"scouted", Kind::SCOUT_RESULT, scouted, false, "reward/transfer_completed_buyer_scout", std::nullopt},
    };
    const std::string kTransfer = "TransferCompletedPage/";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The context's id means something different for each kind: the auction's id for an
        // auction, the player's id for a scout result.
        auto context = Reward(RewardType::TRANSFER_COMPLETED, row.kind == Kind::AUCTION ? "a1" : "p1");
        context->Add(DataContextIdentifiers::Reward::TRANSFER_PLAYER_TYPE(), row.kind);
        // The emblem is switched off before each opening. When it is found shown after a purchase,
        // this opening has switched it on, and it is not left from another row.
        Find<TransferCompletedRewardDataController>().playerEmblem->Object().SetActive(false);
        OpenPage(context);
        if (row.kind == Kind::AUCTION) {
            EXPECT_EQ(std::get<0>(rewardRequests.auction.Calls().back().arguments), "a1");
            Last(rewardRequests.auction, RequestStatus::SUCCESS, row.record);
            Deliver();
            // Two team names are asked for, the buyer's first and the seller's second, so the last
            // two calls are taken in that order. In the sold row they are "buyer" and "me", in the
            // bought row "me" and "seller".
            const auto& names = rewardRequests.teamNameInTeam.Calls();
            ASSERT_GE(names.size(), 2U);
            const std::size_t buyer = names.size() - 2;
            EXPECT_EQ(std::get<0>(names[buyer].arguments), row.sold ? "buyer" : "me");
            EXPECT_EQ(std::get<0>(names[buyer + 1].arguments), row.sold ? "me" : "seller");
            // The answers are in mixed case while the rows expect capitals: "Buyer FC" must appear
            // as "BUYER FC". The user's own name is answered too, but must not turn up in the
            // text.
            rewardRequests.teamNameInTeam.Answer(buyer, RequestStatus::SUCCESS, std::string(row.sold ? "Buyer FC" : "My team"));
            rewardRequests.teamNameInTeam.Answer(buyer + 1, RequestStatus::SUCCESS,
                                                 std::string(row.sold ? "My team" : "Seller United"));
            Last(requests.player, RequestStatus::SUCCESS, PlayerWith({}));
            Last(requests.teamJersey, RequestStatus::SUCCESS);
        } else {
            Last(requests.teamJersey, RequestStatus::SUCCESS);
            Last(rewardRequests.signedScoutResult, RequestStatus::SUCCESS, row.record);
            Deliver();
            EXPECT_EQ(std::get<0>(requests.player.Calls().back().arguments), "p1");
            Last(requests.player, RequestStatus::SUCCESS, PlayerWith({}));
        }
        Deliver();
        Settle();
        // A sale shows the money received and no player, a purchase the player and no money. The
        // two are opposites in every row.
        EXPECT_EQ(PageShown(kTransfer + "CashCard"), row.sold);
        if (row.sold) {
            EXPECT_EQ(TextOf(kTransfer + "CashCard/AmountText"),
                      StringUtilities::GetCurrencyString(GameCurrencyType::CASH, row.record.Price()));
        }
        EXPECT_EQ(PageShown(kTransfer + "PlayerEmblem"), !row.sold);
        // The order is player, price, team, as the parameters are inserted by position. Auctions
        // are paid in cash and scout results in coins, and as a scout result has no other team its
        // text gets two parameters.
        std::vector<std::string> parameters{
            wrap("A. Lee"), wrap(StringUtilities::GetCurrencyString(
                                row.team ? GameCurrencyType::CASH : GameCurrencyType::COIN, row.record.Price()))};
        if (row.team) parameters.push_back(wrap(*row.team));
        EXPECT_EQ(TextOf(kTransfer + "DescriptionText"),
                  toolkit::basics::StringExtensions::InsertParameters(
                      shell::localization::LocalizationManager::Term(row.term), parameters));
        Close();
    }
    client_data::callbacks::MyIdentifier::Clear();
}

// ---- skill pages ----------------------------------------------------------------------------

TEST_F(RewardPopupTest, TheTeamAveragePageShowsTheAchievedSkill) {
    // The answer is 617 steps at 10 to a level, which is level 61 with 7 steps towards the next.
    // The page must show 61, so the rest is cut off and not rounded up to 62.
    OpenPage(Reward(RewardType::TEAM_AVERAGE_SKILL_INCREASED));
    Last(rewardRequests.teamAverageSkill, RequestStatus::SUCCESS,
         shell::game_requests::RewardRequests::TeamAverageSkill(containers::AverageSkillDataContainer(617, 10), {}));
    Deliver();
    Settle();
    EXPECT_EQ(TextOf("TeamAverageSkillValuePage/SkillAverageText"), "61");
}

// Ten players: four developed by a whole level each, the squad at 61 and 62
// afterwards: the average goes from 60 (8 of 10) to 61 (2 of 10).
TeamDevelopmentDataContainer TeamSkillUp(double gain = 1.0) {
    // The squad's sum afterwards is 8 x 61 + 2 x 62 = 612, or 61.2 on average over ten players.
    // Before the four gains of 1.0 it was 608, or 60.8. A gain of -1.0 makes the earlier sum 616
    // and so turns the same squad into a loss, from 61.6 to 61.2.
    std::vector<containers::PlayerDevelopmentDataContainer> developed;
    std::vector<std::pair<std::string, int>> squad;
    for (int index = 0; index < 4; ++index) {
        const std::string id = "p" + std::to_string(index);
        developed.push_back(Development(id, 60.0, EverySkill(gain), std::string(1, char('A' + index))));
        squad.emplace_back(id, 61);
    }
    for (int index = 4; index < 10; ++index) squad.emplace_back("p" + std::to_string(index), index < 8 ? 61 : 62);
    return TeamDevelopment(std::move(developed), std::move(squad));
}

// Adds the helpers for the page of increased skills. They read the texts and the bar through the
// scene's paths, so they see what a player would see.
class IncreasedSkillsTest : public RewardPopupTest {
protected:
    IncreasedSkillsRewardDataController& Page() { return Find<IncreasedSkillsRewardDataController>(); }
    // The match and the history index choose where the figures come from; with neither of them the
    // page uses the latest training. ANIMATE is added only when wanted, so the tests without it
    // also cover a context that lacks the key.
    std::shared_ptr<DataContext> Skills(bool animate, std::optional<std::string> match = {},
                                        std::optional<int> history = {}) {
        auto context = Reward(RewardType::INCREASED_SKILLS);
        if (animate) context->Add(DataContextIdentifiers::Reward::ANIMATE(), true);
        if (match) context->Add(DataContextIdentifiers::Reward::DEVELOPMENT_MATCH_GUID(), *match);
        if (history) context->Add(DataContextIdentifiers::Reward::TRAINING_HISTORY_INDEX(), *history);
        return context;
    }
    void AnswerTraining(const TeamDevelopmentDataContainer& training) {
        Last(requests.latestPerformedTraining, RequestStatus::SUCCESS, training);
        Deliver();
        Settle();
    }
    std::string Average() { return TextOf("IncreasedSkillsPage/TeamSkillValueText"); }
    float Bar() { return Page().teamSkillValueProgressBar->slider->Value(); }
    std::string Counter(const std::string& name) { return TextOf("IncreasedSkillsPage/Counters/" + name + "/Text"); }
    // Counts the single page's column and then the two columns of the page for several players. A
    // child counts by its own active flag, whatever its parents are, so a view left behind on a
    // page that is now hidden would still be found. A column that does not exist counts as zero.
    std::vector<int> ViewsPerColumn() {
        std::vector<int> counts;
        for (const char* column : {"SinglePage/Column", "MultiplePage/Column0", "MultiplePage/Column1"}) {
            const SceneObject* object = test_kit::engine::Find(engine.Engine(), kRewardRoot + "Pages/IncreasedSkillsPage/ScrollArea/Players/" + column);
            int count = 0;
            for (std::size_t index = 0; object != nullptr && index < object->ChildCount(); ++index)
                count += object->Child(index).IsActiveSelf() ? 1 : 0;
            counts.push_back(count);
        }
        return counts;
    }
};

// Opens the page twice in one test on purpose: the second opening has to give back the view of the
// first and change from one layout to the other.
TEST_F(IncreasedSkillsTest, PlayersFillTheSinglePageOrTheLowestColumn) {
    const std::string kPlayers = "IncreasedSkillsPage/ScrollArea/Players/";
    // One player: the single page, no heights counted.
    OpenPage(Skills(false));
    AnswerTraining(TeamDevelopment({Development("p1", 60.0, {{SkillType::SPEED, 2.0}})}));
    EXPECT_TRUE(PageShown(kPlayers + "SinglePage"));
    EXPECT_THAT(ViewsPerColumn(), ElementsAre(1, 0, 0));
    EXPECT_TRUE(Page().VerticalGroupHeights().empty());
    Close();
    // Three players with 2, 0 and 1 changed skills over two columns.
    OpenPage(Skills(false));
    AnswerTraining(TeamDevelopment({Development("p1", 60.0, {{SkillType::SPEED, 2.0}, {SkillType::STAMINA, 1.0}}, "A"),
                             Development("p2", 60.0, {}, "B"), Development("p3", 60.0, {{SkillType::SPEED, 1.0}}, "C")}));
    EXPECT_TRUE(PageShown(kPlayers + "MultiplePage"));
    // The first player goes to the first column, as both are empty, and the second to the other
    // one. The third joins the second, because a player without changed skills takes less room
    // than the 840 of the first with two.
    EXPECT_THAT(ViewsPerColumn(), ElementsAre(0, 1, 2)) << "the single page's view went back to its pool";
    const auto& heights = Page().VerticalGroupHeights();
    EXPECT_FLOAT_EQ(heights.at(Page().verticalGroups[0].Get()), 840.0F);
    EXPECT_FLOAT_EQ(heights.at(Page().verticalGroups[1].Get()), 1140.0F);
}

TEST_F(IncreasedSkillsTest, AMatchHidesTheEnergyAndMoraleCountersATrainingShowsThem) {
    const struct {
        const char* name;
        std::optional<std::string> match;
        std::optional<int> history;
    } rows[] = {{"the latest training", {}, {}}, {"a past training", {}, 2}, {"a match", std::string("m1"), {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The latest training is asked for in one row out of three, and the count may already
        // stand above zero, so the check there is for one call more than this.
        const std::size_t latest = requests.latestPerformedTraining.CallCount();
        OpenPage(Skills(false, row.match, row.history));
        const auto training = TeamSkillUp();
        // Each source has its own request and passes on its own key, the match's id or the history
        // index. All three are answered with the same development, so the differences checked
        // below come from the source alone.
        if (row.match) {
            EXPECT_EQ(std::get<0>(rewardRequests.teamDevelopment.Calls().back().arguments), "m1");
            Last(rewardRequests.teamDevelopment, RequestStatus::SUCCESS, training);
        } else if (row.history) {
            EXPECT_EQ(std::get<0>(rewardRequests.trainingResult.Calls().back().arguments), 2);
            Last(rewardRequests.trainingResult, RequestStatus::SUCCESS, training);
        } else {
            EXPECT_EQ(requests.latestPerformedTraining.CallCount(), latest + 1);
            Last(requests.latestPerformedTraining, RequestStatus::SUCCESS, training);
        }
        Deliver();
        Settle();
        EXPECT_EQ(PageShown("IncreasedSkillsPage/Counters/Energy"), !row.match);
        EXPECT_EQ(PageShown("IncreasedSkillsPage/Counters/Morale"), !row.match);
        EXPECT_EQ(PageShown("IncreasedSkillsPage/TrainingHeader"), !row.match);
        EXPECT_EQ(PageShown("IncreasedSkillsPage/ProgressHeader"), row.match.has_value());
        EXPECT_FALSE(PageShown("IncreasedSkillsPage/DailyChallengeBarSingle"));
        // Without ANIMATE the new values at once.
        EXPECT_EQ(Average(), "<sprite name=\"Star overall\"> 61");
        // The bar holds the steps beyond the whole level. With an average of 61.2 and ten steps to
        // a level that is 2, next to the 61 in the text.
        EXPECT_FLOAT_EQ(Bar(), 2.0F);
        EXPECT_EQ(Counter("Team"), "<sprite name=\"Star individual\"> " + std::to_string(training.SumIndividualSkillUpsSeniors()));
        Close();
    }
}

TEST_F(IncreasedSkillsTest, TheAverageCountsUpStepByStep) {
    const auto training = TeamSkillUp();
    // Fixes the figures that the expected steps below are written for, from 60 with 8 of 10 to 61
    // with 2 of 10. If the kit computed them differently, the test would stop here and not in the
    // sequence.
    ASSERT_EQ(training.PreviousAverageSkill().AchievedSkill(), 60);
    ASSERT_EQ(training.PreviousAverageSkill().ProgressToNextSkill(), 8);
    ASSERT_EQ(training.PreviousAverageSkill().StepsRequiredForSkillup(), 10);
    ASSERT_EQ(training.NewAverageSkill().AchievedSkill(), 61);
    ASSERT_EQ(training.NewAverageSkill().ProgressToNextSkill(), 2);
    OpenPage(Skills(true));
    AnswerTraining(training);
    // The whole steps the bar rests on between frames, and how far it got
    // before the reset (it reaches 10 and drops to 0 within one frame).
    std::vector<float> steps;
    std::vector<std::string> averages;
    float highest = 0.0F;
    // Reads first and runs the frame afterwards, so the state right after the answer is part of
    // the record. 300 frames are about 4.8 seconds, during which the whole count has to finish.
    for (int frame = 0; frame < 300; ++frame, Run(1)) {
        if (Average().empty()) continue;
        const float value = Bar();
        // Values between two steps are passed over and a repeated value is noted once, so the list
        // holds the resting points: 8 and 9, then 0, 1 and 2 after the level-up.
        if (value == std::round(value) && (steps.empty() || steps.back() != value)) steps.push_back(value);
        if (averages.empty() || averages.back() != Average()) averages.push_back(Average());
        // The highest value is taken while the old average is still the only one seen. After the
        // change of level the bar starts again from 0, and its values would say nothing about how
        // far it had come.
        if (averages.size() == 1) highest = std::max(highest, value);
    }
    EXPECT_THAT(steps, ElementsAre(8.0F, 9.0F, 0.0F, 1.0F, 2.0F));
    EXPECT_GT(highest, 9.9F);
    EXPECT_LE(highest, 10.0F);
    EXPECT_THAT(averages, ElementsAre("<sprite name=\"Star overall\"> 60", "<sprite name=\"Star overall\"> 61"));
    EXPECT_EQ(Counter("Team"), "<sprite name=\"Star individual\"> " + std::to_string(training.SumIndividualSkillUpsSeniors()));
}

TEST_F(IncreasedSkillsTest, AnAverageBelowThePreviousShowsTheNewValuesAtOnce) {
    // Every developed player lost a level.
    const auto training = TeamSkillUp(-1.0);
    // The loss is 61.6 to 61.2, so the whole level stays 61 and the values differ in the steps
    // alone. The comparison therefore uses the exact averages and not the achieved levels.
    ASSERT_GT(training.PreviousAverageSkill().FloatValue(), training.NewAverageSkill().FloatValue());
    OpenPage(Skills(true));
    AnswerTraining(training);
    EXPECT_EQ(Average(), "<sprite name=\"Star overall\"> " + std::to_string(training.NewAverageSkill().AchievedSkill()));
    EXPECT_FLOAT_EQ(Bar(), static_cast<float>(training.NewAverageSkill().ProgressToNextSkill()));
    // Runs on for about two seconds to show that no count-up starts late. ANIMATE was asked for,
    // so it is the falling average that keeps the animation away.
    Run(120);
    EXPECT_EQ(Average(), "<sprite name=\"Star overall\"> " + std::to_string(training.NewAverageSkill().AchievedSkill()));
}

TEST_F(IncreasedSkillsTest, AFailedRequestKeepsTheResetValues) {
    // A first opening leaves views and figures.
    OpenPage(Skills(false));
    // Gives the page views and counters other than zero. Without this first opening the zeros
    // checked below would also be found if the page did not reset anything.
    AnswerTraining(TeamSkillUp());
    Close();
    const std::size_t calls = policy.Calls().size();
    // Uses a match so that another request than the one of the first opening fails; the earlier
    // training's answer cannot fill the page again.
    OpenPage(Skills(false, std::string("m1")));
    Last(rewardRequests.teamDevelopment, RequestStatus::FAIL);
    Deliver();
    Settle();
    ASSERT_GT(policy.Calls().size(), calls);
    // The reset happens on opening and not on success, so after a failure the page shows zeros and
    // empty columns instead of the figures of the opening before.
    EXPECT_EQ(Counter("Team"), "<sprite name=\"Star individual\"> 0");
    EXPECT_EQ(Counter("Academy"), "<sprite name=\"Star academy\"> 0");
    EXPECT_THAT(ViewsPerColumn(), ElementsAre(0, 0, 0));
}

}  // namespace
}  // namespace game::screens::rewards
