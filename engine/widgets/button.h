#pragma once
// A button: a click event and whether it can be clicked. A pointer click on
// it (or on what it carries) clicks it; tests may call Click.

#include "engine/input/pointer_events.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/ui_event.h"

namespace engine {

class Button final : public CopyableComponent<Button>, public PointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    UiEvent<>& OnClick() noexcept { return onClick_; }
    bool IsInteractable() const noexcept { return interactable_; }
    void SetInteractable(bool interactable) noexcept { interactable_ = interactable; }
    // Interactable, active in the scene and not under a group that blocks interaction.
    bool CanBeClicked() const;

    // Raises the click event when the button can be clicked; answers whether it could.
    bool Click();
    void OnPointerClick(const PointerEventData&) override { Click(); }

protected:
    void OnWake() override;

private:
    UiEvent<> onClick_{"Button.OnClick"};
    bool interactable_ = true;
};

}  // namespace engine
