#pragma once
// The client command's session script: one step a line, "#" starts a
// comment, blank lines are skipped.
//   open SCENE         the scene as the new core scene
//   popup SCENE        the scene as a popup over the one on top
//   back               closes the popup on top
//   wait DURATION      lets the session run for that long on its clock
//                      (a number with s, m or h: "90s", "10m", "1.5h")
//   match              plays the user's next league match to its end
//   sign-out           drops the session (the saved sign-in stays)
//   sign-in            signs in again with the saved sign-in, back on HOME
// SCENE is a scene type's name as the scenes are registered under it.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/core/scene_type/scene_type.h"
#include "platform/time/time_span.h"

namespace game::app::session {

using framework::core::scene_type::SceneType;

// "line <n>: <what>" for the first bad line of a script.
class SessionScriptError final : public std::runtime_error {
public:
    SessionScriptError(int line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
    int Line() const noexcept { return line_; }

private:
    int line_;
};

enum class StepKind { OPEN, POPUP, BACK, WAIT, MATCH, SIGN_OUT, SIGN_IN };

struct SessionStep {
    StepKind kind = StepKind::WAIT;
    // OPEN and POPUP.
    SceneType scene = SceneType::TEMPLATE;
    // WAIT.
    platform::time::TimeSpan duration;
    // The step's line in the script, counted from 1.
    int line = 0;
    // The line as written, without its comment, for the session's lines.
    std::string text;
};

// The steps of a script; SessionScriptError for an unknown step, a missing
// or extra argument, an unknown scene, OPEN of a scene that is no core scene,
// POPUP of one that is, or a bad duration. A script without steps is
// refused too (line 0).
std::vector<SessionStep> ParseSessionScript(std::string_view text);

// "90s", "10m", "1.5h", above zero; std::invalid_argument naming the text
// otherwise.
platform::time::TimeSpan ParseDuration(std::string_view text);

}  // namespace game::app::session
