#pragma once
// Pointer events and the small interfaces that components implement to
// receive them. PointerInput (pointer_input.h) raises them; a component gets
// an event when it is active in the scene and its object is the nearest, from
// the object under the pointer up through its ancestors, that has a handler
// of that kind. Positions are in canvas units (world space, y up).

#include "engine/layout/geometry.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    // Since the pointer's previous event.
    Vector2 delta;
    Vector2 pressPosition;
    // The pointer moved past the drag threshold since it was pressed.
    bool movedPastThreshold = false;
    // The object that took the press (its down handler, else its click handler).
    Handle<SceneObject> pressed;
    // The object that took the drag; empty when no drag began.
    Handle<SceneObject> dragged;
};

// What pointer input can hit: a component with a rectangle that says so.
class PointerHitTarget {
public:
    virtual bool IsHitTarget() const = 0;

protected:
    ~PointerHitTarget() = default;
};

class PointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEventData& pointer) = 0;

protected:
    ~PointerDownHandler() = default;
};

class PointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEventData& pointer) = 0;

protected:
    ~PointerUpHandler() = default;
};

class PointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& pointer) = 0;

protected:
    ~PointerClickHandler() = default;
};

class BeginDragHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& pointer) = 0;

protected:
    ~BeginDragHandler() = default;
};

// The object a drag starts on is the nearest with a drag handler.
class DragHandler {
public:
    virtual void OnDrag(const PointerEventData& pointer) = 0;

protected:
    ~DragHandler() = default;
};

class EndDragHandler {
public:
    virtual void OnEndDrag(const PointerEventData& pointer) = 0;

protected:
    ~EndDragHandler() = default;
};

class DropHandler {
public:
    virtual void OnDrop(const PointerEventData& pointer) = 0;

protected:
    ~DropHandler() = default;
};

class PointerEnterHandler {
public:
    virtual void OnPointerEnter(const PointerEventData& pointer) = 0;

protected:
    ~PointerEnterHandler() = default;
};

class PointerExitHandler {
public:
    virtual void OnPointerExit(const PointerEventData& pointer) = 0;

protected:
    ~PointerExitHandler() = default;
};

}  // namespace engine
