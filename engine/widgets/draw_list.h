#pragma once
// What a frame draws, as a list a backend paints in order (or a test reads).
//
// Painter's order: roots by their canvas's sort order (canvas.h), then
// scenes in loading order and roots in order; parents before children,
// siblings in order, an object's graphics in component order.
// Inactive objects, disabled graphics and anything at group opacity 0 (or
// with no alpha left) give no entry. Rectangles are in world space (canvas
// units, y up); colours carry the group opacity in their alpha; `clip` is
// the common part of the masks above the entry. A backend turns them into
// pixels with ToPixels, which rounds each edge to a whole pixel.
//
// A MESH entry's triangles are in world space too; its colour is a tint
// over every vertex colour (white, with the group opacity in its alpha) and
// its rectangle is the graphic's.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/layout/geometry.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/engine.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/mesh.h"
#include "engine/widgets/sprite_registry.h"
#include "engine/widgets/text_measurer.h"

namespace engine {

class LayoutRect;

struct DrawEntry {
    enum class Kind {
        RECT,    // a filled rectangle
        IMAGE,   // a sprite stretched over the rectangle, tinted by the colour
        TEXT,    // a run of text in one font
        SPRITE,  // an inline sprite of a text
        MESH,    // vertex-coloured triangles, textured by the sprite when there is one
    };

    Kind kind = Kind::RECT;
    Handle<SceneObject> object;
    Rect rect;
    Color color;
    std::optional<Rect> clip;
    // Pixels per world unit of the entry's canvas.
    float pixelScale = 1.0F;
    // IMAGE, SPRITE and (optional) MESH.
    std::string spriteName;
    std::shared_ptr<const SpriteImage> image;
    // TEXT; the font's size is in world units.
    std::string text;
    FontStyle font;
    // TEXT: colours at the run's top and bottom edges in place of `color`
    // (the run's colour and the group opacity multiplied in); none for one
    // colour.
    std::optional<VerticalGradient> gradient;
    // MESH.
    std::shared_ptr<const Mesh> mesh;
};

struct DrawList {
    std::vector<DrawEntry> entries;
    // The backend's output in pixels.
    Vector2 outputSize;
};

// A backend that shows draw lists.
class DrawTarget {
public:
    virtual void Draw(const DrawList& list) = 0;

protected:
    ~DrawTarget() = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A world rectangle in pixels (y down) of an output `outputHeight` pixels
// high, each edge rounded to the nearest pixel so neighbours meet.
PixelRect ToPixels(const Rect& world, float pixelScale, float outputHeight) noexcept;

// What a graphic appends its entries through.
class DrawContext {
public:
    DrawContext(DrawList& list, SpriteRegistry& sprites) : list_(list), sprites_(sprites) {}

    const LayoutRect& Rect() const noexcept { return *rect_; }
    SpriteRegistry& Sprites() const noexcept { return sprites_; }
    // A new entry for the current object, with the group opacity multiplied
    // into `color`; none when nothing would show.
    DrawEntry* Add(DrawEntry::Kind kind, const engine::Rect& rect, Color color);

private:
    friend class DrawListBuilder;

    DrawList& list_;
    SpriteRegistry& sprites_;
    const LayoutRect* rect_ = nullptr;
    SceneObject* object_ = nullptr;
    float opacity_ = 1.0F;
    std::optional<engine::Rect> clip_;
    float pixelScale_ = 1.0F;
};

// The engine's current frame as a draw list.
DrawList BuildDrawList(Engine& engine);

// Builds the list in the frame's draw step and hands it to the backend when
// the backend is a DrawTarget. One per engine; graphics make it when they wake.
class DrawSystem final : private FrameSteps {
public:
    // Made through Of (the engine's service slot).
    explicit DrawSystem(Engine& engine);
    ~DrawSystem() override;
    DrawSystem(const DrawSystem&) = delete;
    DrawSystem& operator=(const DrawSystem&) = delete;

    static DrawSystem& Of(Engine& engine) { return engine.Service<DrawSystem>(); }

private:
    void OnFrameDraw() override;
    void RemeasureTexts();

    Engine& engine_;
    std::uint64_t measurerGeneration_;
};

}  // namespace engine
