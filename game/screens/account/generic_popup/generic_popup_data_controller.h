#pragma once
// GenericPopupDataController: the controller of the one generic popup
// (GENERIC_POPUP). Every load lays the popup out anew from the
// GenericPopupSettings in its context (an absent entry reads as empty
// settings): the background's action, the triggered-content flag of the
// scene root, the footer's buttons, the header with its gradient and
// template, and the content column from the three pools, in list order.
// The title of the settings' header, when there is one, heads the content
// column. Texts and button texts are terms, looked up when shown.
//
// Missing parts leave their sections empty or hidden; missing callbacks
// make their clicks do nothing. A button only runs its option's callback:
// the popup stays open unless that callback closes it. Every shown button
// after the first points both arena-upgrade confirmation steps at itself,
// so the last one shown is their target.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/shell/popups/generic_popup_settings.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/gradient/gradient_painter.h"
#include "game/toolkit/pools/object_pool.h"

namespace game::screens::account::generic_popup {

using shell::popups::GenericPopupSettings;
using shell::popups::SupportedFonts;
using shell::popups::SupportedFontStyles;

class GenericPopupDataController final : public framework::core::controllers::DataController {
public:
    // The style flag of a slanted text, set only through the font table.
    static constexpr std::int32_t ITALIC_STYLE = 2;
    // The tooltips of the arena-upgrade confirmations.
    static constexpr const char* CONFIRM_START_UPGRADE_TERM = "tutorial/upgrade_arena/confirm_start_upgrade";
    static constexpr const char* CONFIRM_FINISH_UPGRADE_TERM = "tutorial/upgrade_arena/confirm_finish_upgrade";

    // The scene's settings.
    toolkit::pools::ObjectPool TextContentObjectPool;
    toolkit::pools::ObjectPool SpacerContentObjectPool;
    toolkit::pools::ObjectPool TemplateContentObjectPool;
    engine::Handle<engine::SceneObject> header;
    engine::Handle<engine::SceneObject> content;
    engine::Handle<engine::SceneObject> footer;
    engine::Handle<engine::SceneObject> topContentRoot;
    engine::Handle<toolkit::gradient::GradientPainter> topGradient;
    engine::Handle<engine::Button> backgroundButton;
    engine::Handle<engine::Button> backgroundContentOverrideButton;
    std::vector<engine::Handle<toolkit::buttons::PressReleasableAnimatedButton>> buttons;
    // The header's title at the top of the content column.
    engine::Handle<engine::TextLabel> titleText;
    // The size of a text whose settings give none.
    float defaultFontSize = 18.0F;

    // The header object made for the current settings; none without one.
    engine::SceneObject* CurrentlyInstantiatedTopTemplate() const { return currentlyInstantiatedTopTemplate_.Get(); }

    // Destroys the previous header object and makes one of `topTemplate`
    // under topContentRoot.
    void InstantiateTopTemplate(const engine::SceneObject& topTemplate);

    // The font table: the weight of a font, and its style flags with the
    // slant the font adds.
    static int ConvertFontWeight(SupportedFonts font);
    static std::int32_t ConvertFontStyles(SupportedFonts font, SupportedFontStyles fontStyles);

protected:
    void TutorialStateRefreshed() override;
    void LoadContent() override;
    void SceneDisabled() override;

private:
    void SetUpBackground(const GenericPopupSettings& settings);
    void SetUpButtons(const GenericPopupSettings& settings);
    void SetUpHeader(const GenericPopupSettings& settings);
    void SetUpContent(const GenericPopupSettings& settings);
    void AddText(const GenericPopupSettings::TextContent& text);
    void AddSpacer(const GenericPopupSettings::SpacerContent& spacer);
    void AddTemplate(const GenericPopupSettings::TemplateContent& entry);
    void HighlightWhenCurrent(const framework::core::identifiers::UniqueIdentifier<>& subState, const char* term);

    engine::Handle<engine::SceneObject> currentlyInstantiatedTopTemplate_;
};

}  // namespace game::screens::account::generic_popup
