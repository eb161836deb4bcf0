#pragma once
// The keys of screen parameters (DataContext), one nested class per screen,
// each minted with New on first use, so their texts differ from run to run.
// Screens add their own classes here.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/core/identifiers/catalogue.h"
#include "game/framework/core/identifiers/unique_identifier.h"
#include "network/core/enums/club.h"

// Types of keyed values that the shell and the screens define above this
// library; a key only names its value's type.
namespace game::framework::core::scene_type {
enum class SceneType : std::int32_t;
}
namespace game::shell::loader {
class LoaderSegment;
}
namespace game::shell::popups {
struct GenericPopupSettings;
}
namespace client_data::transfer {
enum class TransferPlayerType : std::int32_t;
}
namespace game::screens::rewards {
enum class RewardType : std::int32_t;
}
namespace client_data::onboarding {
enum class ColorSelectionMode : std::int32_t;
}
namespace game::views::player {
enum class PlayerDetailsWindow : std::int32_t;
}
namespace Enum::Services::Player {
enum class PlayerTraitType : std::int32_t;
}
namespace client_data::player::containers {
class IPlayerData;
}
namespace game::screens::social {
enum class SocialDialogType : std::int32_t;
enum class SocialFriendPanelType : std::int32_t;
}  // namespace game::screens::social
namespace client_data::inventory {
class ICardDataContainer;
class CardPackDataContainer;
}  // namespace client_data::inventory
namespace client_data::shop {
class ShopItemDataContainer;
}
namespace client_data::rewards::records {
class ClaimReferenceDataContainer;
}
// Defined here, not beside its popup: the client services open its last
// window after a season pass claim.
namespace game::screens::rewards_shop_inventory {
enum class SeasonPassDetailsWindow : std::int32_t {
    TIER_UNLOCKED = 0,
    SKIP_TIER_PROMPT = 1,
    SEASON_PASS_SUMMARY = 2,
    BONUS_WHEEL = 3,
    REWARD_CLAIM = 4,
};
}  // namespace game::screens::rewards_shop_inventory
namespace game::screens::facilities_transfers {
enum class TrainingDetailsWindow : std::int32_t;
}
namespace game::screens::club_views {
enum class InventoryCardType : std::int32_t;
}

namespace game::framework::core::identifiers {

struct DataContextIdentifiers {
    // Overrides of a scene's own settings for one opening.
    struct SceneOverrideIdentifiers {
        static const UniqueIdentifier<bool>& ENSURE_LOAD_CONTENT_ON_CLOSE() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
        static const UniqueIdentifier<bool>& IGNORE_TOP_BAR() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
        static const UniqueIdentifier<bool>& IGNORE_BOTTOM_BAR() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
    };

    struct Reward {
        static const UniqueIdentifier<screens::rewards::RewardType>& REWARD_TYPE() {
            static const auto identifier = UniqueIdentifier<screens::rewards::RewardType>::New();
            return identifier;
        }
        static const UniqueIdentifier<Enum::Services::Club::FacilityType>& FACILITY_TYPE() {
            static const auto identifier = UniqueIdentifier<Enum::Services::Club::FacilityType>::New();
            return identifier;
        }
        static const UniqueIdentifier<client_data::transfer::TransferPlayerType>& TRANSFER_PLAYER_TYPE() {
            static const auto identifier = UniqueIdentifier<client_data::transfer::TransferPlayerType>::New();
            return identifier;
        }
        static const UniqueIdentifier<bool>& ANIMATE() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
        static const UniqueIdentifier<std::string>& DEVELOPMENT_MATCH_GUID() {
            static const auto identifier = UniqueIdentifier<std::string>::New();
            return identifier;
        }
        static const UniqueIdentifier<int>& TRAINING_HISTORY_INDEX() {
            static const auto identifier = UniqueIdentifier<int>::New();
            return identifier;
        }
        static const UniqueIdentifier<int>& SPECIAL_ABILITY_SLOT_INDEX() {
            static const auto identifier = UniqueIdentifier<int>::New();
            return identifier;
        }
        static const UniqueIdentifier<bool>& LEFT_QUALIFICATION() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
        static const UniqueIdentifier<int>& TRAINING_RESULT_INDEX() {
            static const auto identifier = UniqueIdentifier<int>::New();
            return identifier;
        }
    };

    struct FacilityUpgrade {
        // The facility whose upgrade dialogue opens.
        static const UniqueIdentifier<Enum::Services::Club::FacilityType>& FACILITY_TYPE() {
            static const auto identifier = UniqueIdentifier<Enum::Services::Club::FacilityType>::New();
            return identifier;
        }
    };

    struct FacilityUnlocked {
        // The facility just unlocked at a manager level: the club screen shows its unlock effect.
        static const UniqueIdentifier<Enum::Services::Club::FacilityType>& NEWLY_UNLOCKED_FACILITY() {
            static const auto identifier = UniqueIdentifier<Enum::Services::Club::FacilityType>::New();
            return identifier;
        }
    };

    struct Loader {
        using LoaderSegments = std::shared_ptr<std::vector<std::shared_ptr<shell::loader::LoaderSegment>>>;

        static const UniqueIdentifier<core::scene_type::SceneType>& TARGET_TRANSITION_SCENE() {
            static const auto identifier = UniqueIdentifier<core::scene_type::SceneType>::New();
            return identifier;
        }
        static const UniqueIdentifier<LoaderSegments>& LOADER_SEGMENTS() {
            static const auto identifier = UniqueIdentifier<LoaderSegments>::New();
            return identifier;
        }
    };

    struct Login {
        static const UniqueIdentifier<bool>& RETRY_LOGIN_ON_LOADED() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
    };

    struct Player {
        // The player GUIDs the player screen pages through.
        using PlayerGUIDList = std::shared_ptr<const std::vector<std::string>>;

        static const UniqueIdentifier<PlayerGUIDList>& PLAYER_GUID_LIST() {
            static const auto identifier = UniqueIdentifier<PlayerGUIDList>::New();
            return identifier;
        }
        static const UniqueIdentifier<std::string>& PLAYER_GUID() {
            static const auto identifier = UniqueIdentifier<std::string>::New();
            return identifier;
        }
    };

    struct PlayerTraitInfo {
        // The trait type the trait popup explains.
        static const UniqueIdentifier<::Enum::Services::Player::PlayerTraitType>& PLAYER_TRAIT_TYPE() {
            static const auto identifier = UniqueIdentifier<::Enum::Services::Player::PlayerTraitType>::New();
            return identifier;
        }
    };

    struct PlayerShowcase {
        using PlayerData = std::shared_ptr<const ::client_data::player::containers::IPlayerData>;

        // The record of a player from an outside collection.
        static const UniqueIdentifier<PlayerData>& PLAYER_DATA() {
            static const auto identifier = UniqueIdentifier<PlayerData>::New();
            return identifier;
        }
    };

    struct PlayerDetails {
        // The window the player details popup opens with.
        static const UniqueIdentifier<views::player::PlayerDetailsWindow>& WINDOW() {
            static const auto identifier = UniqueIdentifier<views::player::PlayerDetailsWindow>::New();
            return identifier;
        }
        // The special-ability slot the popup shows.
        static const UniqueIdentifier<int>& SPECIAL_ABILITY_INDEX() {
            static const auto identifier = UniqueIdentifier<int>::New();
            return identifier;
        }
        // The listing window starts from a fresh listing.
        static const UniqueIdentifier<bool>& RESET_LIST_PLAYER() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
    };

    struct Match {
        // The live match screen opens on a match about to kick off or running.
        static const UniqueIdentifier<bool>& ABOUT_TO_START() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
        // The user joins a match already running.
        static const UniqueIdentifier<bool>& JOIN_IN_PROGRESS() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
    };

    struct UpcomingMatch {
        // The user may not leave the upcoming-match screen's popup.
        static const UniqueIdentifier<bool>& FORCE_LOCK_PLAYER_INSIDE_POPUP() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
        // The challenge the upcoming-match screen queues the user for.
        static const UniqueIdentifier<std::string>& QUEUE_CHALLENGE_GUID() {
            static const auto identifier = UniqueIdentifier<std::string>::New();
            return identifier;
        }
    };

    struct MatchSummary {
        // The user whose side the summary is seen from.
        static const UniqueIdentifier<std::string>& VIEWPOINT_USER_GUID() {
            static const auto identifier = UniqueIdentifier<std::string>::New();
            return identifier;
        }
        // The summary of a match the user followed as it was played.
        static const UniqueIdentifier<bool>& WAS_WATCHED_LIVE() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
        // The summary of a league match the user did not follow.
        static const UniqueIdentifier<bool>& IS_MISSED_LEAGUE_MATCH() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
    };

    struct League {
        // The league screen opened after a league match: show the user's placement change.
        static const UniqueIdentifier<bool>& SHOW_STANDING_CHANGE() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
    };

    struct Training {
        // The training facility's page to open on.
        static const UniqueIdentifier<int>& GOTO_TRAINING_PAGE() {
            static const auto identifier = UniqueIdentifier<int>::New();
            return identifier;
        }
        // Start the team training as soon as the facility opens.
        static const UniqueIdentifier<bool>& AUTO_START_TEAM_TRAINING() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
    };

    struct TrainingDetails {
        // The window the training details popup shows; none means the player window.
        static const UniqueIdentifier<screens::facilities_transfers::TrainingDetailsWindow>& WINDOW() {
            static const auto identifier = UniqueIdentifier<screens::facilities_transfers::TrainingDetailsWindow>::New();
            return identifier;
        }
        // Put in by the openers; the popup does not read it.
        static const UniqueIdentifier<bool>& PERFORM_ON_SELECT() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
    };

    struct ColorPicker {
        // Which of the three team colours the colour popup edits.
        static const UniqueIdentifier<client_data::onboarding::ColorSelectionMode>& COLOR_SELECTION_MODE() {
            static const auto identifier = UniqueIdentifier<client_data::onboarding::ColorSelectionMode>::New();
            return identifier;
        }
    };

    struct SocialDialog {
        static const UniqueIdentifier<screens::social::SocialDialogType>& SOCIAL_DIALOG_TYPE() {
            static const auto identifier = UniqueIdentifier<screens::social::SocialDialogType>::New();
            return identifier;
        }
    };

    struct SocialFriendPanel {
        static const UniqueIdentifier<screens::social::SocialFriendPanelType>& SOCIAL_FRIEND_PANEL_TYPE() {
            static const auto identifier = UniqueIdentifier<screens::social::SocialFriendPanelType>::New();
            return identifier;
        }
    };

    struct PackOpening {
        using OpenedItems = std::vector<std::shared_ptr<const client_data::inventory::ICardDataContainer>>;
        // The cards a pack opened elsewhere already gave.
        static const UniqueIdentifier<OpenedItems>& ALREADY_OPENED_ITEMS() {
            static const auto identifier = UniqueIdentifier<OpenedItems>::New();
            return identifier;
        }
        static const UniqueIdentifier<bool>& NO_PACK() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
        // Finishing the opening closes every popup, not only its own.
        static const UniqueIdentifier<bool>& CLOSE_ALL_POPUPS() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
    };

    // The season pass details popup: the window to show, and the claim of
    // the reward whose wheel it spins.
    struct SeasonPassDetails {
        static const UniqueIdentifier<screens::rewards_shop_inventory::SeasonPassDetailsWindow>& WINDOW() {
            static const auto identifier =
                UniqueIdentifier<screens::rewards_shop_inventory::SeasonPassDetailsWindow>::New();
            return identifier;
        }
        static const UniqueIdentifier<client_data::rewards::records::ClaimReferenceDataContainer>& CLAIM_REF() {
            static const auto identifier =
                UniqueIdentifier<client_data::rewards::records::ClaimReferenceDataContainer>::New();
            return identifier;
        }
    };

    // The special offer popup: the offer and its pack, as the shop's rows
    // have them.
    struct ShopOffer {
        static const UniqueIdentifier<client_data::shop::ShopItemDataContainer>& ITEM_DATA() {
            static const auto identifier = UniqueIdentifier<client_data::shop::ShopItemDataContainer>::New();
            return identifier;
        }
        static const UniqueIdentifier<client_data::inventory::CardPackDataContainer>& PACK_DATA() {
            static const auto identifier = UniqueIdentifier<client_data::inventory::CardPackDataContainer>::New();
            return identifier;
        }
    };

    struct ItemViewer {
        static const UniqueIdentifier<bool>& USE_SINGLE_CARD() {
            static const auto identifier = UniqueIdentifier<bool>::New();
            return identifier;
        }
        static const UniqueIdentifier<screens::club_views::InventoryCardType>& SINGLE_CARD_TYPE() {
            static const auto identifier = UniqueIdentifier<screens::club_views::InventoryCardType>::New();
            return identifier;
        }
        // The number of identical cards owned.
        static const UniqueIdentifier<std::int32_t>& SINGLE_CARD_AMOUNT() {
            static const auto identifier = UniqueIdentifier<std::int32_t>::New();
            return identifier;
        }
        static const UniqueIdentifier<std::function<void()>>& MULTICARD_BUTTON_PRESS_ACTION() {
            static const auto identifier = UniqueIdentifier<std::function<void()>>::New();
            return identifier;
        }
        static const UniqueIdentifier<std::string>& MULTICARD_BUTTON_TEXT() {
            static const auto identifier = UniqueIdentifier<std::string>::New();
            return identifier;
        }
    };

    struct GenericPopup {
        static const UniqueIdentifier<shell::popups::GenericPopupSettings>& SETTINGS() {
            static const auto identifier = UniqueIdentifier<shell::popups::GenericPopupSettings>::New();
            return identifier;
        }
    };

    static const CatalogueClass& Class();
};

}  // namespace game::framework::core::identifiers
