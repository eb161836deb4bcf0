/*
 * Taps two language buttons on a canvas and checks which languages they raise, in order, and that
 * the mark follows SetSelected alone.
 */
#include "game/toolkit/language_radio_button/language_radio_button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/pointer.h"

namespace game::toolkit::language_radio_button {
namespace {

using engine::SystemLanguage;
using ::testing::ElementsAre;

// Every button from Make reports into the one `chosen` list, so the list also records the order of
// clicks across buttons.
class LanguageRadioButtonTest : public test_kit::engine::EngineTest {
public:
    engine::SceneObject& root = scene.CreateObject("Canvas");
    test_kit::engine::Pointer pointer{engine};
    std::vector<SystemLanguage> chosen;

    LanguageRadioButtonTest() { root.AddComponent<engine::Canvas>(); }

    LanguageRadioButton& Make(const char* name, SystemLanguage language, float y) {
        engine::SceneObject& object = root.CreateChild(name);
        object.AddComponent<engine::Image>();
        engine::LayoutRect::On(object).SetAnchoredPosition({0.0F, y});
        engine::SceneObject& mark = object.CreateChild("Selected");
        // Kept inactive until the language and mark are set, because OnWake applies the selection
        // to the mark and needs the reference by then.
        object.SetActive(false);
        auto* button = object.AddComponent<LanguageRadioButton>();
        button->language = language;
        button->selectedMark = mark;
        object.SetActive(true);
        button->OnLanguageChosen.Add([this](SystemLanguage language) { chosen.push_back(language); });
        return *button;
    }
};

TEST_F(LanguageRadioButtonTest, AClickRaisesItsLanguageAndTheMarkFollowsTheSelection) {
    LanguageRadioButton& danish = Make("Danish", SystemLanguage::DANISH, 100.0F);
    LanguageRadioButton& french = Make("French", SystemLanguage::FRENCH, -100.0F);
    // The mark object was never hidden by the test; waking with selected_ false did that.
    EXPECT_FALSE(danish.selectedMark->IsActiveSelf());
    // Runs a frame before the first tap, so the buttons have been through the engine once.
    engine.Frame();
    pointer.Tap("Canvas/French");
    pointer.Tap("Canvas/Danish");
    // French was tapped first, so it comes first although Danish was made first.
    EXPECT_THAT(chosen, ElementsAre(SystemLanguage::FRENCH, SystemLanguage::DANISH));
    EXPECT_FALSE(danish.IsSelected()) << "only the screen selects";
    french.SetSelected(true);
    EXPECT_TRUE(french.selectedMark->IsActiveSelf());
    french.SetSelected(false);
    EXPECT_FALSE(french.selectedMark->IsActiveSelf());
}

}  // namespace
}  // namespace game::toolkit::language_radio_button
