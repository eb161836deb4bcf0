/*
 * Puts together small pieces of a widget tree by creating children and setting their layout rects.
 * Area is the base for Text and Row, which add a component to the child it returns, while Fill
 * works on an object that already exists.
 */
#include "game/toolkit/scene_building/scene_building.h"

#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/layout/stack_layout.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"

namespace game::toolkit::scene_building {

using engine::SceneObject;
using engine::Vector2;

SceneObject& Area(SceneObject& parent, std::string name, Vector2 min, Vector2 max) {
    SceneObject& object = parent.CreateChild(std::move(name));
    auto& rect = engine::LayoutRect::On(object);
    rect.SetAnchors(min, max);
    // The size delta is added to the span of the anchors, so zero makes the child exactly that
    // span: anchors from 0.5 to 1 in a parent 400 wide give 200.
    rect.SetSizeDelta({0.0F, 0.0F});
    return object;
}

SceneObject& Sized(SceneObject& parent, std::string name, Vector2 size) {
    SceneObject& object = parent.CreateChild(std::move(name));
    auto& rect = engine::LayoutRect::On(object);
    // Anchors that meet in one point span nothing, so the size delta is the child's whole size
    // whatever the parent measures.
    rect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    rect.SetSizeDelta(size);
    return object;
}

engine::Image* Fill(SceneObject& object, engine::Color color) {
    auto* image = object.AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetHitTarget(false);
    return image;
}

engine::TextLabel* Text(SceneObject& parent, std::string name, Vector2 min, Vector2 max, float size) {
    auto* label = Area(parent, std::move(name), min, max).AddComponent<engine::TextLabel>();
    label->SetFontSize(size);
    label->SetHitTarget(false);
    return label;
}

SceneObject& Row(SceneObject& parent, std::string name, Vector2 min, Vector2 max, float spacing) {
    SceneObject& row = Area(parent, std::move(name), min, max);
    auto* stack = row.AddComponent<engine::HorizontalStack>();
    // With both off the stack only places its children, so a child made by Sized keeps the size it
    // was given.
    stack->SetControlsChildWidth(false);
    stack->SetControlsChildHeight(false);
    stack->SetAlignment(engine::ChildAlignment::MIDDLE_CENTER);
    stack->SetSpacing(spacing);
    return row;
}

}  // namespace game::toolkit::scene_building
