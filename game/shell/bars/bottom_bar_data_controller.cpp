/*
 * Builds the bottom bar's scene and ties its visibility to the session. BuildBottomBarScene lays
 * out the canvas, the bar and its buttons, records each button in the controller's map and
 * activates the root last. The first controller to wake stores its handle in Registered and
 * subscribes to the login and logout events, which switch the SceneRoot on and off; its
 * destruction undoes both. A press does not pass through the controller: the button's own callback
 * asks the TransitionManager for the scene.
 */
#include "game/shell/bars/bottom_bar_data_controller.h"

#include <iterator>
#include <string>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/scene.h"
#include "engine/widgets/image.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/scene_root.h"
#include "game/framework/core/events/base_event_handler.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"

namespace game::shell::bars {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;

namespace {

constexpr float kBarHeight = 80.0F;

}  // namespace

// Returned by reference, so OnWake and OnDestroyed write the same slot that Instance copies from.
// It is empty until a controller wakes.
Handle<BottomBarDataController>& BottomBarDataController::Registered() {
    static Handle<BottomBarDataController> instance;
    return instance;
}

Handle<BottomBarDataController> BottomBarDataController::Instance() { return Registered(); }

void BottomBarDataController::OnWake() {
    // A second controller stops here, before subscribing, so the first one stays registered and
    // the events reach only that one.
    if (!Registered().IsEmpty()) return;
    Registered() = Handle<BottomBarDataController>(*this);
    // The event manager has to exist by the time the bar wakes, as no later step subscribes.
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        using framework::core::events::Handler;
        events->OnLoginAndLoadingCompleted.Subscribe(
            Handler<>::Of(*this, &BottomBarDataController::OnLoginAndLoadingCompleted));
        events->OnLogOut.Subscribe(Handler<>::Of(*this, &BottomBarDataController::OnLogOut));
    }
}

void BottomBarDataController::OnDestroyed() {
    // A controller that never registered must not clear the handle of the one that did.
    if (Registered() != Handle<BottomBarDataController>(*this)) return;
    Registered().Reset();
    if (const auto events = framework::core::app_events::EventManager::Instance()) {
        using framework::core::events::Handler;
        // No handler is stored, so each is built again from the same object and method as in
        // OnWake.
        events->OnLoginAndLoadingCompleted.Unsubscribe(
            Handler<>::Of(*this, &BottomBarDataController::OnLoginAndLoadingCompleted));
        events->OnLogOut.Unsubscribe(Handler<>::Of(*this, &BottomBarDataController::OnLogOut));
    }
}

void BottomBarDataController::OnLoginAndLoadingCompleted() {
    if (auto* root = SceneRoot()) root->SetActive(true);
}

void BottomBarDataController::OnLogOut() {
    if (auto* root = SceneRoot()) root->SetActive(false);
}

SceneObject* BottomBarDataController::GetButton(SceneType sceneType) const {
    const auto found = buttons.find(sceneType);
    return found == buttons.end() ? nullptr : found->second.Get();
}

void BuildBottomBarScene(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject("Root");
    // The controller wakes once its fields are set.
    root.SetActive(false);
    root.AddComponent<engine::Canvas>()->SetSortOrder(BottomBarDataController::SORT_ORDER);
    LayoutRect::On(root).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    LayoutRect::On(root).SetSizeDelta({0.0F, 0.0F});
    SceneObject& bar = root.CreateChild("Bar");
    LayoutRect& barRect = LayoutRect::On(bar);
    // Both anchors lie at y 0, so the width follows the parent while the height comes from the
    // size delta alone; the pivot at y 0 makes the bar grow upwards from the edge.
    barRect.SetAnchors({0.0F, 0.0F}, {1.0F, 0.0F});
    barRect.SetPivot({0.5F, 0.0F});
    barRect.SetSizeDelta({0.0F, kBarHeight});

    root.AddComponent<framework::core::controllers::SceneRoot>();
    auto& controller = *root.AddComponent<BottomBarDataController>();
    // Five scenes give shares of 0.2, so HOME, the third, spans 0.4 to 0.6 of the width.
    const float share = 1.0F / static_cast<float>(std::size(BottomBarDataController::BUTTON_SCENES));
    float left = 0.0F;
    for (const auto sceneType : BottomBarDataController::BUTTON_SCENES) {
        const std::string name(framework::core::scene_type::SceneName(sceneType));
        auto* button = toolkit::buttons::BuildGenericSquareButton(bar, name, "");
        SceneObject& object = button->Object();
        LayoutRect& rect = LayoutRect::On(object);
        // Exactly its share, so that neighbours never take each other's presses.
        rect.SetAnchors({left, 0.0F}, {left + share, 1.0F});
        rect.SetSizeDelta({0.0F, 0.0F});
        left += share;
        // The scene type is captured by value because the loop variable is gone when the press
        // comes. The manager is looked up at each press.
        button->buttonCallback.Add([sceneType] {
            if (auto transitions = scenes::TransitionManager::Instance(); auto* manager = transitions.Get()) {
                if (manager->CurrentSceneType() != sceneType) manager->TransitionToScene(sceneType);
            }
        });
        controller.buttons[sceneType] = Handle<SceneObject>(object);
    }
    root.SetActive(true);
}

}  // namespace game::shell::bars
