/*
 * Builds a complete reward wheel under a parent object and hands back its RewardSpinner. The child
 * objects come first, then the component on the root, whose handles are pointed at them and whose
 * values are copied from the settings. No record is applied here, so the wheel has no segments
 * until the caller runs Setup on the result.
 */
#include "game/views/spin_wheel/spin_wheel_builder.h"

#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"

namespace game::views::spin_wheel {

using engine::LayoutRect;
using engine::SceneObject;

namespace {

// Creates a square child whose two anchors both sit at the parent's centre, so it stays centred
// there.
SceneObject& Centred(SceneObject& parent, const char* name, float size) {
    SceneObject& object = parent.CreateChild(name);
    LayoutRect& rect = LayoutRect::On(object);
    rect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    rect.SetSizeDelta({size, size});
    return object;
}

}  // namespace

DailySpin::RewardSpinner* BuildRewardSpinner(SceneObject& parent, const std::string& name,
                                             const RewardSpinnerSettings& settings) {
    SceneObject& root = parent.CreateChild(name);
    LayoutRect::On(root).SetSizeDelta({settings.diameter, settings.diameter});

    auto& wheel = *Centred(root, "spinner", settings.diameter).AddComponent<DailySpin::Spinner>();
    wheel.SetFillPercent(settings.fillPercent);
    wheel.SetFixedToSegments(settings.fixedToSegments);
    wheel.SetFill(settings.fill);
    wheel.SetThickness(settings.thickness);

    SceneObject& texts = Centred(root, "textRoot", settings.diameter);
    SceneObject& textTemplate = Centred(texts, "textTemplate", settings.diameter / 4);
    textTemplate.AddComponent<engine::TextLabel>();
    // Inactive so that the template itself is not shown as a reward among the texts made from it.
    textTemplate.SetActive(false);
    SceneObject& spacer = Centred(texts, "spacer", 0.0F);

    SceneObject& cash = Centred(Centred(root, "cashObjects", settings.diameter), "cash", settings.diameter / 5);
    cash.AddComponent<engine::Image>();
    SceneObject& coin = Centred(Centred(root, "coinObjects", settings.diameter), "coin", settings.diameter / 5);
    coin.AddComponent<engine::Image>();

    auto& view = *root.AddComponent<DailySpin::RewardSpinner>();
    view.spinner = &wheel;
    view.textTemplate = &textTemplate;
    view.textRoot = &texts;
    view.spacer = &spacer;
    // The handle points at the inner "cash" object, not at its "cashObjects" parent, so Setup
    // switches the image and the parent stays active.
    view.cashObjects = {&cash};
    view.coinObjects = {&coin};
    view.modificationCurve = settings.curve;
    view.speed = settings.speed;
    view.OffsetSpeed = settings.offsetSpeed;
    view.idleSpeed = settings.idleSpeed;
    view.minSpins = settings.minSpins;
    view.maxSpins = settings.maxSpins;
    view.fillSegmentRewards = settings.fillSegmentRewards;
    view.useOffsetSpin = settings.useOffsetSpin;
    return &view;
}

}  // namespace game::views::spin_wheel
