/*
 * Registers the facility, the details popup and the reward popup over a local world, and offers
 * helpers to open, drive and read them. The constructor moves the clock and serves the
 * recommendations before it loads the scenes; a test then shapes the training, opens the facility
 * and reads the settled screen by object path. Helpers that need client data wait in world.Answer
 * for the request's callback and hand back its arguments. Controllers are looked up again on each
 * call, so a scene that was closed and reopened between two calls is no trouble.
 */
#pragma once
// The training facility and the training details popup over a signed-in
// account's local world: the shell's scene handling, transitions and popups
// on a headless engine with the shipped terms, a recording status policy
// and analytics recorder, the training call served by the kit. Each test
// shapes the account's training first.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/facilities/training/training_operations.h"
#include "client_data/facilities/training_records/training_records.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/player/requests/player_requests.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/facilities_transfers/training_details_data_controller.h"
#include "game/screens/facilities_transfers/training_details_scene.h"
#include "game/screens/facilities_transfers/training_facility_data_controller.h"
#include "game/screens/facilities_transfers/training_facility_scene.h"
#include "game/screens/rewards_shop_inventory/reward_scene.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "network/cache/registry/cache_manager.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/request_settle.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/training_world.h"

namespace game::screens::facilities_transfers::test {

using framework::core::identifiers::DataContext;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using shell::localization::LocalizationManager;
using test_kit::local_service::OwnedTrainingCard;
using test_kit::local_service::TrainingShape;
using network::core::status::RequestStatus;

// A path is the scene's name, a colon and the objects from the root down. The prefixes end in a
// slash, so a child's name can be appended directly.
inline constexpr const char* kFacility = "TRAINING_FACILITY:Root/Pages/";
inline constexpr const char* kDetails = "TRAINING_DETAILS:Root/Panel/";
// A std::string, unlike the two prefixes above, so that tests can write kMain + "TeamInfo/Usage"
// without a conversion.
inline const std::string kMain = std::string(kFacility) + "MainPage/";
inline const std::string kField = std::string(kFacility) + "FieldPage/";

class TrainingScreensTest : public LocalWorldScreensTest {
public:
    using Facility = TrainingFacilityDataController;

    services::analytics::AnalyticsRecorder analytics;
    // Built from the base class's engine, as the next member is from its world; both bases exist
    // by the time these initializers run.
    test_kit::engine::Pointer pointer{engine};
    test_kit::local_service::TrainingService trainings{world};

    // The base takes one builder per scene type. A further popup that a test wants to open from
    // these screens needs its own entry here.
    TrainingScreensTest()
        : LocalWorldScreensTest({}, {{SceneType::TRAINING_FACILITY, &BuildTrainingFacilityScene},
                                     {SceneType::TRAINING_DETAILS, &BuildTrainingDetailsScene},
                                     {SceneType::REWARD, &rewards::BuildRewardScene}}) {
        // The loop's clock starts at midnight, where a training cycle starts:
        // a session of this cycle needs some time after it.
        world.Loop().Advance(platform::time::TimeSpan::FromMinutes(10));
        // Served before the scenes load, so the recommendations can already be answered when a
        // screen asks for them.
        test_kit::local_service::ServeTrainingRecommendations(world);
        LoadScenes();
    }

    // Without a context the facility stays on its main page; a context holding GOTO_TRAINING_PAGE
    // with 1, 2 or 3 leads to the team, academy or individual view. The call returns after the
    // screen has settled.
    void OpenFacility(std::shared_ptr<DataContext> context = nullptr) {
        screens.transitions.OpenPopup(SceneType::TRAINING_FACILITY, std::move(context));
        Settle();
    }
    // Wraps a single key and its value; T is deduced from both arguments, so the value's type must
    // match the key's exactly.
    template <class T>
    std::shared_ptr<DataContext> Context(const framework::core::identifiers::UniqueIdentifier<T>& key, T value) {
        auto context = std::make_shared<DataContext>();
        context->Add(key, value);
        return context;
    }
    // The result of the lookup is dereferenced unchecked, so the facility must be loaded when this
    // is called; the same holds for Details below.
    Facility& Screen() { return *test_kit::engine::FindComponent<Facility>(engine.Engine(), "TRAINING_FACILITY:Root"); }
    TrainingDetailsDataController& Details() {
        return *test_kit::engine::FindComponent<TrainingDetailsDataController>(engine.Engine(), "TRAINING_DETAILS:Root");
    }

    // Counts direct children by their own active flag, whatever the state of their ancestors. A
    // path that finds nothing counts as 0, the same as a list without shown children.
    std::size_t ShownChildren(const std::string& path) {
        std::size_t count = 0;
        if (engine::SceneObject* parent = Find(path)) {
            for (engine::SceneObject* child : parent->Children()) count += child->IsActiveSelf() ? 1 : 0;
        }
        return count;
    }
    // A started training's run to its end: the screen no longer trains and its progress bar is gone.
    void FinishRun() {
        Settle();
        // Both conditions are needed: the training flag may drop while the bar is still visible. A
        // bar that is not found counts as gone.
        const auto ended = [this] {
            const engine::SceneObject* bar = Find(std::string(kFacility) + "FieldPage/ProgressBar");
            return !Screen().CurrentlyTraining() && (bar == nullptr || !bar->IsActiveInHierarchy());
        };
        // The reward popups wait for the world's answers too.
        for (int frame = 0; frame < 3000 && !ended(); ++frame) {
            world.Settle([this] { engine.Frame(); });
            engine.Frame();
        }
        // Evaluated once more after the loop, so running out of the 3000 rounds is reported as a
        // failure while the test goes on to settle.
        EXPECT_TRUE(ended()) << "the run did not end";
        Settle();
    }
    // Takes a plain function pointer, so a static request can be passed by name; a lambda that
    // captures cannot. A failed status is recorded and the value is still returned.
    std::int32_t Preparation(void (*request)(std::function<void(RequestStatus, std::int32_t)>)) {
        const auto [status, value] = world.Answer<RequestStatus, std::int32_t>([request](auto callback) { request(callback); });
        EXPECT_TRUE(status.IsSuccess());
        return value;
    }
    // Assigns a card the account owns to its first squad player, as the details popup does.
    void AssignOne() {
        const auto [cardsStatus, cards] = world.Answer<RequestStatus, std::vector<client_data::inventory::TrainingCardDataContainer>>(
            [](auto callback) { client_data::inventory::InventoryRequests::RequestGetTrainingCards(callback); });
        ASSERT_FALSE(cards.empty());
        const auto [playersStatus, players] = world.Answer<RequestStatus, std::vector<client_data::player::containers::PlayerDataContainer>>(
            [](auto callback) { client_data::player::requests::PlayerRequests::RequestGetAllPlayersInMyTeam(callback); });
        ASSERT_FALSE(players.empty());
        const auto [status] = world.Answer<RequestStatus>([&](auto callback) {
            client_data::facilities::TrainingRequests::RequestAddAssignedIndividualTraining(cards[0], players[0].GUID(),
                                                                   ::Enum::Services::InventoryItem::TrainingCardTargetType::PLAYER, callback);
        });
        ASSERT_TRUE(status.IsSuccess());
    }
    // Which of the action buttons show, as "start continue next small leave" letters.
    std::string Buttons() {
        std::string shown;
        for (const char* name : {"StartButton", "ContinueButton", "NextButton", "SmallNextButton", "LeaveButton"}) {
            shown += Shown(kField + name) ? name[0] : '-';
        }
        return shown;
    }
    static std::size_t AssignedCount() {
        // The size is taken inside the lock and returned by value, so no reference to the list
        // leaves the locked section.
        return client_data::facilities::AssignedTrainingDataContainer::LockedFunc([](const auto& list) { return list.size(); });
    }
    // Names come in the order of the recorder's events, repeats included, so a test can compare a
    // whole sequence.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics.Events()) names.push_back(event.name);
        return names;
    }
};

}  // namespace game::screens::facilities_transfers::test
