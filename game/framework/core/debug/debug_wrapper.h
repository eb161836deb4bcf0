#pragma once
// The game layer's lines in the app log.

#include <string_view>

namespace game::framework::core::debug {

class DebugWrapper {
public:
    DebugWrapper() = delete;

    // An INFORMATION line.
    static void Log(std::string_view message);
    // An ERROR line.
    static void LogError(std::string_view message);
};

}  // namespace game::framework::core::debug
