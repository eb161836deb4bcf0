#pragma once
// Scroll views on a headless canvas (360 by 640): a viewport with a content
// of fixed-size rows or pages in a stack, and a pointer that drags in steps.

#include <string>
#include <vector>

#include "game/toolkit/scroll/scroll_view.h"
#include "platform/engine/layout/canvas.h"
#include "platform/engine/layout/layout_rect.h"
#include "platform/engine/layout/layout_size.h"
#include "platform/engine/layout/stack_layout.h"
#include "platform/engine/widgets/image.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"

namespace game::toolkit::scroll {

class ScrollTest : public test_kit::engine::EngineTest {
public:
    platform::engine::SceneObject& root = scene.CreateObject("Canvas");
    test_kit::engine::Pointer pointer{engine};

    ScrollTest() { root.AddComponent<platform::engine::Canvas>(); }

    // A viewport named `name` of `size` under `parent`, centred, scrolling
    // along `axis`, with a content stacking `count` entries of `entry` size
    // (named <prefix><i>) from its top or left edge.
    ScrollView& MakeScroll(platform::engine::SceneObject& parent, const std::string& name,
                           platform::engine::Vector2 size, platform::engine::LayoutAxis axis, int count,
                           platform::engine::Vector2 entry, const std::string& prefix) {
        namespace engine = platform::engine;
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
    static platform::engine::SceneObject& AddEntry(platform::engine::SceneObject& content, const std::string& name,
                                                   platform::engine::Vector2 size) {
        platform::engine::SceneObject& entry = content.CreateChild(name);
        entry.AddComponent<platform::engine::Image>();
        auto* layout = entry.AddComponent<platform::engine::LayoutSize>();
        layout->SetPreferredWidth(size.x);
        layout->SetPreferredHeight(size.y);
        return entry;
    }

    // Presses at `from`, moves `steps` times by `step` (the first move begins
    // the drag and is not scrolled), then, unless flicking, holds still for a
    // frame, and releases.
    void DragBy(platform::engine::Vector2 from, platform::engine::Vector2 step, int steps, bool flick = false) {
        pointer.PressAt(from);
        for (int i = 0; i < steps; ++i) pointer.MoveBy(step);
        if (!flick) pointer.MoveBy({0.0F, 0.0F});
        pointer.Release();
    }
    static platform::engine::Vector2 CenterOf(const ScrollView& view) {
        return view.GetComponent<platform::engine::LayoutRect>()->WorldRect().Center();
    }
};

}  // namespace game::toolkit::scroll
