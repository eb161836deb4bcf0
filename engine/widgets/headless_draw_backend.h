#pragma once
// The headless backend that keeps the last frame's draw list and reports an
// output size of its own (360 x 640 pixels unless set), for tests.

#include "engine/layout/canvas.h"
#include "engine/layout/geometry.h"
#include "engine/layout/layout_system.h"
#include "engine/loop/frame_loop.h"
#include "engine/widgets/draw_list.h"

namespace engine {

class HeadlessDrawBackend : public HeadlessBackend, public DrawTarget, public OutputSurface {
public:
    void Draw(const DrawList& list) override { lastFrame_ = list; }
    // Empty before the first frame drawn.
    const DrawList& LastFrame() const noexcept { return lastFrame_; }

    Vector2 OutputSize() const override { return outputSize_; }
    void SetOutputSize(Vector2 size) noexcept { outputSize_ = size; }

private:
    DrawList lastFrame_;
    Vector2 outputSize_ = Canvas::DEFAULT_REFERENCE_SIZE;
};

}  // namespace engine
