/*
 * Builds the carousel's object tree in code and wires its components together. The container holds
 * the animator, a viewport with the scrolling content, and an inactive branch of ticket templates;
 * the controller sits on the root and receives handles to all of these. When the scroll snap
 * settles on a page, the controller is told first and the container then switches between bounce
 * and idle.
 */
#include "game/screens/account/home_tickets/home_ticket_scene.h"

#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/animator.h"
#include "game/screens/account/home_tickets/home_ticket_data_controller.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/scroll/scroll_view.h"
#include "game/views/tickets/home_tickets.h"
#include "game/views/tickets/ticket_templates.h"

namespace game::screens::account::home_tickets {

namespace {

using engine::Handle;
using engine::LayoutRect;
using engine::SceneObject;
using views::tickets::HomeTicketKind;

// Gives a page the common ticket size, reusing a LayoutSize the object already has so that it does
// not end up with two.
void PageSize(SceneObject& object) {
    auto* size = object.GetComponent<engine::LayoutSize>();
    if (size == nullptr) size = object.AddComponent<engine::LayoutSize>();
    size->SetPreferredWidth(views::tickets::TICKET_WIDTH);
    size->SetPreferredHeight(views::tickets::TICKET_HEIGHT);
}

}  // namespace

// Adds the container under parent but the controller to root, and returns a reference to the
// controller, which the root object owns.
HomeTicketDataController& AddHomeTicketCarousel(SceneObject& root, SceneObject& parent,
                                                engine::GroupVisibility& upcomingMatchFadeGroup) {
    SceneObject& containerObject = parent.CreateChild("TicketContainer");
    auto& containerRect = LayoutRect::On(containerObject);
    // The x anchors span the parent and the width delta is 0, so the container is as wide as its
    // parent. Both y anchors are 0.5, so the height delta is the full height, TICKET_HEIGHT,
    // centred vertically.
    containerRect.SetAnchors({0.0F, 0.5F}, {1.0F, 0.5F});
    containerRect.SetSizeDelta({0.0F, views::tickets::TICKET_HEIGHT});
    auto& animator = *containerObject.AddComponent<engine::Animator>();
    auto& container = *containerObject.AddComponent<TicketContainer>();
    container.animator = Handle<engine::Animator>(animator);
    container.idleTrigger = IDLE_TRIGGER;
    container.bounceTrigger = BOUNCE_TRIGGER;

    SceneObject& viewport = containerObject.CreateChild("Carousel");
    LayoutRect::On(viewport).FillParent();
    SceneObject& content = viewport.CreateChild("Content");
    auto& contentRect = LayoutRect::On(content);
    // Anchored to the viewport's left edge over its full height, starting at zero width. With the
    // pivot at x 0, added width extends to the right and the first page keeps its place.
    contentRect.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
    contentRect.SetPivot({0.0F, 0.5F});
    contentRect.SetSizeDelta({0.0F, 0.0F});
    content.AddComponent<engine::HorizontalStack>()->SetAlignment(engine::ChildAlignment::MIDDLE_LEFT);
    auto& view = *viewport.AddComponent<toolkit::scroll::ScrollView>();
    view.content = contentRect;
    view.horizontal = true;
    view.vertical = false;
    auto& snap = *viewport.AddComponent<toolkit::scroll::ScrollSnap>();
    snap.scrollView = Handle<toolkit::scroll::ScrollView>(view);
    container.scrollSnap = Handle<toolkit::scroll::ScrollSnap>(snap);
    // Created before any ticket is added to the content, so it is the first child and takes page
    // 0, the index the snap callback below tests for.
    SceneObject& upcomingPage = content.CreateChild("UpcomingMatchPage");
    PageSize(upcomingPage);

    SceneObject& templates = containerObject.CreateChild("Templates");
    // The templates' parent is inactive, so the templates are not shown themselves.
    templates.SetActive(false);

    auto& controller = *root.AddComponent<HomeTicketDataController>();
    controller.ticketRoot = HomeTicketDataController::Object(content);
    controller.ticketContainerObject = Handle<TicketContainer>(container);
    controller.ticketScrollSnap = Handle<toolkit::scroll::ScrollSnap>(snap);
    controller.upcomingMatchFadeGroup = Handle<engine::GroupVisibility>(upcomingMatchFadeGroup);
    for (const TicketTemplateField& entry : TicketTemplateFields()) {
        views::tickets::HomeTicketBase& ticket = views::tickets::BuildTicketTemplate(templates, entry.name, entry.kind);
        PageSize(ticket.Object());
        // Writes through the entry's member pointer, so one loop fills every template field named
        // in the table; a new kind needs a table entry, not another line here.
        controller.*entry.field = HomeTicketDataController::Object(ticket.Object());
    }
    // Captures handles, not references, and resolves them at each call, so a controller or
    // container that is gone by then is skipped, each independently of the other.
    snap.OnSnappedToIndex.Add(controller, [self = Handle<HomeTicketDataController>(controller),
                                           box = Handle<TicketContainer>(container)](int page) {
        if (HomeTicketDataController* live = self.Get()) live->OnPageChanged(page);
        // Page 0 starts the bounce; settling on page 2, for example, goes to idle.
        if (TicketContainer* live = box.Get()) page == 0 ? live->GoToBounce() : live->GoToIdle();
    });
    return controller;
}

}  // namespace game::screens::account::home_tickets
