#pragma once
// Text helpers shared by the views: the app's default (dark) text colour,
// and texts and colours set on parts a scene may leave out.
//
// Main thread only.

#include <string>

#include "engine/widgets/color.h"

namespace engine {
class TextLabel;
}

namespace game::toolkit::basics {

struct TextWidgetExtensions {
    // The text takes ColorUtilities::GetDefaultTextColor(); nothing for none.
    static void SetDefaultTextColor(engine::TextLabel* text);
    // Nothing for no text.
    static void SetText(engine::TextLabel* text, std::string value);
    static void SetColor(engine::TextLabel* text, const engine::Color& color);
};

}  // namespace game::toolkit::basics
