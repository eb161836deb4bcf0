/*
 * Declares the view classes a home-screen ticket can take. A caller picks the concrete class,
 * fills it through that class's own SetupTicket, and binds its buttons through the functions
 * inherited from HomeTicketBase. SetupTicket is not virtual here and its parameters differ by
 * kind, so it cannot be called through a base pointer. The player and auction kinds route their
 * shared widgets through PlayerTicketBase, while the others go straight to HomeTicketBase. Button
 * bindings depend on order: binding the ticket action replaces an earlier click override, so an
 * override has to come afterwards.
 */
#pragma once
// The home screen's ticket views, one per page of the ticket carousel:
// HomeTicketBase binds the ticket, click-anywhere and snooze buttons; each
// kind's SetupTicket fills the widgets of its kind from records the carousel
// fetched. The views fetch nothing.
//
// Every set-up rewrites what it shows, since views are pooled. A facility kind
// whose ticket carries no facility data clears its facility widgets (image
// hidden, texts empty) so a reused view never shows another ticket's facility;
// the in-progress kinds fill their timed block first. Timers count on the
// server's clock: device-clock times are turned back before they are handed
// over.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/progress/segmented_bars.h"
#include "game/toolkit/timer_display/timer_display.h"
#include "game/views/cards/inventory_cards.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/views/team/jersey/team_jersey.h"
#include "network/core/enums/match.h"

namespace client_data::tickets::records {
// Forward declarations are enough here because the records appear only as references, or as
// vectors taken by reference. A source file that reads their members or builds such a vector needs
// the full definitions.
class TicketDataContainer;
}
namespace client_data::player::containers {
class IPlayerData;
class PlayerDataContainer;
class PlayerContractDataContainer;
class PlayerAnalysisDataContainer;
}  // namespace client_data::player::containers
namespace client_data::facilities {
class AcademySlotDataContainer;
class AcademyEntryDataContainer;
class FacilityUpgradeDataContainer;
}  // namespace client_data::facilities
namespace client_data::transfer {
class ScoutDataContainer;
class TransferPlayerDataContainer;
}  // namespace client_data::transfer
namespace client_data::match::records {
class MatchResultDataContainer;
}
namespace client_data::team::containers {
// Declared with struct, unlike the records above. Keep the keyword in step with the definition:
// some compilers encode class and struct differently in symbol names, and a mismatch can then
// break linking.
struct TeamJerseyDataContainer;
struct TeamEmblemDataContainer;
}  // namespace client_data::team::containers
namespace game::framework::core::identifiers {
// Used only through a shared_ptr, which may name an incomplete type. The complete type is needed
// where a shared_ptr is first created from a raw pointer.
class DataContext;
}

namespace game::views::tickets {

using TicketDataContainer = client_data::tickets::records::TicketDataContainer;
using IPlayerData = client_data::player::containers::IPlayerData;
using PlayerDataContainer = client_data::player::containers::PlayerDataContainer;
using PlayerContractDataContainer = client_data::player::containers::PlayerContractDataContainer;
using PlayerAnalysisDataContainer = client_data::player::containers::PlayerAnalysisDataContainer;
using AcademySlotDataContainer = client_data::facilities::AcademySlotDataContainer;
using AcademyEntryDataContainer = client_data::facilities::AcademyEntryDataContainer;
using FacilityUpgradeDataContainer = client_data::facilities::FacilityUpgradeDataContainer;
using ScoutDataContainer = client_data::transfer::ScoutDataContainer;
using TransferPlayerDataContainer = client_data::transfer::TransferPlayerDataContainer;
using MatchResultDataContainer = client_data::match::records::MatchResultDataContainer;
using TeamJerseyDataContainer = client_data::team::containers::TeamJerseyDataContainer;
using TeamEmblemDataContainer = client_data::team::containers::TeamEmblemDataContainer;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using SceneType = framework::core::scene_type::SceneType;
using DataContextPtr = std::shared_ptr<framework::core::identifiers::DataContext>;
using Action = std::function<void()>;

// Holds what the kinds have in common: three button handles and the remembered ticket action. It
// has no SetupTicket of its own, since each kind needs different records.
class HomeTicketBase : public engine::Component {
public:
    // Scene data.
    engine::Handle<engine::Button> ticketButton;
    // Shares the ticket action with ticketButton until SetOnClickOverride gives it another
    // callback. The override touches this button alone, so ticketButton still opens the scene.
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> clickAnywhereButton;
    engine::Handle<engine::Button> snoozeButton;

    // Opens `sceneType` (on `pageNumber` when it is 0 or more) with the
    // context, then runs `extraCallback`; bound to both the ticket button and
    // the click-anywhere button, replacing what was bound before.
    void SetupTicketButton(SceneType sceneType, DataContextPtr dataContext, int pageNumber,
                           Action extraCallback = nullptr);
    // The click-anywhere button runs `callback`; none binds the ticket action
    // back.
    void SetOnClickOverride(Action callback);
    // Separate from the ticket action, so binding one leaves the other as it was. LastLeagueMatch
    // is the one kind whose SetupTicket receives an action; for the other kinds the snooze action
    // has to arrive through this call.
    void SetupSnoozeButton(Action snoozeAction);

protected:
    // Protected, so a bare base cannot be created or copied from outside, only as part of a kind.
    // Declaring the copy constructor suppresses the implicit default one, which is why both are
    // spelled out; it also suppresses the implicit move, so moving a view copies it.
    HomeTicketBase() = default;
    HomeTicketBase(const HomeTicketBase&) = default;

private:
    // Static, so it has no view to read from: a click works with the values that were bound, not
    // with fields changed later. A negative pageNumber, such as -1, opens the scene without
    // choosing a page, while 0 is a real page. extraCallback is empty by default, and calling an
    // empty std::function throws std::bad_function_call.
    static void OnClick(SceneType sceneType, const DataContextPtr& dataContext, int pageNumber,
                        const Action& extraCallback);

    // The ticket action kept by SetupTicketButton, so that SetOnClickOverride can put it back when
    // given no callback. It must therefore be set before an override is removed. The defaulted
    // copy constructor copies it along with the handles, so a copied view starts with the same
    // action.
    Action onTicketClickAction_;
};

// The player block that the player and auction kinds share.
class PlayerTicketBase : public HomeTicketBase {
public:
    // Scene data; a kind's template sets one of the two role texts.
    engine::Handle<team::TeamJersey> jersey;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> playerStarValueText;
    engine::Handle<engine::TextLabel> playerFlagText;
    // For a position shown as one role; playerRolesText is its counterpart. Since a template sets
    // just one of the pair, code that fills them has to allow for the other handle being unset.
    engine::Handle<engine::TextLabel> playerRoleText;
    engine::Handle<engine::TextLabel> playerRolesText;

protected:
    // Protected for the same reason as in HomeTicketBase: this is a shared block, not a ticket
    // that can be shown by itself.
    PlayerTicketBase() = default;
    PlayerTicketBase(const PlayerTicketBase&) = default;

    // The auction kinds show the user's jersey, never the player's picture.
    void SetupPlayer(const IPlayerData& player, const TeamJerseyDataContainer& jersey,
                     const TeamEmblemDataContainer& emblem, bool jerseyOnly = false);
};

// ---- facility kinds ----

class AcademyEmptySlots final : public engine::CopyableComponent<AcademyEmptySlots, HomeTicketBase> {
public:
    // A lookup key for the text, not the text itself. As a static constexpr member it is
    // implicitly inline from C++17 on, so including this header in several source files causes no
    // duplicate definition.
    static constexpr const char* SLOTS_TERM = "facilities/academy/slots_available";

    engine::Handle<engine::Image> facilityImage;
    engine::Handle<engine::TextLabel> emptySlotsText;

    // Missing facility data on the ticket still clears the facility widgets, even though the slot
    // and player lists arrive as separate parameters.
    void SetupTicket(const TicketDataContainer& ticket, const std::vector<AcademySlotDataContainer>& slotUnlockLevels,
                     const std::vector<AcademyEntryDataContainer>& academyPlayers);
};

class ArenaUpgradeFinished final : public engine::CopyableComponent<ArenaUpgradeFinished, HomeTicketBase> {
public:
    engine::Handle<engine::Image> arenaImage;
    engine::Handle<engine::TextLabel> arenaTypeText;
    engine::Handle<engine::TextLabel> arenaLevelText;

    // The ticket is the only source here: the upgrade is over, so there is no timed block and no
    // upgrade record to pass.
    void SetupTicket(const TicketDataContainer& ticket);
};

// Adds a timed block to the arena widgets: the progress bar, the timer and the coin cost.
class ArenaUpgradeInProgress final : public engine::CopyableComponent<ArenaUpgradeInProgress, HomeTicketBase> {
public:
    engine::Handle<engine::Image> arenaImage;
    engine::Handle<engine::TextLabel> arenaTypeText;
    engine::Handle<engine::TextLabel> arenaLevelText;
    engine::Handle<engine::Slider> upgradeProgressBar;
    engine::Handle<toolkit::timer_display::TimerDisplay> upgradeTimer;
    engine::Handle<engine::TextLabel> coinCostText;

    // The two records play different parts: the ticket may lack facility data, while `upgrade` is
    // a reference and must exist. Filling the timed block first means it is up to date even when
    // the arena widgets end up cleared. Reversing the order could leave a reused view with the
    // previous ticket's timer.
    void SetupTicket(const TicketDataContainer& ticket, const FacilityUpgradeDataContainer& upgrade);
};

// Replaces the ticket binding during its own set-up, unlike the other facility prompts. A click
// override set before SetupTicket is lost, so set it afterwards.
class ArenaUpgradePrompt final : public engine::CopyableComponent<ArenaUpgradePrompt, HomeTicketBase> {
public:
    engine::Handle<engine::Image> arenaImage;
    engine::Handle<engine::TextLabel> upgradeText;
    engine::Handle<engine::TextLabel> arenaLevelText;

    // Rebinds the ticket button to the arena screen first.
    void SetupTicket(const TicketDataContainer& ticket);
};

class FacilityUpgradeFinished final : public engine::CopyableComponent<FacilityUpgradeFinished, HomeTicketBase> {
public:
    engine::Handle<engine::Image> facilityImage;
    engine::Handle<engine::TextLabel> headerText;
    // Counts as a facility text, so it is emptied together with the header when the ticket has no
    // facility data.
    engine::Handle<engine::TextLabel> arenaLevelText;

    void SetupTicket(const TicketDataContainer& ticket);
};

class FacilityUpgradeInProgress final
    : public engine::CopyableComponent<FacilityUpgradeInProgress, HomeTicketBase> {
public:
    engine::Handle<engine::Image> facilityImage;
    engine::Handle<engine::TextLabel> headerText;
    engine::Handle<engine::TextLabel> facilityLevelText;
    engine::Handle<engine::Slider> upgradeProgressBar;
    engine::Handle<toolkit::timer_display::TimerDisplay> upgradeTimer;
    engine::Handle<engine::TextLabel> coinCostText;

    // Follows the same order as ArenaUpgradeInProgress::SetupTicket: timed block first, then the
    // facility widgets, which may be cleared.
    void SetupTicket(const TicketDataContainer& ticket, const FacilityUpgradeDataContainer& upgrade);
};

class FacilityUpgradePrompt final : public engine::CopyableComponent<FacilityUpgradePrompt, HomeTicketBase> {
public:
    engine::Handle<engine::Image> facilityImage;
    engine::Handle<engine::TextLabel> headerText;
    engine::Handle<engine::TextLabel> facilityLevelText;

    void SetupTicket(const TicketDataContainer& ticket);
};

// ---- training kinds ----

// The team-training prompt shows its template as it is.
class TrainingPrompt : public engine::CopyableComponent<TrainingPrompt, HomeTicketBase> {
public:
    engine::Handle<engine::Image> trainingImage;

    // Public, unlike the constructors of the two base classes, because this class is both a ticket
    // in its own right and the base of IndividualTrainingPrompt. That second role is also why it
    // is not final.
    TrainingPrompt() = default;
    TrainingPrompt(const TrainingPrompt&) = default;

    void SetupTicket(const TicketDataContainer& ticket);
};

// Passes TrainingPrompt as the base to CopyableComponent, so it inherits trainingImage while
// naming itself as the type to copy.
class IndividualTrainingPrompt final : public engine::CopyableComponent<IndividualTrainingPrompt, TrainingPrompt> {
public:
    engine::Handle<engine::TextLabel> nameText;

    // Hides the one-argument SetupTicket of TrainingPrompt, as any same-named member of a derived
    // class does. Calling it with only a ticket does not compile on this type, so the name cannot
    // be forgotten by accident.
    void SetupTicket(const TicketDataContainer& ticket, const std::string& playerShortName);
};

// ---- player kinds ----

class PlayerAnalysisFinished final : public engine::CopyableComponent<PlayerAnalysisFinished, PlayerTicketBase> {
public:
    // Optional.
    engine::Handle<toolkit::progress::ProgressBarSegmented> analysisProgressBar;

    void SetupTicket(const TicketDataContainer& ticket, const IPlayerData& player,
                     const PlayerAnalysisDataContainer& analysis, const TeamJerseyDataContainer& jersey,
                     const TeamEmblemDataContainer& emblem);
};

class PlayerAnalysisInProgress final
    : public engine::CopyableComponent<PlayerAnalysisInProgress, PlayerTicketBase> {
public:
    // A continuous slider, whereas the field of the same name in PlayerAnalysisFinished is a
    // segmented bar. The two classes are unrelated siblings, so code for one does not fit the
    // other.
    engine::Handle<engine::Slider> analysisProgressBar;
    engine::Handle<toolkit::timer_display::TimerDisplay> analysisTimer;
    engine::Handle<engine::TextLabel> coinCostText;

    void SetupTicket(const TicketDataContainer& ticket, const IPlayerData& player,
                     const PlayerAnalysisDataContainer& analysis, const TeamJerseyDataContainer& jersey,
                     const TeamEmblemDataContainer& emblem);
};

// Adds no widgets to the player block; what sets it apart on screen comes from its template. The
// two special-ability kinds are built the same way.
class PlayerAnalysisPrompt final : public engine::CopyableComponent<PlayerAnalysisPrompt, PlayerTicketBase> {
public:
    void SetupTicket(const TicketDataContainer& ticket, const IPlayerData& player,
                     const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblem);
};

class PlayerContractExpiring final : public engine::CopyableComponent<PlayerContractExpiring, PlayerTicketBase> {
public:
    // PlayerInjured has a DAYS_TERM too, with a different key. Each is scoped to its class, so
    // they do not clash, but they are not interchangeable.
    static constexpr const char* DAYS_TERM = "team/player/end_in_days";

    engine::Handle<engine::TextLabel> playerContractText;

    void SetupTicket(const TicketDataContainer& ticket, const IPlayerData& player,
                     const PlayerContractDataContainer& contract, const TeamJerseyDataContainer& jersey,
                     const TeamEmblemDataContainer& emblem);
};

// Takes the concrete PlayerDataContainer where the other player kinds accept the IPlayerData
// interface, so a caller holding only the interface cannot fill this one.
class PlayerInjured final : public engine::CopyableComponent<PlayerInjured, PlayerTicketBase> {
public:
    static constexpr const char* DAYS_TERM = "team/duration_days";

    // The day count is rounded up: with 25 hours left it is 2, with exactly 24 hours it is 1.
    // Rounding down would show 0 during the last day, while the player is still injured.
    engine::Handle<engine::TextLabel> playerInjuryText;
    engine::Handle<cards::BoosterInventoryCard> cardReference;

    // The days until the injury ends, a started day counted in full.
    void SetupTicket(const TicketDataContainer& ticket, const PlayerDataContainer& player,
                     const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblem);
};

class PlayerLowEnergy final : public engine::CopyableComponent<PlayerLowEnergy, PlayerTicketBase> {
public:
    engine::Handle<engine::Slider> energyBar;
    engine::Handle<cards::BoosterInventoryCard> cardReference;

    void SetupTicket(const TicketDataContainer& ticket, const IPlayerData& player,
                     const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblem);
};

// Has the same set of widgets as PlayerLowEnergy but shares no code with it through inheritance,
// so a change to one has to be repeated in the other where both need it.
class PlayerLowMorale final : public engine::CopyableComponent<PlayerLowMorale, PlayerTicketBase> {
public:
    engine::Handle<engine::Slider> energyBar;
    engine::Handle<cards::BoosterInventoryCard> cardReference;

    void SetupTicket(const TicketDataContainer& ticket, const IPlayerData& player,
                     const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblem);
};

class PlayerSpecialAbilityAssignPrompt final
    : public engine::CopyableComponent<PlayerSpecialAbilityAssignPrompt, PlayerTicketBase> {
public:
    void SetupTicket(const TicketDataContainer& ticket, const IPlayerData& player,
                     const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblem);
};

class PlayerSpecialAbilityClaimable final
    : public engine::CopyableComponent<PlayerSpecialAbilityClaimable, PlayerTicketBase> {
public:
    void SetupTicket(const TicketDataContainer& ticket, const IPlayerData& player,
                     const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblem);
};

// ---- auction kinds ----

class AuctionPlayerOutbid final : public engine::CopyableComponent<AuctionPlayerOutbid, PlayerTicketBase> {
public:
    engine::Handle<engine::TextLabel> costText;

    // The jersey and emblem are the user's own. The player block needs jerseyOnly set to true,
    // because SetupPlayer's default of false leaves the player's picture possible. The same holds
    // for the sold and won kinds.
    void SetupTicket(const TicketDataContainer& ticket, const TransferPlayerDataContainer& auction,
                     const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblem);
};

class AuctionPlayerSold final : public engine::CopyableComponent<AuctionPlayerSold, PlayerTicketBase> {
public:
    engine::Handle<engine::TextLabel> costText;

    void SetupTicket(const TicketDataContainer& ticket, const TransferPlayerDataContainer& auction,
                     const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblem);
};

class AuctionPlayerWon final : public engine::CopyableComponent<AuctionPlayerWon, PlayerTicketBase> {
public:
    engine::Handle<engine::TextLabel> costText;

    void SetupTicket(const TicketDataContainer& ticket, const TransferPlayerDataContainer& auction,
                     const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblem);
};

// ---- scout kinds; their facility image stays as the template has it ----

class ScoutFinished final : public engine::CopyableComponent<ScoutFinished, HomeTicketBase> {
public:
    static constexpr const char* SCOUTING_TERM = "transfer/scouting/scouting";

    engine::Handle<engine::TextLabel> scoutAvailableText;
    // Since no set-up changes this image, a reused view cannot carry over another ticket's
    // picture, and it needs none of the clearing the facility kinds do.
    engine::Handle<engine::Image> facilityImage;

    void SetupTicket(const TicketDataContainer& ticket, std::int32_t scoutsInUse, std::int32_t maxScouts);
};

class ScoutInProgress final : public engine::CopyableComponent<ScoutInProgress, HomeTicketBase> {
public:
    static constexpr const char* SLOTS_TERM = "transfer/scouting/x_of_y_slots_available";

    engine::Handle<engine::Slider> scoutingProgressBar;
    engine::Handle<toolkit::timer_display::TimerDisplay> scoutingTimer;
    engine::Handle<engine::TextLabel> coinCostText;
    engine::Handle<engine::TextLabel> scoutAvailableText;
    engine::Handle<engine::Image> facilityImage;

    // The scout record drives the timed block, while the two counts concern the slots as a whole
    // and are passed in because a single scout cannot supply them.
    void SetupTicket(const TicketDataContainer& ticket, const ScoutDataContainer& scout, std::int32_t scoutsInUse,
                     std::int32_t maxScouts);
};

class ScoutPrompt final : public engine::CopyableComponent<ScoutPrompt, HomeTicketBase> {
public:
    engine::Handle<engine::TextLabel> scoutsAvailableText;
    engine::Handle<engine::Image> facilityImage;

    // Receives the list of active scouts where the other two scout kinds receive a ready count.
    void SetupTicket(const TicketDataContainer& ticket, const std::vector<ScoutDataContainer>& activeScouts,
                     std::int32_t maxScouts);
};

// No ticket type selects this kind.
class ScoutSignPlayer final : public engine::CopyableComponent<ScoutSignPlayer, HomeTicketBase> {
public:
    // SetupTicket has a parameter of this name, which hides the field if the definition keeps it;
    // the field is then reached through this->. The class does not derive from PlayerTicketBase,
    // so it carries its own player widgets and cannot call the protected SetupPlayer.
    engine::Handle<team::TeamJersey> jersey;
    engine::Handle<engine::TextLabel> playerNameText;
    engine::Handle<engine::TextLabel> playerStarValueText;
    engine::Handle<engine::TextLabel> playerFlagText;
    engine::Handle<engine::TextLabel> playerRoleText;
    engine::Handle<engine::TextLabel> costText;

    void SetupTicket(const TicketDataContainer& ticket, const IPlayerData& player,
                     const TeamJerseyDataContainer& jersey, const TeamEmblemDataContainer& emblem, std::int32_t cost);
};

// ---- the last league match ----

class LastLeagueMatch final : public engine::CopyableComponent<LastLeagueMatch, HomeTicketBase> {
public:
    // Chosen by comparing the sides with `myUserId`, so that id must belong to one of the two
    // teams. If the user played away and the home side won 3 to 1, this shows the home side's
    // emblem and the score reads 3 first, then 1, although the user lost.
    engine::Handle<team::TeamEmblemLarge> opponentEmblem;
    engine::Handle<engine::TextLabel> resultText;
    engine::Handle<engine::TextLabel> scoreText;
    engine::Handle<engine::TextLabel> roundText;

    // The opponent is the side that is not `myUserId`; the score is written
    // home first. The ticket opens the match summary and, like the snooze
    // button, runs `onRemove`.
    void SetupTicket(const std::string& matchGUID, const MatchResultDataContainer& matchResult,
                     std::int32_t seasonGameNumber, MatchOutcome outcome, const std::string& myUserId,
                     Action onRemove);
};

}  // namespace game::views::tickets
