#pragma once
// Facility screens over a signed-in account's local world: the shell's scene
// handling, transitions and popups on a headless engine with the shipped
// terms and a recording status policy, the screens' own scenes loaded by
// their builders, and the look-ups the tests share.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "network/cache/registry/cache_manager.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/request_settle.h"
#include "testing/local_service/local_world.h"

namespace game::screens::facilities_transfers::test {

class LocalWorldScreensTest : public ::testing::Test {
public:
    using SceneType = framework::core::scene_type::SceneType;
    using Builders = std::vector<std::pair<SceneType, void (*)(engine::Scene&)>>;

    // The player widgets' counters keep their last values there.
    test_kit::engine::ScopedPreferenceStore preferences;
    test_kit::local_service::LocalWorld world;
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::localization::LocalizationManager& terms = *managers.AddComponent<shell::localization::LocalizationManager>();
    shell::popups::PopupScreens screens;
    test_kit::game::FakeStatusPolicy policy;

    // `placeholders`: further placeholder scenes; `builders`: the screens' own,
    // loaded by LoadScenes; `options`: the world's (changed samples, say).
    LocalWorldScreensTest(const std::vector<SceneType>& placeholders, Builders builders,
                          tools::local_service::Options options = {})
        : world(std::move(options)),
          screens(engine, managers, placeholders, {}, Types(builders)),
          builders_(std::move(builders)) {}
    void LoadScenes() {
        for (const auto& [type, builder] : builders_) {
            const std::string name(framework::core::scene_type::SceneName(type));
            engine.Engine().RegisterScene(name, builder);
            const auto load = engine.Engine().LoadSceneAdditive(name);
            EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        }
    }
    ~LocalWorldScreensTest() override {
        Settle();
        network::cache::registry::CacheManager::ClearAllCaches();
    }

    // Until no transition, request or answer is left.
    void Settle() {
        world.Settle([this] { engine.Frame(); });
        EXPECT_TRUE(engine.RunUntil([this] { return !screens.transitions.IsInTransition(); }));
        EXPECT_TRUE(test_kit::game::RunUntilRequestsSettle(engine));
    }

    engine::SceneObject* Find(const std::string& path) { return test_kit::engine::Find(engine.Engine(), path); }
    bool Shown(const std::string& path) {
        const engine::SceneObject* object = Find(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), path);
        return text != nullptr ? text->Text() : "<none>";
    }
    // The policy's refusals: neither a success nor a tolerated code.
    std::size_t Refusals() const {
        std::size_t refused = 0;
        for (const auto& call : policy.Calls()) {
            refused += framework::core::status_policy::IsAccepted(call.status, call.exceptions) ? 0 : 1;
        }
        return refused;
    }

private:
    static std::vector<SceneType> Types(const Builders& builders) {
        std::vector<SceneType> types;
        for (const auto& builder : builders) types.push_back(builder.first);
        return types;
    }

    Builders builders_;
};

}  // namespace game::screens::facilities_transfers::test
