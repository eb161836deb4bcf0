/*
 * Turns a script's text into a list of checked steps, or throws at the first line it cannot
 * accept. ParseSessionScript takes one line at a time, drops its comment, splits it into words and
 * looks the first one up in kKinds, which also says whether a value must follow. Scene names are
 * resolved through the scene table and durations through ParseDuration, whose error is thrown
 * again with the line number added. The words are views into the caller's text; a step keeps its
 * own copy of its line.
 */
#include "game/app/session/session_script.h"

#include <charconv>
#include <cmath>

#include "game/framework/core/scene_type/core_scenes.h"

namespace game::app::session {
namespace {

using framework::core::scene_type::IsCoreScene;
using framework::core::scene_type::TryGetSceneType;
using platform::time::TimeSpan;

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Trimming before each word means that a run of blanks gives no empty word: after "wait" is cut
// from "wait  10m", the rest is trimmed to "10m".
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!(text = Trim(text)).empty()) {
        const auto end = text.find_first_of(" \t");
        words.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end);
    }
    return words;
}

struct Kind {
    std::string_view word;
    StepKind kind;
    bool takesArgument;
};

constexpr Kind kKinds[] = {
    {"open", StepKind::OPEN, true},         {"popup", StepKind::POPUP, true},    {"back", StepKind::BACK, false},
    {"wait", StepKind::WAIT, true},         {"match", StepKind::MATCH, false},   {"sign-out", StepKind::SIGN_OUT, false},
    {"sign-in", StepKind::SIGN_IN, false},
};

}  // namespace

TimeSpan ParseDuration(std::string_view text) {
    const auto bad = [&] {
        return std::invalid_argument("not a duration (a number with s, m or h): \"" + std::string(text) + "\"");
    };
    // The shortest duration is a digit and a unit. This also keeps size() - 1 from wrapping around
    // on empty text.
    if (text.size() < 2) throw bad();
    double value = 0;
    const std::string_view number = text.substr(0, text.size() - 1);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars stops at the first character it cannot use, so the end check refuses "1x0s", and
    // it accepts "inf" and "nan", which isfinite refuses.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value) || value <= 0) {
        throw bad();
    }
    switch (text.back()) {
        case 's':
            return TimeSpan::FromSeconds(value);
        case 'm':
            return TimeSpan::FromMinutes(value);
        case 'h':
            return TimeSpan::FromHours(value);
        default:
            throw bad();
    }
}

std::vector<SessionStep> ParseSessionScript(std::string_view text) {
    std::vector<SessionStep> steps;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const auto newline = text.find('\n');
        std::string_view lineText = text.substr(0, newline);
        // The last line may lack a newline; npos + 1 would wrap to 0, remove nothing and loop for
        // ever.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        lineText = Trim(lineText.substr(0, lineText.find('#')));
        const std::vector<std::string_view> words = Words(lineText);
        if (words.empty()) continue;
        const Kind* kind = nullptr;
        for (const Kind& candidate : kKinds) {
            if (candidate.word == words[0]) kind = &candidate;
        }
        if (kind == nullptr) throw SessionScriptError(line, "unknown step \"" + std::string(words[0]) + "\"");
        // Counts the step's own word too, so words[wanted] below is the first word too many.
        const std::size_t wanted = kind->takesArgument ? 2 : 1;
        if (words.size() < wanted) throw SessionScriptError(line, std::string(kind->word) + " needs a value");
        if (words.size() > wanted) {
            throw SessionScriptError(line, "too much after " + std::string(kind->word) + ": \"" +
                                               std::string(words[wanted]) + "\"");
        }
        SessionStep step{.kind = kind->kind, .scene = SceneType::TEMPLATE, .duration = {}, .line = line, .text = std::string(lineText)};
        if (step.kind == StepKind::OPEN || step.kind == StepKind::POPUP) {
            if (!TryGetSceneType(words[1], step.scene)) {
                throw SessionScriptError(line, "unknown scene \"" + std::string(words[1]) + "\"");
            }
            if (step.kind == StepKind::OPEN && !IsCoreScene(step.scene)) {
                throw SessionScriptError(line, std::string(words[1]) + " is no core scene; use popup");
            }
            if (step.kind == StepKind::POPUP && IsCoreScene(step.scene)) {
                throw SessionScriptError(line, std::string(words[1]) + " is a core scene; use open");
            }
        } else if (step.kind == StepKind::WAIT) {
            try {
                step.duration = ParseDuration(words[1]);
            } catch (const std::invalid_argument& e) {
                throw SessionScriptError(line, e.what());
            }
        }
        steps.push_back(std::move(step));
    }
    if (steps.empty()) throw SessionScriptError(0, "the script has no steps");
    return steps;
}

}  // namespace game::app::session
