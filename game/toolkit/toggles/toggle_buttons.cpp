/*
 * Turns a list of options into a row of toggles and presses back into a selection. Setup picks the
 * initial index and hands ToggleRow a fill function for the looks and a press listener; a press
 * then comes back through Choose, which moves selected_ and raises the event. The index is the
 * link between options and toggles, so both keep the same order.
 */
#include "game/toolkit/toggles/toggle_buttons.h"

#include <cstddef>
#include <string>

#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"

namespace game::toolkit::toggles {


const ToggleBase::Option* ToggleBase::SelectedOption() const noexcept {
    // Covers -1, and an index left beyond the end when `options` was shortened after Setup.
    if (selected_ < 0 || std::size_t(selected_) >= options.size()) return nullptr;
    return &options[std::size_t(selected_)];
}

bool ToggleBase::IsLocked(const Option& option) {
    if (!option.unlockLevel) return false;
    const ManagerLevelBinding::Ptr source = ManagerLevelBinding::Get();
    // Reaching the level is enough: at manager level 4, an unlockLevel of 5 is locked and one of 4
    // is not.
    return source && source->CurrentManagerLevel() < *option.unlockLevel;
}

int ToggleBase::InitialSelection(const std::vector<Option>& options) noexcept {
    if (options.empty()) return -1;
    for (std::size_t index = 0; index < options.size(); ++index) {
        if (options[index].selected) return int(index);
    }
    return 0;
}

void ToggleBase::Choose(int index) {
    if (index == selected_ || index < 0 || std::size_t(index) >= options.size()) return;
    selected_ = index;
    OnSelectionChanged.Raise(options[std::size_t(index)]);
}

void ToggleButtons::Setup() {
    // Assigned directly rather than through Choose, which would raise OnSelectionChanged.
    selected_ = InitialSelection(options);
    engine::SceneObject* parent = container.Get();
    // The press listener stays with the toggles after Setup returns, so it holds a handle and does
    // nothing once this component is gone; `fill` runs only during Build and can use `this`.
    const engine::Handle<ToggleButtons> self(*this);
    const auto fill = [this](std::size_t index, PressReleasableAnimatedToggle& toggle) {
        const Option& option = options[index];
        const bool locked = IsLocked(option);
        auto* view = toggle.GetComponent<ToggleOptionView>();
        engine::TextLabel* label = view != nullptr ? view->label.Get() : nullptr;
        if (label != nullptr) {
            label->SetText(option.text);
        } else if (auto* button = toggle.Button()) {
            button->SetTextOnAllChildren(option.text);
        }
        if (view != nullptr) {
            // Set both ways, as SetEnabled is below: a reused copy may still be locked from an
            // earlier build.
            if (engine::SceneObject* lock = view->lockRoot.Get()) lock->SetActive(locked);
            if (engine::TextLabel* level = view->lockLabel.Get(); level != nullptr && option.unlockLevel) {
                level->SetText(std::to_string(*option.unlockLevel));
            }
        }
        toggle.SetEnabled(!locked);
    };
    const std::optional<std::size_t> selected =
        selected_ >= 0 ? std::optional<std::size_t>(std::size_t(selected_)) : std::nullopt;
    row_.Build(Object(), optionTemplate.Get(), parent != nullptr ? *parent : Object(), options.size(), selected, fill,
               [self](std::size_t index) {
                   if (ToggleButtons* row = self.Get()) row->Choose(int(index));
               });
}

std::vector<PressReleasableAnimatedToggle*> ToggleButtons::OptionToggles() const { return row_.Toggles(); }

}  // namespace game::toolkit::toggles
