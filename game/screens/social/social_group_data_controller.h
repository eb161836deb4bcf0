#pragma once
// SocialGroupDataController: the social screen's group page. It shows the
// group the user looks at (their own, or one they visit) or, in none, the
// page for finding one: open invitations, suggestions and a search by name.
//
// Refreshes: at load (instant page change), 300 and 600 seconds after it
// (each timed refresh schedules the next one once; any transition drops
// them), on the data layer's group-changed event while the scene is
// enabled, and after the user's own actions. The search text survives
// refreshes until cleared, loaded anew or the current group is shown.
//
// Each section is rewritten whole by its own answer; a refused answer
// leaves it as it was. A visitor's pack and challenge sections are emptied,
// since they would otherwise show the user's own group's.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client_data/social/records/social_group_records.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"
#include "game/views/social/group_rows.h"

namespace engine {
class Slider;
class TextLabel;
struct Vector2;
}  // namespace engine
namespace game::shell::localization {
class LocalizedTermText;
}
namespace game::shell::pages {
class ContentPageRoot;
}
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}
namespace game::toolkit::charts {
class LineRenderer;
}
namespace game::toolkit::timer_display {
class TimerDisplay;
}

namespace game::screens::social {

class SocialGroupDataController final : public framework::core::controllers::DataController {
public:
    using EditState = views::social::GroupEditState;
    using Button = toolkit::buttons::PressReleasableAnimatedButton;
    using Group = client_data::social::records::SocialGroupDataContainer;
    using Preview = client_data::social::records::SocialGroupPreviewDataContainer;
    using Placement = client_data::social::records::SocialLeaguePlacementDataContainer;

    static constexpr double repeatIntervalSeconds = 300.0;
    // The history chart shows this many seasons at most, the latest ones.
    static constexpr std::size_t HISTORY_SEASONS = 12;
    static constexpr const char* NO_RANK = "- / -";

    // The scene's settings: the pages.
    engine::Handle<shell::pages::ContentPageRoot> groupContentPageRoot;
    engine::Handle<engine::SceneObject> findGroupPage;
    engine::Handle<engine::SceneObject> currentGroupPage;
    // The find-group page.
    engine::Handle<engine::SceneObject> searchButton;
    engine::Handle<engine::SceneObject> clearSearchButton;
    engine::Handle<engine::SceneObject> invitationContainer;
    engine::Handle<engine::SceneObject> suggestionContainer;
    engine::Handle<engine::SceneObject> searchContainer;
    engine::Handle<shell::localization::LocalizedTermText> searchLocalize;
    toolkit::pools::ObjectPool inviteObjectPool;
    toolkit::pools::ObjectPool suggestionObjectPool;
    toolkit::pools::ObjectPool searchObjectPool;
    engine::Handle<engine::SceneObject> groupEmblemTemplate;
    // The current-group page.
    engine::Handle<views::social::GroupHeader> groupHeader;
    engine::Handle<engine::SceneObject> adminContainer;
    engine::Handle<engine::SceneObject> kickButton;
    engine::Handle<engine::SceneObject> kickDoneButton;
    engine::Handle<engine::SceneObject> promoteButton;
    engine::Handle<engine::SceneObject> promoteDoneButton;
    toolkit::pools::ObjectPool membersObjectPool;
    engine::Handle<engine::SceneObject> InviteObject;
    engine::Handle<engine::SceneObject> trophyContainer;
    engine::Handle<engine::SceneObject> trophiesHeader;
    toolkit::pools::ObjectPool trophyObjectPool;
    engine::Handle<engine::SceneObject> recordsHeader;
    toolkit::pools::ObjectPool recordsObjectPool;
    engine::Handle<engine::SceneObject> groupHistory;
    engine::Handle<shell::localization::LocalizedTermText> pastSeasonLocalize;
    engine::Handle<shell::localization::LocalizedTermText> currentSeasonLocalize;
    engine::Handle<toolkit::charts::LineRenderer> historyLines;
    toolkit::pools::ObjectPool placementObjectPool;
    engine::Handle<engine::TextLabel> currentRank;
    engine::Handle<engine::SceneObject> packContainer;
    engine::Handle<engine::TextLabel> packNameText;
    engine::Handle<engine::TextLabel> packProgressText;
    engine::Handle<engine::Slider> packProgressProgressBar;
    engine::Handle<Button> socialLeagueChallengeButton;
    engine::Handle<Button> socialLeagueClaimButton;
    engine::Handle<toolkit::timer_display::TimerDisplay> socialLeagueChallengeTimer;
    // The group chat: it reads the user's own group, so it shows only while
    // that group does (never on the find page or to a visitor).
    engine::Handle<engine::SceneObject> chatPage;

    SocialGroupDataController() = default;

    EditState CurrentEditState() const noexcept { return currentEditState_; }
    const std::string& CurrentSearchText() const noexcept { return currentSearchText_; }

    // The buttons' actions.
    void SearchForGroup();
    void ClearSearch();
    void OpenGroupCreator();
    void OpenGroupSettings();
    void OpenTeamGroupInvite();
    void SetKickState() { SetEditState(EditState::KICK); }
    void SetPromoteState() { SetEditState(EditState::PROMOTE); }
    void SetDefaultState() { SetEditState(EditState::NONE); }
    void LeaveGroup();
    void ClaimPack();

    void RefreshSocialGroup() { RefreshSocialGroup(false); }
    void RefreshSocialGroup(bool instant);
    void SetupFindSocialGroup(bool instant);
    void SetupCurrentGroup(const Group& group, bool instant);
    void VisitGroup(const Preview& group);
    void JoinGroup(const Preview& group);

    // The chart's points of `placements` (any order): the latest seasons,
    // ascending, in the unit square with first place at the top.
    static std::vector<Placement> KeptSeasons(std::vector<Placement> placements);
    static std::vector<engine::Vector2> HistoryPoints(const std::vector<Placement>& kept);

protected:
    void LoadContent() override;
    void SceneEnabled() override;
    void SceneDisabled() override;

private:
    // The data layer's event holds its subscriber weakly, as a shared object.
    struct GroupChangedListener {
        engine::Handle<SocialGroupDataController> controller;
        void GroupChanged() const;
    };

    void SetEditState(EditState state);
    void GoToPage(const engine::Handle<engine::SceneObject>& page, bool instant);
    void FirstTimedRefresh();
    void FillPreviews(toolkit::pools::ObjectPool& pool, const std::vector<Preview>& groups);
    void ShowTrophies(const std::vector<client_data::social::records::SocialLeagueTrophyDataContainer>& trophies);
    void ShowRecords(const std::vector<client_data::social::records::SocialLeagueRecordDataContainer>& records);
    void ShowHistory(const std::vector<Placement>& placements);
    void ShowClaimablePack(bool canClaim, const std::string& packName);
    void ShowPackProgress();
    void ShowChallenge(const std::optional<std::string>& challengeId, const std::optional<std::string>& trackerId);
    void ClearPackAndChallenge();

    EditState currentEditState_ = EditState::NONE;
    std::string currentSearchText_;
    std::shared_ptr<GroupChangedListener> groupListener_;
};

}  // namespace game::screens::social
