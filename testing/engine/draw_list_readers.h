#pragma once
// Reading what a frame drew, for tests.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/layout/geometry.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/draw_list.h"

namespace test_kit::engine {

// The texts of the text entries, in drawing order.
std::vector<std::string> TextsDrawn(const ::engine::DrawList& list);
// The texts drawn for one object, joined in drawing order.
std::string TextOf(const ::engine::DrawList& list, const ::engine::SceneObject& object);
// The topmost entry whose rectangle holds the world point inside its clip; none when nothing is drawn there.
const ::engine::DrawEntry* EntryAt(const ::engine::DrawList& list, ::engine::Vector2 point);
// The colour of the object's rectangle (its filled rectangle or image); none when it drew none.
std::optional<::engine::Color> ColorOf(const ::engine::DrawList& list,
                                               const ::engine::SceneObject& object);
// The first text run the object drew (its colour, or its gradient's two
// ends); none when it drew no text.
const ::engine::DrawEntry* TextEntryOf(const ::engine::DrawList& list, const ::engine::SceneObject& object);
// A mesh as drawn: vertex colours with the entry's tint (the group opacity) multiplied in.
struct MeshDrawn {
    const ::engine::DrawEntry* entry = nullptr;
    std::vector<::engine::Vector2> positions;
    std::vector<::engine::Color> colors;
    std::size_t triangles = 0;
};
// The first mesh the object drew; none when it drew none.
std::optional<MeshDrawn> MeshOf(const ::engine::DrawList& list, const ::engine::SceneObject& object);
// The entries one object drew, in order.
std::vector<const ::engine::DrawEntry*> EntriesOf(const ::engine::DrawList& list,
                                                          const ::engine::SceneObject& object);

}  // namespace test_kit::engine
