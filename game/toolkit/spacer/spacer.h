#pragma once
// Spacer: an empty entry of a vertical layout group whose height is set in
// code (the generic popup's content column). SetSize makes the size its
// LayoutSize's minimum and preferred height; a negative size reads as 0.
//
// Main thread only.

#include "engine/scene/scene_object.h"

namespace game::toolkit::spacer {

class Spacer final : public engine::CopyableComponent<Spacer> {
public:
    void SetSize(float size);

protected:
    // Adds the LayoutSize when missing.
    void OnWake() override;
};

}  // namespace game::toolkit::spacer
