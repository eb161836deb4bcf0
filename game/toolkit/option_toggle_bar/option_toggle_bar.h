#pragma once
// OptionToggleBar<T>: a bar of options, one pooled toggle each, exactly one
// of them selected (a role bar, the coin stakes of a friend challenge).
//
// Setup(options, selected, visualSelector, valueSelector,
// toggleColorSelection) labels each option's toggle with the visual
// selector's text and gives it the colour selector's colour while on (the
// template's colour without one); `selected` is selected, or the first
// option when it is missing from the list; no options build nothing and
// select none. Setup raises nothing. A tap on another option selects it and
// raises OnToggled with it. Setup again reuses the pooled toggles, each with
// one listener of the bar, and keeps OnToggled's listeners.
//
// SelectedOption is the selected option; SelectedOptionAs<U> its value: the
// value selector's, when that holds a U, else the option itself when it
// converts to U; none otherwise.
//
// Main thread only.

#include <any>
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/toolkit/toggles/toggle_row.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/ui_event.h"

namespace game::toolkit::option_toggle_bar {

template <class T>
    requires std::equality_comparable<T>
class OptionToggleBar final : public engine::CopyableComponent<OptionToggleBar<T>> {
public:
    using VisualSelector = std::function<std::string(const T&)>;
    using ValueSelector = std::function<std::any(const T&)>;
    using ColorSelector = std::function<engine::Color(const T&)>;

    // Scene fields. The template carries a toggle on an animated button.
    engine::Handle<engine::SceneObject> toggleTemplate;
    // Where the toggles go; the bar's own object when empty.
    engine::Handle<engine::SceneObject> container;

    engine::UiEvent<T> OnToggled{"OptionToggleBar.OnToggled"};

    OptionToggleBar() = default;
    // A copy has the fields, not the options or the toggles.
    OptionToggleBar(const OptionToggleBar& other)
        : engine::CopyableComponent<OptionToggleBar<T>>(other),
          toggleTemplate(other.toggleTemplate),
          container(other.container),
          OnToggled(other.OnToggled) {}

    void Setup(std::vector<T> options, const T& selected, VisualSelector visualSelector,
               ValueSelector valueSelector = nullptr, ColorSelector toggleColorSelection = nullptr) {
        options_ = std::move(options);
        value_ = std::move(valueSelector);
        const auto found = std::find(options_.begin(), options_.end(), selected);
        selected_ = options_.empty() ? -1 : found != options_.end() ? int(found - options_.begin()) : 0;
        const auto fill = [&](std::size_t index, toggles::PressReleasableAnimatedToggle& toggle) {
            if (visualSelector) {
                if (auto* button = toggle.Button()) button->SetTextOnAllChildren(visualSelector(options_[index]));
            }
            if (toggleColorSelection) {
                toggle.onColor = toggleColorSelection(options_[index]);
                toggle.ApplyLook();
            }
        };
        engine::SceneObject* parent = container.Get();
        const engine::Handle<OptionToggleBar> self(*this);
        row_.Build(this->Object(), toggleTemplate.Get(), parent != nullptr ? *parent : this->Object(), options_.size(),
                   selected_ >= 0 ? std::optional<std::size_t>(std::size_t(selected_)) : std::nullopt, fill,
                   [self](std::size_t index) {
                       if (OptionToggleBar* bar = self.Get()) bar->Toggled(index);
                   });
    }

    const std::vector<T>& Options() const noexcept { return options_; }
    std::optional<T> SelectedOption() const {
        if (selected_ < 0 || std::size_t(selected_) >= options_.size()) return std::nullopt;
        return options_[std::size_t(selected_)];
    }
    template <class U>
    std::optional<U> SelectedOptionAs() const {
        const std::optional<T> option = SelectedOption();
        if (!option) return std::nullopt;
        if (value_) {
            const std::any value = value_(*option);
            if (const U* typed = std::any_cast<U>(&value)) return *typed;
        }
        if constexpr (std::convertible_to<T, U>) {
            return U(*option);
        } else {
            return std::nullopt;
        }
    }
    // The toggles of the last Setup, in option order.
    std::vector<toggles::PressReleasableAnimatedToggle*> OptionToggles() const { return row_.Toggles(); }

private:
    void Toggled(std::size_t index) {
        if (index >= options_.size() || int(index) == selected_) return;
        selected_ = int(index);
        OnToggled.Raise(options_[index]);
    }

    toggles::ToggleRow row_;
    std::vector<T> options_;
    int selected_ = -1;
    ValueSelector value_;
};

}  // namespace game::toolkit::option_toggle_bar
