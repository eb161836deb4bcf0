#pragma once
// Exit codes of the client command.

namespace game::app {

enum ExitCode : int {
    EXIT_READY = 0,
    EXIT_USAGE = 1,
    EXIT_UNREACHABLE = 2,
    EXIT_NOT_SIGNED_IN = 3,
    EXIT_NO_WINDOW = 4,
    EXIT_TIMED_OUT = 5,
    EXIT_INTERNAL_ERROR = 6,
    EXIT_WORLD_UNREADABLE = 7,
    EXIT_SESSION_FAILED = 8,
};

}  // namespace game::app
