#pragma once
// What a card pack shows before it is opened: its design, the cards it will
// or may give (from the pack's weighted selections, the guaranteed and the
// largest count per kind of card), its coin and cash ranges and what it
// guarantees about its players. An immutable value; a default-made container
// stands for no pack (IsAssigned false).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/asset_links/asset_link_data_container.h"
#include "client_data/endpoint_cache/external_data.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/records/player_preview.h"
#include "client_data/player/containers/ability_display_data_container.h"
#include "client_data/player/containers/container_configs.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "client_data/values/display_records.h"
#include "client_data/values/vkd_range.h"
#include "common/reflection/type_info.h"
#include "common/swizzle/swizzle.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/enums/player.h"
#include "network/messages/inventory_item/packs.h"

namespace Message::Services::Team {
class EmblemData;
class JerseyData;
}  // namespace Message::Services::Team

namespace client_data::inventory {

class CardPackDataContainer {
public:
    using PackCardsList = ::common::reflection::Array<std::shared_ptr<::Message::Services::InventoryItem::PackCards>>;
    using PackPlayerList = ::common::reflection::Array<std::shared_ptr<::Message::Services::InventoryItem::PackPlayer>>;
    using PackBackgroundPattern = ::Enum::Services::InventoryItem::PackBackgroundPattern;
    using PackDecoration = ::Enum::Services::InventoryItem::PackDecoration;
    using Nationality = ::Enum::Services::Player::Nationality;
    using PlayerPreview = inventory::PlayerPreview;
    // The pack document, the player document and the translation map.
    using Configs = common::swizzle::Swizzle<PlayerPreview::PackDocument, player::containers::PlayerDocument,
                                             player::containers::TranslationMap>;

    enum class PackType : std::int32_t { PACK = 0, CASH = 1, COINS = 2, CARD = 3 };

    // One kind of card the pack gives, with how many.
    class Card {
    public:
        // The empty entry: every count and type zero, no roles.
        Card() = default;
        Card(std::int32_t count, std::int32_t maxCount, CardType type, BoosterCardType boosterType,
             MatchCardType matchType, TrainingCardType trainingType,
             ::Enum::Services::Player::SpecialAbilityType specialAbilityType, DraftCardType draftType,
             player::containers::SpecialAbilityLevelDisplayDataContainer levelDisplay, RoleList trainingRoles);

        std::int32_t Count() const noexcept { return count_; }
        std::int32_t MaxCount() const noexcept { return maxCount_; }
        CardType Type() const noexcept { return type_; }
        BoosterCardType BoosterType() const noexcept { return boosterType_; }
        MatchCardType MatchType() const noexcept { return matchType_; }
        TrainingCardType TrainingType() const noexcept { return trainingType_; }
        ::Enum::Services::Player::SpecialAbilityType SpecialAbilityType() const noexcept { return specialAbilityType_; }
        DraftCardType DraftType() const noexcept { return draftType_; }
        const player::containers::SpecialAbilityLevelDisplayDataContainer& SpecialAbilityLevelDisplayDataContainer()
            const noexcept {
            return levelDisplay_;
        }
        // Never null; EMPTY_ROLE_LIST but for training entries.
        const RoleList& TrainingRoles() const noexcept { return trainingRoles_; }
        // The amount is fixed.
        bool IsDefined() const noexcept { return count_ == maxCount_; }

    private:
        std::int32_t count_ = 0;
        std::int32_t maxCount_ = 0;
        CardType type_ = CardType::DEFAULT;
        BoosterCardType boosterType_ = BoosterCardType::DEFAULT;
        MatchCardType matchType_ = MatchCardType::DEFAULT;
        TrainingCardType trainingType_ = TrainingCardType::DEFAULT;
        ::Enum::Services::Player::SpecialAbilityType specialAbilityType_ =
            ::Enum::Services::Player::SpecialAbilityType::EMPTY_SLOT;
        DraftCardType draftType_ = DraftCardType::DEFAULT;
        player::containers::SpecialAbilityLevelDisplayDataContainer levelDisplay_;
        RoleList trainingRoles_ = EMPTY_ROLE_LIST;
    };

    // No pack.
    CardPackDataContainer() = default;
    // The card entries come from `cards` (none gives none), the guaranteed
    // card count from those of its groups without conditions, one player
    // preview from each present player of `players`. Missing jersey or
    // emblem data gives the empty jersey or emblem. A player's skill source
    // the skill rule does not know raises its error.
    CardPackDataContainer(const Configs& configs, std::string guid, std::string cardPackName,
                          std::string cardPackDescription, asset_links::AssetLinkDataContainer icon2DResource,
                          asset_links::AssetLinkDataContainer icon3DResource,
                          asset_links::AssetLinkDataContainer frontResource, values::RotatedGradient backgroundGradient,
                          values::RotatedGradient iconGradient, PackBackgroundPattern backgroundPattern,
                          PackDecoration decorationType, std::optional<std::string> decorationColor,
                          std::int32_t minRares, std::int32_t minEpics, const PackCardsList& cards,
                          values::VKDRange cash, values::VKDRange coins,
                          const std::shared_ptr<const ::Message::Services::Team::JerseyData>& jersey,
                          const std::shared_ptr<const ::Message::Services::Team::EmblemData>& emblem,
                          const PackPlayerList& players, std::int32_t teamSkill, std::int32_t leagueSkill,
                          Nationality teamNationality, bool includeDefaultCards,
                          endpoint_cache::ExternalData externalData);

    bool IsAssigned() const noexcept { return isAssigned_; }
    const std::string& GUID() const noexcept { return guid_; }
    const std::string& CardPackName() const noexcept { return cardPackName_; }
    const std::string& CardPackDescription() const noexcept { return cardPackDescription_; }
    const asset_links::AssetLinkDataContainer& Icon2DResource() const noexcept { return icon2DResource_; }
    const asset_links::AssetLinkDataContainer& Icon3DResource() const noexcept { return icon3DResource_; }
    const asset_links::AssetLinkDataContainer& FrontResource() const noexcept { return frontResource_; }
    const values::RotatedGradient& BackgroundGradient() const noexcept { return backgroundGradient_; }
    const values::RotatedGradient& IconGradient() const noexcept { return iconGradient_; }
    PackBackgroundPattern BackgroundPattern() const noexcept { return backgroundPattern_; }
    PackDecoration DecorationType() const noexcept { return decorationType_; }
    const std::optional<std::string>& DecorationColor() const noexcept { return decorationColor_; }
    std::int32_t MinRares() const noexcept { return minRares_; }
    std::int32_t MinEpics() const noexcept { return minEpics_; }
    // Ordered as CreateCardDataContainers orders them.
    const std::vector<Card>& Cards() const noexcept { return cards_; }
    // The cards the pack's groups without conditions give at least.
    std::int32_t MinCardAmount() const noexcept { return minCardAmount_; }
    const values::VKDRange& Cash() const noexcept { return cash_; }
    const values::VKDRange& Coins() const noexcept { return coins_; }
    const team::containers::TeamJerseyDataContainer& TeamJersey() const noexcept { return teamJersey_; }
    const team::containers::TeamEmblemDataContainer& TeamEmblem() const noexcept { return teamEmblem_; }
    const std::vector<PlayerPreview>& PlayerPreviews() const noexcept { return playerPreviews_; }
    const endpoint_cache::ExternalData& ExternalData() const noexcept { return externalData_; }

    // The guaranteed cards over all entries, held within the int range.
    std::int32_t CardAmount() const noexcept;
    // The first entry, or the empty entry when there is none.
    Card SingleCard() const;
    // A design shows the pack as a pack, whatever it holds; otherwise a
    // single kind of card alone shows as that card, coins or cash alone as
    // that currency.
    PackType Type() const noexcept;
    // A name and both icons.
    bool HasDesign() const noexcept;
    bool ContainsCash() const noexcept { return cash_.Min > 0; }
    bool ContainsCoins() const noexcept { return coins_.Min > 0; }
    // MinCardAmount, one per player, one each for coins and cash, held within
    // the int range.
    std::int32_t TotalCardAmount() const noexcept;
    // Every entry's amount is fixed (also when there are none).
    bool IsFullyDefined() const noexcept;
    bool ContainsPlayer() const noexcept { return !playerPreviews_.empty(); }

    // The card entries of `cards` (none gives none), one per kind of card,
    // with counts summed over the pack's entries, ordered by card type and
    // then the sub-types; entries equal in all of them keep their first
    // order. Selections of DEFAULT (or EMPTY_SLOT) types are left out of
    // the counting unless `includeDefaultCards`, but still get entries.
    static std::vector<Card> CreateCardDataContainers(const player::containers::PlayerConfigs& config,
                                                      const PackCardsList& cards, bool includeDefaultCards);

private:
    bool isAssigned_ = false;
    std::string guid_;
    std::string cardPackName_;
    std::string cardPackDescription_;
    asset_links::AssetLinkDataContainer icon2DResource_;
    asset_links::AssetLinkDataContainer icon3DResource_;
    asset_links::AssetLinkDataContainer frontResource_;
    values::RotatedGradient backgroundGradient_;
    values::RotatedGradient iconGradient_;
    PackBackgroundPattern backgroundPattern_{};
    PackDecoration decorationType_{};
    std::optional<std::string> decorationColor_;
    std::int32_t minRares_ = 0;
    std::int32_t minEpics_ = 0;
    std::vector<Card> cards_;
    std::int32_t minCardAmount_ = 0;
    values::VKDRange cash_;
    values::VKDRange coins_;
    team::containers::TeamJerseyDataContainer teamJersey_;
    team::containers::TeamEmblemDataContainer teamEmblem_;
    std::vector<PlayerPreview> playerPreviews_;
    endpoint_cache::ExternalData externalData_;
};

}  // namespace client_data::inventory
