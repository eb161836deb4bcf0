/*
 * Turns a colour record into a drawn shirt in three steps: the record finds or makes a cached
 * material, the material bakes a recoloured copy of its mask into the engine's sprite registry,
 * and the kit image is given that sprite's name. Setters edit the held record and reach the same
 * path when asked to refresh. External pictures bypass it: they switch the child images and
 * request the picture by path. Records are held by shared pointer, so an edit made through one
 * shirt is seen by others holding the record, though each redraws only when it is refreshed
 * itself.
 */
#include "game/views/team/jersey/team_jersey.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "client_data/player/containers/i_player_data.h"
#include "engine/widgets/sprite_registry.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/views/team/jersey/view_colors.h"

namespace game::views::team {

using client_data::team::containers::TeamJerseyDataContainer;
using engine::Color;
using toolkit::color::ColorUtilities;

namespace {

// Main thread only, never cleared.
std::vector<TeamJersey::CachedJersey>& MaterialCache() {
    static std::vector<TeamJersey::CachedJersey> cache;
    return cache;
}

// Clamping comes first because the summed layers can exceed 1. Rounding to nearest lets byte
// values survive the trip through float: 128 / 255 comes back as 128, where truncation could lose
// one.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0F, 1.0F) * 255.0F));
}

}  // namespace

Color JerseyMaterial::GetColor(std::string_view name) const {
    // The maps compare with std::less<>, so a string_view is looked up without building a
    // std::string; only the setters need an owned key.
    const auto found = colors_.find(name);
    return found != colors_.end() ? found->second : Color{};
}

void JerseyMaterial::SetColor(std::string_view name, const Color& color) {
    colors_.insert_or_assign(std::string(name), color);
}

float JerseyMaterial::GetFloat(std::string_view name) const {
    const auto found = floats_.find(name);
    return found != floats_.end() ? found->second : 0.0F;
}

void JerseyMaterial::SetFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }

std::string JerseyMaterial::GetTexture(std::string_view name) const {
    const auto found = textures_.find(name);
    return found != textures_.end() ? found->second : std::string();
}

void JerseyMaterial::SetTexture(std::string_view name, std::string sprite) {
    textures_.insert_or_assign(std::string(name), std::move(sprite));
}

// Bakes the sprite at most once per registry and name. A false result stores nothing, so a later
// call tries again once a mask has been registered.
bool JerseyMaterial::Register(engine::SpriteRegistry& sprites) const {
    if (spriteName_.empty()) return false;
    if (sprites.Find(spriteName_) != nullptr) return true;
    std::shared_ptr<const engine::SpriteImage> mask;
    const std::string pattern = GetTexture(PATTERN);
    if (GetFloat(USE_PATTERN) >= 0.5F && !pattern.empty()) mask = sprites.Find(pattern);
    // Reached with no mask when the pattern is off, unnamed or not registered, so a missing
    // pattern sprite falls back to the plain mask.
    if (mask == nullptr && !maskSprite.empty()) mask = sprites.Find(maskSprite);
    if (mask == nullptr) return false;

    const Color layers[3] = {GetColor(PRIMARY_COLOR), GetColor(SECONDARY_COLOR), GetColor(TERTIARY_COLOR)};
    // The copy keeps the mask's size and gives the loop a separate buffer to write, while the
    // weights are still read from the untouched mask.
    auto kit = std::make_shared<engine::SpriteImage>(*mask);
    // Four bytes make a pixel; the bound stops before an incomplete last one and skips an empty
    // image.
    for (std::size_t at = 0; at + 3 < kit->pixels.size(); at += 4) {
        float weights[3];
        float total = 0.0F;
        for (int layer = 0; layer < 3; ++layer) {
            weights[layer] = float(mask->pixels[at + std::size_t(layer)]) / 255.0F;
            total += weights[layer];
        }
        Color mixed{0.0F, 0.0F, 0.0F, 0.0F};
        for (int layer = 0; layer < 3; ++layer) {
            mixed.r += layers[layer].r * weights[layer];
            mixed.g += layers[layer].g * weights[layer];
            mixed.b += layers[layer].b * weights[layer];
            mixed.a += layers[layer].a * weights[layer];
        }
        // A pixel on no layer keeps the mask's alpha alone.
        const float alpha = total > 0.0F ? mixed.a / total : 1.0F;
        kit->pixels[at] = ToByte(mixed.r);
        kit->pixels[at + 1] = ToByte(mixed.g);
        kit->pixels[at + 2] = ToByte(mixed.b);
        // The layers' alpha is averaged by weight, then scaled by the mask's own. A pixel wholly
        // on the tertiary layer with colour alpha 128 / 255 and mask alpha 255 gives 128; mask
        // alpha 0 gives 0 whatever the colours.
        kit->pixels[at + 3] = ToByte(alpha * float(mask->pixels[at + 3]) / 255.0F);
    }
    sprites.Add(spriteName_, std::move(kit));
    return true;
}

TeamJersey::JerseyData::JerseyData(const TeamJerseyDataContainer& jersey)
    : primaryColor(jersey.PrimaryColor.value_or("")),
      secondaryColor(jersey.SecondaryColor.value_or("")),
      tertiaryColor(jersey.TertiaryColor.value_or("")),
      pattern(jersey.JerseyPattern) {}

TeamJersey::JerseyData::JerseyData(std::string primary, std::string secondary, std::string tertiary,
                                   JerseyPattern jerseyPattern)
    : primaryColor(std::move(primary)),
      secondaryColor(std::move(secondary)),
      tertiaryColor(std::move(tertiary)),
      pattern(jerseyPattern) {}

// Compares the texts, not the colours they stand for: "" and "ffffff" both draw white yet are
// different cache keys.
bool TeamJersey::JerseyData::isEqualTo(const JerseyData& other) const {
    return primaryColor == other.primaryColor && secondaryColor == other.secondaryColor &&
           tertiaryColor == other.tertiaryColor && pattern == other.pattern;
}

// The record is cloned so that edits to the copy do not reach the original, while the immutable
// material is shared. Dereferencing is fine because data_ starts non-null and ApplyJersey refuses
// null.
TeamJersey::TeamJersey(const TeamJersey& other)
    : CopyableComponent(other),
      kitImage(other.kitImage),
      mannequinImage(other.mannequinImage),
      externalImage(other.externalImage),
      EnableKitForExternal(other.EnableKitForExternal),
      patternResources(other.patternResources),
      baseJerseyMaterial(other.baseJerseyMaterial),
      data_(std::make_shared<JerseyData>(*other.data_)),
      externalImagePath_(other.externalImagePath_),
      material_(other.material_) {}

const std::vector<TeamJersey::CachedJersey>& TeamJersey::Cache() { return MaterialCache(); }

// Searches linearly by record and builds only on a miss. Colour texts are therefore parsed, and
// bad ones warned about, when the entry is made and not on later draws of an equal record.
std::shared_ptr<const JerseyMaterial> TeamJersey::FindOrMakeMaterial(const JerseyData& data) const {
    std::vector<CachedJersey>& cache = MaterialCache();
    for (const CachedJersey& entry : cache) {
        if (entry.data.isEqualTo(data)) return entry.material;
    }
    // Starting from the base keeps any further inputs set on it, including a pattern texture that
    // the lookup below does not replace.
    auto material = std::make_shared<JerseyMaterial>(baseJerseyMaterial);
    material->SetColor(JerseyMaterial::PRIMARY_COLOR, ReadViewColor(data.primaryColor));
    material->SetColor(JerseyMaterial::SECONDARY_COLOR, ReadViewColor(data.secondaryColor));
    material->SetColor(JerseyMaterial::TERTIARY_COLOR, ReadViewColor(data.tertiaryColor));
    const bool usePattern = data.pattern != JerseyPattern::DEFAULT;
    material->SetFloat(JerseyMaterial::USE_PATTERN, usePattern ? 1.0F : 0.0F);
    if (usePattern) {
        const auto resource = std::find_if(patternResources.begin(), patternResources.end(),
                                           [&](const PatternResource& r) { return r.pattern == data.pattern; });
        if (resource != patternResources.end() && !resource->texture.empty()) {
            material->SetTexture(JerseyMaterial::PATTERN, resource->texture);
        }
    }
    // Entries are never removed, so the size before the push is an unused number: the first entry
    // is "jersey material 0", the next "jersey material 1".
    material->spriteName_ = "jersey material " + std::to_string(cache.size());
    cache.push_back({material, data});
    return material;
}

void TeamJersey::ApplyJersey(const TeamJerseyDataContainer& jersey) {
    SetPlayerType(PlayerType::REGULAR);
    ApplyJersey(std::make_shared<JerseyData>(jersey));
}

// Takes over the caller's record without copying it and leaves the active images alone. The
// material is updated even when no kit image is set.
void TeamJersey::ApplyJersey(std::shared_ptr<JerseyData> jersey) {
    if (jersey == nullptr) return;
    data_ = std::move(jersey);
    material_ = FindOrMakeMaterial(*data_);
    engine::Image* kit = kitImage.Get();
    if (kit == nullptr) return;
    // Needed on cache hits too, since the cache spans the process while the registry is obtained
    // from this kit's engine. It runs before the name is set so that the name can already be
    // resolved.
    material_->Register(engine::SpriteRegistry::Of(kit->Object().GetEngine()));
    kit->SetSpriteName(material_->SpriteName());
}

// With an external picture the jersey argument is not used, so the previous record and material
// stay in place.
void TeamJersey::ApplyPlayer(const client_data::player::containers::IPlayerData& player,
                             const TeamJerseyDataContainer& jersey) {
    if (!player.ExternalImage().empty()) {
        ApplyExternalImage(player.ExternalImage());
    } else {
        ApplyJersey(jersey);
    }
}

void TeamJersey::ApplyExternalImage(const std::string& path) {
    SetPlayerType(PlayerType::EXTERNAL);
    externalImagePath_ = path;
    toolkit::extensions::VKDExtensions::UpdateExternalImage(externalImage.Get(), path);
}

// Changes visibility only, not the path or the record. Images that are not set are skipped.
void TeamJersey::SetPlayerType(PlayerType type) {
    const bool regular = type == PlayerType::REGULAR;
    if (engine::Image* mannequin = mannequinImage.Get()) mannequin->Object().SetActive(regular);
    if (engine::Image* kit = kitImage.Get()) kit->Object().SetActive(regular || EnableKitForExternal);
    if (engine::Image* external = externalImage.Get()) external->Object().SetActive(!regular);
}

// The colour goes through hex text, which carries no alpha, so the shirt is drawn with the opaque
// colour.
void TeamJersey::ApplyPrimaryColor(const Color& color, bool refresh) {
    ApplyPrimaryColor(ColorUtilities::ColorToHex(color), refresh);
}

// Writes into the shared record. Passing false for refresh lets several edits be gathered into one
// redraw and avoids a permanent cache entry for each step between.
void TeamJersey::ApplyPrimaryColor(std::string color, bool refresh) {
    data_->primaryColor = std::move(color);
    if (refresh) RefreshJersey();
}

void TeamJersey::ApplySecondaryColor(const Color& color, bool refresh) {
    ApplySecondaryColor(ColorUtilities::ColorToHex(color), refresh);
}

void TeamJersey::ApplySecondaryColor(std::string color, bool refresh) {
    data_->secondaryColor = std::move(color);
    if (refresh) RefreshJersey();
}

void TeamJersey::ApplyTertiaryColor(const Color& color, bool refresh) {
    ApplyTertiaryColor(ColorUtilities::ColorToHex(color), refresh);
}

void TeamJersey::ApplyTertiaryColor(std::string color, bool refresh) {
    data_->tertiaryColor = std::move(color);
    if (refresh) RefreshJersey();
}

void TeamJersey::ApplyJerseyPattern(JerseyPattern pattern, bool refresh) {
    data_->pattern = pattern;
    if (refresh) RefreshJersey();
}

void TeamJersey::RefreshJersey() { ApplyJersey(data_); }

// Overwrites the held record in place, so its former colours and pattern are lost to every holder.
void TeamJersey::ApplyDefaultGoalkeeperJersey() {
    const std::string goalkeeper = ColorUtilities::ColorToHex(toolkit::color::ColorDefinitions::GoalkeeperJersey);
    data_->primaryColor = goalkeeper;
    data_->secondaryColor = goalkeeper;
    data_->tertiaryColor = goalkeeper;
    data_->pattern = JerseyPattern::DEFAULT;
    RefreshJersey();
}

// After copying a regular source both shirts hold the same record, unlike the copy constructor,
// which clones it.
void TeamJersey::Copy(const TeamJersey* source) {
    if (source == nullptr) return;
    if (source->isExternal()) {
        ApplyExternalImage(source->externalImagePath_);
    } else {
        ApplyJersey(source->data_);
    }
}

}  // namespace game::views::team
