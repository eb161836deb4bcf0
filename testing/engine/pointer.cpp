/*
 * Plays pointer gestures as engine frames, and records the pointer events a component receives.
 * Gestures given by path first resolve to a centre point, then go through the press, move and
 * release steps, each of which takes one frame. The last point pressed or moved to is remembered,
 * and a release happens there.
 */
#include "testing/engine/pointer.h"

#include <gtest/gtest.h>

#include "engine/layout/layout_rect.h"
#include "testing/engine/find.h"

namespace test_kit::engine {

using ::engine::PointerInput;
using ::engine::Vector2;

Pointer::Pointer(HeadlessEngine& engine, int pointerId) : engine_(engine), pointerId_(pointerId) {
    PointerInput::Of(engine_.Engine());
}

void Pointer::InFrame(std::function<void(PointerInput&)> event) {
    engine_.Backend().SetInputStep([this, event = std::move(event)] { event(PointerInput::Of(engine_.Engine())); });
    engine_.Frame();
    engine_.Backend().SetInputStep(nullptr);
}

Vector2 Pointer::CenterOf(std::string_view path) const {
    ::engine::SceneObject* object = Find(engine_.Engine(), path);
    // The lookup has already failed the test here, so no second failure is added; the caller gets
    // a default point and still plays its frames.
    if (object == nullptr) return {};
    const auto* rect = object->GetComponent<::engine::LayoutRect>();
    if (rect == nullptr) {
        ADD_FAILURE() << path << " has no rectangle";
        return {};
    }
    return rect->WorldRect().Center();
}

void Pointer::PressAt(Vector2 point) {
    position_ = point;
    InFrame([this, point](PointerInput& input) { input.PointerDown(pointerId_, point); });
}

void Pointer::Press(std::string_view path) { PressAt(CenterOf(path)); }

void Pointer::MoveTo(Vector2 point) {
    position_ = point;
    InFrame([this, point](PointerInput& input) { input.PointerMove(pointerId_, point); });
}

void Pointer::Release() {
    // The point is copied when the release is queued, so the up event lands where the last press
    // or move went.
    InFrame([this, point = position_](PointerInput& input) { input.PointerUp(pointerId_, point); });
}

void Pointer::Tap(std::string_view path) {
    Press(path);
    Release();
}

void Pointer::Tap(const ::engine::SceneObject& object) {
    const auto* rect = object.GetComponent<::engine::LayoutRect>();
    if (rect == nullptr) {
        ADD_FAILURE() << object.Name() << " has no rectangle";
        return;
    }
    PressAt(rect->WorldRect().Center());
    Release();
}

void Pointer::Hold(std::string_view path, platform::time::TimeSpan duration) {
    Press(path);
    // Time counts from the end of the press frame, and the loop stops one default frame early
    // because the release frame adds the last step. With 20 ms frames and a 100 ms hold, four
    // frames bring it to 80 ms and the release comes at 100 ms.
    const platform::time::TimeSpan pressed = engine_.Loop().TimeSinceStart();
    while (engine_.Loop().TimeSinceStart() + HeadlessEngine::DEFAULT_FRAME < pressed + duration) engine_.Frame();
    Release();
}

void Pointer::Drag(std::string_view fromPath, std::string_view toPath, int steps) {
    // Both centres are read before the press, so a layout that shifts during the drag does not
    // change its course.
    const Vector2 from = CenterOf(fromPath);
    const Vector2 to = CenterOf(toPath);
    PressAt(from);
    // Four steps from x 0 to 100 move to 25, 50, 75 and 100; the last fraction is exactly 1, so
    // the release is at the target.
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / float(steps)));
    Release();
}

std::vector<std::string> PointerRecorder::Names() const {
    std::vector<std::string> names;
    for (const Event& event : events_) names.push_back(event.name);
    return names;
}

void PointerRecorder::Note(const char* name, const ::engine::PointerEventData& pointer) {
    // The component's own list takes the bare name, while the shared recorder, when there is one,
    // takes it with the label or path in front.
    events_.push_back({name, pointer.position, Loop().FrameCount()});
    if (recorder_) recorder_->Record((label_.empty() ? Object().Path() : label_) + "." + name);
}

}  // namespace test_kit::engine
