#pragma once
// A GIF player for tests, bound with ScopedGifPlayer: it records every play
// and clear and keeps the current registrations (name to address). A play
// of an address with a scripted first frame reports it when the test calls
// ReportFirstFrames, as a decoder would later; a registration cleared or
// played again meanwhile reports nothing. Other addresses report none.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/widgets/image.h"
#include "game/services/gif/gif_player.h"
#include "testing/engine/scoped_binding.h"

namespace test_kit::game {

class FakeGifPlayer final : public ::game::services::gif::GifPlayer {
public:
    using GifFrame = ::game::services::gif::GifFrame;

    struct Played {
        std::string url;
        std::string registrationName;
        ::engine::Handle<::engine::Image> image;
    };

    void ScriptFirstFrame(const std::string& url, GifFrame frame) { frames_[url] = frame; }

    void Play(const std::string& url, ::engine::Handle<::engine::Image> image, const std::string& registrationName,
              FirstFrame firstFrame) override {
        plays_.push_back({url, registrationName, image});
        registrations_[registrationName] = url;
        pending_[registrationName] = {url, std::move(firstFrame)};
    }
    void Clear(const std::string& registrationName) override {
        cleared_.push_back(registrationName);
        registrations_.erase(registrationName);
        pending_.erase(registrationName);
    }

    // Reports the scripted first frame of every play still waiting for one.
    void ReportFirstFrames() {
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& [name, waiting] : pending) {
            const auto frame = frames_.find(waiting.first);
            if (frame != frames_.end() && waiting.second) waiting.second(frame->second);
        }
    }

    const std::vector<Played>& Plays() const noexcept { return plays_; }
    const std::vector<std::string>& Cleared() const noexcept { return cleared_; }
    // Registration name to the address playing under it.
    const std::map<std::string, std::string>& Registrations() const noexcept { return registrations_; }

private:
    std::map<std::string, GifFrame> frames_;
    std::vector<Played> plays_;
    std::vector<std::string> cleared_;
    std::map<std::string, std::string> registrations_;
    std::map<std::string, std::pair<std::string, FirstFrame>> pending_;
};

using ScopedGifPlayer = engine::ScopedBinding<::game::services::gif::GifPlayer, FakeGifPlayer>;

}  // namespace test_kit::game
