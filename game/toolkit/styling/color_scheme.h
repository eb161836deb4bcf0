#pragma once
// Colour schemes: named sets of role colours that the stylers put on their
// graphics (a low-energy bar turns red by taking another scheme).
//
// The schemes are data: game/assets/styling/schemes.json, which the build
// embeds. It holds one object per catalogue, in it one object per scheme
// with its five role colours as hex texts (ColorUtilities::HexToColor):
//   {"ProgressBarSmallSchemes": {"Energy_4": {"fill": "40D987", "background": "0E2B3A",
//                                             "border": "1F6B47", "text": "FFFFFF", "icon": "40D987"}}}
// Every role is required. The catalogues below name the schemes the code
// uses; each of those names must be in the file.
//
// SchemeLibrary::BuiltIn reads the embedded file on first use; a malformed
// file logs one ERROR and leaves the library empty.
//
// Main thread only.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/widgets/color.h"

namespace game::toolkit::styling {

using engine::Color;

enum class SchemeRole { FILL, BACKGROUND, BORDER, TEXT, ICON };

// The name of a scheme in its catalogue. The texts are viewed, not kept: the
// catalogues' members view static texts.
struct SchemeId {
    std::string_view catalogue;
    std::string_view name;

    friend constexpr bool operator==(const SchemeId&, const SchemeId&) = default;
};

struct ColorScheme {
    std::string catalogue;
    std::string name;
    Color fill;
    Color background;
    Color border;
    Color text;
    Color icon;

    const Color& Of(SchemeRole role) const noexcept;
    SchemeId Id() const noexcept { return {catalogue, name}; }

    friend bool operator==(const ColorScheme&, const ColorScheme&) = default;
};

class SchemeLibrary {
public:
    // The schemes of one file's text; none, with the reason in `error`, when
    // it is not a scheme file (a hex colour it cannot read included).
    static std::optional<SchemeLibrary> Read(std::string_view json, std::string& error);
    // The embedded file's schemes, read once.
    static const SchemeLibrary& BuiltIn();
    // The embedded file's text.
    static std::string_view BuiltInText();

    // Null for a name the library does not hold.
    const ColorScheme* Find(SchemeId id) const;
    std::size_t Count() const noexcept { return schemes_.size(); }

private:
    std::map<std::pair<std::string, std::string>, ColorScheme> schemes_;
};

// The catalogues with the names the code uses.
struct ButtonSmallSchemes {
    static constexpr std::string_view CATALOGUE = "ButtonSmallSchemes";
    struct ColorSchemes {
        static constexpr SchemeId Black{CATALOGUE, "Black"};
        static constexpr SchemeId White{CATALOGUE, "White"};
        static constexpr SchemeId Mountain_Meadow{CATALOGUE, "Mountain_Meadow"};
    };
    static constexpr SchemeId All[] = {ColorSchemes::Black, ColorSchemes::White, ColorSchemes::Mountain_Meadow};
};

struct ProgressBarSmallSchemes {
    static constexpr std::string_view CATALOGUE = "ProgressBarSmallSchemes";
    struct ColorSchemes {
        static constexpr SchemeId Energy_4{CATALOGUE, "Energy_4"};
        static constexpr SchemeId Energy_4_Low{CATALOGUE, "Energy_4_Low"};
    };
    static constexpr SchemeId All[] = {ColorSchemes::Energy_4, ColorSchemes::Energy_4_Low};
};

struct ProgressBarBigSchemes {
    static constexpr std::string_view CATALOGUE = "ProgressBarBigSchemes";
    struct ColorSchemes {
        static constexpr SchemeId Preparation_Low{CATALOGUE, "Preparation_Low"};
        static constexpr SchemeId Preparation_Medium{CATALOGUE, "Preparation_Medium"};
        static constexpr SchemeId Preparation_High{CATALOGUE, "Preparation_High"};
        static constexpr SchemeId Preparation_Max{CATALOGUE, "Preparation_Max"};
    };
    static constexpr SchemeId All[] = {ColorSchemes::Preparation_Low, ColorSchemes::Preparation_Medium,
                                       ColorSchemes::Preparation_High, ColorSchemes::Preparation_Max};
};

}  // namespace game::toolkit::styling
