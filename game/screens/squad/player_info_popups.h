#pragma once
// The two small popups of the player area: the explanation of one trait
// type with the effect of each of its levels, and the showcase of a player
// from an outside collection painted in his skill tier's colours.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/scene/handle.h"
#include "game/framework/core/controllers/data_controller.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine
namespace game::toolkit::gradient {
class GradientEffect;
}
namespace game::views::player {
class PlayerBackground;
class PlayerTraitValue;
class SkillContainer;
}  // namespace game::views::player

namespace game::screens::squad {

class PlayerTraitInfoDataController final : public framework::core::controllers::DataController {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> headerText;
    engine::Handle<engine::TextLabel> descriptionText;
    std::vector<engine::Handle<views::player::PlayerTraitValue>> levelViews;

    // The close button.
    void ClosePopupDialog();

protected:
    void LoadContent() override;
};

class NFTPlayerShowcaseDataController final : public framework::core::controllers::DataController {
public:
    // A group of the scene the controller leaves as the scene set it.
    struct PlayerShowcaseComponents {
        engine::Handle<views::player::SkillContainer> skillContainer;
        engine::Handle<engine::SceneObject> namePlate;
        engine::Handle<engine::TextLabel> flagText;
        engine::Handle<engine::TextLabel> positionText;
        std::vector<engine::Handle<engine::SceneObject>> exclusiveObjects;
    };

    // Scene data.
    engine::Handle<views::player::PlayerBackground> background;
    std::vector<engine::Handle<toolkit::gradient::GradientEffect>> skillColoredGradients;
    std::vector<engine::Handle<engine::Image>> skillColoredImages;
    std::vector<PlayerShowcaseComponents> playerShowcaseComponents;

    // The close button.
    void ClosePopup();

protected:
    void LoadContent() override;
};

}  // namespace game::screens::squad
