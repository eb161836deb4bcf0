#pragma once
// The pre-match widgets of the upcoming match: the attack and defence
// comparison of a team block, the panel of selected match cards with its
// slots, the pre-match chat menu and the rank band of a team block.
//
// The cards panel asks for the slot unlock list; without it (the request
// failed) the slots keep the selection's cards and the rest show empty and
// unlocked. The chat menu keeps one message-index key per opponent and
// deletes an earlier opponent's key when it is refreshed for another; a
// logout resets the key in use.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client_data/player/containers/analysis_state.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "game/views/home/upcoming_match_views.h"

namespace engine {
class Image;
class Slider;
class TextLabel;
}  // namespace engine
namespace client_data::inventory {
class MatchCardSelectionDataContainer;
}
namespace client_data::league {
class LeagueGroupedDataContainer;
}
namespace client_data::team::containers {
class EstimatedTeamStrengthDataContainer;
}
namespace game::views::cards {
class InventoryCardBase;
}

namespace game::views::match::upcoming {

using AnalysisState = client_data::player::containers::AnalysisState;
using MatchCardSelection = std::vector<client_data::inventory::MatchCardSelectionDataContainer>;

class UpcomingMatchTeamValuesWidget final : public engine::CopyableComponent<UpcomingMatchTeamValuesWidget> {
public:
    // Scene data.
    engine::Handle<engine::Image> background;
    engine::Handle<engine::TextLabel> headerText;
    engine::Handle<engine::TextLabel> attackValueText;
    engine::Handle<engine::TextLabel> defenceValueText;
    engine::Handle<engine::Slider> attBar;
    engine::Handle<engine::Slider> defBar;
    engine::Handle<engine::SceneObject> currentlyAnalysingBackground;
    engine::Handle<engine::SceneObject> finishedAnalysingBackground;
    engine::Color muchHigherColor;
    engine::Color higherColor;
    engine::Color lowerColor;
    engine::Color equalColor;
    engine::Color defaultColor;

    void SetValues(const client_data::team::containers::EstimatedTeamStrengthDataContainer& teamValues, bool animate);
    void SetMuchHigherMode() { SetMode(muchHigherColor, "match/big_favorite"); }
    void SetHigherMode() { SetMode(higherColor, "match/favorite"); }
    void SetEqualMode() { SetMode(equalColor, "match/equals"); }
    void SetLowerMode() { SetMode(lowerColor, "match/underdog"); }
    void SetDefaultMode() { SetMode(defaultColor, nullptr); }
    void SetUnknownValuesMode();
    void SetAnalysingMode(AnalysisState analysisState);

    // "00.0": two digits at least before the point, one after.
    static std::string ValueText(float value);

private:
    void SetMode(const engine::Color& color, const char* term);
};

class SelectedMatchCardSlot final : public engine::CopyableComponent<SelectedMatchCardSlot> {
public:
    static constexpr const char* LEVEL_PREFIX = "ML ";

    // Scene data.
    engine::Handle<engine::SceneObject> lockedSlot;
    engine::Handle<engine::SceneObject> emptySlot;
    engine::Handle<engine::SceneObject> hiddenSlot;
    engine::Handle<engine::SceneObject> currentlyAnalyzingHiddenSlot;
    engine::Handle<engine::SceneObject> finishedAnalyzingHiddenSlot;
    engine::Handle<engine::TextLabel> unlockLevelText;

    void SetModeHidden(bool enable, AnalysisState analysisState);
    void SetModeLocked(std::int32_t unlockLevel);
    void SetModeEmpty();
};

class SelectedMatchCardsPanel final : public engine::CopyableComponent<SelectedMatchCardsPanel> {
public:
    // Scene data: one card per slot, in the same order.
    std::vector<engine::Handle<SelectedMatchCardSlot>> slots;
    std::vector<engine::Handle<cards::InventoryCardBase>> cards;

    // The parent object of the first slot; none without slots.
    engine::SceneObject* FirstSlot() const;
    void DisableCards();
    // The selection's entries, filled ones first; `setupCallback` runs
    // before the unlock list is asked for.
    void Refresh(const MatchCardSelection& matchCardSelection, const std::function<void()>& setupCallback = {});
    void Hide(AnalysisState analysisState);
    void Show();

private:
    void ShowCard(std::size_t index, const client_data::inventory::MatchCardSelectionDataContainer& entry);
    std::uint64_t refreshes_ = 0;
};

class UpcomingMatchChatMenu final : public engine::CopyableComponent<UpcomingMatchChatMenu, home::IUpcomingMatchChat> {
public:
    static constexpr double MESSAGE_DURATION = 5.0;
    static constexpr std::size_t MESSAGE_COUNT = 6;
    static constexpr const char* GHOST_MESSAGES_PREFIX = "GHOST_MESSAGES_RECEIVED_";
    static constexpr const char* DEFAULT_KEY = "LATEST_GHOST_MESSAGE_GROUP_INDEX";

    // Scene data.
    engine::Handle<engine::SceneObject> menuParent;
    engine::Handle<engine::SceneObject> userMessage;
    engine::Handle<engine::TextLabel> userMessageText;
    engine::Handle<engine::SceneObject> opponentMessage;
    engine::Handle<engine::TextLabel> opponentMessageText;
    std::vector<engine::Handle<engine::TextLabel>> buttonTexts;

    bool MenuOpen() const noexcept { return menuOpen_; }
    bool MuteOpponent() const noexcept { return muteOpponent_; }
    const std::vector<std::string>& Messages() const noexcept { return messages_; }
    const std::string& PreferenceKey() const noexcept { return preferenceKey_; }
    std::int32_t SavedGhostMessageGroupIndex() const noexcept { return savedGhostMessageGroupIndex_; }

    void Show(bool shown) override;
    void Refresh(const home::UpcomingMatchDataContainer& match) override;
    void UserMessage(int index);
    void OpponentMessage(int index);
    void ButtonPressed(int index);
    void ToggleMenu();
    void ToggleMuteOpponent();

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    void ShowBubble(const engine::Handle<engine::SceneObject>& bubble, const engine::Handle<engine::TextLabel>& text,
                    int index);
    void OnLogOut();

    bool menuOpen_ = false;
    bool muteOpponent_ = false;
    bool subscribed_ = false;
    std::vector<std::string> messages_;
    std::string matchGUID_;
    std::int32_t savedGhostMessageGroupIndex_ = 0;
    std::string preferenceKey_ = DEFAULT_KEY;
    // Each bubble's latest showing: an earlier one's hiding does nothing.
    std::uint64_t userShown_ = 0;
    std::uint64_t opponentShown_ = 0;
};

// The rank band colours of a team block.
struct RankBand {
    engine::Color promotionColor;
    engine::Color defaultColor;
    engine::Color demotionColor;

    // The colour of the 1-based rank in the league's grouping, logged.
    engine::Color ColorOf(const client_data::league::LeagueGroupedDataContainer& league, std::int32_t rank) const;
    engine::Color ColorOf(std::int32_t promotionAmount, std::int32_t relegationAmount, std::int32_t groupSize,
                          std::int32_t rank) const;
};

}  // namespace game::views::match::upcoming
