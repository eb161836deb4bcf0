#pragma once
// Collection: the look of an outside player collection (players that come
// from a partner): its shield and header sprites, the card's background
// gradient and border colour, and whether it is the fallback for unknown ids.
//
// The collections come from JSON files, one collection each:
//   {"id": "legends", "emblemShield": "Legends shield", "emblemHeader": "Legends header",
//    "backgroundGradient": {"Color1": "FFD700", "Color2": "B8860B", "Rotation": 45},
//    "borderColor": "FFFFFF", "isDefault": false}
// `id` is required; sprites default to none, colours to white, the rotation
// to 0 and isDefault to false. Colours are hex texts as ColorUtilities reads
// them. The build embeds the files of game/assets/collections.
//
// TryGet: false and none for an empty id; on first use the built-in files
// are loaded, in file-name order, so "the first marked default" is the same
// on every run. Ids are kept and looked up lower-cased; an unknown id takes
// the first default collection; false when there is none. A file whose id
// was already loaded is dropped with one WARNING; a malformed file is
// skipped with one ERROR naming it.
//
// Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/toolkit/color/vkd_gradient.h"
#include "engine/widgets/color.h"

namespace game::toolkit::collections {

using toolkit::color::VKDGradient;

// One collection file: its name and its text.
struct CollectionSource {
    std::string fileName;
    std::string json;
};

// The files the build embeds from game/assets/collections, by file name.
const std::vector<CollectionSource>& BuiltInCollections();

struct Collection {
    std::string id;
    std::string emblemShield;
    std::string emblemHeader;
    VKDGradient backgroundGradient;
    engine::Color borderColor;
    bool isDefault = false;

    static bool TryGet(std::string_view id, std::optional<Collection>& collection);

    // Replaces what is loaded with the collections of `sources` (taken in
    // file-name order); tests load texts of their own.
    static void Load(std::vector<CollectionSource> sources);

    // One collection file's text, with its id lower-cased; none, with the
    // reason in `error`, when it is not a collection.
    static std::optional<Collection> Read(std::string_view json, std::string& error);

    friend bool operator==(const Collection&, const Collection&) = default;
};

}  // namespace game::toolkit::collections
