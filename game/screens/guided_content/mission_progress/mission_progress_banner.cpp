/*
 * Builds the banner's object tree and wires it to the component that drives it. The component sits
 * on a root stretched over the whole canvas, the visible banner hangs below that root, and each
 * widget is stored in the component's fields as it is created. The caller's settings are copied in
 * last, for the component to read when it places and slides the banner.
 */
#include "game/screens/guided_content/mission_progress/mission_progress_banner.h"

#include <string>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/views/manager_level/manager_level_templates.h"

namespace game::screens::guided_content::mission_progress {

namespace {

using engine::LayoutRect;
using engine::SceneObject;
using engine::Vector2;

// A child of `size` whose pivot sits at `anchor` of its parent, at `offset`.
SceneObject& Placed(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    SceneObject& object = parent.CreateChild(name);
    LayoutRect& rect = LayoutRect::On(object);
    // Equal anchors make the size delta the full size, independent of the parent's. With the pivot
    // on the same point, offsets count from the matching edge: anchor {0, 1} and offset {160, -20}
    // put the top-left corner 160 right of and 20 below the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(offset);
    rect.SetSizeDelta(size);
    return object;
}

engine::TextLabel& AddText(SceneObject& parent, const std::string& name, Vector2 offset, Vector2 size) {
    return *Placed(parent, name, {0.0F, 1.0F}, offset, size).AddComponent<engine::TextLabel>();
}

}  // namespace

MissionProgressNotification& BuildMissionProgressNotification(SceneObject& canvas,
                                                              MissionProgressBannerSettings settings) {
    SceneObject& root = canvas.CreateChild("MissionProgressNotification");
    LayoutRect::On(root).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    LayoutRect::On(root).SetSizeDelta({0.0F, 0.0F});
    auto& notification = *root.AddComponent<MissionProgressNotification>();

    // A separate object from the root, so that hiding the banner between missions leaves the
    // component's own object active to watch its queue.
    SceneObject& banner = Placed(root, "banner", {0.5F, 1.0F}, settings.startPosition, {BANNER_WIDTH, BANNER_HEIGHT});
    notification.banner = banner;
    notification.movingRect = LayoutRect::On(banner);
    notification.backgroundImage = *banner.AddComponent<engine::Image>();
    // The button holds a handle rather than a reference, so a click arriving after the component
    // is gone does nothing.
    banner.AddComponent<engine::Button>()->OnClick().Add([handle = engine::Handle(notification)] {
        if (MissionProgressNotification* live = handle.Get()) live->OnClick();
    });

    SceneObject& level = Placed(banner, "levelAnchor", {0.0F, 0.5F}, {20.0F, 0.0F}, {120.0F, 120.0F});
    notification.managerLevelWidget = views::manager_level::BuildManagerLevelWidget(level, "managerLevelWidget");
    // The level widget ends at x = 20 + 120 = 140, so texts and bar start at 160. The title covers
    // 20 to 80 below the top edge and the description follows from 80 to 140.
    notification.titleText = AddText(banner, "titleText", {160.0F, -20.0F}, {800.0F, 60.0F});
    notification.descriptionText = AddText(banner, "descriptionText", {160.0F, -80.0F}, {800.0F, 60.0F});

    SceneObject& bar = Placed(banner, "progressBar", {0.0F, 0.0F}, {160.0F, 20.0F}, {800.0F, 50.0F});
    auto& slider = *bar.AddComponent<engine::Slider>();
    SceneObject& fill = bar.CreateChild("fillImage");
    // Full height but zero width at the left edge; the rect is handed to the slider below as its
    // fill.
    LayoutRect::On(fill).SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
    LayoutRect::On(fill).SetSizeDelta({0.0F, 0.0F});
    notification.fillImage = *fill.AddComponent<engine::Image>();
    slider.SetFillRect(&LayoutRect::On(fill));
    notification.progressBar = slider;
    SceneObject& flash = bar.CreateChild("flashImage");
    LayoutRect::On(flash).SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    LayoutRect::On(flash).SetSizeDelta({0.0F, 0.0F});
    notification.flashImage = *flash.AddComponent<engine::Image>();
    notification.progressText = *Placed(bar, "progressText", {0.5F, 0.5F}, {}, {300.0F, 50.0F})
                                     .AddComponent<engine::TextLabel>();

    // OnStart places the banner at startPosition, so these fields must be filled before it runs.
    notification.startPosition = settings.startPosition;
    notification.unfoldedPosition = settings.unfoldedPosition;
    notification.extendedTopBarOffset = settings.extendedTopBarOffset;
    notification.valueCurve = std::move(settings.valueCurve);
    return notification;
}

}  // namespace game::screens::guided_content::mission_progress
