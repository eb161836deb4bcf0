#pragma once
// The status scene: a canvas with a vertical group of text labels, one per
// status line, in the order they come; the last kShownLines only, as a run
// adds a line at every screen change for as long as it lasts. Every line also
// goes to a stream:
// progress to standard output, failures to standard error (flushed at once,
// so a reader of the process sees each line as it happens).

#include <cstddef>
#include <deque>
#include <ostream>
#include <string>

#include "engine/scene/scene_object.h"

namespace engine {
class Scene;
}

namespace game::app {

class StatusBoard final : public engine::Component {
public:
    static constexpr std::size_t kShownLines = 40;

    StatusBoard(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // Makes the status scene's canvas with its group in `scene`.
    static StatusBoard& Create(engine::Scene& scene, std::ostream& out, std::ostream& err);

    void AddLine(const std::string& text);
    void AddFailure(const std::string& text);
    // The lines shown, in order.
    const std::deque<std::string>& Lines() const noexcept { return lines_; }

private:
    void Show(const std::string& text, bool failure);

    std::ostream& out_;
    std::ostream& err_;
    std::deque<std::string> lines_;
    std::size_t added_ = 0;
};

}  // namespace game::app
