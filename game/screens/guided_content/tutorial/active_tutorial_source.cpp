/*
 * Keeps the one current source pointer in a function-local static that both the read and the swap
 * go through; SetCurrent returns the previous pointer, which a caller can put back later.
 */
#include "game/screens/guided_content/tutorial/active_tutorial_source.h"

#include <utility>

namespace game::screens::guided_content::tutorial {

namespace {
ActiveTutorialSource*& Slot() noexcept {
    static ActiveTutorialSource* current = nullptr;
    return current;
}
}  // namespace

ActiveTutorialSource* ActiveTutorialSource::Current() noexcept { return Slot(); }

ActiveTutorialSource* ActiveTutorialSource::SetCurrent(ActiveTutorialSource* source) noexcept {
    return std::exchange(Slot(), source);
}

}  // namespace game::screens::guided_content::tutorial
