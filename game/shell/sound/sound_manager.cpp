/*
 * Looks up the name of a clip in the table and hands it to the engine's current audio. Effects and
 * music share that lookup and return quietly when it finds nothing. Only music leaves state
 * behind: the last clip started is remembered, and a new request is compared with it.
 */
#include "game/shell/sound/sound_manager.h"

#include "engine/device/audio.h"

namespace game::shell::sound {

SoundManager::ClipNames SoundManager::ClientClipNames() {
    using enum AvailableAudioClips;
    return {{MusicMenu, "MusicMenu"},
            {MusicMatch1, "MusicMatch1"},
            {MusicMatch2, "MusicMatch2"},
            {FXKick, "FXKick"},
            {FXMediumCrowdApplause, "FXMediumCrowdApplause"},
            {FXMediumCrowdGoal, "FXMediumCrowdGoal"},
            {FXMediumCrowdMiss, "FXMediumCrowdMiss"},
            {FXSingleWhistle, "FXSingleWhistle"},
            {FXSub, "FXSub"},
            {FXInjury, "FXInjury"},
            {FXRedYellowCard, "FXRedYellowCard"},
            {FXBrickWall, "FXBrickWall"},
            {FXEnergyBoost, "FXEnergyBoost"},
            {FXGeneralApply, "FXGeneralApply"},
            {FXDoubleWhistle, "FXDoubleWhistle"}};
}

const std::string* SoundManager::NameOf(AvailableAudioClips clip) const {
    const auto found = names_.find(clip);
    // An empty name counts as no name. The pointer leads into names_, so nothing is copied.
    return found != names_.end() && !found->second.empty() ? &found->second : nullptr;
}

void SoundManager::PlaySound(AvailableAudioClips clip) const {
    if (const std::string* name = NameOf(clip)) ::engine::Audio::Current()->PlayOneShot(*name);
}

void SoundManager::PlayBackgroundMusic(AvailableAudioClips clip) {
    if (music_ == clip) return;
    const std::string* name = NameOf(clip);
    if (name == nullptr) return;
    ::engine::Audio::Current()->PlayMusic(*name, MUSIC_FADE_SECONDS);
    // Set only once a name was found, so a clip without one leaves the earlier music on record.
    music_ = clip;
}

}  // namespace game::shell::sound
