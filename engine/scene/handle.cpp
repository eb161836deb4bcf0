/*
 * Keeps the remaps of a thread as a stack linked through previous_, so a nested copy hides the
 * outer one until it ends.
 */
#include "engine/scene/handle.h"

namespace engine::detail {

thread_local HandleRemap* HandleRemap::active_ = nullptr;

// Remaps must end in reverse order of creation, or active_ would point at a dead one.
HandleRemap::HandleRemap() : previous_(active_) { active_ = this; }

HandleRemap::~HandleRemap() { active_ = previous_; }

void HandleRemap::Map(const EngineObject& original, std::shared_ptr<EngineObject> copy) {
    copies_[&original] = std::move(copy);
}

// Null means outside the copied subtree; the handle then keeps its target.
std::shared_ptr<EngineObject> HandleRemap::CopyOf(const EngineObject* original) const {
    auto found = copies_.find(original);
    return found != copies_.end() ? found->second : nullptr;
}

void HandleRemap::Apply() {
    // Fixing assigns the handles' targets directly, so nothing is tracked meanwhile.
    std::unordered_map<void*, Fix> tracked = std::move(tracked_);
    tracked_.clear();
    for (const auto& [handle, fix] : tracked) fix(handle, *this);
}

}  // namespace engine::detail
