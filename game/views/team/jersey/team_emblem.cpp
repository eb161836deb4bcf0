/*
 * Shows a club emblem by setting sprite names and tints on separate images. The ApplyEmblem
 * methods look pictures up in the ImageReferenceManager and read colours from text, while Copy
 * reads both back from another view's images. The images are thus the only store of what is
 * currently shown. Every part is reached through a null check, so a partly built view still
 * updates the parts it has.
 */
#include "game/views/team/jersey/team_emblem.h"

#include <utility>

#include "common/random/random_generator.h"
#include "engine/layout/layout_rect.h"
#include "game/views/team/jersey/view_colors.h"

namespace game::views::team {

using client_data::team::containers::TeamEmblemDataContainer;
using engine::Color;
using shell::references::ImageReferenceManager;

namespace {

void SetSprite(engine::Image* image, const std::string& sprite) {
    if (image != nullptr) image->SetSpriteName(sprite);
}

std::string SpriteOf(const engine::Image* image) { return image != nullptr ? image->SpriteName() : std::string(); }

void Tint(engine::Image* image, const Color& color) {
    if (image != nullptr) image->SetColor(color);
}

// A missing image yields a default Color, which is what gives PrimaryColor and SecondaryColor
// their answer without a part.
Color ColorOf(const engine::Image* image) { return image != nullptr ? image->GetColor() : Color{}; }

// The weights add up to 1, so channels from 0 to 1 give a result in the same range: white gives 1,
// and a grey of 0.5 gives 0.5. Alpha plays no part.
float Luminance(const Color& color) { return 0.299F * color.r + 0.587F * color.g + 0.114F * color.b; }

}  // namespace

Color TeamEmblem::PrimaryColor() const { return ColorOf(backgroundImage.Get()); }

Color TeamEmblem::SecondaryColor() const { return ColorOf(borderImage.Get()); }

void TeamEmblem::SetImages(const EmblemImages& images) {
    SetSprite(backgroundImage.Get(), images.Background);
    SetSprite(borderImage.Get(), images.Border);
    SetSprite(bottomImage.Get(), images.Bottom);
    SetSprite(symbolImage.Get(), images.Symbol);
}

void TeamEmblem::ApplyEmblem(const TeamEmblemDataContainer& emblem) {
    // Without the manager the old pictures stay, yet the colours below are still applied.
    if (const auto images = ImageReferenceManager::Instance(); !images.IsEmpty()) {
        SetImages(images->GetEmblem(emblem.Shape, emblem.Symbol));
    }
    SetupColors(emblem.MainColor, emblem.BorderColor);
}

void TeamEmblem::SetupColors(const std::optional<std::string>& primary, const std::optional<std::string>& secondary) {
    SetupColors(ReadViewColor(primary), ReadViewColor(secondary));
}

void TeamEmblem::SetupColors(const Color& primary, const Color& secondary) {
    Tint(backgroundImage.Get(), primary);
    Tint(borderImage.Get(), secondary);
}

void TeamEmblem::ApplyDefaultEmblem() {
    SetImages(defaultImages);
    SetupColors(defaultMainColor, defaultBorderColor);
}

// The list is the caller's and is changed in place, so emblems drawn one after another from the
// same list use up its primaries until one entry is left. The secondary stays in the list and can
// be drawn again later.
void TeamEmblem::ApplyRandomEmblem(std::vector<std::string>* availableColors) {
    if (const auto images = ImageReferenceManager::Instance(); !images.IsEmpty()) SetImages(images->GetRandomEmblem());
    if (availableColors == nullptr || availableColors->empty()) return;
    std::vector<std::string>& colors = *availableColors;
    const auto primaryAt = common::random::RandomGenerator::NextExclusive(0, static_cast<std::int32_t>(colors.size()));
    // Copied out before the erase below, which moves later entries down into this index.
    std::string primary = colors[std::size_t(primaryAt)];
    std::string secondary = primary;
    if (colors.size() > 1) {
        colors.erase(colors.begin() + primaryAt);
        // The size is read again after the erase, so the bound fits the shortened list: from three
        // colours the first draw gives 0 to 2 and this one 0 to 1. Equal entries in the list can
        // still give the same colour twice.
        const auto secondaryAt =
            common::random::RandomGenerator::NextExclusive(0, static_cast<std::int32_t>(colors.size()));
        secondary = colors[std::size_t(secondaryAt)];
    }
    SetupColors(std::optional<std::string>(std::move(primary)), std::optional<std::string>(std::move(secondary)));
}

void TeamEmblem::SetSymbol(const std::string& picture) { SetSprite(symbolImage.Get(), picture); }

void TeamEmblem::SetSymbolActive(bool active) {
    if (engine::Image* symbol = symbolImage.Get()) symbol->Object().SetActive(active);
}

void TeamEmblem::SetSelected(bool selected) {
    if (engine::GroupVisibility* opacity = group.Get()) opacity->SetOpacity(selected ? 1.0F : DESELECT_OPACITY);
}

// Takes what the source shows now, including a symbol set by SetSymbol, not its default pictures.
// Selection opacity and the symbol's active state are not carried over.
void TeamEmblem::Copy(const TeamEmblem* source) {
    if (source == nullptr) return;
    SetImages({SpriteOf(source->backgroundImage.Get()), SpriteOf(source->borderImage.Get()),
               SpriteOf(source->bottomImage.Get()), SpriteOf(source->symbolImage.Get())});
    SetupColors(source->PrimaryColor(), source->SecondaryColor());
}

void TeamEmblemLarge::ApplyEmblem(const TeamEmblemDataContainer& emblem, const std::string& teamName,
                                  int skillAverage) {
    if (const auto images = ImageReferenceManager::Instance(); !images.IsEmpty()) {
        // Only the symbol's picture is replaced; the background and border keep their sprites and
        // are just tinted below.
        SetSprite(symbolImage.Get(), images->GetEmblem(emblem.Shape, emblem.Symbol).Symbol);
    }
    const Color main = ReadViewColor(emblem.MainColor);
    Tint(backgroundImage.Get(), main);
    Tint(borderImage.Get(), ReadViewColor(emblem.BorderColor));
    if (engine::TextLabel* name = teamNameText.Get()) {
        name->SetText(teamName);
        // The comparison is strict, so a luminance of exactly the limit takes the light text.
        name->SetColor(Luminance(main) > LIGHT_BACKGROUND_LUMINANCE ? darkTextColor : lightTextColor);
    }
    if (engine::TextLabel* skill = skillAverageText.Get()) skill->SetText(std::to_string(skillAverage));
}

// The returned emblem belongs to the scene object made here. Its default pictures and colours are
// left unset, so fill them in before calling ApplyDefaultEmblem.
TeamEmblem* BuildTeamEmblem(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& object = parent.CreateChild(std::move(name));
    engine::LayoutRect::On(object);
    TeamEmblem* emblem = object.AddComponent<TeamEmblem>();
    const auto picture = [&object](const char* part) {
        engine::SceneObject& child = object.CreateChild(part);
        engine::LayoutRect::On(child).FillParent();
        return engine::Handle<engine::Image>(child.AddComponent<engine::Image>());
    };
    emblem->backgroundImage = picture("Background");
    emblem->borderImage = picture("Border");
    emblem->bottomImage = picture("Bottom");
    emblem->symbolImage = picture("Symbol");
    emblem->group = object.AddComponent<engine::GroupVisibility>();
    return emblem;
}

}  // namespace game::views::team
