/*
 * Makes card records for tests, with Card as the common base. Each of the other builders calls it
 * with a fixed card type and then attaches the one sub-record that belongs to that type, so the
 * type and the sub-record agree. Every call returns a new object, which a test can alter without
 * touching other cards.
 */
#include "testing/inventory/card_records.h"

namespace test_kit::inventory {

std::string GetCardPath(const std::vector<std::string>& ids) {
    return player_data::IdsPath(GET_CARD_PATH, ids);
}

std::shared_ptr<CardResponse> Card(std::string id, ::Enum::Services::InventoryItem::CardType type,
                                   ::Enum::Services::InventoryItem::CardRarity rarity) {
    auto card = std::make_shared<CardResponse>();
    card->Identifier = std::move(id);
    // The same owner for every card, so a test that needs different owners must overwrite it on
    // the result.
    card->Owner = "owner";
    card->CardType = type;
    card->Rarity = rarity;
    return card;
}

std::shared_ptr<CardResponse> BoosterCard(
    std::string id, ::Enum::Services::InventoryItem::CardRarity rarity,
    ::Enum::Services::InventoryItem::BoosterCardType boosterType,
    ::Enum::Services::InventoryItem::BoosterCardTargetType target, double value) {
    auto card = Card(std::move(id), ::Enum::Services::InventoryItem::CardType::BOOSTER, rarity);
    // Card leaves the sub-record unset, so it has to be created before the fields below are
    // written through it. The other builders follow the same order.
    card->Booster = std::make_shared<::Message::Services::InventoryItem::BoosterCard>();
    card->Booster->BoosterType = boosterType;
    card->Booster->TargetType = target;
    card->Booster->Value = value;
    return card;
}

std::shared_ptr<CardResponse> MatchCard(std::string id,
                                        ::Enum::Services::InventoryItem::CardRarity rarity,
                                        ::Enum::Services::InventoryItem::MatchCardType type) {
    auto card = Card(std::move(id), ::Enum::Services::InventoryItem::CardType::MATCH, rarity);
    card->Match = std::make_shared<::Message::Services::InventoryItem::MatchCard>();
    card->Match->MatchCardType = type;
    return card;
}

std::shared_ptr<CardResponse> TrainingCard(std::string id,
                                           ::Enum::Services::InventoryItem::CardRarity rarity,
                                           ::Enum::Services::InventoryItem::TrainingCardType type) {
    auto card = Card(std::move(id), ::Enum::Services::InventoryItem::CardType::TRAINING, rarity);
    card->Training = std::make_shared<::Message::Services::InventoryItem::TrainingCard>();
    card->Training->TrainingCardType = type;
    return card;
}

std::shared_ptr<CardResponse> DraftCard(std::string id,
                                        ::Enum::Services::InventoryItem::CardRarity rarity) {
    auto card = Card(std::move(id), ::Enum::Services::InventoryItem::CardType::DRAFT, rarity);
    card->Draft = std::make_shared<::Message::Services::InventoryItem::DraftCard>();
    // The draft kind is not a parameter; a test that needs another one sets it on the returned
    // card.
    card->Draft->DraftCardType = ::Enum::Services::InventoryItem::DraftCardType::DEFAULT;
    return card;
}

std::shared_ptr<CardResponse> AssignCard(
    std::string id, std::optional<::Enum::Services::Player::SpecialAbilityType> type,
    std::optional<std::string> ability) {
    // The rarity is fixed to COMMON here, unlike in the other builders, which take it from the
    // caller.
    auto card =
        Card(std::move(id), ::Enum::Services::InventoryItem::CardType::SPECIAL_ABILITY_ASSIGN,
             ::Enum::Services::InventoryItem::CardRarity::COMMON);
    // Created even without a type, so the card then has an assign record whose Ability is not
    // filled in.
    card->SpecialAbilityAssign =
        std::make_shared<::Message::Services::InventoryItem::SpecialAbilityAssignCard>();
    // Tests whether a type was given, not its value, so an enumerator equal to zero still counts.
    // Without a type, an ability text passed along is dropped: AssignCard("a", std::nullopt, "x")
    // yields a card on which "x" appears nowhere.
    if (type) {
        card->SpecialAbilityAssign->Ability =
            std::make_shared<::Message::Services::Player::SpecialAbility>();
        card->SpecialAbilityAssign->Ability->Type = *type;
        card->SpecialAbilityAssign->Ability->Identifier = std::move(ability);
    }
    return card;
}

}  // namespace test_kit::inventory
