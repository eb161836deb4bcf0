/*
 * Keeps named triggers and flags, and advances clips on layers. Layers hold pointers into clips_,
 * which stay valid because map nodes do not move and no method here erases a clip. Play only
 * stores a clip and a time; the next Update moves that time and calls the sampler, which may call
 * back into the animator.
 */
#include "engine/widgets/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/logging/logger.h"
#include "engine/loop/frame_loop.h"

namespace engine {

Animator::Animator(const Animator& other)
    : CopyableComponent(other),
      set_(other.set_),
      counts_(other.counts_),
      flags_(other.flags_),
      clips_(other.clips_),
      layers_(other.layers_) {
    // The layers point at the copy's own clips.
    for (Layer& layer : layers_) {
        // The copied pointer still refers to the other animator's map. The lookup by name succeeds
        // because AddClip files each clip under its own name.
        if (layer.clip != nullptr) layer.clip = &clips_.find(layer.clip->name)->second;
    }
}

void Animator::SetTrigger(std::string_view name) {
    set_.emplace(name);
    auto count = counts_.find(name);
    if (count == counts_.end()) count = counts_.emplace(std::string(name), 0).first;
    ++count->second;
    // State and count are updated first, so a reaction already sees them. A trigger set while
    // inactive is counted, but its reactions are not run later.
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

void Animator::Rebind() {
    set_.clear();
    flags_.clear();
    layers_.clear();
}

Animator::Token Animator::OnTrigger(std::string_view name, UiEvent<>::Listener reaction) {
    if (!reaction) return 0;
    // One event serves all trigger names, so each wrapper compares the fired name with its own
    // copy.
    return triggered_.Add([name = std::string(name), reaction = std::move(reaction)](std::string_view fired) {
        if (fired == name) reaction();
    });
}

bool Animator::RemoveReaction(Token token) { return triggered_.Remove(token); }

void Animator::AddClip(AnimationClip clip) {
    // Copied out first, because the clip itself is moved in the same call that needs the key.
    std::string name = clip.name;
    // A replaced clip keeps its node, so layers playing it see the new one.
    clips_.insert_or_assign(std::move(name), std::move(clip));
}

void Animator::Play(std::string_view clipName, int layer, float normalizedTime) {
    auto found = clips_.find(clipName);
    if (found == clips_.end()) {
        common::logging::Logger::LogWarning("Animator on {0} has no clip named \"{1}\"", DescribeForLog(),
                                            std::string(clipName));
        return;
    }
    const std::size_t index = layer < 0 ? 0 : std::size_t(layer);
    // Layers created in between have a null clip, which Update skips.
    if (layers_.size() <= index) layers_.resize(index + 1);
    layers_[index].clip = &found->second;
    // std::clamp would let NaN through, hence the separate test.
    layers_[index].normalizedTime = std::isnan(normalizedTime) ? 0.0F : std::clamp(normalizedTime, 0.0F, 1.0F);
}

void Animator::Update(float seconds) {
    const float step = std::isnan(seconds) ? 0.0F : std::max(seconds, 0.0F);
    // By index: a sampler may play on another layer, which can grow the list.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].clip == nullptr) continue;
        const AnimationClip& clip = *layers_[i].clip;
        float time = layers_[i].normalizedTime;
        if (step > 0.0F) {
            // A clip without length is at its end at once; a looping one stays at its start.
            const float advanced = clip.lengthSeconds > 0.0F ? time + step / clip.lengthSeconds : 1.0F;
            if (clip.loop) {
                // With a 2 second clip at 0.75, a 1 second step gives 1.25: looping wraps to 0.25,
                // otherwise the time stops at 1.
                time = clip.lengthSeconds > 0.0F ? advanced - std::floor(advanced) : 0.0F;
            } else {
                time = std::min(advanced, 1.0F);
            }
            // Stored before the sampler runs, so a Play made by the sampler on this layer is not
            // overwritten. With a zero step the layer is posed again where it stands.
            layers_[i].normalizedTime = time;
        }
        // A copy: the sampler may replace its own clip.
        if (const AnimationClip::Sampler sampler = clip.sampler) sampler(time);
    }
}

AnimatorStateInfo Animator::CurrentStateInfo(int layer) const {
    const std::size_t index = layer < 0 ? 0 : std::size_t(layer);
    if (index >= layers_.size() || layers_[index].clip == nullptr) return {};
    return {layers_[index].clip->name, layers_[index].normalizedTime};
}

void Animator::OnUpdate() { Update(static_cast<float>(Loop().FrameTime().TotalSeconds())); }

}  // namespace engine
