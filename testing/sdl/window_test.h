#pragma once
// A window test's fixture: the test's own window (unpaced, on the display
// when there is one, else on SDL's offscreen driver), or the test skipped
// when no window can open.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/sdl/sdl_backend.h"
#include "testing/sdl/window_settings.h"

namespace test_kit::sdl {

class WindowTest : public ::testing::Test {
protected:
    explicit WindowTest(std::string title) : title_(std::move(title)) {}

    void SetUp() override {
        try {
            backend_.emplace(WindowTestSettings(title_));
        } catch (const ::engine::sdl::BackendError& error) {
            GTEST_SKIP() << "no window: " << error.what();
        }
    }

    ::engine::sdl::SdlBackend& Backend() { return *backend_; }

private:
    std::string title_;
    std::optional<::engine::sdl::SdlBackend> backend_;
};

}  // namespace test_kit::sdl
