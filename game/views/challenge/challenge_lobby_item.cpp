/*
 * Fills one lobby tile in two stages. First come the parts that do not depend on state: colours,
 * pictures, title, description and top prize. Then one of three states is chosen, ended or full
 * without the user, open cup, or running blitz, and each writes the right-hand info, leader line,
 * timer, gradient and button label. The button's action is the caller's unless an external
 * challenge lacks a linked account, and it is attached last, once that choice is final.
 */
#include "game/views/challenge/challenge_lobby_item.h"

#include <utility>

#include "client_data/asset_links/sprite_strings.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/text_widget_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/views/challenge/challenge_reward_display.h"
#include "game/views/team/jersey/view_colors.h"
#include "platform/text/format.h"
#include "game/views/challenge/challenge_colors.h"

namespace game::views::challenge {

using ::Enum::Services::Match::ChallengeType;
using client_data::asset_links::SpriteStrings;
using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using toolkit::basics::TextWidgetExtensions;

namespace {

void SetColorKeepAlpha(engine::Graphic* graphic, const engine::Color& color) {
    if (graphic != nullptr) graphic->SetColor({color.r, color.g, color.b, graphic->GetColor().a});
}

// A missing name and an empty one both give a dash, so the leader line is never blank.
std::string LeaderName(const ChallengeLobbyItem::Challenge& challenge) {
    const std::string name = challenge.LeaderTeamName().value_or("");
    return name.empty() ? "-" : name;
}

}  // namespace

void ChallengeLobbyItem::SetChallenge(const std::string& externalId, const Challenge& challenge,
                                      std::function<void()> buttonAction) {
    // A challenge without display data falls back to a default-made one, so the code below reads
    // colours and texts without checking each time.
    const client_data::challenge::records::ChallengeDisplayDataContainer display =
        challenge.Display().value_or(client_data::challenge::records::ChallengeDisplayDataContainer());
    const engine::Color header = team::ReadViewColor(display.HeaderColor());
    const engine::Color content = team::ReadViewColor(display.ContentColor());
    for (const auto& background : backgroundImages) SetColorKeepAlpha(background.Get(), header);
    engine::TextLabel* playText = playButtonText.Get();
    // The content colour is the starting colour of the button's label; the open cup replaces it
    // with white further down.
    SetColorKeepAlpha(playText, content);
    toolkit::extensions::VKDExtensions::UpdateImage(display.BackgroundImage(), cupBackgroundImage.Get(), 0, false,
                                                    true);
    if (engine::Image* trophy = trophyBackgroundImage.Get()) {
        toolkit::extensions::VKDExtensions::UpdateImage(display.TrophyIcon(), trophy, 0, true);
        // When the display turns tinting off, the icon is set to white, which also clears a header
        // tint left by an earlier challenge on this tile.
        trophy->SetColor(display.DisableTrophyIconTint() ? WHITE : header);
    }
    TextWidgetExtensions::SetText(titleText.Get(), display.Title());
    TextWidgetExtensions::SetText(descriptionText.Get(), display.ShortDescription());
    ChallengeRewardDisplay::Apply(challenge.TopPlacementReward(), topPrizeAmountText.Get(), topPrizeImage.Get());

    toolkit::gradient::GradientEffect* gradient = playButtonGradient.Get();
    toolkit::timer_display::TimerDisplay* timer = timerDisplay.Get();
    const auto setTimeLeftShown = [&](bool shown) {
        if (engine::TextLabel* timeLeft = timeLeftText.Get()) timeLeft->Object().SetActive(shown);
    };
    const auto setTimerText = [&](const char* term) {
        if (timer != nullptr) timer->SetTimerText(LocalizationManager::Term(term));
    };
    // Title and value are written together, so the heading cannot stay behind from another state
    // and describe the wrong number.
    const auto setRightInfo = [&](std::string title, std::string value) {
        TextWidgetExtensions::SetText(rightInfoTitleText.Get(), std::move(title));
        TextWidgetExtensions::SetText(rightInfoValueText.Get(), std::move(value));
    };
    const bool hasSkillRange = challenge.MatchmakingSkillRange() != nullptr;
    // A skill range takes precedence over the participant count. With a range of 800 to 900 the
    // tile shows the team requirement, and the text passed in is dropped.
    const auto setRequirementOr = [&](std::string participants) {
        if (hasSkillRange) {
            setRightInfo(LocalizationManager::Term("challenge/team_requirement"),
                         StringUtilities::GetChallengeAllowedSkillRange(challenge));
        } else {
            setRightInfo(LocalizationManager::Term("challenge/participants"), std::move(participants));
        }
    };

    const bool cup = challenge.ChallengeType() == ChallengeType::CUP;
    // Only a cup can be full in this sense. With 8 of 8 seats taken, a user who is not in it gets
    // the standings, while one who is in it still gets the open-cup state below.
    const bool fullWithoutUser =
        cup && challenge.PlayerAmount() >= challenge.MaxPlayerAmount() && !challenge.UserActive();
    // A full cup without the user takes this branch whole, including the ended timer text and the
    // winner heading, with a dash when there is no leader name.
    if (challenge.HasEnded() || fullWithoutUser) {
        setRequirementOr(platform::text::ToText(challenge.PlayerAmount()));
        TextWidgetExtensions::SetText(leaderNameText.Get(), LeaderName(challenge));
        setTimeLeftShown(false);
        setTimerText("transfer/ended");
        TextWidgetExtensions::SetText(playText, LocalizationManager::Term("challenge/standings"));
        // Each state sets the gradient on or off itself, since the tile may still carry the value
        // of the challenge it showed before.
        if (gradient != nullptr) gradient->SetEnabled(false);
        TextWidgetExtensions::SetText(leaderTitleText.Get(), LocalizationManager::Term("challenge/winner") + " :");
    } else {
        if (cup) {
            // The count with its sprite, such as 5/8, appears only when there is no skill range;
            // the leader line below repeats the seats either way.
            setRequirementOr(platform::text::Format("{0} {1}/{2}", SpriteStrings::PLAYER, challenge.PlayerAmount(),
                                                    challenge.MaxPlayerAmount()));
            TextWidgetExtensions::SetText(playText, StringUtilities::GetCurrencyString(
                                                        StringUtilities::GameCurrencyType::COIN, challenge.EntryFee()));
            // Has to follow the content colour set at the top, which would otherwise stay on the
            // entry fee.
            SetColorKeepAlpha(playText, WHITE);
            if (gradient != nullptr) gradient->SetEnabled(true);
            setTimeLeftShown(false);
            setTimerText("challenge/starts_when_all_seats_are_taken");
            TextWidgetExtensions::SetText(leaderTitleText.Get(),
                                          LocalizationManager::Term("challenge/seats_taken") + ": ");
            TextWidgetExtensions::SetText(leaderNameText.Get(), platform::text::Format("{0}/{1}", challenge.PlayerAmount(),
                                                                                       challenge.MaxPlayerAmount()));
        } else {
            setTimeLeftShown(true);
            // The end is a server time, as the timer counts.
            if (timer != nullptr) timer->StartTimer(challenge.EndTime());
            // Calls the plain setter, so a running blitz shows its participant count even if it
            // has a skill range.
            setRightInfo(LocalizationManager::Term("challenge/participants"),
                         platform::text::ToText(challenge.PlayerAmount()));
            TextWidgetExtensions::SetText(playText, LocalizationManager::Term("general/play"));
            if (gradient != nullptr) gradient->SetEnabled(false);
            TextWidgetExtensions::SetText(leaderTitleText.Get(), LocalizationManager::Term("challenge/leader") + " :");
            TextWidgetExtensions::SetText(leaderNameText.Get(), LeaderName(challenge));
        }
        // Runs after the cup and blitz labels because it replaces them. It sits inside the
        // not-ended branch, so the standings of an ended external challenge stay reachable without
        // a linked account.
        if (challenge.IsExternal() && externalId.empty()) {
            TextWidgetExtensions::SetText(playText, LocalizationManager::Term("misc/connect_talvik_account"));
            // Replaces the caller's action, which is then not run at all. The lambda captures
            // nothing and looks the transition manager up when pressed; if there is none, the
            // press does nothing.
            buttonAction = [] {
                if (auto transitions = shell::scenes::TransitionManager::Instance(); auto* manager = transitions.Get())
                    manager->OpenPopup(framework::core::scene_type::SceneType::SETTINGS);
            };
        }
    }
    // The action is moved into the button here, so nothing after this point may use it.
    if (toolkit::buttons::PressReleasableAnimatedButton* play = playButton.Get())
        toolkit::basics::UiEventExtensions::RefreshListener(play->buttonCallback, std::move(buttonAction));
}

}  // namespace game::views::challenge
