/*
 * Hands each message to the shared Logger; the method called decides the level.
 */
#include "game/framework/core/debug/debug_wrapper.h"

#include "common/logging/logger.h"

namespace game::framework::core::debug {

void DebugWrapper::Log(std::string_view message) { common::logging::Logger::LogInfo(message); }

void DebugWrapper::LogError(std::string_view message) { common::logging::Logger::LogError(message); }

}  // namespace game::framework::core::debug
