#pragma once
// An image source for tests: it records every request and answers when told,
// with the name of a sprite it registers in the engine first (a solid picture
// of the asked size), or with none. Bind it with ScopedBinding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/toolkit/extensions/image_source.h"
#include "engine/scene/engine.h"
#include "engine/widgets/sprite_registry.h"

namespace test_kit::game {

class ScriptedImageSource final : public ::game::toolkit::extensions::ImageSource {
public:
    struct Request {
        std::string path;
        int priority = 0;
        bool external = false;
        ImageSource::Answer answer;
    };

    explicit ScriptedImageSource(::engine::Engine& engine) : engine_(engine) {}

    void GetSprite(const std::string& path, int priority, Answer answer) override {
        requests.push_back({path, priority, false, std::move(answer)});
    }
    void GetExternalImage(const std::string& path, Answer answer) override {
        requests.push_back({path, 0, true, std::move(answer)});
    }

    // Answers request `index` with a sprite named after its path, `width` by
    // `height` pixels.
    void Reply(std::size_t index, int width = 4, int height = 4) {
        auto image = std::make_shared<::engine::SpriteImage>();
        image->width = width;
        image->height = height;
        image->pixels.assign(std::size_t(width) * std::size_t(height) * 4, std::uint8_t{255});
        const std::string name = "picture:" + requests.at(index).path;
        ::engine::SpriteRegistry::Of(engine_).Add(name, std::move(image));
        requests.at(index).answer(name);
    }
    // Answers request `index`: there is no such picture.
    void ReplyNotFound(std::size_t index) { requests.at(index).answer(std::nullopt); }

    std::vector<Request> requests;

private:
    ::engine::Engine& engine_;
};

}  // namespace test_kit::game
