/*
 * Chooses the audio player for a caller and supplies one that only logs.
 */
#include "engine/device/audio.h"

#include <string>

#include "common/logging/logger.h"

namespace engine {

std::shared_ptr<Audio> Audio::Current() {
    // Asked on each call, so a player bound later takes over from the silent one.
    if (std::shared_ptr<Audio> bound = AudioBinding::Get()) return bound;
    // Built on the first call that finds no binding, then shared.
    static const std::shared_ptr<Audio> silent = std::make_shared<SilentAudio>();
    return silent;
}

void SilentAudio::PlayOneShot(std::string_view clipName) {
    common::logging::Logger::LogDebug("Audio (silent): one-shot " + std::string(clipName));
}

void SilentAudio::PlayMusic(std::string_view clipName, float fadeSeconds) {
    common::logging::Logger::LogDebug("Audio (silent): music " + std::string(clipName) + " after a fade of " +
                                      std::to_string(fadeSeconds) + " s");
}

void SilentAudio::StopMusic() { common::logging::Logger::LogDebug("Audio (silent): music stopped"); }

}  // namespace engine
