#pragma once
// QuickSubstitutionPopup: a one-tap substitution for a tired player. It
// shows the suggested substitute and the player to replace (two tokens that
// cannot be dragged) and, when accepted, previews the swap on the preview
// copy of the user's team and applies it at once. It hides on its own once
// POPUP_DURATION real seconds of running match clock have passed (counted
// in match seconds, one per clock tick) and on accept.
//
// Parts left out of the scene are skipped. Main thread only.

#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace client_data::match::live {
class LivePlayerDataContainer;
}
namespace client_data::team::containers {
struct TeamJerseyDataContainer;
struct TeamEmblemDataContainer;
}  // namespace client_data::team::containers

namespace game::views::team::draggable {
class DraggablePlayer;
}

namespace game::views::match {

class QuickSubstitutionPopup final : public engine::CopyableComponent<QuickSubstitutionPopup> {
public:
    using LivePlayerDataContainer = client_data::match::live::LivePlayerDataContainer;
    using TeamJerseyDataContainer = client_data::team::containers::TeamJerseyDataContainer;
    using TeamEmblemDataContainer = client_data::team::containers::TeamEmblemDataContainer;
    using DraggablePlayer = team::draggable::DraggablePlayer;

    static constexpr float POPUP_DURATION = 6.0F;

    // Scene data.
    engine::Handle<DraggablePlayer> substitutePlayer;
    engine::Handle<DraggablePlayer> playerToReplace;
    engine::Handle<engine::SceneObject> closeButton;

    bool SubstituteIsBenched() const noexcept { return substituteIsBenched_; }
    const std::string& SubstitutePlayerGUID() const noexcept { return substitutePlayerGUID_; }
    const std::string& PlayerToReplaceGUID() const noexcept { return playerToReplaceGUID_; }
    // Match seconds left.
    float RemainingDuration() const noexcept { return remainingDuration_; }

    // Shows the popup for the pair.
    void ShowSubstitutionSuggestion(const LivePlayerDataContainer& substitutePlayerStruct,
                                    const LivePlayerDataContainer& playerToReplaceStruct, bool showCloseButton);
    void SetJerseyAndEmblem(const LivePlayerDataContainer& substitutePlayerData,
                            const LivePlayerDataContainer& playerToReplaceData, const TeamJerseyDataContainer& jersey,
                            const TeamEmblemDataContainer& emblem);
    // One match second.
    void OnMatchClockTick();
    // The accept control.
    void ExecuteSuggestedSubstitution();

private:
    bool substituteIsBenched_ = false;
    std::string substitutePlayerGUID_;
    std::string playerToReplaceGUID_;
    float remainingDuration_ = 0.0F;
};

}  // namespace game::views::match
