#pragma once
// Sprites for tests that read which picture an image or a badge draws.

#include <initializer_list>
#include <memory>

#include "engine/scene/engine.h"
#include "engine/widgets/sprite_registry.h"

namespace test_kit::engine {

// Registers one white pixel under each name, so that images showing them draw.
inline void AddPixelSprites(::engine::Engine& engine, std::initializer_list<const char*> names) {
    auto& sprites = ::engine::SpriteRegistry::Of(engine);
    for (const char* name : names) {
        auto pixel = std::make_shared<::engine::SpriteImage>();
        pixel->width = 1;
        pixel->height = 1;
        pixel->pixels = {255, 255, 255, 255};
        sprites.Add(name, pixel);
    }
}

}  // namespace test_kit::engine
