/*
 * Keeps a LayoutSize beside the spacer and writes the requested height to it.
 */
#include "game/toolkit/spacer/spacer.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/layout_size.h"

namespace game::toolkit::spacer {


void Spacer::OnWake() {
    if (GetComponent<engine::LayoutSize>() == nullptr) AddComponent<engine::LayoutSize>();
}

void Spacer::SetSize(float size) {
    // NaN needs its own check, as std::max(NaN, 0) returns its first argument, NaN.
    const float height = std::isnan(size) ? 0.0F : std::max(size, 0.0F);
    engine::LayoutSize* layout = GetComponent<engine::LayoutSize>();
    if (layout == nullptr) layout = AddComponent<engine::LayoutSize>();
    if (layout == nullptr) return;
    layout->SetMinHeight(height);
    layout->SetPreferredHeight(height);
}

}  // namespace game::toolkit::spacer
