#pragma once
// Text helpers shared by the views: the app's default (dark) text colour.
//
// Main thread only.

namespace engine {
class TextLabel;
}

namespace game::toolkit::basics {

struct TextWidgetExtensions {
    // The text takes ColorUtilities::GetDefaultTextColor(); nothing for none.
    static void SetDefaultTextColor(engine::TextLabel* text);
};

}  // namespace game::toolkit::basics
