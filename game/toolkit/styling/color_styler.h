#pragma once
// ColorStyler: recolours a widget with three theme colours (a manager-level
// tier's): its gradient effects run from the primary to the secondary colour
// (their rotations kept), its primary and secondary images take those
// colours, its tertiary images the tertiary colour with their own alpha, and
// its tertiary texts the tertiary colour.
//
// The tier form reads the tier's three hex colours first (a missing one is
// white); a malformed one raises the colour utilities' error before anything
// changes.
//
// Main thread only.

#include <vector>

#include "game/toolkit/gradient/gradient_effect.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/text_label.h"

namespace client_data::rewards::progress {
class ManagerLevelConfigTierDataContainer;
}

namespace game::toolkit::styling {

class ColorStyler final : public engine::CopyableComponent<ColorStyler> {
public:
    template <class T>
    using List = std::vector<engine::Handle<T>>;

    // Scene data.
    List<gradient::GradientEffect> gradients;
    List<engine::Graphic> primaryImages;
    List<engine::Graphic> secondaryImages;
    List<engine::Graphic> tertiaryImages;
    List<engine::TextLabel> tertiaryTexts;

    ColorStyler() = default;
    ColorStyler(const ColorStyler&) = default;

    void ApplyTheme(const engine::Color& primary, const engine::Color& secondary,
                    const engine::Color& tertiary);
    void ApplyTheme(const client_data::rewards::progress::ManagerLevelConfigTierDataContainer& tier);
};

}  // namespace game::toolkit::styling
