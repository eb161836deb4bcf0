#pragma once
// The plates over the players of a live match: the plain focus plate, the
// event plate (a skill, a save, an injury, a card), the goal plate and the
// special-ability plate; the referee's plate for set pieces and cards; and
// the substitution plate at each bench.
//
// Plates hang by the side of their player: callers pass whether the player
// plays for the home team as `below` (home plates below the player, away
// plates above). Hiding after a while and the flash are global timed actions
// of the event manager, so a screen transition does not leave a plate up;
// without an event manager nothing is hidden later. Texts are localisation
// terms looked up when shown. The parts are scene data; a missing one is
// skipped, and a plate without its plate object hides its own object.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "client_data/match/live/live_stream_records.h"
#include "client_data/player/containers/ability_slot_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"

namespace game::views::match::plates {

using MatchEvent = ::Enum::Services::Match::MatchEvent;
using SpecialAbilityDataContainer = client_data::player::containers::SpecialAbilityDataContainer;

class MatchPlayerNamePlate : public engine::CopyableComponent<MatchPlayerNamePlate> {
public:
    // Scene data.
    engine::Handle<engine::SceneObject> plate;
    engine::Handle<engine::TextLabel> text;
    std::int32_t plateOffsetY = 0;

    // "<b><number>.</b> <last name>", placed by the side.
    void ShowPlate(const std::string& lastName, std::int32_t jerseyNumber, bool onHomeTeam);
    void SetText(const std::string& lastName);
    // At (0, -plateOffsetY) below the player, else (0, plateOffsetY).
    void SetPosition(bool below);
    void HidePlate();
    // The plate part, or the plate's own object without one.
    engine::SceneObject& PlateObject();

protected:
    void SetPlateText(std::string value);
    // Hides the plate after `seconds` (global timed action).
    void HideAfter(double seconds);
};

class MatchPlayerEventNamePlate : public engine::CopyableComponent<MatchPlayerEventNamePlate, MatchPlayerNamePlate> {
public:
    static constexpr double EVENT_DURATION = 1.5;

    // Scene data.
    engine::Handle<engine::SceneObject> iconHolder;
    engine::Handle<engine::Image> icon;
    std::string injuryIcon;
    std::string yellowCardIcon;
    std::string redCardIcon;

    void ShowAssist(bool onHomeTeam);
    void ShowTackle(bool onHomeTeam);
    void ShowHeading(bool onHomeTeam);
    void ShowDribbling(bool onHomeTeam);
    void ShowSave(bool onHomeTeam);
    void ShowJumping(bool onHomeTeam);
    void ShowInjury(bool onHomeTeam);
    void ShowYellowCard(bool onHomeTeam);
    void ShowRedCard(bool onHomeTeam);

    // The icon holder shown by `showIcon`, the text, the side, hidden after
    // EVENT_DURATION. The overlay manager shows the plate before.
    void Show(std::string copy, bool showIcon, bool onHomeTeam);

private:
    void ShowWithIcon(const char* term, const std::string& sprite, bool onHomeTeam);
};

class MatchPlayerGoalNamePlate final
    : public engine::CopyableComponent<MatchPlayerGoalNamePlate, MatchPlayerNamePlate> {
public:
    static constexpr double EVENT_DURATION = 1.5;

    // Scene data.
    std::vector<engine::Handle<engine::SceneObject>> goalIcons;
    std::string goalTerm;

    // One icon per goal the player has scored, as many as there are icons.
    void ShowGoal(std::int32_t goals, bool onHomeTeam);
};

class MatchPlayerSpecialAbilityNamePlate final
    : public engine::CopyableComponent<MatchPlayerSpecialAbilityNamePlate, MatchPlayerEventNamePlate> {
public:
    static constexpr double TEXT_FLASH_DURATION = 0.25;
    static constexpr double SPECIAL_ABILITY_DURATION = 3.0;

    // Scene data.
    engine::Color textColor;
    engine::Color textFlashColor;

    // The claimed ability's name and icon, flashing at first.
    void ShowSpecialAbility(const SpecialAbilityDataContainer& specialAbility, bool onHomeTeam);

private:
    void SetColor(const engine::Color& color);
};

class MatchRefereePlate final : public engine::CopyableComponent<MatchRefereePlate> {
public:
    // Scene data.
    engine::Handle<engine::TextLabel> text;
    engine::Handle<engine::Image> icon;
    std::string yellowCardIcon;
    std::string redCardIcon;

    // A set piece's name without an icon, or a card's icon.
    void ShowEvent(MatchEvent matchEvent);
    void ShowYellowCard();
    void ShowRedCard();

private:
    void ShowIcon(const std::string& sprite);
};

class MatchSubstitutionNamePlate final : public engine::CopyableComponent<MatchSubstitutionNamePlate> {
public:
    static constexpr double SWAP_DURATION = 3.0;

    struct SwapEntry {
        engine::Handle<engine::SceneObject> object;
        engine::Handle<engine::TextLabel> text;
    };

    // Scene data.
    engine::Handle<engine::SceneObject> plate;
    std::vector<SwapEntry> swapEntries;

    std::int32_t ActiveSwaps() const noexcept { return activeSwaps_; }

    // No entry shown, the plate hidden.
    void ResetPlate();
    // The first free entry shows both players for SWAP_DURATION; with every
    // entry shown the swap is dropped. The caller shows the plate.
    void Show(const std::string& firstPlayerName, std::int32_t firstPlayerJerseyNumber,
              const std::string& secondPlayerName, std::int32_t secondPlayerJerseyNumber);
    // The plate hides with its last entry.
    void HideSwap(std::size_t index);

private:
    engine::SceneObject& PlateObject();

    std::int32_t activeSwaps_ = 0;
    // Per entry, raised by each Show and ResetPlate, so a hide scheduled for
    // an earlier showing leaves the entry alone.
    std::vector<std::uint64_t> showings_;
};

}  // namespace game::views::match::plates
