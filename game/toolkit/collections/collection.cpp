/*
 * Reads collection files into values and answers lookups by id from one process-wide store.
 * Sources are sorted by name, read one at a time and put in a map under their lower-cased id, with
 * the first default kept beside it. The readers report failure by returning false or none with a
 * reason in a string; only the filling step logs it, so a bad file costs itself and not the rest.
 * The store fills itself on the first lookup with an id unless sources were loaded before.
 */
#include "game/toolkit/collections/collection.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <utility>

#include "common/json/json_tokenizer.h"
#include "common/logging/logger.h"
#include "game/toolkit/color/color_utilities.h"
#include "platform/text/case.h"
#include "platform/text/number_text.h"

namespace game::toolkit::collections {

namespace {

using common::json::Member;
using common::json::NodeValue;
using common::logging::Logger;
using toolkit::color::ColorUtilities;

// `ready` tells a store that was filled with nothing from one not filled yet; without it an empty
// load would bring in the built-in files at the next lookup. `fallback` is a copy, independent of
// the map.
struct Loaded {
    bool ready = false;
    std::map<std::string, Collection, std::less<>> byId;
    std::optional<Collection> fallback;
};

Loaded& TheCollections() {
    static Loaded loaded;
    return loaded;
}

void Fill(Loaded& loaded, std::vector<CollectionSource> sources) {
    loaded = Loaded{};
    loaded.ready = true;
    // The sort decides which duplicate and which default wins. Being stable, it keeps the given
    // order for equal file names.
    std::stable_sort(sources.begin(), sources.end(),
                     [](const CollectionSource& a, const CollectionSource& b) { return a.fileName < b.fileName; });
    for (const CollectionSource& source : sources) {
        std::string error;
        std::optional<Collection> collection = Collection::Read(source.json, error);
        if (!collection) {
            Logger::LogError("Collections - {0} is not a collection: {1}", source.fileName, error);
            continue;
        }
        // Checked before the default below, so a dropped duplicate marked as default can't become
        // the fallback.
        if (loaded.byId.contains(collection->id)) {
            Logger::LogWarning("Collections - {0} repeats the id \"{1}\"; the first one is kept", source.fileName,
                               collection->id);
            continue;
        }
        if (collection->isDefault && !loaded.fallback) loaded.fallback = *collection;
        // The key is a copy of its own: moving the collection's id into the key could leave the
        // stored collection without its id.
        std::string id = collection->id;
        loaded.byId.emplace(std::move(id), std::move(*collection));
    }
}

// A text member's value; false (with the error) for any other kind.
bool TextOf(const Member& member, std::string& out, std::string& error) {
    // A value of kind None counts as left out: `out` keeps what it had.
    if (member.Value.kind == NodeValue::Kind::None) return true;
    if (member.Value.kind != NodeValue::Kind::Text) {
        error = std::string(member.Name) + " is not a text";
        return false;
    }
    out = std::string(member.Value.text);
    return true;
}

bool ColorOf(const Member& member, engine::Color& out, std::string& error) {
    std::string hex;
    if (!TextOf(member, hex, error)) return false;
    try {
        // HexToColor reports bad text by throwing; the catch turns that into an error that names
        // the member and quotes the text.
        out = ColorUtilities::HexToColor(hex);
        return true;
    } catch (const std::exception&) {
        error = std::string(member.Name) + " is not a colour: \"" + hex + "\"";
        return false;
    }
}

bool GradientOf(const Member& member, VKDGradient& out, std::string& error) {
    if (member.Value.kind == NodeValue::Kind::None) return true;
    if (member.Value.kind != NodeValue::Kind::Object) {
        error = std::string(member.Name) + " is not an object";
        return false;
    }
    // Parts may be missing or unknown: missing ones keep their defaults, unknown ones are skipped.
    // On failure `out` may be half filled, which does no harm because Read then drops the whole
    // collection.
    for (const Member& part : member.Value.object->Members) {
        if (part.Name == "Color1") {
            if (!ColorOf(part, out.Color1, error)) return false;
        } else if (part.Name == "Color2") {
            if (!ColorOf(part, out.Color2, error)) return false;
        } else if (part.Name == "Rotation") {
            std::string text;
            if (!TextOf(part, text, error)) return false;
            const std::optional<float> rotation = platform::text::ParseNumber<float>(text);
            // The finite check refuses NaN and infinity, which may parse as numbers.
            if (!rotation || !std::isfinite(*rotation)) {
                error = "Rotation is not a number: \"" + text + "\"";
                return false;
            }
            out.Rotation = *rotation;
        }
    }
    return true;
}

}  // namespace

std::optional<Collection> Collection::Read(std::string_view json, std::string& error) {
    try {
        const common::json::DeserializationTree tree = common::json::DeserializationObject::Create(json);
        // Exactly one object is wanted: "[]" holds none, and two objects in a row are refused too.
        if (tree.Objects().size() != 1) {
            error = tree.Objects().empty() ? "no JSON object" : "more than one JSON object";
            return std::nullopt;
        }
        Collection collection;
        for (const Member& member : tree.Objects().front().object->Members) {
            bool read = true;
            if (member.Name == "id") {
                read = TextOf(member, collection.id, error);
            } else if (member.Name == "emblemShield") {
                read = TextOf(member, collection.emblemShield, error);
            } else if (member.Name == "emblemHeader") {
                read = TextOf(member, collection.emblemHeader, error);
            } else if (member.Name == "backgroundGradient") {
                read = GradientOf(member, collection.backgroundGradient, error);
            } else if (member.Name == "borderColor") {
                read = ColorOf(member, collection.borderColor, error);
            } else if (member.Name == "isDefault") {
                std::string flag;
                read = TextOf(member, flag, error);
                // The literals true and false arrive as text. The match is exact, so "True" is an
                // error, while an empty flag counts as false.
                if (read && flag != "true" && flag != "false" && !flag.empty()) {
                    error = "isDefault is not true or false: \"" + flag + "\"";
                    read = false;
                }
                collection.isDefault = flag == "true";
            }
            if (!read) return std::nullopt;
        }
        // Can only be judged after the loop, as members come in any order; a missing id and an
        // empty one end up alike.
        if (collection.id.empty()) {
            error = "no id";
            return std::nullopt;
        }
        // TryGet lower-cases its id the same way; the two must agree or lookups miss.
        collection.id = platform::text::ToLowerInvariant(collection.id);
        return collection;
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

void Collection::Load(std::vector<CollectionSource> sources) { Fill(TheCollections(), std::move(sources)); }

bool Collection::TryGet(std::string_view id, std::optional<Collection>& collection) {
    // Clears the caller's earlier result first, so a false return leaves none behind.
    collection.reset();
    if (id.empty()) return false;
    Loaded& loaded = TheCollections();
    if (!loaded.ready) Fill(loaded, BuiltInCollections());
    const auto found = loaded.byId.find(platform::text::ToLowerInvariant(id));
    if (found != loaded.byId.end()) {
        // Handed out as a copy, so a later Load doesn't change what the caller holds.
        collection = found->second;
    } else {
        collection = loaded.fallback;
    }
    return collection.has_value();
}

}  // namespace game::toolkit::collections
