#pragma once
// GenericPopupSettings: what the one generic popup scene shows, a value
// record carried in the popup's DataContext under
// DataContextIdentifiers::GenericPopup::SETTINGS(): the header, the content
// column in order and the buttons in order. Texts are term keys, looked up
// when the popup shows them; a button's price is shown as it is.
//
// The callbacks run on the main thread, from the popup scene.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/toolkit/color/vkd_gradient.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace game::shell::popups {

using toolkit::color::VKDGradient;

// How a generic popup opens.
enum class GenericTransitionOption : std::int32_t {
    // On top of the open popups.
    DEFAULT = 0,
    // After closing the top popup.
    CLOSE_SINGLE = 1,
    // After closing all popups.
    CLOSE_ALL = 2,
};

// The weights of the popup's font.
enum class SupportedFonts : std::int32_t {
    MEDIUM = 500,
    MEDIUM_ITALIC = 550,
    DEMI_BOLD = 600,
    BOLD = 700,
    HEAVY = 800,
    HEAVY_ITALIC = 850,
};

// Style flags of a text, added to its style as they are; any combination
// of bits is carried. Italic (2) comes from the font alone.
enum class SupportedFontStyles : std::int32_t {
    Normal = 0,
    Underline = 4,
    LowerCase = 8,
    UpperCase = 16,
    SmallCaps = 32,
    Strikethrough = 64,
    Superscript = 128,
    Subscript = 256,
    Highlight = 512,
};
constexpr SupportedFontStyles operator|(SupportedFontStyles a, SupportedFontStyles b) {
    return static_cast<SupportedFontStyles>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// A template the popup instantiates, and the call that receives the copy.
using PopupTemplate = engine::Handle<engine::SceneObject>;
using TemplateSetup = std::function<void(engine::SceneObject&)>;

struct GenericPopupSettings {

    struct TopSettings {
        // The popup's title, a term key; it heads the content column.
        std::string Title;
        VKDGradient Gradient;
        // The header to instantiate; none: the popup shows no header.
        PopupTemplate Template;
        TemplateSetup SetupCallback;
    };
    struct TextContent {
        // A term key.
        std::string Text;
        // 0: the popup's own size.
        float FontSize = 0.0F;
        SupportedFontStyles FontStyle = SupportedFontStyles::Normal;
        SupportedFonts Font = SupportedFonts::MEDIUM;
        // All four channels zero (the default): the default text colour.
        toolkit::color::Color Color{0.0F, 0.0F, 0.0F, 0.0F};
    };
    struct SpacerContent {
        float Size = 0.0F;
    };
    struct TemplateContent {
        PopupTemplate Template;
        TemplateSetup SetupCallback;
    };
    using ContentItem = std::variant<TextContent, SpacerContent, TemplateContent>;
    struct ButtonOption {
        // A term key, or the text itself (a price) when not IsTerm.
        std::string Text;
        // None: solid opaque black.
        std::optional<VKDGradient> Gradient;
        // Only this runs when the button is pressed: the popup stays open
        // unless the callback closes it.
        std::function<void()> Callback;
        bool IsTerm = true;

        // What the button shows: the term's text, or Text unchanged.
        std::string ShownText() const;
    };

    // Whether closing the popup runs the triggered-content check.
    bool CheckTriggeredContentOnClose = false;
    std::function<void()> OnBackgroundClicked;
    // Whether a tap on the content counts as one on the background.
    bool ContentTriggersBackgroundClicked = false;
    // Whether an error popup may open while this one shows.
    bool Overridable = true;
    TopSettings Top;
    std::vector<ContentItem> Content;
    std::vector<ButtonOption> Buttons;
};

}  // namespace game::shell::popups
