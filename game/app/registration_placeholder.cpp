/*
 * Builds a scene whose component, on loading its content, asks for a device account and, once the
 * answer passes the status check, sends the app to the loader scene. The loader gets its work
 * through a data context: HOME as the target scene and a list of segments, with the sign-in's
 * finish placed before the scene data. Managers are looked up when they are needed, and each
 * lookup has its own path for a null result.
 */
#include "game/app/registration_placeholder.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/app/client_sign_in.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/services/login/login_manager.h"
#include "game/services/network/network_manager.h"
#include "game/shell/loader/loader_segment.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"

namespace game::app {
namespace {

using framework::core::identifiers::DataContextIdentifiers;
using framework::core::scene_type::SceneType;
using network::core::status::RequestStatus;
using services::login::LoginManager;

class RegistrationPlaceholder final : public framework::core::controllers::DataController {
protected:
    void LoadContent() override {
        // The reply may come after the component is gone, so the callback holds a handle and tests
        // it rather than capturing the bare pointer.
        CreateDeviceAccount([self = engine::Handle<RegistrationPlaceholder>(*this)](const RequestStatus& status) {
            if (!self) return;
            const auto network = services::network::NetworkManager::Instance();
            // With a network manager, its verdict on the status decides; without one, a failed
            // status alone stops the sign-in from being finished.
            if (network ? !network->HandleRequestStatus(status) : status.IsFail()) return;
            Finish();
        });
    }

private:
    // The new account's session is marked signed in before the first
    // screens' data loads.
    static void Finish() {
        auto segments = std::make_shared<DataContextIdentifiers::Loader::LoaderSegments::element_type>();
        segments->push_back(std::make_shared<shell::loader::LoginLoaderSegment>([](std::function<void()> finished) {
            const auto login = LoginManager::Instance();
            // The segment reports its end on both paths: at once without a login manager, else
            // when FinishedLogin answers, whatever status it gives.
            if (!login) {
                finished();
                return;
            }
            login->FinishedLogin(RequestStatus::SUCCESS, services::login::LoginMethod::NONE,
                                 [finished](const RequestStatus&) { finished(); });
        }));
        // Stays empty without a scene handling manager; the segment is added all the same.
        std::vector<SceneType> scenes;
        if (const auto handling = shell::scenes::SceneHandlingManager::Instance()) scenes = handling->PreloadedDataScenes;
        segments->push_back(std::make_shared<shell::loader::SceneDataLoaderSegment>(std::move(scenes)));
        auto context = std::make_shared<framework::core::identifiers::DataContext>();
        context->Add(DataContextIdentifiers::Loader::TARGET_TRANSITION_SCENE(), SceneType::HOME);
        context->Add(DataContextIdentifiers::Loader::LOADER_SEGMENTS(), std::move(segments));
        if (const auto transitions = shell::scenes::TransitionManager::Instance()) {
            transitions->TransitionToScene(SceneType::LOADER, std::move(context));
        }
    }
};

}  // namespace

void BuildRegistrationPlaceholderScene(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("Root");
    root.AddComponent<framework::core::controllers::SceneRoot>()->loadStallsTransition = false;
    root.AddComponent<RegistrationPlaceholder>();
}

}  // namespace game::app
