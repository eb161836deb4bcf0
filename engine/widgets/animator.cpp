#include "engine/widgets/animator.h"

namespace engine {

Animator::Animator(const Animator& other)
    : CopyableComponent(other), set_(other.set_), counts_(other.counts_), flags_(other.flags_) {}

void Animator::SetTrigger(std::string_view name) {
    set_.emplace(name);
    auto count = counts_.find(name);
    if (count == counts_.end()) count = counts_.emplace(std::string(name), 0).first;
    ++count->second;
    if (IsActiveInScene()) triggered_.Raise(name);
}

void Animator::ResetTrigger(std::string_view name) {
    auto found = set_.find(name);
    if (found != set_.end()) set_.erase(found);
}

bool Animator::IsTriggerSet(std::string_view name) const { return set_.contains(name); }

int Animator::TriggerCount(std::string_view name) const {
    auto found = counts_.find(name);
    return found != counts_.end() ? found->second : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    auto found = flags_.find(name);
    if (found == flags_.end()) {
        flags_.emplace(std::string(name), value);
    } else {
        found->second = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    auto found = flags_.find(name);
    return found != flags_.end() && found->second;
}

Animator::Token Animator::OnTrigger(std::string_view name, UiEvent<>::Listener reaction) {
    if (!reaction) return 0;
    return triggered_.Add([name = std::string(name), reaction = std::move(reaction)](std::string_view fired) {
        if (fired == name) reaction();
    });
}

bool Animator::RemoveReaction(Token token) { return triggered_.Remove(token); }

}  // namespace engine
