/*
 * Fills a compact player view from a player's data and decides which of several requested colours
 * its border and position text show. ApplyPlayer writes the texts, then ApplyTier files the tier's
 * and the injury's colours in two keyed maps, and RefreshDynamicColors paints each map's winner.
 * The maps paint nothing themselves, so the methods that change them end with that refresh.
 * Background gradients have no such map and are written directly. Copy works on the widgets alone
 * and leaves the maps as they are, so the next refresh paints this view's own requests over the
 * copied colours.
 */
#include "game/views/player/simple/simple_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "client_data/player/containers/stat_data_container.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/views/team/jersey/view_colors.h"

namespace game::views::player {

using client_data::player::containers::IPlayerData;
using engine::Color;
using shell::text::StringUtilities;
using toolkit::color::ColorDefinitions;

// Replacing a value in place keeps the entry's position, and with it its rank among equal
// priorities. Removing an id and setting it again moves it to the end, behind its equals.
void SimplePlayer::PriorityColorMap::Set(const std::string& id, const PriorityColor& color) {
    for (auto& [key, value] : entries_) {
        if (key == id) {
            value = color;
            return;
        }
    }
    entries_.emplace_back(id, color);
}

void SimplePlayer::PriorityColorMap::Remove(const std::string& id) {
    // An unknown id is ignored, and the remaining entries keep their order, which the tie rule in
    // Winner depends on.
    std::erase_if(entries_, [&](const auto& entry) { return entry.first == id; });
}

bool SimplePlayer::PriorityColorMap::Contains(const std::string& id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == id; });
}

Color SimplePlayer::PriorityColorMap::Winner() const {
    const PriorityColor* best = nullptr;
    for (const auto& entry : entries_) {
        // The strict comparison keeps the earlier entry on a tie: with "default" at 0 and a later
        // request at 0, "default" still shows. With >= the later one would win.
        if (best == nullptr || entry.second.Priority > best->Priority) best = &entry.second;
    }
    return best != nullptr ? best->Color : Color{0.0F, 0.0F, 0.0F, 0.0F};
}

void SimplePlayer::ApplyPlayer(const IPlayerData& player) {
    // Kept because RefreshPlayingPositions can be called later, when no player is at hand.
    currentPlayingPositions_ = player.PlayingPositions();
    if (engine::TextLabel* name = playerNameText.Get()) name->SetText(player.LastName());
    if (engine::TextLabel* flag = nationalityText.Get()) {
        flag->SetText(StringUtilities::NationalitySpriteString(player.GetNationality()));
    }
    // The override works both ways: a forced false shows an injured player as healthy. The result
    // goes to both the skill box and ApplyTier, so the two agree.
    const bool injured = useInjuryOverride_ ? injuryOverride_ : player.IsInjured();
    const auto averageSkill = player.AverageSkill();
    const auto tier = player.SkillTier();
    if (SkillContainer* box = skillContainer.Get()) {
        box->Apply(averageSkill, tier, injured, player.IsAcademyPlayer(), false, nullptr);
    }
    if (engine::TextLabel* skill = SkillText.Get()) {
        // Only the colour is set here; the label's text is left as it is.
        skill->SetColor(player.IsAcademyPlayer() ? ColorDefinitions::SkillAcademy : ColorDefinitions::SkillDefault);
    }
    SetRating(player.Rating(), player.RatingColor());
    ApplyTier(tier, injured);
    // Shows the shirt again if it had been hidden. Its design comes from ApplyJersey, ApplyEmblem
    // or ApplyGoalkeeperJersey.
    if (team::TeamJersey* shirt = teamJersey.Get()) shirt->Object().SetActive(true);
    RefreshPlayingPositions();
}

void SimplePlayer::ApplyPlayer(const IPlayerData& player,
                               const client_data::player::containers::PlayerStatDataContainer& playerStat) {
    ApplyPlayer(player);
    // Must come after ApplyPlayer, which writes the player's own rating into the same label.
    SetRating(playerStat.Rating(), player.RatingColor());
}

void SimplePlayer::SetRating(float rating, const std::optional<std::string>&) {
    engine::TextLabel* text = ratingText.Get();
    if (text == nullptr) return;
    // One decimal, halves away from zero.
    char formatted[32];
    // Rounding first settles exact halves, which printf may send to the even digit: 6.25 becomes
    // 62.5, then 63, and prints as "6.3" where "%.1f" alone can give "6.2".
    std::snprintf(formatted, sizeof formatted, "%.1f", double(std::round(rating * 10.0F) / 10.0F));
    text->SetText(formatted);
}

void SimplePlayer::ShowRating(bool show) {
    // Switches only the label's object; SetRating goes on updating the text while it is hidden.
    if (engine::TextLabel* text = ratingText.Get()) text->Object().SetActive(show);
}

void SimplePlayer::ApplyTier(const client_data::player::containers::SkillTierDataContainer& tier, bool injured) {
    borderColors_.Set(DEFAULT_ID, {0, team::ReadViewColor(tier.BorderColor())});
    // This colour's alpha has no effect, because RefreshDynamicColors puts the label's own alpha
    // in its place.
    positionTextColors_.Set(DEFAULT_ID, {0, Color{}});
    const auto gradient = injured ? ColorDefinitions::InjuryGradient : team::ReadViewGradient(tier.BackgroundGradient());
    if (injured) {
        // Priority 1 beats the tier's 0, so the injury border shows while the tier's colour stays
        // filed underneath. An owner's request above 1 still covers both.
        borderColors_.Set(INJURY_ID, {1, ColorDefinitions::InjuryBorder});
    } else {
        // The view is reused for other players. Without this, a healthy player applied after an
        // injured one would keep the injury border.
        borderColors_.Remove(INJURY_ID);
    }
    for (const auto& effect : backgroundGradients) {
        if (auto* background = effect.Get()) background->SetGradient(gradient);
    }
    RefreshDynamicColors();
}

// The colour shows only if it wins: a request at priority 0 made after ApplyPlayer loses to the
// tier's "default", which was filed first.
void SimplePlayer::SetPositionTextColor(const std::string& id, const PriorityColor& color) {
    positionTextColors_.Set(id, color);
    RefreshDynamicColors();
}

void SimplePlayer::RemovePositionTextColor(const std::string& id) {
    positionTextColors_.Remove(id);
    RefreshDynamicColors();
}

void SimplePlayer::SetBorderColor(const std::string& id, const PriorityColor& color) {
    borderColors_.Set(id, color);
    RefreshDynamicColors();
}

// The next highest request appears again, for instance the tier's border once a hover request is
// gone.
void SimplePlayer::RemoveBorderColor(const std::string& id) {
    borderColors_.Remove(id);
    RefreshDynamicColors();
}

void SimplePlayer::RefreshDynamicColors() {
    const Color border = borderColors_.Winner();
    for (const auto& image : borderImages) {
        if (engine::Image* part = image.Get()) part->SetColor(border);
    }
    if (engine::TextLabel* text = playerPositionText.Get()) {
        // The alpha is read anew at each refresh. With an empty map the text therefore turns black
        // at its current alpha, while the border becomes fully transparent.
        text->SetColor(positionTextColors_.Winner().WithAlpha(text->GetColor().a));
    }
}

// PlayingPositionVisual and FormationSlot are plain fields, so changing one shows nothing until
// this or ApplyPlayer runs.
void SimplePlayer::RefreshPlayingPositions() {
    engine::TextLabel* text = playerPositionText.Get();
    if (text == nullptr) return;
    if (PlayingPositionVisual == PlayingPositionVisualType::SLOT) {
        text->SetText(StringUtilities::TeamFormationSlotToString(FormationSlot));
    } else {
        text->SetText(StringUtilities::PlayingPositionsToShortString(currentPlayingPositions_, 2));
    }
}

void SimplePlayer::OverrideInjury(bool isInjured) {
    // Two fields are needed because a forced false must differ from having no override.
    useInjuryOverride_ = true;
    injuryOverride_ = isInjured;
}

void SimplePlayer::ReleaseOverrideInjury() { useInjuryOverride_ = false; }

void SimplePlayer::StartTextAnimation() {
    if (auto* animation = playerPositionTextAnimation.Get()) animation->Run();
}

void SimplePlayer::StopTextAnimation() {
    if (auto* animation = playerPositionTextAnimation.Get()) animation->Stop();
}

void SimplePlayer::ApplyJersey(const client_data::team::containers::TeamJerseyDataContainer& jersey) {
    if (team::TeamJersey* shirt = teamJersey.Get()) shirt->ApplyJersey(jersey);
}

void SimplePlayer::ApplyEmblem(const client_data::team::containers::TeamEmblemDataContainer& emblem) {
    if (team::TeamJersey* shirt = teamJersey.Get()) shirt->ApplyEmblem(emblem);
}

void SimplePlayer::ApplyGoalkeeperJersey() {
    if (team::TeamJersey* shirt = teamJersey.Get()) shirt->ApplyDefaultGoalkeeperJersey();
}

namespace {

// A label missing on either side leaves the target's text as it was; it is not cleared.
void CopyText(engine::TextLabel* to, const engine::TextLabel* from) {
    if (to != nullptr && from != nullptr) to->SetText(from->Text());
}

}  // namespace

void SimplePlayer::Copy(const SimplePlayer* source) {
    if (source == nullptr) return;
    if (engine::TextLabel* position = playerPositionText.Get()) {
        if (const engine::TextLabel* from = source->playerPositionText.Get()) {
            // The whole colour is taken, alpha included, unlike in RefreshDynamicColors, which
            // keeps the label's own alpha.
            position->SetColor(from->GetColor());
            position->SetText(from->Text());
        }
    }
    CopyText(ratingText.Get(), source->ratingText.Get());
    CopyText(nationalityText.Get(), source->nationalityText.Get());
    CopyText(playerNameText.Get(), source->playerNameText.Get());
    CopyText(SkillText.Get(), source->SkillText.Get());
    if (team::TeamJersey* shirt = teamJersey.Get()) shirt->Copy(source->teamJersey.Get());
    if (SkillContainer* box = skillContainer.Get()) box->Copy(source->skillContainer.Get());
    // One gradient is enough, since ApplyTier gives the same one to all backgrounds, and the two
    // views may have lists of different lengths. The empty check comes first because front() on an
    // empty vector is undefined.
    const auto* firstGradient = source->backgroundGradients.empty() ? nullptr : source->backgroundGradients.front().Get();
    if (firstGradient != nullptr) {
        for (const auto& effect : backgroundGradients) {
            if (auto* background = effect.Get()) background->SetGradient(firstGradient->Gradient());
        }
    }
    // Only the first border image counts: if its handle is empty, no border colour is copied even
    // when later images exist.
    const engine::Image* firstBorder = source->borderImages.empty() ? nullptr : source->borderImages.front().Get();
    if (firstBorder != nullptr) {
        for (const auto& image : borderImages) {
            if (engine::Image* part = image.Get()) part->SetColor(firstBorder->GetColor());
        }
    }
}

}  // namespace game::views::player
