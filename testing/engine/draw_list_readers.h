#pragma once
// Reading what a frame drew, for tests.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/layout/geometry.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/widgets/color.h"
#include "platform/engine/widgets/draw_list.h"

namespace test_kit::engine {

// The texts of the text entries, in drawing order.
std::vector<std::string> TextsDrawn(const platform::engine::DrawList& list);
// The texts drawn for one object, joined in drawing order.
std::string TextOf(const platform::engine::DrawList& list, const platform::engine::SceneObject& object);
// The topmost entry whose rectangle holds the world point inside its clip; none when nothing is drawn there.
const platform::engine::DrawEntry* EntryAt(const platform::engine::DrawList& list, platform::engine::Vector2 point);
// The colour of the object's rectangle (its filled rectangle or image); none when it drew none.
std::optional<platform::engine::Color> ColorOf(const platform::engine::DrawList& list,
                                               const platform::engine::SceneObject& object);
// A mesh as drawn: vertex colours with the entry's tint (the group opacity) multiplied in.
struct MeshDrawn {
    const platform::engine::DrawEntry* entry = nullptr;
    std::vector<platform::engine::Vector2> positions;
    std::vector<platform::engine::Color> colors;
    std::size_t triangles = 0;
};
// The first mesh the object drew; none when it drew none.
std::optional<MeshDrawn> MeshOf(const platform::engine::DrawList& list, const platform::engine::SceneObject& object);
// The entries one object drew, in order.
std::vector<const platform::engine::DrawEntry*> EntriesOf(const platform::engine::DrawList& list,
                                                          const platform::engine::SceneObject& object);

}  // namespace test_kit::engine
