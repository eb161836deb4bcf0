#pragma once
// A pointer for tests: taps, presses, holds and drags at objects named by
// path (their world rectangle's centre) or at points, each driving whole
// frames of a HeadlessEngine. The events reach the engine's PointerInput in
// the input step of the frames they are made in (the backend's input step
// is the pointer's during those frames, and empty after them).
//
// PointerRecorder is a component that records every pointer event it gets.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/pointer_events.h"
#include "engine/input/pointer_input.h"
#include "engine/layout/geometry.h"
#include "engine/scene/scene_object.h"
#include "platform/time/time_span.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/hook_recorder.h"

namespace test_kit::engine {

class Pointer {
public:
    explicit Pointer(HeadlessEngine& engine, int pointerId = 0);
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;

    // Down in one frame, up in the next.
    void Tap(std::string_view path);
    // At the object itself: pooled copies share their template's name.
    void Tap(const ::engine::SceneObject& object);
    void Press(std::string_view path);
    void PressAt(::engine::Vector2 point);
    void MoveTo(::engine::Vector2 point);
    void MoveBy(::engine::Vector2 delta) { MoveTo(position_ + delta); }
    void Release();
    // Down, frames until `duration` has passed since the down, then up.
    void Hold(std::string_view path, platform::time::TimeSpan duration);
    // Down at `from`, `steps` frames moving evenly to `to`, then up there.
    void Drag(std::string_view fromPath, std::string_view toPath, int steps);

    ::engine::Vector2 Position() const noexcept { return position_; }
    // The centre of the object's world rectangle (a test failure when there is none).
    ::engine::Vector2 CenterOf(std::string_view path) const;

private:
    // Runs one frame whose input step does `event`.
    void InFrame(std::function<void(::engine::PointerInput&)> event);

    HeadlessEngine& engine_;
    int pointerId_;
    ::engine::Vector2 position_;
};

// Records "<label>.<Event>" (Down, Up, Click, BeginDrag, Drag, EndDrag, Drop,
// Enter, Exit) with the frame, and the event's position; the label is the
// object's path unless one is given.
class PointerRecorder final : public ::engine::CopyableComponent<PointerRecorder>,
                              public ::engine::PointerDownHandler,
                              public ::engine::PointerUpHandler,
                              public ::engine::PointerClickHandler,
                              public ::engine::BeginDragHandler,
                              public ::engine::DragHandler,
                              public ::engine::EndDragHandler,
                              public ::engine::DropHandler,
                              public ::engine::PointerEnterHandler,
                              public ::engine::PointerExitHandler {
public:
    struct Event {
        std::string name;
        ::engine::Vector2 position;
        std::int64_t frame;
    };

    explicit PointerRecorder(std::shared_ptr<HookRecorder> recorder, std::string label = {})
        : recorder_(std::move(recorder)), label_(std::move(label)) {}

    void OnPointerDown(const ::engine::PointerEventData& p) override { Note("Down", p); }
    void OnPointerUp(const ::engine::PointerEventData& p) override { Note("Up", p); }
    void OnPointerClick(const ::engine::PointerEventData& p) override { Note("Click", p); }
    void OnBeginDrag(const ::engine::PointerEventData& p) override { Note("BeginDrag", p); }
    void OnDrag(const ::engine::PointerEventData& p) override { Note("Drag", p); }
    void OnEndDrag(const ::engine::PointerEventData& p) override { Note("EndDrag", p); }
    void OnDrop(const ::engine::PointerEventData& p) override { Note("Drop", p); }
    void OnPointerEnter(const ::engine::PointerEventData& p) override { Note("Enter", p); }
    void OnPointerExit(const ::engine::PointerEventData& p) override { Note("Exit", p); }

    const std::vector<Event>& Events() const noexcept { return events_; }
    // The event names in order.
    std::vector<std::string> Names() const;

private:
    void Note(const char* name, const ::engine::PointerEventData& pointer);

    std::shared_ptr<HookRecorder> recorder_;
    std::string label_;
    std::vector<Event> events_;
};

}  // namespace test_kit::engine
