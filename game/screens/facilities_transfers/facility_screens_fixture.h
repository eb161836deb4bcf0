#pragma once
// The facility screens over the data layer: the services double serves the
// user's club and team with the club document of ClubWithArenaLevels and a
// public document whose name pattern is "bad"; the shell's scene handling,
// transitions and popups run on a headless engine with the shipped terms,
// pictures "<facility>-<level>", the generic request manager and a recording
// status policy. The scenes FACILITY_UPGRADE, ARENA and, for the header, a
// TRAINING_FACILITY with the training header are the real ones; REWARD and
// the other facility screens are placeholders.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/tracker/running_requests.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/screens/facilities_transfers/arena_scene.h"
#include "game/screens/facilities_transfers/facility_scenes.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/platform/public_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/time/server_time.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/keyboard.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/player_data/facility_fixture.h"
#include "testing/reward_data/reward_documents.h"

namespace game::screens::facilities_transfers::test {

using client_data::facilities::FacilityType;
using test_kit::player_data::FacilityLevels;
using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using shell::localization::LocalizationManager;

inline std::string Term(const char* key) { return LocalizationManager::Term(key); }

inline std::string FacilityName(FacilityType type) {
    return shell::references::TranslationReferenceManager::Instance()->GetString(type);
}

// "<facility>-<level>" for levels 1 to 3 of the arena and the training.
inline shell::references::ImageTables FacilityPictures() {
    shell::references::ImageTables tables;
    for (const auto& [type, name] : {std::pair{FacilityType::ARENA, "arena"}, std::pair{FacilityType::TRAINING, "training"}}) {
        for (int level = 1; level <= 3; ++level) tables.facilities[type][level] = std::string(name) + "-" + std::to_string(level);
    }
    return tables;
}

// The training facility's screen as far as its header goes.
inline void BuildTrainingHeaderScene(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("Root");
    root.SetActive(false);
    root.AddComponent<engine::Canvas>();
    engine::LayoutRect::On(root).FillParent();
    root.AddComponent<framework::core::controllers::SceneRoot>();
    AddFacilityHeader(root, root, "Header", FacilityType::TRAINING);
    root.SetActive(true);
}

// The engine, the shell and the managers of one screen test.
struct ScreenParts {
    explicit ScreenParts(test_kit::client_data::HeadlessLoop& loop) : engine(loop) {
        managers.AddComponent<LocalizationManager>();
        managers.AddComponent<shell::references::TranslationReferenceManager>();
        managers.AddComponent<shell::references::ImageReferenceManager>(FacilityPictures());
        managers.AddComponent<shell::generic_requests::GenericRequestManager>();
        for (const auto& [name, builder] :
             {std::pair<const char*, void (*)(engine::Scene&)>{"FACILITY_UPGRADE", BuildFacilityUpgradeScene},
              {"ARENA", BuildArenaScene}, {"TRAINING_FACILITY", BuildTrainingHeaderScene}}) {
            engine.Engine().RegisterScene(name, builder);
            const auto load = engine.Engine().LoadSceneAdditive(name);
            EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        }
    }

    test_kit::engine::HeadlessEngine engine;
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{
        engine,
        managers,
        {SceneType::REWARD, SceneType::ACADEMY_FACILITY, SceneType::BOARDROOM_FACILITY, SceneType::TRANSFER_FACILITY,
         SceneType::CLUB},
        {},
        {SceneType::FACILITY_UPGRADE, SceneType::ARENA, SceneType::TRAINING_FACILITY}};
    test_kit::engine::ScopedPreferenceStore preferences;
    test_kit::game::FakeStatusPolicy policy;
    test_kit::engine::Pointer pointer{engine};
    test_kit::engine::Keyboard keyboard{engine};
};

class FacilityScreensTest : public test_kit::player_data::FacilityTest {
protected:
    using FacilityResponse = ::Message::Services::Club::FacilityDataBase;

    void SetUp() override {
        FacilityTest::SetUp();
        // A document an earlier test of this process left in flight is fetched anew.
        ::Config::PublicConfig::Clear();
        ::Config::RewardTrackConfig::Clear();
        SignIn();
        ServeTeam(me, false);
        auto publicDocument = std::make_shared<::Config::PublicConfigResponse>();
        publicDocument->AccountValidation->RegexValues->NameStringRegex = "bad";
        config.Answer<::Config::PublicConfig>(publicDocument);
        // The facilities' unlocks read the manager-level track's document.
        const auto tracks = test_kit::reward_data::RewardTrackDocument(test_kit::reward_data::ManagerLevelTrack(
            std::vector<test_kit::reward_data::TrackLevel>(4, test_kit::reward_data::TrackLevel{.need = 10})));
        auto trackAnswer = std::make_shared<::Config::RewardTrackConfigResponse>();
        trackAnswer->Definitions = tracks->Definitions;
        config.Answer<::Config::RewardTrackConfig>(trackAnswer);
        parts = std::make_unique<ScreenParts>(loop);
        parts->events.OnFacilityUpdated.Subscribe([this] { ++facilityUpdates; });
    }
    void TearDown() override {
        parts.reset();
        // An answer queued but not delivered would reach the next test's screens.
        client_data::callbacks::CallbackQueue::ClearQueuedCallbacks();
        loop.RunWorkers();
        test_kit::cache::DrainDefaultPool();
        ::Config::PublicConfig::Clear();
        ::Config::RewardTrackConfig::Clear();
        FacilityTest::TearDown();
    }

    // Club `me` with the arena and the training at their levels, then `shape`.
    void ServeMyClub(FacilityLevels levels, const std::function<void(ClubResponse&)>& shape = {}) {
        network::cache::registry::CacheManager::ClearAllCaches();
        ServeClub(Club(me, levels, shape));
    }
    // `facility`'s sub-upgrade `index` running from an hour ago for `left` more.
    static void Running(FacilityResponse& facility, std::int32_t index = 0, TimeSpan left = TimeSpan::FromHours(1)) {
        const auto now = network::core::time::ServerTime::UtcNow();
        test_kit::player_data::StartUpgrade(facility, now - TimeSpan::FromHours(1), now + left, index);
    }

    // Frames until no transition, no request and no slide is left.
    void Settle() {
        int quiet = 0;
        EXPECT_TRUE(parts->engine.RunUntil([&] {
            loop.Pump().Tick();
            // A request whose body still waits on the pool is not counted as running yet.
            const bool idle = !parts->screens.transitions.IsInTransition() &&
                              client_data::tracker::RunningRequestCount() == 0 &&
                              loop.Environment().Pool().PendingCount() == 0;
            quiet = idle ? quiet + 1 : 0;
            return quiet >= 3;
        })) << "requests running: " << client_data::tracker::RunningRequestCount()
            << ", in transition: " << parts->screens.transitions.IsInTransition();
    }
    void OpenPopup(SceneType scene, std::shared_ptr<framework::core::identifiers::DataContext> context = nullptr) {
        parts->screens.transitions.OpenPopup(scene, std::move(context));
        Settle();
    }
    std::vector<std::string> Stack() const { return parts->screens.Stack(); }

    engine::SceneObject* Find(const std::string& path) { return test_kit::engine::Find(parts->engine.Engine(), path); }
    template <class T>
    T* FindComponent(const std::string& path) {
        return test_kit::engine::FindComponent<T>(parts->engine.Engine(), path);
    }
    std::string TextAt(const std::string& path) {
        const auto* text = FindComponent<engine::TextLabel>(path);
        return text != nullptr ? text->Text() : "<none>";
    }
    bool Shown(const std::string& path) {
        const engine::SceneObject* object = Find(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // The policy's calls that it refused, as "<source>: <code>" lines.
    std::string Refused() const {
        std::string refused;
        for (const auto& call : parts->policy.Calls()) {
            if (framework::core::status_policy::IsAccepted(call.status, call.exceptions)) continue;
            refused += call.status.ToString() + "\n";
        }
        return refused;
    }
    std::size_t Refusals() const {
        const std::string refused = Refused();
        return static_cast<std::size_t>(std::count(refused.begin(), refused.end(), '\n'));
    }

    std::unique_ptr<ScreenParts> parts;
    int facilityUpdates = 0;
};

}  // namespace game::screens::facilities_transfers::test
