/*
 * Fills the live match's feed rows, player highlight and crowd flags by pushing values into scene
 * widgets, skipping any widget whose handle is unset. A feed row is built in steps: SetPlayer
 * writes the name, then AddOwnGoal, AddScore and AddPlayer read the label back and extend it, so
 * they have to come after it. The highlight is filled in a single call. The flag keeps its level
 * apart from its running routine, which lets OnDisabled stop the wave and OnEnabled start it again
 * from the stored level.
 */
#include "game/views/match/plates/match_event_entry.h"

#include <cmath>
#include <utility>

#include "common/random/random_generator.h"
#include "engine/layout/layout_rect.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/toolkit/color/color_utilities.h"
#include "platform/text/format.h"

namespace game::views::match::plates {

namespace {

// The acute accent after a minute.
constexpr const char* MINUTE_MARK = "\xC2\xB4";

void SetLabel(const engine::Handle<engine::TextLabel>& label, std::string value) {
    if (engine::TextLabel* text = label.Get()) text->SetText(std::move(value));
}

std::string LabelText(const engine::Handle<engine::TextLabel>& label) {
    const engine::TextLabel* text = label.Get();
    return text != nullptr ? text->Text() : std::string();
}

// The shift is relative to the current position, so repeated calls add up.
void MoveDown(team::TeamJersey& jersey, float units) {
    engine::LayoutRect& rect = engine::LayoutRect::On(jersey.Object());
    const engine::Vector2 at = rect.AnchoredPosition();
    rect.SetAnchoredPosition({at.x, at.y - units});
}

}  // namespace

// ---------------------------------------------------------------------------
// Feed entry.

void MatchEventEntry::SetJersey(const TeamJerseyDataContainer& jersey) {
    for (const auto* part : {&firstJersey, &secondJersey}) {
        if (team::TeamJersey* view = part->Get()) view->ApplyJersey(jersey);
    }
}

void MatchEventEntry::SetPlayer(const std::string& name, std::int32_t jerseyNumber) {
    SetLabel(nameText, name);
    // Kept so that AddPlayer can later hand this number to the second jersey.
    firstJerseyNumber_ = jerseyNumber;
    if (team::TeamJersey* view = firstJersey.Get()) view->ApplyJerseyNumber(jerseyNumber);
}

// The suffix goes at the very end of the label. After AddPlayer that is the earlier player's line,
// because the newer name is put on top.
void MatchEventEntry::AddOwnGoal() {
    SetLabel(nameText, LabelText(nameText) + " (" + shell::localization::LocalizationManager::Term(ownGoalTerm) + ")");
}

void MatchEventEntry::SetEventIcon(const std::string& icon) {
    if (engine::Image* picture = eventIcon.Get()) picture->SetSpriteName(icon);
}

void MatchEventEntry::SetTimeStamp(std::int32_t timeStamp, std::int32_t extraTime) {
    std::string time = std::to_string(timeStamp) + MINUTE_MARK;
    if (extraTime > 0) time += " + " + std::to_string(extraTime) + MINUTE_MARK;
    SetLabel(timeText, std::move(time));
    TimeStamp = timeStamp + extraTime;
}

void MatchEventEntry::AddScore(const std::string& scoreText) {
    SetLabel(nameText, scoreText + "\n" + LabelText(nameText));
}

// After SetPlayer("A", 7), AddPlayer("B", 10) gives the text "B\nA", with 10 on the first jersey
// and 7 on the second. Every call moves both jerseys down by another SECOND_LINE_OFFSET, so an
// entry takes this once.
void MatchEventEntry::AddPlayer(const std::string& name, std::int32_t jerseyNumber) {
    SetLabel(nameText, name + "\n" + LabelText(nameText));
    if (team::TeamJersey* second = secondJersey.Get()) {
        second->Object().SetActive(true);
        // Has to run before firstJerseyNumber_ is overwritten below, or both jerseys would get the
        // new number.
        second->ApplyJerseyNumber(firstJerseyNumber_);
        MoveDown(*second, SECOND_LINE_OFFSET);
    }
    firstJerseyNumber_ = jerseyNumber;
    if (team::TeamJersey* first = firstJersey.Get()) {
        first->ApplyJerseyNumber(jerseyNumber);
        MoveDown(*first, SECOND_LINE_OFFSET);
    }
}

// The jerseys stay hidden afterwards: SetJersey and SetPlayer change their content but do not
// activate them.
void MatchEventEntry::HidePlayer() {
    SetLabel(nameText, "");
    for (const auto* part : {&firstJersey, &secondJersey}) {
        if (team::TeamJersey* view = part->Get()) view->Object().SetActive(false);
    }
}

// The card's name replaces the whole label, including a player name set earlier. The second jersey
// is left as it is.
void MatchEventEntry::ShowCard(MatchCardType cardType) {
    if (engine::Image* picture = eventIcon.Get()) picture->Object().SetActive(false);
    if (team::TeamJersey* first = firstJersey.Get()) first->Object().SetActive(false);
    if (cards::MatchEventCard* card = matchEventCard.Get()) {
        card->Object().SetActive(true);
        card->Setup(cardType);
    }
    const auto translations = shell::references::TranslationReferenceManager::Instance();
    SetLabel(nameText, translations.IsEmpty() ? std::string() : translations.Get()->GetString(cardType));
}

// ---------------------------------------------------------------------------
// Player highlight.

void MatchPlayerHighlight::SetPlayer(const LivePlayerDataContainer& player, const TeamJerseyDataContainer& teamJersey) {
    if (player::PlayerEmblem* card = playerCard.Get()) card->Setup(player, teamJersey);
    if (engine::Image* flag = flagImage.Get()) {
        const auto images = shell::references::ImageReferenceManager::Instance();
        flag->SetSpriteName(images.IsEmpty() ? std::string() : images.Get()->GetImage(player.GetNationality()));
    }
    SetLabel(nameText, player.FirstName() + " " + player.LastName());
    SetLabel(passesText, platform::text::Format("{0}", player.PassesSuccessful()));
    SetLabel(tacklesText, platform::text::Format("{0}", player.Tackles()));
    SetLabel(shotsText, platform::text::Format("{0}", player.Shots()));
    SetLabel(goalsText, platform::text::Format("{0}", player.Goals()));
    // Whole numbers, halves away from zero.
    SetLabel(ratingText, std::to_string(std::lround(player.Rating())));
    if (engine::Image* icon = ratingIcon.Get()) {
        icon->SetColor(toolkit::color::ColorUtilities::HexToColor(player.RatingColor().value_or("")));
    }
    // Energy reaches the slider unscaled, as the same number the texts print with a percent sign,
    // so the slider's range has to be in those units.
    if (engine::Slider* bar = energyBar.Get()) bar->SetValue(float(player.Energy()));
    for (const auto& text : energyTexts) SetLabel(text, platform::text::Format("{0}%", player.Energy()));
}

// ---------------------------------------------------------------------------
// Flags.

FlagAnimation::FlagAnimation(const FlagAnimation& other)
    : CopyableComponent(other), flagImage(other.flagImage), levelFrames(other.levelFrames) {}

// Without a flag image the component's own object is shown and hidden instead.
engine::SceneObject& FlagAnimation::FlagObject() {
    engine::Image* flag = flagImage.Get();
    return flag != nullptr ? flag->Object() : Object();
}

// Every call stops the current wave and starts anew, even for the level already shown. The level
// is stored before the range check, so an unknown level is remembered too.
void FlagAnimation::Animate(std::int32_t level) {
    if (animating_) return;
    // Activating the flag below can run OnEnabled, which calls Animate again. The guard turns that
    // inner call into a no-op, so only the outer call starts a routine.
    animating_ = true;
    currentLevel_ = level;
    StopAnimating();
    FlagObject().SetActive(true);
    if (level == 0) {
        FlagObject().SetActive(false);
    } else if (level >= 1 && level <= LEVELS) {
        // Levels count from 1 and the array from 0: level 3 uses levelFrames[2].
        const std::vector<std::string>& frames = levelFrames[std::size_t(level - 1)];
        // A hidden flag starts when shown again.
        if (!frames.empty() && Object().IsActiveInHierarchy() && !IsDestroyed()) {
            animation_ = StartRoutine(Wave(this, &frames));
        }
    }
    animating_ = false;
}

// The frames pointer refers to an entry of the component's levelFrames, so that list must stay in
// place and non-empty while the routine runs. Animate starts it only for a non-empty list.
engine::Routine FlagAnimation::Wave(FlagAnimation* self, const std::vector<std::string>* frames) {
    // From 0 to count - 2; a single frame starts at 0.
    std::size_t index =
        std::size_t(common::random::RandomGenerator::NextInclusive(0, std::int32_t(frames->size()) - 2));
    while (true) {
        if (engine::Image* flag = self->flagImage.Get()) flag->SetSpriteName((*frames)[index]);
        co_await engine::WaitSeconds(FRAME_SECONDS);
        // Wraps to the first frame after the last: with 4 frames, 3 is followed by 0.
        index = (index + 1) % frames->size();
    }
}

// Leaves currentLevel_ alone, so the same level can be resumed by OnEnabled or ResumeAnimating.
void FlagAnimation::StopAnimating() {
    if (animation_.IsRunning()) StopRoutine(animation_);
    animation_ = {};
}

// Forgetting the level keeps OnEnabled from restarting the wave. The flag keeps its visibility and
// its last sprite.
void FlagAnimation::EndAnimation() {
    currentLevel_ = -1;
    StopAnimating();
}

void FlagAnimation::SetColor(const engine::Color& color) {
    if (engine::Image* flag = flagImage.Get()) flag->SetColor(color);
}

void FlagAnimation::OnEnabled() {
    if (currentLevel_ >= 0) Animate(currentLevel_);
}

void FlagAnimation::OnDisabled() { StopAnimating(); }

}  // namespace game::views::match::plates
