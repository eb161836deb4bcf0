/*
 * Checks the packet log adapter by reading back, per level, the lines that a shared LogCapture
 * recorded.
 */
#include "network/link/client/client_log.h"

#include <gtest/gtest.h>

#include "testing/logging/log_capture.h"

namespace network::link::client {
namespace {

using common::logging::LogLevel;
using test_kit::logging::LogCapture;

TEST(ClientLogFunctionTest, EachTypeReachesTheLoggerAtItsLevelWithThePrefix) {
    auto& capture = LogCapture::Instance();
    // The capture is reached through Instance(), so entries from earlier logging must go before
    // exact lists are compared.
    capture.Clear();
    const auto log = ClientLogFunction("Push Client");
    log(packet::LogType::ERROR, "e");
    log(packet::LogType::DEBUG, "d");
    log(packet::LogType::INFORMATION, "i");
    // 9 names no LogType, so it takes the last branch and joins "i" at INFORMATION.
    log(static_cast<packet::LogType>(9), "other");
    EXPECT_EQ(capture.At(LogLevel::ERROR), std::vector<std::string>{"Push Client - e"});
    EXPECT_EQ(capture.At(LogLevel::DEBUG), std::vector<std::string>{"Push Client - d"});
    EXPECT_EQ(capture.At(LogLevel::INFORMATION), (std::vector<std::string>{"Push Client - i", "Push Client - other"}));
}

}  // namespace
}  // namespace network::link::client
