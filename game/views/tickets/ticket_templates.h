#pragma once
// The scene builder of the ticket views: one builder makes the template of
// any of the 26 kinds, with its objects named as the views name their fields
// ("ticketButton", "arenaLevelText", ...), so that screens and tests find
// them by path. Every template has the click-anywhere button over the whole
// card, the ticket button and the snooze button above it.

#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"

namespace game::views::tickets {

class HomeTicketBase;

enum class HomeTicketKind {
    ACADEMY_EMPTY_SLOTS,
    ARENA_UPGRADE_FINISHED,
    ARENA_UPGRADE_IN_PROGRESS,
    ARENA_UPGRADE_PROMPT,
    AUCTION_PLAYER_OUTBID,
    AUCTION_PLAYER_SOLD,
    AUCTION_PLAYER_WON,
    FACILITY_UPGRADE_FINISHED,
    FACILITY_UPGRADE_IN_PROGRESS,
    FACILITY_UPGRADE_PROMPT,
    INDIVIDUAL_TRAINING_PROMPT,
    LAST_LEAGUE_MATCH,
    PLAYER_ANALYSIS_FINISHED,
    PLAYER_ANALYSIS_IN_PROGRESS,
    PLAYER_ANALYSIS_PROMPT,
    PLAYER_CONTRACT_EXPIRING,
    PLAYER_INJURED,
    PLAYER_LOW_ENERGY,
    PLAYER_LOW_MORALE,
    PLAYER_SPECIAL_ABILITY_ASSIGN_PROMPT,
    PLAYER_SPECIAL_ABILITY_CLAIMABLE,
    SCOUT_FINISHED,
    SCOUT_IN_PROGRESS,
    SCOUT_PROMPT,
    SCOUT_SIGN_PLAYER,
    TRAINING_PROMPT,
};

inline constexpr int HOME_TICKET_KIND_COUNT = 26;
inline constexpr float TICKET_WIDTH = 900.0F;
inline constexpr float TICKET_HEIGHT = 520.0F;

// The view class's name ("ArenaUpgradePrompt").
std::string_view TicketKindName(HomeTicketKind kind) noexcept;

// Builds the template of `kind` as the last child of `parent`, named `name`.
HomeTicketBase& BuildTicketTemplate(engine::SceneObject& parent, const std::string& name, HomeTicketKind kind);

}  // namespace game::views::tickets
