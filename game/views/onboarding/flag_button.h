#pragma once
// FlagButton: a nationality's flag in the onboarding scenes, opaque with its
// selection mark when its nationality is the selected one, faded without it
// otherwise; the flag keeps its colour.
//
// Parts left out of the scene are skipped. Main thread only.

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "network/core/enums/player.h"

namespace game::views::onboarding {

class FlagButton final : public engine::CopyableComponent<FlagButton> {
public:
    using Nationality = ::Enum::Services::Player::Nationality;

    static constexpr float SelectedColorAlpha = 1.0F;
    static constexpr float DeselectedColorAlpha = 0.7F;

    // Scene data.
    engine::Handle<engine::Image> flagImage;
    engine::Handle<engine::Image> selectionImage;
    Nationality CurrentNationality{};

    engine::Image* FlagImage() const { return flagImage.Get(); }
    // The button on the flag's object; null without one.
    engine::Button* Button() const { return GetComponent<engine::Button>(); }

    void Select(Nationality selectedNationality);
    void Selected();
    void Deselected();

private:
    void Show(float alpha, bool selected);
};

}  // namespace game::views::onboarding
