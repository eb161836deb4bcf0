/*
 * Writes one line through each wrapper method and checks that it arrives at its own level alone.
 */
#include "game/framework/core/debug/debug_wrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/logging/log_capture.h"

namespace game::framework::core::debug {
namespace {

using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;

TEST(DebugWrapper, WritesInformationAndErrorLines) {
    LogCapture& log = LogCapture::Instance();
    // Lines captured earlier would otherwise upset the exact list comparisons below.
    log.Clear();
    DebugWrapper::Log("plain line");
    DebugWrapper::LogError("error line");
    EXPECT_EQ(log.At(LogLevel::INFORMATION), std::vector<std::string>{"plain line"});
    EXPECT_EQ(log.At(LogLevel::ERROR), std::vector<std::string>{"error line"});
}

}  // namespace
}  // namespace game::framework::core::debug
