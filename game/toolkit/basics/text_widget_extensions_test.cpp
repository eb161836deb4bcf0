/*
 * Checks the default text colour on a real label and the call with no label.
 */
#include "game/toolkit/basics/text_widget_extensions.h"

#include <gtest/gtest.h>

#include "engine/widgets/text_label.h"
#include "testing/engine/engine_fixture.h"

namespace game::toolkit::basics {
namespace {

class TextWidgetExtensionsTest : public test_kit::engine::EngineTest {};

TEST_F(TextWidgetExtensionsTest, TheTextTakesTheDarkDefaultColourAndNoTextIsSkipped) {
    engine::TextLabel& text = *scene.CreateObject("Name").AddComponent<engine::TextLabel>();
    // The label starts with another colour, so a call that did nothing would fail the comparison.
    text.SetColor(engine::Color{1.0F, 0.0F, 0.0F, 0.5F});
    TextWidgetExtensions::SetDefaultTextColor(&text);
    EXPECT_EQ(text.GetColor(), engine::Color::FromBytes(0x06, 0x1B, 0x26));
    // This has no expectation: returning without a crash is the check.
    TextWidgetExtensions::SetDefaultTextColor(nullptr);
}

}  // namespace
}  // namespace game::toolkit::basics
