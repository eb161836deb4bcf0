// The team-preparation screen built by its scene builder on a headless
// engine, its data-layer reads answered inside the call from a table of
// values per case; the central status policy is a recording one.

#include "game/screens/match/preparation/preparation_data_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client_data/facilities/training_records/training_records.h"
#include "client_data/facilities/upgrades/facility_records.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/match/preparation/preparation_scene.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/toolkit/progress/preparation_bar.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "testing/engine/engine_fixture.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_request.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"

namespace game::screens::match::preparation {
namespace {

using client_data::facilities::TrainingLogEntryDataContainer;
using client_data::facilities::TrainingSlotDataContainer;
using engine::SceneObject;
using network::core::status::RequestStatusCode;
using services::analytics::AnalyticsEvent;
using Slots = PreparationRequests::Slots;
using ContentType = shell::references::TutorialAdditionalContentType;

const RequestStatus OK(RequestStatusCode::OK);
const RequestStatus FAILED(RequestStatusCode::Fail);

// What the data layer answers for one load.
struct Data {
    std::int32_t energyCards = 3, moraleCards = 3, healingCards = 3;
    std::int32_t energyCost = 2, moraleCost = 2, healingCost = 2;
    std::int32_t energy = 80, morale = 70, preparation = 60;
    // The answer of the morale card count, one of the nine of the first group.
    RequestStatus moraleCardsStatus = OK;
    std::int32_t injured = 2, injuryDays = 5;
    std::vector<std::int32_t> amounts{10, 5};
    std::int32_t unlockedSeniorSlots = 2;
    bool freeSlot = true;
    std::int32_t teamTrainingsToday = 0;
};

class PreparationTest : public test_kit::engine::EngineTest {
public:
    SceneObject& managers = scene.CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    test_kit::game::FakeStatusPolicy policy;
    services::analytics::AnalyticsRecorder analytics;
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    test_kit::game::ScriptedRequest<void, BoosterCardType, bool> useTeamBoost{"RequestUseTeamBoost"};
    Data data;
    int loads = 0;
    PreparationDataController* screen = nullptr;
    // The training labels' texts before the latest load.
    std::pair<std::string, std::string> labelsBefore;

    PreparationTest() {
        log.Clear();
        BuildPreparationScene(scene);
        SceneObject& root = *scene.Find("Root");
        screen = root.GetComponent<PreparationDataController>();
        screen->requests = Requests();
        root.SetActive(true);
        root.GetComponent<framework::core::controllers::SceneRoot>()->MarkInitialized();
        engine.Frame();
    }

    // Opens the screen as the shell does and lets its bars reach their values.
    void Open() {
        screen->SetDataContext(nullptr);
        screen->TriggerSceneStateChanged(true);
        screen->TriggerLoadContent(nullptr);
        screen->TriggerTransitionedTo();
        for (int i = 0; i < 60; ++i) engine.Frame();
    }

    bool Shown(const SceneObject* object) const { return object != nullptr && object->IsActiveSelf(); }
    template <class T>
    bool Shown(const engine::Handle<T>& part) const {
        return part.Get() != nullptr && part.Get()->Object().IsActiveSelf();
    }
    bool Shown(const engine::Handle<SceneObject>& part) const { return Shown(part.Get()); }
    static float Alpha(const engine::Handle<engine::GroupVisibility>& group) { return group->Opacity(); }

private:
    PreparationRequests Requests() {
        using IntCallback = PreparationRequests::IntCallback;
        const auto value = [this](std::int32_t Data::*field) {
            return [this, field](IntCallback callback) { callback(OK, data.*field); };
        };
        PreparationRequests requests;
        requests.energyBoosterAmount = [this](IntCallback callback) {
            ++loads;
            callback(OK, data.energyCards);
        };
        requests.moraleBoosterAmount = [this](IntCallback callback) {
            callback(data.moraleCardsStatus, data.moraleCards);
        };
        requests.healingBoosterAmount = value(&Data::healingCards);
        requests.teamBoostCost = [this](BoosterCardType type, IntCallback callback) {
            callback(OK, type == BoosterCardType::ENERGY   ? data.energyCost
                         : type == BoosterCardType::MORALE ? data.moraleCost
                                                           : data.healingCost);
        };
        requests.teamAverageEnergy = value(&Data::energy);
        requests.teamAverageMorale = value(&Data::morale);
        requests.preparation = value(&Data::preparation);
        requests.timeToMaxEnergy = [](std::function<void(RequestStatus, platform::time::DateTime)> callback) {
            callback(OK, platform::time::DateTime::UtcNow() + platform::time::TimeSpan::FromHours(2));
        };
        requests.injuriesAndInjuryDays = [this](std::function<void(RequestStatus, std::int32_t, std::int32_t)> callback) {
            callback(OK, data.injured, data.injuryDays);
        };
        requests.dailyTrainingPreparationAmounts =
            [this](std::function<void(RequestStatus, std::shared_ptr<std::vector<std::int32_t>>)> callback) {
                callback(OK, std::make_shared<std::vector<std::int32_t>>(data.amounts));
            };
        requests.trainingSlots = [this](TrainingCardTargetType target, std::function<void(RequestStatus, Slots)> callback) {
            Slots slots;
            if (data.freeSlot && target == TrainingCardTargetType::TEAM_SENIORS) {
                for (int i = 0; i < 2; ++i) slots.emplace_back(target, 0, i >= data.unlockedSeniorSlots, 0);
            }
            callback(OK, slots);
        };
        requests.trainingsCompletedToday = [this](std::function<void(RequestStatus, PreparationRequests::LogEntries)> callback) {
            const client_data::facilities::TrainingPlayerConfigs config(
                std::shared_ptr<const ::Config::PlayerConfig>(test_kit::player_data::ContainerPlayerConfig()));
            auto entries = std::make_shared<std::vector<TrainingLogEntryDataContainer>>();
            const auto add = [&](TrainingCardTargetType target) {
                entries->emplace_back(config, 0, ::Enum::Services::InventoryItem::TrainingCardType::SHOOTING, target,
                                      ::Enum::Services::InventoryItem::CardRarity::RARE, 0.0F, 0,
                                      platform::time::DateTime{});
            };
            add(TrainingCardTargetType::PLAYER);
            for (int i = 0; i < data.teamTrainingsToday; ++i) add(TrainingCardTargetType::TEAM_SENIORS);
            callback(OK, entries);
        };
        requests.facilityInMyTeam = [](FacilityType, std::function<void(RequestStatus, client_data::facilities::FacilityDataContainer)> callback) {
            callback(OK, client_data::facilities::FacilityDataContainer());
        };
        requests.useTeamBoost = useTeamBoost;
        return requests;
    }
};

TEST_F(PreparationTest, TheValuesDecideWhatEachPartShows) {
    using Check = std::function<void(PreparationTest&)>;
    struct Case {
        const char* name;
        std::function<void(Data&)> change;
        Check check;
    };
    const Case cases[] = {
        {"full energy: no timer, no label, no buttons, card faded", [](Data& d) { d.energy = 100; },
         [](PreparationTest& t) {
             PreparationDataController& s = *t.screen;
             EXPECT_FALSE(t.Shown(s.maxEnergyTimer));
             EXPECT_FALSE(t.Shown(s.fullEnergyLabel));
             EXPECT_FALSE(t.Shown(s.energy.button));
             EXPECT_FALSE(t.Shown(s.energy.shopButton));
             EXPECT_EQ(Alpha(s.energy.cardGroup), PreparationDataController::HALF_ALPHA);
         }},
        {"energy just below full without cards: timer, shop, faded, cost in red",
         [](Data& d) {
             d.energy = 99;
             d.energyCards = 0;
         },
         [](PreparationTest& t) {
             PreparationDataController& s = *t.screen;
             EXPECT_TRUE(t.Shown(s.maxEnergyTimer));
             EXPECT_TRUE(s.maxEnergyTimer->IsCounting());
             EXPECT_TRUE(t.Shown(s.fullEnergyLabel));
             EXPECT_FALSE(t.Shown(s.energy.button));
             EXPECT_TRUE(t.Shown(s.energy.shopButton));
             EXPECT_EQ(Alpha(s.energy.cardGroup), PreparationDataController::HALF_ALPHA);
             EXPECT_EQ(s.energy.costText->Text().rfind("<color=#FE4A4A>", 0), 0U) << s.energy.costText->Text();
         }},
        {"fewer cards than the cost: the button still shows, the cost in red",
         [](Data& d) { d.moraleCards = 1; },
         [](PreparationTest& t) {
             PreparationDataController& s = *t.screen;
             EXPECT_TRUE(t.Shown(s.morale.button));
             EXPECT_FALSE(t.Shown(s.morale.shopButton));
             EXPECT_EQ(Alpha(s.morale.cardGroup), PreparationDataController::FULL_ALPHA);
             EXPECT_EQ(s.morale.costText->Text().rfind("<color=#FE4A4A>", 0), 0U);
             EXPECT_EQ(s.energy.costText->Text().rfind("<color=#FFFFFF>", 0), 0U);
         }},
        {"no injuries: 0, no heal or shop button, card faded", [](Data& d) { d.injured = 0; },
         [](PreparationTest& t) {
             PreparationDataController& s = *t.screen;
             EXPECT_EQ(s.healing.valueText->Text(), "0");
             EXPECT_FALSE(t.Shown(s.healing.button));
             EXPECT_FALSE(t.Shown(s.healing.shopButton));
             EXPECT_EQ(Alpha(s.healing.cardGroup), PreparationDataController::HALF_ALPHA);
         }},
        {"one team training today", [](Data& d) { d.teamTrainingsToday = 1; },
         [](PreparationTest& t) {
             PreparationDataController& s = *t.screen;
             EXPECT_TRUE(t.Shown(s.firstTrainingCheckmark));
             EXPECT_FALSE(s.firstTrainingCheckmarkButton->IsInteractable());
             EXPECT_FALSE(t.Shown(s.secondTrainingCheckmark));
             EXPECT_TRUE(s.secondTrainingCheckmarkButton->IsInteractable());
             EXPECT_EQ(s.trainingButtonText->Text(), PreparationDataController::TRAINING_TERM);
         }},
        {"two team trainings today", [](Data& d) { d.teamTrainingsToday = 2; },
         [](PreparationTest& t) {
             PreparationDataController& s = *t.screen;
             EXPECT_TRUE(t.Shown(s.firstTrainingCheckmark));
             EXPECT_TRUE(t.Shown(s.secondTrainingCheckmark));
             EXPECT_FALSE(s.secondTrainingCheckmarkButton->IsInteractable());
         }},
        {"one unlocked senior slot: the second checkbox hidden", [](Data& d) { d.unlockedSeniorSlots = 1; },
         [](PreparationTest& t) { EXPECT_FALSE(t.Shown(t.screen->secondTrainingCheckboxContainer)); }},
        {"no free slot: the checkbox, a faded button and picture",
         [](Data& d) {
             d.freeSlot = false;
             d.teamTrainingsToday = 1;
         },
         [](PreparationTest& t) {
             PreparationDataController& s = *t.screen;
             EXPECT_TRUE(t.Shown(s.trainingCheckbox));
             EXPECT_FLOAT_EQ(Alpha(s.trainingButtonGroup), 0.3F);
             EXPECT_FLOAT_EQ(s.trainingFacilityImage->GetColor().a, 0.5F);
         }},
        {"fewer than two preparation amounts: the labels keep their text", [](Data& d) { d.amounts = {10}; },
         [](PreparationTest& t) {
             EXPECT_EQ(t.screen->firstTrainingLabel.label->Text(), t.labelsBefore.first);
             EXPECT_EQ(t.screen->secondTrainingLabel.label->Text(), t.labelsBefore.second);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data = Data();
        c.change(data);
        labelsBefore = {screen->firstTrainingLabel.label->Text(), screen->secondTrainingLabel.label->Text()};
        Open();
        c.check(*this);
        screen->TriggerTransitionedFrom();
    }
}

TEST_F(PreparationTest, TheHappyPathShowsTheValuesAndTheTrainingButtonOpensTheTeamTraining) {
    Open();
    EXPECT_EQ(screen->energy.valueText->Text(), "80%");
    EXPECT_FLOAT_EQ(screen->energy.bar->Value(), 80.0F);
    EXPECT_EQ(screen->morale.valueText->Text(), "70%");
    EXPECT_FLOAT_EQ(screen->preparationBar->slider->Value(), 60.0F);
    EXPECT_TRUE(Shown(screen->energy.button));
    EXPECT_EQ(Alpha(screen->energy.cardGroup), PreparationDataController::FULL_ALPHA);
    EXPECT_TRUE(Shown(screen->healing.button));
    EXPECT_EQ(screen->healing.valueText->Text(), PreparationDataController::INJURIES_TERM);
    EXPECT_EQ(screen->firstTrainingLabel.label->Text(), "+10% " + screen->firstTrainingLabel.term);
    EXPECT_EQ(screen->secondTrainingLabel.label->Text(), "+5% " + screen->secondTrainingLabel.term);
    EXPECT_FALSE(Shown(screen->firstTrainingCheckmark));
    EXPECT_FALSE(Shown(screen->trainingCheckbox));
    EXPECT_EQ(screen->trainingButtonText->Text(), PreparationDataController::TEAM_TRAINING_TERM);
    EXPECT_TRUE(policy.Calls().size() >= 4U);
}

TEST_F(PreparationTest, NoDataShowsNoInjuriesAndNoTrainings) {
    data = Data{.energyCards = 0, .moraleCards = 0, .healingCards = 0, .energyCost = 0, .moraleCost = 0,
                .healingCost = 0, .energy = 0, .morale = 0, .preparation = 0, .injured = 0, .injuryDays = 0,
                .amounts = {}};
    Open();
    EXPECT_EQ(screen->healing.valueText->Text(), "0");
    EXPECT_FALSE(Shown(screen->firstTrainingCheckmark));
    EXPECT_FALSE(Shown(screen->secondTrainingCheckmark));
    EXPECT_EQ(screen->energy.valueText->Text(), "0%");
    EXPECT_TRUE(Shown(screen->energy.shopButton));
}

TEST_F(PreparationTest, AFailedGroupLeavesItsPartAndTheRestFills) {
    data.moraleCardsStatus = FAILED;
    Open();
    bool refused = false;
    for (const auto& call : policy.Calls()) refused = refused || call.status.Code() == RequestStatusCode::Fail;
    EXPECT_TRUE(refused);
    // The first group's part stays as the scene set it.
    EXPECT_EQ(screen->energy.valueText->Text(), "0%");
    EXPECT_EQ(screen->energy.costText->Text(), "");
    EXPECT_EQ(screen->healing.valueText->Text(), "");
    // The trainings and their amounts fill.
    EXPECT_EQ(screen->firstTrainingLabel.label->Text(), "+10% " + screen->firstTrainingLabel.term);
    EXPECT_EQ(screen->trainingButtonText->Text(), PreparationDataController::TEAM_TRAINING_TERM);
}

TEST_F(PreparationTest, ABoostReloadsWhileSubscribedAndLogsTheTeamBoost) {
    using Click = std::function<void(PreparationDataController&)>;
    struct Case {
        Click click;
        BoosterCardType type;
        const char* typeName;
    };
    const Case cases[] = {
        {[](PreparationDataController& s) { s.EnergyBoostButtonClicked(); }, BoosterCardType::ENERGY, "ENERGY"},
        {[](PreparationDataController& s) { s.MoraleBoostButtonClicked(); }, BoosterCardType::MORALE, "MORALE"},
        {[](PreparationDataController& s) { s.HealAllButtonClicked(); }, BoosterCardType::HEALING, "HEALING"}};
    Open();
    useTeamBoost.AnswerInsideCall(OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        const int before = loads;
        const std::size_t events = analytics.Events().size();
        data.energy = 90;
        c.click(*screen);
        ASSERT_EQ(useTeamBoost.Calls().back().arguments, std::make_tuple(c.type, false));
        EXPECT_EQ(loads, before + 1);
        ASSERT_EQ(analytics.Events().size(), events + 1);
        EXPECT_EQ(analytics.Events().back(),
                  (AnalyticsEvent{"booster_useBooster", {{"boosterType", c.typeName}, {"teamBooster", "True"}}}));
    }
    for (int i = 0; i < 60; ++i) engine.Frame();
    EXPECT_EQ(screen->energy.valueText->Text(), "90%");

    // Once left, a boost no longer reloads the screen.
    screen->TriggerTransitionedFrom();
    const int before = loads;
    screen->EnergyBoostButtonClicked();
    EXPECT_EQ(loads, before);
}

TEST_F(PreparationTest, AFailedBoostIsLoggedAndChangesNothing) {
    Open();
    useTeamBoost.AnswerInsideCall(FAILED);
    const std::pair<std::function<void(PreparationDataController&)>, const char*> cases[] = {
        {[](PreparationDataController& s) { s.EnergyBoostButtonClicked(); }, "Use Energy Boosters Failed"},
        {[](PreparationDataController& s) { s.MoraleBoostButtonClicked(); }, "Use Morale Boosters Failed"}};
    for (const auto& [click, line] : cases) {
        SCOPED_TRACE(line);
        const int before = loads;
        click(*screen);
        EXPECT_TRUE(log.AnyContains(line));
        EXPECT_EQ(loads, before);
        EXPECT_EQ(policy.Calls().back().status.Code(), RequestStatusCode::Fail);
    }
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_EQ(screen->energy.valueText->Text(), "80%");
}

TEST_F(PreparationTest, ThePreparationHighlightNeedsAllFourTemplates) {
    auto& highlighter = *scene.CreateObject("Highlighter").AddComponent<guided_content::tutorial::Highlighter>();
    SceneObject& holder = scene.CreateObject("Templates");
    const ContentType all[] = {ContentType::PREPARATION_BAR_VISUAL, ContentType::ENERGY_BOOST_VISUAL,
                               ContentType::MORALE_BOOST_VISUAL, ContentType::HEALING_BOOST_VISUAL};
    shell::references::TemplateTables tables;
    for (const ContentType type : all) {
        if (type != ContentType::HEALING_BOOST_VISUAL) tables.tutorialContents[type] = holder.CreateChild("Visual");
    }
    auto* templates = managers.AddComponent<shell::references::TemplateReferenceManager>(tables);
    engine.Frame();
    Open();
    screen->HighlightPreparation();
    EXPECT_FALSE(highlighter.IsHighlighting());

    engine::Destroy(*templates);
    engine.Frame();
    tables.tutorialContents[ContentType::HEALING_BOOST_VISUAL] = holder.CreateChild("Healing");
    managers.AddComponent<shell::references::TemplateReferenceManager>(tables);
    engine.Frame();
    screen->HighlightPreparation();
    EXPECT_TRUE(highlighter.IsHighlighting());
    highlighter.CloseAndResetCallbacks();

    screen->HighlightTraining();
    EXPECT_TRUE(highlighter.IsHighlighting());
}

}  // namespace
}  // namespace game::screens::match::preparation
