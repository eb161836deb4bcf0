/*
 * Rebuilds a row from pooled toggles: the old group links are dropped, the copies returned to the
 * pool, then one copy per option is filled, registered and given its listener. The group's
 * requirement is lifted during this and restored at the end, once the selected toggle is on.
 */
#include "game/toolkit/toggles/toggle_row.h"

#include <memory>
#include <utility>

#include "game/toolkit/toggles/press_releasable_animated_toggle.h"

namespace game::toolkit::toggles {


bool ToggleRow::Build(engine::SceneObject& owner, engine::SceneObject* toggleTemplate, engine::SceneObject& parent,
                      std::size_t count, std::optional<std::size_t> selected, const Fill& fill, Chosen chosen) {
    // Made once: later builds keep the first template and parent, whatever they pass.
    if (!pool_) {
        if (toggleTemplate == nullptr) return false;
        pool_.emplace(toggleTemplate, &parent);
    }
    auto* group = owner.GetComponent<PressReleasableAnimatedToggleGroup>();
    if (group == nullptr) group = owner.AddComponent<PressReleasableAnimatedToggleGroup>();
    if (group == nullptr) return false;
    // Also drops the old active toggle, so switching on during this build cannot reach back to the
    // last selection.
    group->ClearToggles();
    pool_->ResetPooledObjects();
    toggles_.clear();

    // Registered with no selection first: the row picks its own below.
    group->requireActiveToggle = false;
    // One callable shared by the listeners, which outlive this call.
    const auto shared = std::make_shared<Chosen>(std::move(chosen));
    for (std::size_t index = 0; index < count; ++index) {
        engine::SceneObject* object = pool_->GetPooledObject();
        auto* toggle = object != nullptr ? object->GetComponent<PressReleasableAnimatedToggle>() : nullptr;
        // A missing toggle is stored as an empty handle, so positions keep matching option
        // indexes.
        toggles_.emplace_back(toggle);
        if (toggle == nullptr) continue;
        if (fill) fill(index, *toggle);
        group->Register(*toggle);
        toggle->toggleCallback.ReplaceSlotListener([shared, index](bool on) {
            // The toggle losing the selection reports false; only the one coming on counts as a
            // choice.
            if (on && *shared) (*shared)(index);
        });
    }
    if (selected && *selected < toggles_.size()) {
        if (PressReleasableAnimatedToggle* toggle = toggles_[*selected].Get()) toggle->Set(true, false);
    }
    group->requireActiveToggle = true;
    return true;
}

std::vector<PressReleasableAnimatedToggle*> ToggleRow::Toggles() const {
    std::vector<PressReleasableAnimatedToggle*> toggles;
    for (const auto& handle : toggles_) toggles.push_back(handle.Get());
    return toggles;
}

}  // namespace game::toolkit::toggles
