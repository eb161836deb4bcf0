#include "testing/engine/draw_list_readers.h"

namespace test_kit::engine {

using ::engine::DrawEntry;
using ::engine::DrawList;
using ::engine::SceneObject;

std::vector<std::string> TextsDrawn(const DrawList& list) {
    std::vector<std::string> texts;
    for (const DrawEntry& entry : list.entries) {
        if (entry.kind == DrawEntry::Kind::TEXT) texts.push_back(entry.text);
    }
    return texts;
}

std::string TextOf(const DrawList& list, const SceneObject& object) {
    std::string text;
    for (const DrawEntry* entry : EntriesOf(list, object)) {
        if (entry->kind == DrawEntry::Kind::TEXT) text += entry->text;
    }
    return text;
}

const DrawEntry* EntryAt(const DrawList& list, ::engine::Vector2 point) {
    for (auto it = list.entries.rbegin(); it != list.entries.rend(); ++it) {
        if (it->rect.Contains(point) && (!it->clip || it->clip->Contains(point))) return &*it;
    }
    return nullptr;
}

std::optional<::engine::Color> ColorOf(const DrawList& list, const SceneObject& object) {
    for (const DrawEntry* entry : EntriesOf(list, object)) {
        if (entry->kind == DrawEntry::Kind::RECT || entry->kind == DrawEntry::Kind::IMAGE) return entry->color;
    }
    return std::nullopt;
}

const DrawEntry* TextEntryOf(const DrawList& list, const SceneObject& object) {
    for (const DrawEntry* entry : EntriesOf(list, object)) {
        if (entry->kind == DrawEntry::Kind::TEXT) return entry;
    }
    return nullptr;
}

std::optional<MeshDrawn> MeshOf(const DrawList& list, const SceneObject& object) {
    for (const DrawEntry* entry : EntriesOf(list, object)) {
        if (entry->kind != DrawEntry::Kind::MESH || !entry->mesh) continue;
        MeshDrawn drawn;
        drawn.entry = entry;
        for (const ::engine::MeshVertex& vertex : entry->mesh->vertices) {
            drawn.positions.push_back(vertex.position);
            drawn.colors.push_back(vertex.color * entry->color);
        }
        drawn.triangles = entry->mesh->TriangleCount();
        return drawn;
    }
    return std::nullopt;
}

std::vector<const DrawEntry*> EntriesOf(const DrawList& list, const SceneObject& object) {
    std::vector<const DrawEntry*> entries;
    for (const DrawEntry& entry : list.entries) {
        if (entry.object.Get() == &object) entries.push_back(&entry);
    }
    return entries;
}

}  // namespace test_kit::engine
