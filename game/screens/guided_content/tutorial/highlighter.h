#pragma once
// Highlighter: the tutorial's highlight overlay. A SceneSingleton on a root
// object of its own (the base scene's "Highlighter"), whose canvas draws
// above every screen. It builds its overlay when it wakes:
//
//   Highlighter/Overlay/Blocker/{Top,Bottom,Left,Right}   the darkened screen
//   Highlighter/Overlay/Frame/{Top,Bottom,Left,Right}     the cut-out's frame
//   Highlighter/Overlay/Tooltip                           the tooltip panel:
//       Upper (content templates), Header/{Text,Image}, Text,
//       Buttons/{Button,SkipButton}/Label, Lower (content templates)
//
// HighlightTutorial darkens everything but a cut-out over the target's world
// rectangle (followed every frame) and shows the tooltip beside it, placed
// at the settings' fractions of the target (horizontal 0.5, vertical 1 by
// default): above the target, or below it ("flipped") when the attachment
// point lies in the canvas's upper half, unless FORCE_FLIP or FORCE_NOFLIP
// says. Without a target the screen is darkened whole and the tooltip shows
// alone in its middle. Texts of the settings are shown as given; the
// overlay's own button texts are terms ("tutorial/continue",
// "tutorial/skip_tutorial").
//
// The target's visibility: HIDDEN keeps it under the dark (no cut-out);
// VISIBLE shows it through the cut-out; INTERACTABLE and
// FORCED_INTERACTABLE also let it take input. While highlighting, the
// pointer input's filter passes only the overlay's buttons and, when it may
// take input, the target and what it holds. A click on the target (its own
// handlers run first; a control inside it that takes the click itself does
// not count) closes the overlay. The tooltip's button closes it
// too; it shows unless a FORCED_INTERACTABLE target must be used (a button
// text in the settings shows it anyway). The skip button shows when the
// settings ask for it and the tutorial manager finds the step skippable.
//
// Closing (button or target) hides the overlay, lets all input through
// again, and then, when FinishOnClose, asks the tutorial manager to finish
// the step. A target destroyed while highlighted closes the overlay without
// finishing. A new highlight replaces one showing, without finishing it.
//
// Main thread only, like every manager.

#include <functional>
#include <string>
#include <vector>

#include "game/framework/core/singleton/scene_singleton.h"
#include "game/screens/guided_content/tutorial/tutorial_state.h"
#include "engine/layout/geometry.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"

namespace game::screens::guided_content::tutorial {

class HighlightTargetRelay;

class Highlighter final : public framework::core::singleton::SceneSingleton<Highlighter> {
public:
    enum class Visibility : int { HIDDEN = 0, VISIBLE = 1, INTERACTABLE = 2, FORCED_INTERACTABLE = 3 };
    enum class Flip : int { AUTO = 0, FORCE_FLIP = 1, FORCE_NOFLIP = 2 };

    struct TutorialSettings {
        Visibility TargetVisibility = Visibility::FORCED_INTERACTABLE;
        // Where on the target the tooltip attaches, as fractions of its width
        // and height from its lower-left corner (flipped: from its top).
        float HorizontalObjectPercent = 0.5F;
        float VerticalObjectPercent = 1.0F;
        bool FinishOnClose = true;
        Flip FlipSetting = Flip::AUTO;
        std::string Header;
        // A sprite name shown after the header; none when empty.
        std::string HeaderSuffixImage;
        // The tooltip button's text; empty for the default term.
        std::string ButtonText;
        bool ShowSkipButton = false;
        // Templates copied into the tooltip above and below its text.
        std::vector<engine::Handle<engine::SceneObject>> UpperAdditionalContent;
        std::vector<engine::Handle<engine::SceneObject>> LowerAdditionalContent;
        // Runs when the user closes the overlay (button or target), before
        // the step finishes; never when it is reset, skipped or replaced.
        std::function<void()> OnClosedCallback;
    };

    static constexpr int SORT_ORDER = 1000;
    static constexpr engine::Color BLOCKER_COLOR{0.0F, 0.0F, 0.0F, 0.7F};
    static constexpr engine::Color FRAME_COLOR{1.0F, 0.8F, 0.31F, 1.0F};
    static constexpr engine::Color TOOLTIP_COLOR{1.0F, 1.0F, 1.0F, 1.0F};
    static constexpr engine::Color TEXT_COLOR{0.024F, 0.106F, 0.149F, 1.0F};
    static constexpr engine::Color BUTTON_COLOR{0.239F, 0.792F, 0.486F, 1.0F};
    static constexpr engine::Color SKIP_BUTTON_COLOR{0.6F, 0.6F, 0.6F, 1.0F};
    static constexpr engine::Color BUTTON_TEXT_COLOR{1.0F, 1.0F, 1.0F, 1.0F};
    static constexpr float FRAME_THICKNESS = 3.0F;
    // Room between the cut-out and the target's edges.
    static constexpr float CUT_OUT_MARGIN = 4.0F;
    static constexpr float TOOLTIP_WIDTH = 300.0F;
    static constexpr float TOOLTIP_PADDING = 12.0F;
    static constexpr float TOOLTIP_SPACING = 8.0F;
    // Least room between the tooltip and the canvas's sides.
    static constexpr float SCREEN_MARGIN = 8.0F;
    static constexpr float HEADER_FONT_SIZE = 22.0F;
    static constexpr float TEXT_FONT_SIZE = 18.0F;
    static constexpr float BUTTON_FONT_SIZE = 18.0F;
    static constexpr float HEADER_IMAGE_SIZE = 28.0F;
    static constexpr float BUTTON_HEIGHT = 44.0F;

    static constexpr const char* CONTINUE_TERM = "tutorial/continue";
    static constexpr const char* SKIP_TERM = "tutorial/skip_tutorial";

    // Highlights `target` with `tooltip` for the tutorial step `subState`,
    // with the default settings unless given.
    void HighlightTutorial(engine::SceneObject& target, std::string tooltip, const Identifier& subState,
                           TutorialSettings tutorialSettings);
    void HighlightTutorial(engine::SceneObject& target, std::string tooltip, const Identifier& subState);
    // The tooltip alone, without a target.
    void HighlightTutorial(std::string tooltip, const Identifier& subState, TutorialSettings tutorialSettings);
    void HighlightTutorial(std::string tooltip, const Identifier& subState);

    bool IsHighlighting() const noexcept { return showing_; }
    // Closes the overlay without finishing its step.
    void CloseAndResetCallbacks();
    // Closes the overlay without finishing its step and skips the tutorial.
    void CloseAndSkipTutorial();

protected:
    void Initiated() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;

private:
    friend class HighlightTargetRelay;

    void Show(engine::SceneObject* target, std::string tooltip, const Identifier& subState,
              TutorialSettings settings);
    // Hides the overlay; with `finish` and FinishOnClose, finishes the step.
    void Close(bool finish);
    void TargetClicked() { Close(true); }
    void Place();
    void PlaceTooltip(const engine::Rect* target, engine::Vector2 canvas);
    bool TargetTakesInput() const;
    bool Accepts(const engine::SceneObject& object) const;
    void FillContent(engine::SceneObject& slot,
                     const std::vector<engine::Handle<engine::SceneObject>>& templates);
    void ClearContent(engine::SceneObject& slot);

    bool showing_ = false;
    bool hasTarget_ = false;
    engine::Handle<engine::SceneObject> target_;
    engine::Handle<HighlightTargetRelay> relay_;
    Identifier subState_;
    TutorialSettings settings_;

    engine::SceneObject* overlay_ = nullptr;
    engine::SceneObject* blocker_[4] = {};
    engine::SceneObject* frame_ = nullptr;
    engine::SceneObject* frameEdges_[4] = {};
    engine::SceneObject* tooltip_ = nullptr;
    engine::SceneObject* header_ = nullptr;
    engine::SceneObject* headerText_ = nullptr;
    engine::SceneObject* headerImage_ = nullptr;
    engine::SceneObject* text_ = nullptr;
    engine::SceneObject* button_ = nullptr;
    engine::SceneObject* skipButton_ = nullptr;
    engine::SceneObject* upper_ = nullptr;
    engine::SceneObject* lower_ = nullptr;
};

}  // namespace game::screens::guided_content::tutorial
