// The reward popup's own scene over the shell's scene handling, transition
// and popup managers (HOME beneath it a recording screen), with the trained
// player's requests scripted and a recording central status policy. Time
// is the headless loop's manual clock; taps go through the pointer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/facilities/training_records/team_development.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/rewards_shop_inventory/reward_data_controller_base.h"
#include "game/screens/rewards_shop_inventory/reward_scene.h"
#include "game/screens/rewards_shop_inventory/trained_player_reward_data_controller.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/views/training/training_result_views.h"
#include "network/config/team/team_document.h"
#include "network/messages/player/player_records.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_game_requests.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"

namespace game::screens::rewards {
namespace {

namespace containers = client_data::player::containers;
using client_data::facilities::TeamDevelopmentDataContainer;
using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using engine::SceneObject;
using Controller = TrainedPlayerRewardDataController;
using FacilityType = ::Enum::Services::Club::FacilityType;
using SkillType = ::Enum::Services::Player::SkillType;
using RequestStatus = network::core::status::RequestStatus;
using RequestStatusCode = network::core::status::RequestStatusCode;
using ::testing::ElementsAre;

const std::string kRoot = "REWARD:Root/";
const std::string kPage = kRoot + "Pages/TrainedPlayerPage/";

// Every skill at `value` after `changes` (type, gain) were applied.
containers::PlayerDevelopmentDataContainer Development(const std::string& guid, double value,
                                                       const std::vector<std::pair<SkillType, double>>& changes) {
    auto skills = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::Skill>>>();
    for (const auto& [category, types] : containers::SkillDataContainer::SkillDictionary()) {
        for (const SkillType type : types) {
            auto skill = std::make_shared<::Message::Services::Player::Skill>();
            skill->SkillType = type;
            skill->Value = value;
            skills->push_back(std::move(skill));
        }
    }
    return containers::PlayerDevelopmentDataContainer(
        containers::PlayerDocumentConfig(test_kit::player_data::ContainerPlayerConfig()), guid, "Ann", "Lee", 7,
        nullptr, skills, test_kit::player_data::SkillChanges(changes),
        ::Enum::Services::Player::PlayingPosition::CENTER_MIDFIELDER, false, 0.0F,
        containers::PlayerDevelopmentType::TRAINING, {});
}

std::vector<std::pair<SkillType, double>> EverySkill(double gain) {
    std::vector<std::pair<SkillType, double>> changes;
    for (const auto& [category, types] : containers::SkillDataContainer::SkillDictionary()) {
        for (const SkillType type : types) changes.emplace_back(type, gain);
    }
    return changes;
}

TeamDevelopmentDataContainer Training(std::vector<containers::PlayerDevelopmentDataContainer> players) {
    auto config = std::make_shared<::Config::TeamConfig>();
    config->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
    config->AverageSkill->BestPlayers = 20;
    auto squad = std::make_shared<std::vector<client_data::facilities::DevelopmentPlayerSkill>>();
    for (const auto& player : players) squad->emplace_back(player.GUID(), 60);
    return TeamDevelopmentDataContainer::Combined(
        client_data::facilities::DevelopmentTeamConfigs(config),
        {std::make_shared<const std::vector<containers::PlayerDevelopmentDataContainer>>(std::move(players))}, squad,
        nullptr);
}

class RewardPopupTest : public ::testing::Test {
protected:
    RewardPopupTest() {
        Controller::animationStartDelay = 1.0F;
        Controller::barFlashDuration = 0.5F;
        Controller::skillSpinSpeed = 0.2F;
        Controller::animationEndDelay = 0.5F;
        Controller::animationStepsStaggerDelay = 0.25F;
        Controller::levelupAdditionalDelay = 0.75F;
        engine.Engine().RegisterScene("REWARD", BuildRewardScene);
        const auto load = engine.Engine().LoadSceneAdditive("REWARD");
        EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        controller = test_kit::engine::FindComponent<Controller>(engine.Engine(), "REWARD:Root");
        log.Clear();
    }

    std::shared_ptr<DataContext> Context(std::optional<int> type) {
        auto context = std::make_shared<DataContext>();
        if (type) context->Add(DataContextIdentifiers::Reward::REWARD_TYPE(), static_cast<RewardType>(*type));
        return context;
    }
    std::shared_ptr<DataContext> TrainedPlayer(std::optional<int> index) {
        auto context = Context(static_cast<int>(RewardType::TRAINED_PLAYER));
        if (index) context->Add(DataContextIdentifiers::Reward::TRAINING_RESULT_INDEX(), *index);
        return context;
    }
    // Opens the popup as the training run does, with the wait started at
    // once; the opening stalls until the page's requests have answered.
    engine::RoutineHandle Open(std::shared_ptr<DataContext> context) {
        screens.transitions.OpenPopup(SceneType::REWARD, std::move(context));
        auto wait = events.StartRoutine(Controller::WaitFor());
        Deliver();
        return wait;
    }
    // Frames with the data layer's pump, which runs the queued answers.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame();
            loop.Pump().Tick();
        }
    }
    void Deliver() { Run(3); }
    void Settle() {
        ASSERT_TRUE(engine.RunUntil([&] {
            loop.Pump().Tick();
            return !screens.transitions.IsInTransition();
        }));
    }
    void Frames(double seconds) {
        Run(static_cast<int>(seconds / 0.016) + 1);
    }
    // Answers the open popup's requests with `training` and a player.
    void Answer(const TeamDevelopmentDataContainer& training) {
        requests.latestPerformedTraining.Answer(requests.latestPerformedTraining.CallCount() - 1, RequestStatus::SUCCESS,
                                                training);
        Deliver();
        ASSERT_GT(requests.player.CallCount(), 0U);
        const std::size_t last = requests.player.CallCount() - 1;
        requests.player.Answer(last, RequestStatus::SUCCESS, Player());
        requests.teamJersey.Answer(last, RequestStatus::SUCCESS, {});
        requests.teamEmblem.Answer(last, RequestStatus::SUCCESS, {});
        requests.playerSkills.Answer(last, RequestStatus::SUCCESS, nullptr);
        Deliver();
        Settle();
    }
    containers::PlayerDataContainer Player() {
        auto record = test_kit::player_data::Player("p1", "me", "Ann", "Lee", containers::Nationality::SCOTLAND);
        test_kit::player_data::GiveSkills(*record, 60.0);
        return containers::PlayerDataContainer(
            containers::PlayerContainerConfigs(test_kit::player_data::TranslationMap({}),
                                               test_kit::player_data::ContainerPlayerConfig(),
                                               test_kit::player_data::FortnightLeague()),
            record, 0.5F, false, {});
    }
    void Tap(const std::string& path) {
        pointer.Tap(path);
        Run(1);
    }
    bool Shown(const std::string& path) {
        const SceneObject* object = test_kit::engine::Find(engine.Engine(), path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    std::string ShownPage() {
        const auto* pages = test_kit::engine::FindComponent<shell::pages::ContentPageRoot>(engine.Engine(), kRoot + "Pages");
        const SceneObject* page = pages != nullptr ? pages->CurrentContentPage() : nullptr;
        return page != nullptr ? page->Name() : "<none>";
    }
    std::vector<views::training::TrainingSkillIncreaseBar*> Bars() {
        return controller->upgradedSkillsObjectPool.UsedPooledObjectsAsComponents<views::training::TrainingSkillIncreaseBar>();
    }
    std::string CardSkill() {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), kPage + "PlayerEmblem/Skill/Number");
        return text != nullptr ? text->Text() : "<none>";
    }
    std::vector<std::string> Stack() { return screens.Stack(); }
    bool Triggered(const char* trigger) { return controller->animator->IsTriggerSet(trigger); }

    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    test_kit::client_data::HeadlessLoop loop;
    test_kit::engine::HeadlessEngine engine{loop};
    SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{engine, managers, {}, {}, {SceneType::REWARD}};
    test_kit::game::FakeStatusPolicy policy;
    test_kit::game::ScriptedGameRequests requests;
    test_kit::engine::Pointer pointer{engine};
    Controller* controller = nullptr;
};

// ---- activation ---------------------------------------------------------------

TEST_F(RewardPopupTest, OnlyTheMatchingPageActivatesAndSwitchesTheParticlesOn) {
    const struct {
        const char* name;
        std::optional<int> type;
        const char* page;
        bool particles;
    } rows[] = {
        {"a trained player", static_cast<int>(RewardType::TRAINED_PLAYER), "TrainedPlayerPage", true},
        // After it, nothing of the earlier opening stays.
        {"no reward type", std::nullopt, "EmptyPage", false},
        {"a number that is no member", 42, "EmptyPage", false},
        // Pages whose controllers come later stay idle.
        {"a facility upgrade", static_cast<int>(RewardType::FACILITY_UPGRADED), "EmptyPage", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto context = Context(row.type);
        context->Add(DataContextIdentifiers::Reward::TRAINING_RESULT_INDEX(), 0);
        context->Add(DataContextIdentifiers::Reward::FACILITY_TYPE(), FacilityType::ARENA);
        const std::size_t calls = requests.latestPerformedTraining.CallCount();
        Open(context);
        if (row.particles) Answer(Training({Development("p1", 60.0, {})}));
        Settle();
        EXPECT_EQ(ShownPage(), row.page);
        EXPECT_EQ(Shown(kRoot + "ParticleRoot"), row.particles);
        EXPECT_EQ(requests.latestPerformedTraining.CallCount() - calls, row.particles ? 1U : 0U);
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(RewardPopupTest, TheOkButtonClosesLikeABackgroundTap) {
    for (const std::string& path : {kRoot + "BackgroundButton", kPage + "OkButton"}) {
        SCOPED_TRACE(path);
        Open(TrainedPlayer(0));
        Answer(Training({Development("p1", 60.0, {})}));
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
    for (const std::optional<int> index : {std::optional<int>(), std::optional<int>(1), std::optional<int>(-1)}) {
        SCOPED_TRACE(index ? std::to_string(*index) : "absent");
        auto wait = Open(TrainedPlayer(index));
        if (index) requests.latestPerformedTraining.Answer(requests.latestPerformedTraining.CallCount() - 1,
                                                           RequestStatus::SUCCESS,
                                                           Training({Development("p1", 60.0, EverySkill(0.5))}));
        Deliver();
        Settle();
        EXPECT_THAT(Stack(), ElementsAre("HOME"));
        EXPECT_FALSE(wait.IsRunning());
        EXPECT_EQ(requests.player.CallCount(), 0U) << "nothing read out of range";
    }
}

TEST_F(RewardPopupTest, APlayerWithoutUpdatedSkillsHasNoBarsAndNoStaggerWait) {
    Open(TrainedPlayer(0));
    Answer(Training({Development("p1", 60.0, {})}));
    EXPECT_TRUE(Bars().empty());
    // The start delay, then only the end delay: closed before the bars' time would have passed.
    Frames(Controller::animationStartDelay + Controller::animationEndDelay + 0.1);
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_TRUE(Controller::animationInterrupted);
}

// ---- failed requests ------------------------------------------------------------

TEST_F(RewardPopupTest, AFailedRequestLeavesThePageUnfilledAndTwoTapsClose) {
    for (const bool groupFails : {false, true}) {
        SCOPED_TRACE(groupFails ? "the group fails" : "the training fails");
        const std::size_t calls = policy.Calls().size();
        Open(TrainedPlayer(0));
        const RequestStatus failed = RequestStatus::FAIL;
        if (groupFails) {
            requests.latestPerformedTraining.Answer(requests.latestPerformedTraining.CallCount() - 1,
                                                    RequestStatus::SUCCESS,
                                                    Training({Development("p1", 60.0, EverySkill(0.5))}));
            Deliver();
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
        ASSERT_GT(policy.Calls().size(), calls);
        EXPECT_FALSE(policy.Calls().back().status.IsSuccess());
        EXPECT_TRUE(Bars().empty());
        // No animation: the start delay passes and nothing closes.
        Frames(Controller::staticAnimationDuration() + 1.0);
        EXPECT_THAT(Stack(), ElementsAre("HOME", "REWARD"));
        Tap(kPage + "TapArea");
        EXPECT_TRUE(controller->HasOpened());
        EXPECT_TRUE(Triggered("Skip"));
        EXPECT_THAT(Stack(), ElementsAre("HOME", "REWARD"));
        Tap(kPage + "TapArea");
        Settle();
        EXPECT_THAT(Stack(), ElementsAre("HOME"));
        controller->animator->ResetTrigger("Skip");
    }
}

// ---- happy path --------------------------------------------------------------------

// The kit's player document counts every skill alike, so the level-up comes
// from a gain on every skill.
TEST_F(RewardPopupTest, ATrainedPlayerLevelsUpSpinsAndClosesByItself) {
    const auto development = Development("p1", 60.5, EverySkill(1.0));
    const float previous = development.PreviousAverageSkill().FloatValue();
    const float result = development.NewAverageSkill().FloatValue();
    ASSERT_GT(development.NewAverageSkill().AchievedSkill(), development.PreviousAverageSkill().AchievedSkill());
    ASSERT_GT(result - previous, Controller::OVERALL_SKILL_ANIMATION_THRESHOLD);
    auto wait = Open(TrainedPlayer(0));
    Answer(Training({development}));
    ASSERT_EQ(Bars().size(), development.UpdatedSkills()->size());
    EXPECT_EQ(CardSkill(), std::to_string(development.PreviousAverageSkill().AchievedSkill()));
    const auto* name = test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), kPage + "PlayerNameText");
    EXPECT_EQ(name->Text(), "A. Lee");
    EXPECT_FALSE(Shown(kPage + "LevelUpEffects/Effect0"));
    Frames(Controller::animationStartDelay + Controller::barFlashDuration + Controller::animationStepsStaggerDelay);
    EXPECT_TRUE(Triggered("OnLevelUp"));
    EXPECT_TRUE(Shown(kPage + "LevelUpEffects/Effect0"));
    EXPECT_TRUE(wait.IsRunning());
    Frames(Controller::levelupAdditionalDelay + Controller::SpinDuration(previous, result) + 0.1);
    EXPECT_EQ(CardSkill(), std::to_string(development.NewAverageSkill().AchievedSkill()));
    Frames(Controller::animationEndDelay + 0.1);
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_FALSE(wait.IsRunning());
    // Closed once: a later tap finds nothing to close.
    log.Clear();
    controller->InterruptAnimation();
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_FALSE(log.AnyContains("no popup"));
}

TEST_F(RewardPopupTest, ALevelUpNotAboveTheThresholdDoesNotSpin) {
    const auto development = Development("p1", 60.02, EverySkill(0.07));
    ASSERT_GT(development.NewAverageSkill().AchievedSkill(), development.PreviousAverageSkill().AchievedSkill());
    ASSERT_LE(development.NewAverageSkill().FloatValue() - development.PreviousAverageSkill().FloatValue(),
              Controller::OVERALL_SKILL_ANIMATION_THRESHOLD);
    Open(TrainedPlayer(0));
    Answer(Training({development}));
    // Start, bars, level-up and end: closed without a spin's time.
    Frames(Controller::staticAnimationDuration() + Controller::levelupAdditionalDelay + 0.1);
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_EQ(CardSkill(), std::to_string(development.PreviousAverageSkill().AchievedSkill()))
        << "the card keeps the previous value";
}

TEST(TrainedPlayerSpinTest, TheSpinLastsTheGainTimesTheSpeedAtLeastTheLowerBound) {
    Controller::skillSpinSpeed = 0.2F;
    EXPECT_FLOAT_EQ(Controller::SpinDuration(58.5F, 59.5F), 0.4F);
    EXPECT_FLOAT_EQ(Controller::SpinDuration(58.0F, 61.0F), 0.6F);
    EXPECT_EQ(Controller::OVERALL_SKILL_ANIMATION_THRESHOLD, 0.07999999821F);
}

TEST_F(RewardPopupTest, ATapDuringTheStartDelayStartsTheBarsAndASecondCloses) {
    auto wait = Open(TrainedPlayer(0));
    Answer(Training({Development("p1", 60.0, {{SkillType::SPEED, 2.0}, {SkillType::STAMINA, 3.0}})}));
    // One bar per trained skill, in order, each with its gain.
    const auto bars = Bars();
    ASSERT_EQ(bars.size(), 2U);
    EXPECT_EQ(bars[0]->increaseText->Text(), "+2");
    EXPECT_EQ(bars[1]->increaseText->Text(), "+3");
    EXPECT_FALSE(controller->HasOpened());
    Tap(kPage + "TapArea");
    EXPECT_TRUE(controller->HasOpened());
    EXPECT_THAT(Stack(), ElementsAre("HOME", "REWARD"));
    EXPECT_TRUE(wait.IsRunning());
    Tap(kPage + "TapArea");
    Settle();
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    Run(1);
    EXPECT_FALSE(wait.IsRunning());
}

// ---- the wait ----------------------------------------------------------------------

TEST_F(RewardPopupTest, AWaitStartedBeforeTheNextPopupLoadsWaitsForThatPopup) {
    Open(TrainedPlayer(0));
    Answer(Training({Development("p1", 60.0, {}), Development("p2", 60.0, {})}));
    Tap(kPage + "TapArea");
    Tap(kPage + "TapArea");
    ASSERT_TRUE(Controller::animationInterrupted);
    Settle();
    // The run opens the second popup right after the first finished.
    auto wait = Open(TrainedPlayer(1));
    Answer(Training({Development("p1", 60.0, {}), Development("p2", 60.0, {})}));
    Deliver();
    EXPECT_TRUE(wait.IsRunning()) << "the first popup's finished flag does not end it";
    EXPECT_THAT(Stack(), ElementsAre("HOME", "REWARD"));
    // Closed through its frame before it finished.
    pointer.PressAt({2.0F, 2.0F});
    pointer.Release();
    Settle();
    Run(1);
    EXPECT_THAT(Stack(), ElementsAre("HOME"));
    EXPECT_FALSE(wait.IsRunning());
}

}  // namespace
}  // namespace game::screens::rewards
