#pragma once
// The cards the user taps through while a pack opens. A card flips once per
// enable: the first tap raises the app-wide OnPackOpeningCardFlipped and
// sets the card's animator trigger; later taps do nothing until the card is
// enabled again. A player card first fades its front in: taps before the
// fade has finished only start it.
//
// Main thread only.

#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/animator.h"
#include "game/toolkit/animation/animation_base.h"

namespace game::views::packs {

class PackOpeningCard : public engine::CopyableComponent<PackOpeningCard> {
public:
    static constexpr const char* DEFAULT_ANIMATION_TRIGGER = "ExitLeft";

    // Scene data.
    std::string animationTrigger = DEFAULT_ANIMATION_TRIGGER;

    // The animator back to its default state; the card may flip again.
    void ResetTrigger();
    // True when this tap flipped the card.
    virtual bool OnClick();
    bool Triggered() const noexcept { return triggered_; }

protected:
    void OnEnabled() override;
    // The object's own animator, looked up until found; null without one.
    engine::Animator* CardAnimator();

private:
    engine::Handle<engine::Animator> animator_;
    bool triggered_ = false;
};

class PackOpeningPlayerCard final : public engine::CopyableComponent<PackOpeningPlayerCard, PackOpeningCard> {
public:
    // Scene data: the front's fade, whose end calls FrontFinishedFading.
    engine::Handle<toolkit::animation::VKDFade> cardFront;

    bool OnClick() override;
    void FrontFinishedFading() { finishedFade_ = true; }
    bool FinishedFade() const noexcept { return finishedFade_; }

protected:
    void OnEnabled() override;

private:
    bool finishedFade_ = false;
};

}  // namespace game::views::packs
