#pragma once
// The live match screen's commentary and events feed, and its name plates.
//
// MatchEventsDataController turns the simulator's match events into the
// one-line commentary under the header and into the feed (goals, own goals,
// substitutions, injuries, cards, the opening kick-off and the match cards
// played), newest on top. Event batches are held back as the drawn play is
// (goals a little longer); a catch-up state rebuilds the feed at once and
// leaves the commentary. Nothing changes while the shoot-out runs.
//
// MatchNamePlateDataController hands the four name plates, the ball and the
// selected player's container to the overlay manager, and clears them when
// the match ends.
//
// Every listener is registered by LoadContent and stays until the live match
// layer's ClearCallbacks; a listener of an earlier load does nothing.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "client_data/match/live/live_stream_records.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "network/core/enums/inventory_item.h"

namespace engine {
class TextLabel;
}
namespace client_data::team::containers {
class TeamJerseyDataContainer;
}
namespace game::views::match::header {
class MatchHeader;
}
namespace game::views::match::plates {
class MatchEventEntry;
class MatchPlayerEventNamePlate;
class MatchPlayerGoalNamePlate;
class MatchPlayerNamePlate;
class MatchPlayerSpecialAbilityNamePlate;
}  // namespace game::views::match::plates

namespace game::screens::match::events {

class MatchEventsDataController final : public framework::core::controllers::DataController {
public:
    using LiveMatchEventDataContainer = client_data::match::live::LiveMatchEventDataContainer;
    using MatchEvent = LiveMatchEventDataContainer::MatchEvent;
    using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
    using MatchEventEntry = views::match::plates::MatchEventEntry;

    // Scene data: the icons' sprite names, the side's entry templates (each
    // with a MatchEventEntry), the commentary, the feed and the header.
    std::string goalIcon;
    std::string substitutionIcon;
    std::string injuryIcon;
    std::string yellowCardIcon;
    std::string redCardIcon;
    std::string kickoffIcon;
    engine::Handle<engine::SceneObject> homeEventEntryTemplate;
    engine::Handle<engine::SceneObject> awayEventEntryTemplate;
    engine::Handle<engine::TextLabel> commentaryText;
    engine::Handle<engine::SceneObject> eventEntriesContainer;
    engine::Handle<views::match::header::MatchHeader> matchHeader;

    MatchEventsDataController();
    ~MatchEventsDataController() override;

    void AddCardEventEntry(MatchCardType matchCardType, bool isHomeTeam);
    // The feed's entries in the order they were added.
    const std::vector<engine::Handle<MatchEventEntry>>& EventEntries() const noexcept {
        return eventEntries_;
    }

protected:
    void LoadContent() override;

private:
    void RegisterListeners();
    void ResetEvents();
    void HandleMatchEvent(const LiveMatchEventDataContainer& event);
    void DisplayMatchEventCommentary(MatchEvent event, std::string first, std::string second,
                                     bool forHomeTeam);
    void AddEventEntry(bool isHomeTeam, const std::string& firstPlayerName,
                       std::int32_t firstPlayerJerseyNumber, const std::string& secondPlayerName,
                       std::int32_t secondPlayerJerseyNumber,
                       const client_data::team::containers::TeamJerseyDataContainer& jersey,
                       MatchEvent eventType, std::int32_t timeStamp, std::int32_t extraTime);
    // A new entry of the side's template, added to the list; null without one.
    MatchEventEntry* NewEntry(bool isHomeTeam, MatchEvent eventType);
    void PutFirst(MatchEventEntry& entry) const;

    std::vector<engine::Handle<MatchEventEntry>> eventEntries_;
    std::uint64_t load_ = 0;
};

class MatchNamePlateDataController final : public framework::core::controllers::DataController {
public:
    // Scene data.
    engine::Handle<views::match::plates::MatchPlayerNamePlate> focusPlayerNamePlate;
    engine::Handle<views::match::plates::MatchPlayerEventNamePlate> eventNamePlate;
    engine::Handle<views::match::plates::MatchPlayerGoalNamePlate> goalNamePlate;
    engine::Handle<views::match::plates::MatchPlayerSpecialAbilityNamePlate>
        specialAbilityNamePlate;
    engine::Handle<engine::SceneObject> matchBall;
    engine::Handle<engine::SceneObject> selectedPlayerInfoParent;

protected:
    void LoadContent() override;

private:
    std::uint64_t load_ = 0;
};

}  // namespace game::screens::match::events
