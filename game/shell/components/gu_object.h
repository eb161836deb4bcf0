#pragma once
// GUObject: tags a scene object with one identifier text (a player's, a
// pack's GUID), which a view writes and a click or a look-up reads.

#include <string>

#include "engine/scene/scene_object.h"

namespace game::shell::components {

class GUObject final : public ::engine::CopyableComponent<GUObject> {
public:
    // Scene field; empty until a view writes it.
    std::string GUID;
};

}  // namespace game::shell::components
