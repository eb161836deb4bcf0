#pragma once
// A filled rectangle, or a sprite stretched over the rectangle and tinted by
// the colour. A sprite name the registry does not know draws nothing. Its
// sprite's pixel size is its preferred size. With an enabled mesh modifier
// on its object it draws its quad as a mesh (graphic.h).

#include <string>

#include "engine/layout/layout_size.h"
#include "engine/widgets/graphic.h"

namespace engine {

class Image final : public CopyableComponent<Image, Graphic>, public LayoutSizeSource {
public:
    Image() = default;
    Image(const Image&) = default;

    const std::string& SpriteName() const noexcept { return spriteName_; }
    void SetSpriteName(std::string name);
    // The sheet the name is looked up in; the default one when empty.
    const std::string& SpriteSheet() const noexcept { return spriteSheet_; }
    void SetSpriteSheet(std::string sheet);

    AxisSizes NaturalSizes(LayoutAxis axis, const LayoutRect& rect) const override;
    void AppendDrawEntries(DrawContext& context) const override;

private:
    std::string spriteName_;
    std::string spriteSheet_;
};

}  // namespace engine
