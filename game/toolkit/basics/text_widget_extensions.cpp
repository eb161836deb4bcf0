/*
 * Forwards texts and colours to a label after a null check, so callers can pass an optional scene
 * part without testing it; for a null label the value is dropped.
 */
#include "game/toolkit/basics/text_widget_extensions.h"

#include <utility>

#include "engine/widgets/text_label.h"
#include "game/toolkit/color/color_utilities.h"

namespace game::toolkit::basics {

void TextWidgetExtensions::SetDefaultTextColor(engine::TextLabel* text) {
    if (text != nullptr) text->SetColor(color::ColorUtilities::GetDefaultTextColor());
}

void TextWidgetExtensions::SetText(engine::TextLabel* text, std::string value) {
    if (text != nullptr) text->SetText(std::move(value));
}

void TextWidgetExtensions::SetColor(engine::TextLabel* text, const engine::Color& color) {
    if (text != nullptr) text->SetColor(color);
}

}  // namespace game::toolkit::basics
