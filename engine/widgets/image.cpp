/*
 * Draws a plain rectangle or a named sprite, switching to a mesh when an enabled modifier needs
 * vertices to work on. The sprite is looked up by name and sheet whenever it is drawn or measured,
 * so the setters only store names and mark the layout dirty.
 */
#include "engine/widgets/image.h"

#include "engine/layout/layout_rect.h"
#include "engine/widgets/sprite_registry.h"

namespace engine {

void Image::SetSpriteName(std::string name) {
    if (spriteName_ == name) return;
    spriteName_ = std::move(name);
    MarkLayoutDirty();
}

void Image::SetSpriteSheet(std::string sheet) {
    if (spriteSheet_ == sheet) return;
    spriteSheet_ = std::move(sheet);
    MarkLayoutDirty();
}

AxisSizes Image::NaturalSizes(LayoutAxis axis, const LayoutRect& rect) const {
    if (spriteName_.empty()) return {};
    const auto sprite = SpriteRegistry::Of(rect.GetEngine()).Find(spriteName_, spriteSheet_);
    // An unknown sprite asks for no size of its own, just like an image without a name.
    if (!sprite) return {};
    return {0.0F, float(axis == LayoutAxis::HORIZONTAL ? sprite->width : sprite->height), 0.0F};
}

void Image::AppendDrawEntries(DrawContext& context) const {
    const Rect world = context.Rect().WorldRect();
    const bool modified = HasMeshModifier();
    if (spriteName_.empty()) {
        if (modified) {
            AppendMesh(context);
        } else {
            context.Add(DrawEntry::Kind::RECT, world, GetColor());
        }
        return;
    }
    std::shared_ptr<const SpriteImage> sprite = context.Sprites().Find(spriteName_, spriteSheet_);
    // A name that finds no sprite draws nothing, rather than falling back to the filled rectangle.
    if (!sprite) return;
    if (modified) {
        // The sprite is handed over on each call and is not part of the cached mesh, so changing
        // the name needs no rebuild.
        AppendMesh(context, std::move(sprite), spriteName_);
        return;
    }
    if (DrawEntry* entry = context.Add(DrawEntry::Kind::IMAGE, world, GetColor())) {
        entry->spriteName = spriteName_;
        entry->image = std::move(sprite);
    }
}

}  // namespace engine
