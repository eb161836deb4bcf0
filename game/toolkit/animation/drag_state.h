#pragma once
// Whether something is being dragged under the drag root, for widgets that
// react only during a drag (the sliding bars' DragOpen and DragClose). The
// drag root binds itself here; unbound, nothing is being dragged.

#include "common/singleton/binding.h"

namespace game::toolkit::animation {

class DragState {
public:
    virtual ~DragState() = default;
    // Whether an object that is being dragged is under the drag root.
    virtual bool IsDragging() const = 0;
};
using DragStateBinding = common::singleton::Binding<DragState>;

// The bound state's answer; false when none is bound.
bool IsDraggingUnderDragRoot();

}  // namespace game::toolkit::animation
