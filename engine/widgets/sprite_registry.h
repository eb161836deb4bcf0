#pragma once
// The engine's sprites: images by name, in the default sheet or a named
// one (text icons such as the flags live in sheets of their own). Unknown
// names draw nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/engine.h"

namespace engine {

// Straight-alpha RGBA, four bytes a pixel, rows from the top.
struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

class SpriteRegistry {
public:
    // Made through Of (the engine's service slot).
    explicit SpriteRegistry(Engine&) {}

    static SpriteRegistry& Of(Engine& engine) { return engine.Service<SpriteRegistry>(); }

    // Replaces a sprite of that name in that sheet. ArgumentError for an
    // empty name, a missing image or pixels that do not match its size.
    void Add(std::string name, std::shared_ptr<const SpriteImage> image, std::string sheet = {});
    bool Remove(std::string_view name, std::string_view sheet = {});
    std::shared_ptr<const SpriteImage> Find(std::string_view name, std::string_view sheet = {}) const;

private:
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const SpriteImage>, std::less<>> sprites_;
};

}  // namespace engine
