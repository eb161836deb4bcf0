#pragma once
// The pieces the reward popup's scene builders share (inside this folder).

#include <string>

#include "engine/scene/scene_object.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine
namespace game::views::player {
class PlayerEmblem;
}

namespace game::screens::rewards::scene_parts {

engine::SceneObject& Filled(engine::SceneObject& parent, const std::string& name);
engine::SceneObject& Placed(engine::SceneObject& parent, const std::string& name, float x, float y, float width,
                            float height);
engine::TextLabel& Text(engine::SceneObject& parent, const std::string& name, float x, float y);
engine::Image& Picture(engine::SceneObject& parent, const std::string& name);
// The player's card: "PlayerEmblem" with "Player", "Skill/Number" and "Name".
views::player::PlayerEmblem& BuildCard(engine::SceneObject& page);

// The page `name` of an event or a skill reward with its controller on
// `root`; false for a name that is neither.
bool BuildEventOrSkillPage(const std::string& name, engine::SceneObject& root, engine::SceneObject& page,
                           engine::SceneObject& templates);

}  // namespace game::screens::rewards::scene_parts
