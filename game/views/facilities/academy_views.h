#pragma once
// The academy screen's views: a slot of the academy (its player, a free slot
// to sign one, or a slot locked until a level), a recruit on offer, and the
// older form of the slot that no screen uses any more.
//
// Every set-up rewrites the controls it owns; a part left out of the scene is
// skipped. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_data/facilities/academy_records/academy_records.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "engine/scene/group_visibility.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/color/vkd_gradient.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/facilities/facility_views.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/team/jersey/team_jersey.h"

namespace game::views::facilities {

using AcademyEntry = client_data::facilities::AcademyEntryDataContainer;
using AcademyRecruit = client_data::facilities::AcademyRecruitDataContainer;
using AcademySlotData = client_data::facilities::AcademySlotDataContainer;
using TeamJerseyData = client_data::team::containers::TeamJerseyDataContainer;
using PlayerGUIDs = std::shared_ptr<const std::vector<std::string>>;

// "55-70", or the lower end alone when it is not below the upper one.
std::string PotentialText(const client_data::player::containers::PlayerPotentialRangeDataContainer& range);

class AcademyCurrentRecruit final : public engine::CopyableComponent<AcademyCurrentRecruit> {
public:
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> flagText;
    engine::Handle<engine::TextLabel> ageText;
    engine::Handle<engine::TextLabel> skillRatingsText;
    engine::Handle<team::TeamJersey> teamJersey;
    engine::Handle<engine::SceneObject> activeObject;
    engine::Handle<engine::SceneObject> inactiveObject;
    engine::Handle<engine::SceneObject> lockedObject;
    engine::Handle<toolkit::timer_display::TimerDisplay> timer;
    engine::Handle<LocalizedLabel> unlocksLocalize;
    engine::Handle<engine::Button> button;

    // The button opens the player, paging through `academyEntryGUIDs`.
    void SetAcademyPlayer(const AcademyEntry& entry, const TeamJerseyData& jersey, PlayerGUIDs academyEntryGUIDs);
    void SetSignable(std::function<void()> buttonCallback);
    void SetLocked(const AcademySlotData& slot);

private:
    void ShowState(engine::SceneObject* shown);
};

class AcademyPotentialRecruit final : public engine::CopyableComponent<AcademyPotentialRecruit> {
public:
    static constexpr const char* SIGNED_BY_TERM = "facilities/academy/signed_by_team";

    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> flagText;
    engine::Handle<engine::TextLabel> skillRatingsText;
    engine::Handle<engine::TextLabel> ageText;
    engine::Handle<engine::TextLabel> buttonText;
    engine::Handle<engine::TextLabel> viewCountText;
    engine::Handle<engine::TextLabel> recruitedByText;
    engine::Handle<player::PlayerEmblem> playerEmblem;
    engine::Handle<AnimatedButton> recruitButton;
    engine::Handle<engine::Button> previewPlayerButton;
    engine::Handle<toolkit::gradient::GradientEffect> backgroundGradient;

    AnimatedButton* RecruitButton() const { return recruitButton.Get(); }

    void Initialize(const AcademyRecruit& recruit, const TeamJerseyData& jersey, PlayerGUIDs availableRecruits);
    void SetAvailable(const toolkit::color::VKDGradient& colors, std::function<void()> buttonCallback);
    void SetUnavailable(const toolkit::color::VKDGradient& colors);
};

class AcademySlot final : public engine::CopyableComponent<AcademySlot> {
public:
    static constexpr float ALPHA_FADED = 0.3F;
    static constexpr const char* SKILLS_GAINED_TEXT = "<sprite name=\"unused value looks at this\"> ";

    engine::Handle<engine::SceneObject> academyPlayerContentContainer;
    engine::Handle<engine::SceneObject> signableContentContainer;
    engine::Handle<engine::SceneObject> lockedContentContainer;
    engine::Handle<engine::TextLabel> flagAndPositionText;
    engine::Handle<engine::TextLabel> skillAverageText;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> skillsGainedAmountText;
    engine::Handle<engine::TextLabel> daysLeftAmountText;
    engine::Handle<LocalizedLabel> unlocksLocalize;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::GroupVisibility> canvasGroup;

    void SetAcademyPlayer(const AcademyEntry& entry, PlayerGUIDs academyEntryGUIDs);
    void SetSignable(std::function<void()> buttonCallback);
    void SetLocked(const AcademySlotData& slot);

private:
    void ShowState(engine::SceneObject* shown, float alpha);
};

// Opens the player popup on `playerGUID`, with the list to page through when
// there is one.
void OpenPlayer(const std::string& playerGUID, const PlayerGUIDs& playerGUIDs);

}  // namespace game::views::facilities
