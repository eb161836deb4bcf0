/*
 * Walks the active scene objects root by root and turns their graphics into a flat list of entries
 * for the backend. DrawSystem starts this in the frame's draw step; the builder computes opacity,
 * clip and pixel scale on the way down and stores them in one shared DrawContext, from which Add
 * fills in every entry. The context is overwritten for the next object, so a graphic must append
 * its entries during its own call.
 */
#include "engine/widgets/draw_list.h"

#include <cmath>

#include "engine/layout/canvas.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_system.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/scene.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/text_label.h"

namespace engine {

// The size is the difference of two rounded edges, not a rounded size. At scale 1, x 10.3 with
// width 10.3 runs from 10 to 21 and so is 11 wide. Top comes from YMax because pixels count
// downwards.
PixelRect ToPixels(const Rect& world, float pixelScale, float outputHeight) noexcept {
    const auto round = [](float value) { return int(std::lround(value)); };
    const int left = round(world.x * pixelScale);
    const int right = round(world.XMax() * pixelScale);
    const int top = round(outputHeight - world.YMax() * pixelScale);
    const int bottom = round(outputHeight - world.y * pixelScale);
    return {left, top, right - left, bottom - top};
}

// The returned pointer lives in the entries vector, so it holds only until the next Add.
DrawEntry* DrawContext::Add(DrawEntry::Kind kind, const engine::Rect& rect, Color color) {
    color.a *= opacity_;
    // Written as a negated comparison so that a NaN alpha is dropped too.
    if (!(color.a > 0.0F)) return nullptr;
    DrawEntry& entry = list_.entries.emplace_back();
    entry.kind = kind;
    entry.object = object_;
    entry.rect = rect;
    entry.color = color;
    entry.clip = clip_;
    entry.pixelScale = pixelScale_;
    return &entry;
}

class DrawListBuilder {
public:
    DrawListBuilder(Engine& engine, DrawList& list)
        : layout_(LayoutSystem::Of(engine)), context_(list, SpriteRegistry::Of(engine)) {}

    // Opacity, clip and scale are passed by value: what an object changes reaches its children but
    // not its siblings.
    void Visit(SceneObject& object, float opacity, std::optional<Rect> clip, float pixelScale) {
        if (!object.IsActiveSelf() || object.IsDestroyed()) return;
        object.ForEachComponent<GroupVisibility>([&opacity](const GroupVisibility& group) {
            if (group.IsEnabled()) opacity *= group.Opacity();
        });
        if (!(opacity > 0.0F)) return;
        if (const LayoutRect* rect = object.GetComponent<LayoutRect>()) {
            // A rectangle without a parent layout takes its canvas's scale; those below inherit
            // it.
            if (rect->ParentLayout() == nullptr) pixelScale = layout_.MetricsOf(*rect).scale;
            object.ForEachComponent<ClipRect>([&](const ClipRect& mask) {
                // Narrowed before the graphics run, so a mask also clips the graphics on its own
                // object.
                if (mask.IsEnabled()) clip = clip ? clip->Intersect(rect->WorldRect()) : rect->WorldRect();
            });
            context_.rect_ = rect;
            context_.object_ = &object;
            context_.opacity_ = opacity;
            context_.clip_ = clip;
            context_.pixelScale_ = pixelScale;
            object.ForEachComponent<Graphic>([&](const Graphic& graphic) {
                if (graphic.IsEnabled()) graphic.AppendDrawEntries(context_);
            });
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(object.Child(i), opacity, clip, pixelScale);
    }

private:
    LayoutSystem& layout_;
    DrawContext context_;
};

DrawList BuildDrawList(Engine& engine) {
    DrawList list;
    list.outputSize = LayoutSystem::Of(engine).OutputSize();
    DrawListBuilder builder(engine, list);
    for (SceneObject* root : RootsInDrawingOrder(engine)) builder.Visit(*root, 1.0F, std::nullopt, 1.0F);
    return list;
}

DrawSystem::DrawSystem(Engine& engine) : engine_(engine), measurerGeneration_(TextMeasurer::Generation()) {
    engine_.Loop().Attach(*this);
}

DrawSystem::~DrawSystem() { engine_.Loop().Detach(*this); }

void DrawSystem::OnFrameDraw() {
    // Comes before the backend check, so the generation is followed even when nothing is drawn.
    if (TextMeasurer::Generation() != measurerGeneration_) RemeasureTexts();
    auto* target = dynamic_cast<DrawTarget*>(&engine_.Loop().Backend());
    if (target == nullptr) return;
    const DrawList list = BuildDrawList(engine_);
    target->Draw(list);
}

void DrawSystem::RemeasureTexts() {
    measurerGeneration_ = TextMeasurer::Generation();
    LayoutSystem::Of(engine_).MarkDirtyWhere(
        [](const LayoutRect& rect) { return rect.GetComponent<TextLabel>() != nullptr; });
}

}  // namespace engine
