#pragma once
// ReactionController: the live match's reactions and tactic notices. The
// emote menu sends a canned reaction (then cools down for EMOTE_COOLDOWN);
// each side's speech bubble shows a reaction for MESSAGE_DURATION seconds;
// the opponent can be muted, remembered across matches; and each side's box
// on its bench scrolls through the live tactic changes, one step a second.
//
// Timed steps are global timed actions of the event manager that run only
// while the controller is alive. Each bubble message schedules its own
// hiding, so an earlier message's timer can hide a later one.
//
// Parts left out of the scene are skipped. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "network/core/enums/team.h"
#include "network/link/protocol/simulator_enums.h"

namespace game::views::match::reactions {

class ReactionController final : public engine::CopyableComponent<ReactionController> {
public:
    using ReactionType = ::KLDMatchProtocol::SimulatorShared::ReactionType;
    using TacticsType = ::Enum::Services::Team::TacticsType;

    static constexpr double EMOTE_COOLDOWN = 4.0;
    static constexpr int MESSAGE_DURATION = 3;
    static constexpr std::size_t TACTICS_MESSAGES_DISPLAYED = 3;
    static constexpr double TACTICS_MESSAGE_SCROLL_UPDATE_INTERVAL = 1.0;
    static constexpr float DARK_TEXT_LUMINOSITY_LIMIT = 0.6F;
    static constexpr int EMOTE_BUTTONS = 6;

    // One side's bubble and tactics box.
    struct SideParts {
        engine::Handle<engine::SceneObject> emoteBubble;
        engine::Handle<engine::Image> emoteBubbleBackground;
        engine::Handle<engine::TextLabel> emoteBubbleText;
        engine::Handle<engine::SceneObject> tacticsBox;
        engine::Handle<engine::Image> tacticsBoxBackground;
        engine::Handle<engine::TextLabel> tacticsBoxText;
        engine::Handle<engine::Image> tacticsBoxIcon;
    };

    // Scene data.
    SideParts home;
    SideParts away;
    engine::Handle<engine::SceneObject> emoteMenu;
    engine::Handle<engine::SceneObject> emoteMenuButton;
    std::vector<engine::Handle<engine::Image>> emoteButtonBackgrounds;
    std::vector<engine::Handle<engine::SceneObject>> mutedIcons;
    std::vector<engine::Handle<engine::SceneObject>> unmutedIcons;
    engine::Handle<engine::SceneObject> muteButton;
    engine::Handle<engine::SceneObject> unmuteButton;
    engine::Color buttonColorEnabled;
    engine::Color buttonColorDisabled;
    engine::Color textColorLight;
    engine::Color textColorDark;

    // The reaction of each emote button, in button order.
    static ReactionType ReactionOfButton(int index);

    bool OpponentMuted() const noexcept { return opponentMuted_; }
    bool EmotesOnCooldown() const noexcept { return emotesOnCooldown_; }
    const std::vector<std::string>& UserTacticsMessages() const noexcept { return user_.messages; }
    const std::vector<int>& UserTacticsMessageDurations() const noexcept { return user_.durations; }
    const std::vector<std::string>& OpponentTacticsMessages() const noexcept {
        return opponent_.messages;
    }
    const std::vector<int>& OpponentTacticsMessageDurations() const noexcept {
        return opponent_.durations;
    }

    void ResetController();
    void OpenReactionMenu();
    void CloseReactionMenu();
    void ReactionButtonPressed(int index);
    void Mute();
    void Unmute();
    void HandleOpponentReaction(ReactionType reaction);
    void AddUserMessage(const std::string& text);
    void AddOpponentMessage(const std::string& text);
    void AddUserTacticsMessage(const std::string& text);
    void AddOpponentTacticsMessage(const std::string& text);
    void SetColors(const std::string& homeColor, const std::string& awayColor);

protected:
    void OnWake() override;

private:
    struct TacticsQueue {
        std::vector<std::string> messages;
        std::vector<int> durations;
    };

    SideParts& UserSide() noexcept { return userIsHome_ ? home : away; }
    SideParts& OpponentSide() noexcept { return userIsHome_ ? away : home; }
    void SetUserAndOpponent();
    void EnableEmoteMenu(bool shown);
    void ColorEmoteButtons(bool enabled);
    void ShowMessage(SideParts& side, const std::string& text);
    void ScrollUserTactics();
    void ScrollOpponentTactics();
    void ScheduleScroll(bool user);
    void ShowTacticsBox(bool user);
    void RefreshTactics(SideParts& side, const TacticsQueue& queue, bool onlyDue);
    void OnTacticChange(bool user, TacticsType type, std::uint32_t value, bool isLiveChange);

    bool opponentMuted_ = false;
    bool emotesOnCooldown_ = false;
    // The user's parts are the home set when the user plays at home, chosen
    // once the teams are known.
    bool userIsHome_ = true;
    TacticsQueue user_;
    TacticsQueue opponent_;
};

}  // namespace game::views::match::reactions
