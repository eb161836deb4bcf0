#include "game/toolkit/basics/text_widget_extensions.h"

#include "engine/widgets/text_label.h"
#include "game/toolkit/color/color_utilities.h"

namespace game::toolkit::basics {

void TextWidgetExtensions::SetDefaultTextColor(engine::TextLabel* text) {
    if (text != nullptr) text->SetColor(color::ColorUtilities::GetDefaultTextColor());
}

}  // namespace game::toolkit::basics
