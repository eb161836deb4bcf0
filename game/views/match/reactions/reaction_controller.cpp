/*
 * Runs the reactions of a live match: the emotes the user and the opponent send, and short
 * announcements of tactic changes. Both are turned into text by the translation references and
 * shown on the parts of the home or the away side. ResetController puts the view into its starting
 * state and registers the callbacks through which the opponent's emotes, the match end and both
 * teams' tactic changes arrive. An emote bubble is closed by one timed step. A tactics box is fed
 * from its team's queue, and a scroll step schedules itself again until that queue is empty.
 */
#include "game/views/match/reactions/reaction_controller.h"

#include <algorithm>
#include <utility>

#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/debug/debug_wrapper.h"
#include "game/framework/core/identifiers/analytics_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/views/match/connection/match_network_manager.h"
#include "game/views/match/overlay/match_overlay_manager.h"
#include "game/views/match/state/match_manager.h"
#include "live_match/match/live_match.h"
#include "live_match/service/match_service.h"
#include "live_match/team/live_team.h"
#include "network/core/enums/enum_extensions.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::match::reactions {
namespace {

using framework::core::app_events::EventManager;
using framework::core::debug::DebugWrapper;
using framework::core::identifiers::AnalyticsIdentifiers;
using framework::core::identifiers::PreferenceIdentifiers;
using live_match::match::LiveMatch;
using live_match::service::MatchService;
using live_match::team::LiveTeam;
using overlay::CompetingOverlayElementType;
using overlay::MatchOverlayManager;
using services::analytics::AnalyticsManager;
using services::preferences::PreferenceUtilities;
using shell::references::TranslationReferenceManager;
using ReactionType = ReactionController::ReactionType;
using TacticsType = ReactionController::TacticsType;
namespace team = ::Enum::Services::Team;

using game::toolkit::basics::Show;

// Runs `step` on the controller after `seconds`, while it is alive.
template <class T, class F>
void Later(T& owner, double seconds, F step) {
    // Without an event manager the step is dropped; it is not run at once.
    const auto events = EventManager::Instance();
    if (!events)
        return;
    // The action is held by the event manager and can outlive the controller, so it keeps a handle
    // and looks the owner up when it fires.
    events->InvokeGlobalAction(
        [owner = engine::Handle<T>(owner), step = std::move(step)] {
            if (T* alive = owner.Get())
                step(*alive);
        },
        seconds);
}

// Without the references the text is empty and ShowMessage shows no bubble, but the emote is still
// logged.
std::string ReactionText(ReactionType reaction) {
    const auto references = TranslationReferenceManager::Instance();
    return references ? references->GetString(reaction) : std::string();
}

// The announcement of a tactic set to `value`; empty for a formation and
// for any type without strategies.
std::string TacticText(TacticsType type, std::uint32_t value) {
    const auto references = TranslationReferenceManager::Instance();
    if (!references)
        return {};
    // The value arrives as a bare number and `type` alone tells which enum it belongs to, so a new
    // tactic type needs its own case here to be announced.
    const auto raw = static_cast<std::int32_t>(value);
    switch (type) {
        case TacticsType::MENTALITY:
            return references->GetReactionString(static_cast<team::StrategyMentality>(raw));
        case TacticsType::TACKLE:
            return references->GetReactionString(static_cast<team::StrategyTackle>(raw));
        case TacticsType::PASS:
            return references->GetReactionString(static_cast<team::StrategyPass>(raw));
        case TacticsType::PASSING_TEMPO:
            return references->GetReactionString(static_cast<team::StrategyPassingTempo>(raw));
        case TacticsType::LONG_PASS:
            return references->GetReactionString(static_cast<team::StrategyLongPass>(raw));
        case TacticsType::LONG_SHOOT:
            return references->GetReactionString(static_cast<team::StrategyLongShoot>(raw));
        case TacticsType::PRESSURE:
            return references->GetReactionString(static_cast<team::StrategyPressure>(raw));
        // OnTacticChange takes the empty text as the sign to show nothing.
        default:
            return {};
    }
}

// Serves both directions: the flag tells the user's own emotes from the opponent's within the same
// event.
void LogChat(ReactionType reaction, bool isUserMessage) {
    using Match = AnalyticsIdentifiers::Match;
    AnalyticsManager::LogEvent(Match::CHAT_MESSAGE(),
                               Match::Parameters::MESSAGE_CONTENT().Parameter(reaction),
                               Match::Parameters::IS_USER_MESSAGE().Parameter(isUserMessage));
}

}  // namespace

// The order of the table is the order of the buttons. An index outside it is clamped, so -1 gives
// GREAT_GOAL and one that is too large gives the last entry. If EMOTE_BUTTONS grows without new
// entries here, the code still compiles and the extra places hold the value 0.
ReactionType ReactionController::ReactionOfButton(int index) {
    static constexpr ReactionType kButtons[EMOTE_BUTTONS] = {
        ReactionType::GREAT_GOAL, ReactionType::GOT_YA,  ReactionType::BOOM,
        ReactionType::GREAT_GAME, ReactionType::VENDUTO, ReactionType::WOW};
    return kButtons[std::clamp(index, 0, EMOTE_BUTTONS - 1)];
}

// Reads the stored mute choice, 0 if there is none, but leaves the icons to ResetController, which
// brings them in line with it. Connection trouble and the drag of a match card both close the
// emote menu. A manager that does not exist at this point is passed over.
void ReactionController::OnWake() {
    opponentMuted_ = PreferenceUtilities::GetPreference(
                         PreferenceIdentifiers::Match::MUTE_OPPONENT_DURING_MATCH(), 0) > 0;
    using Handler = framework::core::events::Handler<>;
    if (const auto network = MatchNetworkManager::Instance()) {
        network->OnConnectionProblemDetected.Subscribe(
            Handler::Of(*this, &ReactionController::CloseReactionMenu));
    }
    if (const auto manager = MatchManager::Instance()) {
        manager->OnMatchCardDrag.Subscribe(
            Handler::Of(*this, &ReactionController::CloseReactionMenu));
    }
}

void ReactionController::ResetController() {
    // Calling the setter for the state already held brings the icons and buttons in line with it;
    // the preference is written back with the same meaning.
    if (opponentMuted_) {
        Mute();
    } else {
        Unmute();
    }
    ColorEmoteButtons(true);
    emotesOnCooldown_ = false;
    for (SideParts* side : {&home, &away}) {
        Show(side->emoteBubble, false);
        Show(side->tacticsBox, false);
    }
    SetColors(LiveMatch::HomeTeam().Jersey().PrimaryColor.value_or(""),
              LiveMatch::AwayTeam().Jersey().PrimaryColor.value_or(""));
    CloseReactionMenu();

    // The callbacks below may come after the controller is gone, so they hold a handle and then do
    // nothing.
    const engine::Handle<ReactionController> self(*this);
    MatchService::RegisterOpponentReactionCallback([self](ReactionType reaction) {
        if (auto* alive = self.Get())
            alive->HandleOpponentReaction(reaction);
    });
    MatchService::RegisterMatchEndCallback([self](auto) {
        if (auto* alive = self.Get())
            alive->CloseReactionMenu();
    });
    // The user's side is taken over when the match setup has finished; ShowTacticsBox needs it to
    // pick the bench.
    LiveMatch::WhenSetupFinished([self] {
        if (auto* alive = self.Get()) alive->SetUserAndOpponent();
    });
    // Both teams share one handler. `user` is captured by value, so each callback remembers whose
    // tactic changed.
    for (const bool user : {true, false}) {
        LiveTeam& team = user ? LiveMatch::UsersTeam() : LiveMatch::OpponentsTeam();
        team.RegisterTeamTacticChangeCallback(
            [self, user](const live_match::team::LiveTeam::TacticChange& change,
                         bool isLiveChange) {
                if (auto* alive = self.Get())
                    alive->OnTacticChange(user, change.first, change.second, isLiveChange);
            });
    }
}

void ReactionController::SetUserAndOpponent() {
    userIsHome_ = LiveMatch::IsUserHomeTeam();
}

// Paints the bubble and the box of a side in the team's colour and picks the text colour per side,
// so one team can have dark text while the other has light.
void ReactionController::SetColors(const std::string& homeColor, const std::string& awayColor) {
    for (const bool isHome : {true, false}) {
        SideParts& side = isHome ? home : away;
        const engine::Color color =
            toolkit::color::ColorUtilities::HexToColor(isHome ? homeColor : awayColor);
        if (auto* background = side.emoteBubbleBackground.Get())
            background->SetColor(color);
        if (auto* background = side.tacticsBoxBackground.Get())
            background->SetColor(color);
        // Green weighs most and blue least, much as the eye sees them: yellow (1, 1, 0) gives
        // 0.886 and pure blue 0.114. A value equal to the limit still gets the light text.
        const float luminance = 0.299F * color.r + 0.587F * color.g + 0.114F * color.b;
        const engine::Color& text =
            luminance > DARK_TEXT_LUMINOSITY_LIMIT ? textColorDark : textColorLight;
        if (auto* label = side.emoteBubbleText.Get())
            label->SetColor(text);
        if (auto* label = side.tacticsBoxText.Get())
            label->SetColor(text);
        if (auto* icon = side.tacticsBoxIcon.Get())
            icon->SetColor(text);
    }
}

// ---- the emote menu ----

void ReactionController::OpenReactionMenu() {
    EnableEmoteMenu(true);
}
void ReactionController::CloseReactionMenu() {
    EnableEmoteMenu(false);
}

// The menu and the button that opens it are set to opposite states in one place, so they do not
// show together.
void ReactionController::EnableEmoteMenu(bool shown) {
    Show(emoteMenu, shown);
    Show(emoteMenuButton, !shown);
}

// Changes the look alone; what stops a press during the cooldown is emotesOnCooldown_.
void ReactionController::ColorEmoteButtons(bool enabled) {
    for (const auto& button : emoteButtonBackgrounds) {
        if (auto* image = button.Get())
            image->SetColor(enabled ? buttonColorEnabled : buttonColorDisabled);
    }
}

// The user's own bubble shows before the match service is told, without waiting for an answer. A
// press during the cooldown is dropped whole: no log entry, no bubble, nothing sent.
void ReactionController::ReactionButtonPressed(int index) {
    if (index < 0 || index >= EMOTE_BUTTONS || emotesOnCooldown_)
        return;
    const ReactionType reaction = ReactionOfButton(index);
    LogChat(reaction, true);
    AddUserMessage(ReactionText(reaction));
    // The flag and the colours change together here and again in the timed step, so what the
    // buttons look like matches what they do.
    emotesOnCooldown_ = true;
    ColorEmoteButtons(false);
    Later(*this, EMOTE_COOLDOWN, [](ReactionController& self) {
        self.emotesOnCooldown_ = false;
        self.ColorEmoteButtons(true);
    });
    CloseReactionMenu();
    MatchService::UseReaction(reaction);
}

void ReactionController::HandleOpponentReaction(ReactionType reaction) {
    // Checked first, so a muted emote is neither logged nor shown, and it is not kept for later.
    if (opponentMuted_)
        return;
    LogChat(reaction, false);
    AddOpponentMessage(ReactionText(reaction));
}

// ---- muting ----

void ReactionController::Mute() {
    opponentMuted_ = true;
    // Written with the change itself, so a later OnWake starts from the same choice.
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::Match::MUTE_OPPONENT_DURING_MATCH(),
                                       1);
    for (const auto& icon : mutedIcons) Show(icon, true);
    for (const auto& icon : unmutedIcons) Show(icon, false);
    Show(muteButton, false);
    Show(unmuteButton, true);
}

void ReactionController::Unmute() {
    opponentMuted_ = false;
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::Match::MUTE_OPPONENT_DURING_MATCH(),
                                       0);
    for (const auto& icon : mutedIcons) Show(icon, false);
    for (const auto& icon : unmutedIcons) Show(icon, true);
    Show(muteButton, true);
    Show(unmuteButton, false);
}

// ---- the bubbles ----

void ReactionController::AddUserMessage(const std::string& text) {
    ShowMessage(UserSide(), text);
}
void ReactionController::AddOpponentMessage(const std::string& text) {
    ShowMessage(OpponentSide(), text);
}

// `side` must be the controller's own `home` or `away`: its address decides which bubble is closed
// later, and a copy would count as away.
void ReactionController::ShowMessage(SideParts& side, const std::string& text) {
    if (text.empty())
        return;
    Show(side.emoteBubble, true);
    if (auto* label = side.emoteBubbleText.Get())
        label->SetText(text);
    const bool isHome = &side == &home;
    // The step carries the side as a flag and not as a reference, since the controller may be gone
    // by then.
    Later(*this, MESSAGE_DURATION, [isHome](ReactionController& self) {
        Show((isHome ? self.home : self.away).emoteBubble, false);
    });
}

// ---- the tactics boxes ----

void ReactionController::OnTacticChange(bool user, TacticsType type, std::uint32_t value,
                                        bool isLiveChange) {
    const std::string typeName = ::network::core::enums::EnumExtensions::MemberName(type);
    if (user) {
        DebugWrapper::Log(
            platform::text::Format("Reaction Controller - User changed tactic {0} to {1} {2}",
                                   typeName, value, isLiveChange ? "LIVE" : "NOT LIVE"));
    } else {
        DebugWrapper::Log(platform::text::Format(
            "Reaction Controller - Opponent changed tactic {0} to {1}", typeName, value));
    }
    // A change that is not live is logged but not announced.
    if (!isLiveChange)
        return;
    const std::string text = TacticText(type, value);
    if (text.empty())
        return;
    if (user) {
        AddUserTacticsMessage(text);
    } else {
        AddOpponentTacticsMessage(text);
    }
}

// Called when a queue gets its first message, which keeps one scroll chain per team. A call while
// a chain runs would start a second one, and the messages would run out too fast.
void ReactionController::ShowTacticsBox(bool user) {
    SideParts& side = user ? UserSide() : OpponentSide();
    // True for the user playing at home, and also for the opponent when the user plays away, since
    // both flags are then false.
    const bool benchAtHome = user == userIsHome_;
    if (auto* box = side.tacticsBox.Get()) {
        // The box competes with other overlay elements, so the overlay manager shows it if there
        // is one; otherwise it is switched on directly.
        if (const auto overlay = MatchOverlayManager::Instance()) {
            overlay->ShowOverlayElement(benchAtHome ? CompetingOverlayElementType::HOME_TEAM_BENCH
                                                    : CompetingOverlayElementType::AWAY_TEAM_BENCH,
                                        *box);
        } else {
            box->SetActive(true);
        }
    }
    // The text is built from the queue, so the message must be in it before this method is called.
    RefreshTactics(side, user ? user_ : opponent_, user);
    ScheduleScroll(user);
}

// Schedules one step, not a repeating timer; the scroll methods call it again while messages are
// left.
void ReactionController::ScheduleScroll(bool user) {
    Later(*this, TACTICS_MESSAGE_SCROLL_UPDATE_INTERVAL, [user](ReactionController& self) {
        if (user) {
            self.ScrollUserTactics();
        } else {
            self.ScrollOpponentTactics();
        }
    });
}

void ReactionController::AddUserTacticsMessage(const std::string& text) {
    if (text.empty())
        return;
    // An empty queue means that no scroll chain is running, so the first message is shown at once.
    // Later ones just join the queue and appear with a coming scroll.
    if (user_.messages.empty()) {
        user_.messages.push_back(text);
        user_.durations.push_back(MESSAGE_DURATION);
        ShowTacticsBox(true);
        return;
    }
    // Queued messages leave one second apart.
    const int last = user_.durations.empty() ? 0 : user_.durations.back();
    user_.messages.push_back(text);
    // With a MESSAGE_DURATION of 3, three quick messages would get 3, 4 and 5. If the last one had
    // just 1 left, a new one would get 3 and not 2, so it still has its full time.
    user_.durations.push_back(std::max(MESSAGE_DURATION, last + 1));
}

void ReactionController::AddOpponentTacticsMessage(const std::string& text) {
    DebugWrapper::Log("Tactics Changed for Opponent - " + text);
    if (text.empty())
        return;
    opponent_.messages.push_back(text);
    // Opponent messages get the same duration without the user's spacing; ScrollOpponentTactics
    // holds back the waiting ones instead.
    opponent_.durations.push_back(MESSAGE_DURATION);
    if (opponent_.messages.size() == 1)
        ShowTacticsBox(false);
}

// Takes messages from the front of the queue, up to TACTICS_MESSAGES_DISPLAYED. With `onlyDue`, a
// message whose count is above MESSAGE_DURATION still waits: for a duration of 3, counts of 3, 4
// and 5 show the first message, and a step later 2, 3 and 4 show two, if the limit allows.
void ReactionController::RefreshTactics(SideParts& side, const TacticsQueue& queue, bool onlyDue) {
    std::string text;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < queue.messages.size() && shown < TACTICS_MESSAGES_DISPLAYED; ++i) {
        if (onlyDue && (i >= queue.durations.size() || queue.durations[i] > MESSAGE_DURATION))
            continue;
        text += queue.messages[i] + "\n";
        ++shown;
    }
    if (auto* label = side.tacticsBoxText.Get())
        label->SetText(std::move(text));
}

namespace {
// Counts down the first `count` steps, removes the first message for each
// that ran out and drops the spent steps; whether any message is left.
bool Step(std::vector<std::string>& messages, std::vector<int>& durations, std::size_t count) {
    const std::size_t stepped = std::min(count, durations.size());
    for (std::size_t i = 0; i < stepped; ++i) {
        // The front message is the right one to remove because the oldest has the lowest count or
        // an equal one. With counts of 1, 1 and 3, two messages go and the 3 becomes 2.
        if (--durations[i] < 1 && !messages.empty())
            messages.erase(messages.begin());
    }
    // Dropped after the loop, so the indices do not shift while counting. As many counts go as
    // messages did, which keeps the two lists paired.
    std::erase_if(durations, [](int steps) { return steps < 1; });
    return !messages.empty();
}
}  // namespace

void ReactionController::ScrollUserTactics() {
    // Counts down the waiting messages as well; that is how they fall to MESSAGE_DURATION and
    // become due.
    if (!Step(user_.messages, user_.durations, user_.durations.size())) {
        // The chain ends here because nothing is scheduled again; the next message starts a new
        // one through ShowTacticsBox.
        Show(UserSide().tacticsBox, false);
        return;
    }
    RefreshTactics(UserSide(), user_, true);
    ScheduleScroll(true);
}

void ReactionController::ScrollOpponentTactics() {
    // Counts down just the messages within the display limit, so one waiting behind them keeps its
    // full duration until it moves up.
    if (!Step(opponent_.messages, opponent_.durations, TACTICS_MESSAGES_DISPLAYED)) {
        Show(OpponentSide().tacticsBox, false);
        return;
    }
    RefreshTactics(OpponentSide(), opponent_, false);
    ScheduleScroll(false);
}

}  // namespace game::views::match::reactions
