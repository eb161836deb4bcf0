#pragma once
// SimplePlayer: the compact player view inside every player card: shirt,
// last name, flag, positions (or the formation slot), rating, an optional
// skill box, and a background and border in the skill tier's colours (the
// injury's for an injured player).
//
// The border's and the position text's colours are requests by key
// ("default" for the tier, "injury", and what owners add, such as the
// line-up's "position" and "hover"); the highest priority shows, ties to the
// request made first, and each source sets or removes only its own. The
// position text keeps its own alpha so its pulse is not disturbed. An empty
// map shows transparent black.
//
// The injury override replaces the player's own injury flag from the next
// ApplyPlayer on; setting or releasing it redraws nothing.
//
// Parts left out of the scene are skipped. Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client_data/player/containers/i_player_data.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/animation/animation_base.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/player/simple/skill_container.h"
#include "game/views/team/jersey/team_jersey.h"

namespace client_data::player::containers {
class PlayerStatDataContainer;
}
namespace client_data::team::containers {
struct TeamEmblemDataContainer;
}

namespace game::views::player {

class SimplePlayer final : public engine::CopyableComponent<SimplePlayer> {
public:
    static constexpr const char* DEFAULT_ID = "default";
    static constexpr const char* INJURY_ID = "injury";

    struct PriorityColor {
        std::int32_t Priority = 0;
        engine::Color Color;

        PriorityColor() = default;
        PriorityColor(std::int32_t priority, const engine::Color& color) : Priority(priority), Color(color) {}
    };

    // Requests by key, in the order they were first made.
    class PriorityColorMap {
    public:
        void Set(const std::string& id, const PriorityColor& color);
        void Remove(const std::string& id);
        bool Contains(const std::string& id) const;
        // The highest priority's colour, the first made among equals;
        // transparent black for none.
        engine::Color Winner() const;
        std::size_t Count() const noexcept { return entries_.size(); }

    private:
        std::vector<std::pair<std::string, PriorityColor>> entries_;
    };

    enum class PlayingPositionVisualType : std::int32_t { ALL = 0, SLOT = 1 };

    // Scene data.
    engine::Handle<engine::TextLabel> playerPositionText;
    engine::Handle<engine::TextLabel> ratingText;
    engine::Handle<engine::TextLabel> nationalityText;
    engine::Handle<team::TeamJersey> teamJersey;
    engine::Handle<engine::TextLabel> playerNameText;
    engine::Handle<SkillContainer> skillContainer;
    std::vector<engine::Handle<toolkit::gradient::GradientEffect>> backgroundGradients;
    std::vector<engine::Handle<engine::Image>> borderImages;
    engine::Handle<engine::TextLabel> SkillText;
    engine::Handle<toolkit::animation::AnimationBase> playerPositionTextAnimation;
    engine::Handle<engine::GroupVisibility> RootGroup;

    // Set by the line-up token while it is dragged; nothing here reads it.
    bool ForceShowRealSkillValue = false;
    PlayingPositionVisualType PlayingPositionVisual = PlayingPositionVisualType::ALL;
    client_data::player::containers::FormationSlot FormationSlot = client_data::player::containers::FormationSlot::NONE;

    team::TeamJersey* TeamJersey() const { return teamJersey.Get(); }
    const PriorityColorMap& PositionTextPriorityColors() const noexcept { return positionTextColors_; }
    const PriorityColorMap& BorderPriorityColors() const noexcept { return borderColors_; }

    void ApplyPlayer(const client_data::player::containers::IPlayerData& player);
    // The rating from the statistics record.
    void ApplyPlayer(const client_data::player::containers::IPlayerData& player,
                     const client_data::player::containers::PlayerStatDataContainer& playerStat);
    // As "0.0"; the colour text is not used.
    void SetRating(float rating, const std::optional<std::string>& ratingColor);
    void ShowRating(bool show);

    void SetPositionTextColor(const std::string& id, const PriorityColor& color);
    void RemovePositionTextColor(const std::string& id);
    void SetBorderColor(const std::string& id, const PriorityColor& color);
    void RemoveBorderColor(const std::string& id);
    void RefreshDynamicColors();
    void RefreshPlayingPositions();

    void OverrideInjury(bool isInjured);
    void ReleaseOverrideInjury();

    void StartTextAnimation();
    void StopTextAnimation();

    void ApplyJersey(const client_data::team::containers::TeamJerseyDataContainer& jersey);
    void ApplyEmblem(const client_data::team::containers::TeamEmblemDataContainer& emblem);
    void ApplyGoalkeeperJersey();

    // The source's texts, shirt, skill box, first gradient and first border
    // colour, each where both views have the part; not its requests,
    // positions, override or display mode. Nothing for none.
    void Copy(const SimplePlayer* source);

private:
    void ApplyTier(const client_data::player::containers::SkillTierDataContainer& tier, bool injured);

    PriorityColorMap positionTextColors_;
    PriorityColorMap borderColors_;
    client_data::player::containers::SidedPlayingPositions currentPlayingPositions_;
    bool useInjuryOverride_ = false;
    bool injuryOverride_ = false;
};

}  // namespace game::views::player
