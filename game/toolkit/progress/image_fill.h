#pragma once
// An image filled to a share of its parent: its horizontal anchors run from
// 0 to the share (0 to 1), as a slider's fill does.
//
// Main thread only.

namespace engine {
class Image;
}

namespace game::toolkit::progress {

struct ImageFill {
    // The share limited to 0..1, NaN as 0; nothing for no image.
    static void Set(engine::Image* image, float share);
    // The share shown; 0 for no image.
    static float Get(const engine::Image* image);
};

}  // namespace game::toolkit::progress
