#pragma once
// Scroll views on a headless canvas (360 by 640): a viewport with a content
// of fixed-size rows or pages in a stack, and a pointer that drags in steps.

#include <string>
#include <vector>

#include "game/toolkit/scroll/scroll_view.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/layout/stack_layout.h"
#include "engine/widgets/image.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"

namespace game::toolkit::scroll {

class ScrollTest : public test_kit::engine::EngineTest {
public:
    engine::SceneObject& root = scene.CreateObject("Canvas");
    test_kit::engine::Pointer pointer{engine};

    ScrollTest() { root.AddComponent<engine::Canvas>(); }

    // A viewport named `name` of `size` under `parent`, centred, scrolling
    // along `axis`, with a content stacking `count` entries of `entry` size
    // (named <prefix><i>) from its top or left edge.
    ScrollView& MakeScroll(engine::SceneObject& parent, const std::string& name,
                           engine::Vector2 size, engine::LayoutAxis axis, int count,
                           engine::Vector2 entry, const std::string& prefix) {
        const bool vertical = axis == engine::LayoutAxis::VERTICAL;
        engine::SceneObject& viewport = parent.CreateChild(name);
        viewport.AddComponent<engine::Image>();
        engine::LayoutRect::On(viewport).SetSizeDelta(size);
        engine::SceneObject& content = viewport.CreateChild("Content");
        engine::LayoutRect& rect = engine::LayoutRect::On(content);
        if (vertical) {
            content.AddComponent<engine::VerticalStack>();
            rect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
            rect.SetPivot({0.0F, 1.0F});
            rect.SetSizeDelta({0.0F, 0.0F});
        } else {
            content.AddComponent<engine::HorizontalStack>();
            rect.SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
            rect.SetPivot({0.0F, 0.5F});
            rect.SetSizeDelta({0.0F, 0.0F});
        }
        for (int i = 0; i < count; ++i) AddEntry(content, prefix + std::to_string(i), entry);
        auto* view = viewport.AddComponent<ScrollView>();
        view->content = rect;
        view->horizontal = !vertical;
        view->vertical = vertical;
        return *view;
    }
    static engine::SceneObject& AddEntry(engine::SceneObject& content, const std::string& name,
                                                   engine::Vector2 size) {
        engine::SceneObject& entry = content.CreateChild(name);
        entry.AddComponent<engine::Image>();
        auto* layout = entry.AddComponent<engine::LayoutSize>();
        layout->SetPreferredWidth(size.x);
        layout->SetPreferredHeight(size.y);
        return entry;
    }

    // Presses at `from`, moves `steps` times by `step` (the first move begins
    // the drag and is not scrolled), then, unless flicking, holds still for a
    // frame, and releases.
    void DragBy(engine::Vector2 from, engine::Vector2 step, int steps, bool flick = false) {
        pointer.PressAt(from);
        for (int i = 0; i < steps; ++i) pointer.MoveBy(step);
        if (!flick) pointer.MoveBy({0.0F, 0.0F});
        pointer.Release();
    }
    static engine::Vector2 CenterOf(const ScrollView& view) {
        return view.GetComponent<engine::LayoutRect>()->WorldRect().Center();
    }
};

}  // namespace game::toolkit::scroll
