/*
 * Parses scheme text into a library keyed by catalogue and scheme name, and looks schemes up in
 * it. Read walks the catalogues and hands each scheme to ReadScheme, which fills the role colours
 * through the ROLES table. The first problem ends the reading with a reason in `error`, so a
 * caller gets a complete library or none. BuiltIn runs the embedded text through the same path
 * once and keeps the result for the life of the program.
 */
#include "game/toolkit/styling/color_scheme.h"

#include <exception>

#include "common/json/json_tokenizer.h"
#include "common/logging/logger.h"
#include "game/toolkit/color/color_utilities.h"

namespace game::toolkit::styling {

namespace {

using common::json::Member;
using common::json::NodeValue;
using toolkit::color::ColorUtilities;

// Ties a JSON key to the ColorScheme field it fills, so one loop can read and check the roles.
struct RoleKey {
    std::string_view key;
    Color ColorScheme::*color;
};

// A role added to ColorScheme needs a row here too, or its key is passed over and its field keeps
// the default colour.
constexpr RoleKey ROLES[] = {
    {"fill", &ColorScheme::fill},     {"background", &ColorScheme::background}, {"border", &ColorScheme::border},
    {"text", &ColorScheme::text},     {"icon", &ColorScheme::icon},
};

// Expects the scheme's catalogue and name to be set already, as they form the path in error texts,
// such as "Bars.Low.fill".
bool ReadScheme(const Member& member, ColorScheme& scheme, std::string& error) {
    const std::string where = scheme.catalogue + "." + scheme.name;
    if (member.Value.kind != NodeValue::Kind::Object) {
        error = where + " is not an object";
        return false;
    }
    // Marks the roles found, by their index in ROLES, so that a missing one can be named
    // afterwards.
    bool seen[std::size(ROLES)] = {};
    for (const Member& part : member.Value.object->Members) {
        for (std::size_t i = 0; i < std::size(ROLES); ++i) {
            // A key that matches no role is ignored, not refused.
            if (part.Name != ROLES[i].key) continue;
            if (part.Value.kind != NodeValue::Kind::Text || part.Value.text.empty()) {
                error = where + "." + std::string(part.Name) + " is not a colour text";
                return false;
            }
            try {
                scheme.*ROLES[i].color = ColorUtilities::HexToColor(part.Value.text);
            } catch (const std::exception&) {
                // The converter's exception becomes an error text here, which adds the path and
                // the rejected value.
                error = where + "." + std::string(part.Name) + " is not a colour: \"" + std::string(part.Value.text) +
                        "\"";
                return false;
            }
            seen[i] = true;
        }
    }
    for (std::size_t i = 0; i < std::size(ROLES); ++i) {
        if (!seen[i]) {
            error = where + " has no " + std::string(ROLES[i].key) + " colour";
            return false;
        }
    }
    return true;
}

}  // namespace

const Color& ColorScheme::Of(SchemeRole role) const noexcept {
    switch (role) {
        case SchemeRole::FILL:
            return fill;
        case SchemeRole::BACKGROUND:
            return background;
        case SchemeRole::BORDER:
            return border;
        case SchemeRole::TEXT:
            return text;
        case SchemeRole::ICON:
            break;
    }
    // ICON leaves the switch to end here, so the function also returns a colour for a value
    // outside the enum.
    return icon;
}

std::optional<SchemeLibrary> SchemeLibrary::Read(std::string_view json, std::string& error) {
    try {
        const common::json::DeserializationTree tree = common::json::DeserializationObject::Create(json);
        // The text must hold exactly one object at the top; "[]" has none and is refused.
        if (tree.Objects().size() != 1) {
            error = tree.Objects().empty() ? "no JSON object" : "more than one JSON object";
            return std::nullopt;
        }
        SchemeLibrary library;
        for (const Member& catalogue : tree.Objects().front().object->Members) {
            if (catalogue.Value.kind != NodeValue::Kind::Object) {
                error = std::string(catalogue.Name) + " is not an object";
                return std::nullopt;
            }
            for (const Member& member : catalogue.Value.object->Members) {
                ColorScheme scheme;
                scheme.catalogue = std::string(catalogue.Name);
                scheme.name = std::string(member.Name);
                if (!ReadScheme(member, scheme, error)) return std::nullopt;
                // The key copies both names before the scheme is moved into the map.
                auto key = std::make_pair(scheme.catalogue, scheme.name);
                // emplace does not replace an existing entry, so a repeated scheme shows up as a
                // failed insertion. The message uses the JSON names because `scheme` may have been
                // moved from.
                if (!library.schemes_.emplace(std::move(key), std::move(scheme)).second) {
                    error = std::string(catalogue.Name) + "." + std::string(member.Name) + " is given twice";
                    return std::nullopt;
                }
            }
        }
        return library;
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

const SchemeLibrary& SchemeLibrary::BuiltIn() {
    // A function-local static: the lambda runs on the first call, and a failed read is not tried
    // again.
    static const SchemeLibrary library = [] {
        std::string error;
        std::optional<SchemeLibrary> read = Read(BuiltInText(), error);
        if (read) return std::move(*read);
        common::logging::Logger::LogError("Styling - the built-in colour schemes are malformed: {0}", error);
        return SchemeLibrary();
    }();
    return library;
}

const ColorScheme* SchemeLibrary::Find(SchemeId id) const {
    // The map is keyed by owned strings, so the viewed names are copied for the lookup.
    const auto found = schemes_.find(std::make_pair(std::string(id.catalogue), std::string(id.name)));
    return found == schemes_.end() ? nullptr : &found->second;
}

}  // namespace game::toolkit::styling
