#pragma once
// ImageReferenceManager: the pictures that the screens look up by game
// values: a match card's icon, a nationality's flag, a facility's picture at
// its level, a card's rarity badge in a size, an emblem's parts. A
// SceneSingleton of the base scene's managers over tables that the scene's
// builder gives (tests give small ones).
//
// A picture is the name of a sprite of the engine's SpriteRegistry (default
// sheet); an empty name is none. A value the tables lack gives none.
// Facility levels below 2 use level 1, and the facility DEFAULT gives none.
// An emblem's shape DEFAULT and symbol DEFAULT read as SHAPE_1 and SYMBOL_1.
// GetRandomEmblem draws a shape and a symbol uniformly from the tables'
// entries (common/random), the defaults for a table without entries.
//
// Main thread only, like every manager.

#include <map>
#include <string>

#include "game/framework/core/singleton/scene_singleton.h"
#include "game/framework/utilities/enums/reference_types.h"
#include "network/core/enums/club.h"
#include "network/core/enums/game_account.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"

namespace game::shell::references {


// The four pictures of one emblem.
struct EmblemImages {
    std::string Background;
    std::string Border;
    std::string Bottom;
    std::string Symbol;
    friend bool operator==(const EmblemImages&, const EmblemImages&) = default;
};

// The pictures of one emblem shape.
struct EmblemShapeImages {
    std::string background;
    std::string border;
    std::string bottom;
};

struct ImageTables {
    using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
    using TrainingCardType = ::Enum::Services::InventoryItem::TrainingCardType;
    using BoosterCardType = ::Enum::Services::InventoryItem::BoosterCardType;
    using CardRarity = ::Enum::Services::InventoryItem::CardRarity;
    using Nationality = ::Enum::Services::Player::Nationality;
    using FacilityType = ::Enum::Services::Club::FacilityType;
    using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;
    using EmblemShape = ::Enum::Services::Team::EmblemShape;
    using EmblemSymbol = ::Enum::Services::Team::EmblemSymbol;

    std::map<MatchCardType, std::string> matchCards;
    std::map<Nationality, std::string> flags;
    std::map<TutorialHeaderImageType, std::string> tutorialHeaders;
    // Per facility, the picture of each level from 1 on.
    std::map<FacilityType, std::map<int, std::string>> facilities;
    std::map<TrainingCardType, std::string> trainingCards;
    std::map<BoosterCardType, std::string> boosters;
    std::map<GameCurrencyType, std::string> currencies;
    // The rarity badges: one table per card size that has badges.
    std::map<CardRarity, std::string> bigRarities;
    std::map<CardRarity, std::string> smallRarities;
    std::map<CardRarity, std::string> tinyRarities;
    // The home screen's background per arena level.
    std::map<int, std::string> arenaLevels;
    std::map<EmblemShape, EmblemShapeImages> emblemShapes;
    std::map<EmblemSymbol, std::string> emblemSymbols;
};

class ImageReferenceManager final : public framework::core::singleton::SceneSingleton<ImageReferenceManager> {
public:
    using TutorialHeaderImageType = references::TutorialHeaderImageType;
    using MatchCardType = ImageTables::MatchCardType;
    using TrainingCardType = ImageTables::TrainingCardType;
    using BoosterCardType = ImageTables::BoosterCardType;
    using CardRarity = ImageTables::CardRarity;
    using Nationality = ImageTables::Nationality;
    using FacilityType = ImageTables::FacilityType;
    using GameCurrencyType = ImageTables::GameCurrencyType;
    using EmblemShape = ImageTables::EmblemShape;
    using EmblemSymbol = ImageTables::EmblemSymbol;

    ImageReferenceManager() = default;
    explicit ImageReferenceManager(ImageTables tables) : tables_(std::move(tables)) {}

    std::string GetImage(MatchCardType matchCardType) const;
    std::string GetImage(Nationality nationality) const;
    std::string GetImage(TutorialHeaderImageType headerImageType) const;
    std::string GetImage(FacilityType facilityType, int level) const;
    std::string GetImage(TrainingCardType trainingCardType) const;
    std::string GetImage(BoosterCardType boosterCardType) const;
    std::string GetImage(GameCurrencyType currencyType) const;
    // BIG, SMALL and TINY have badges; other sizes none.
    std::string GetImage(CardRarity rarity, TemplateType cardSize) const;
    std::string GetImageFromArenaLevel(int level) const;

    EmblemImages GetEmblem(EmblemShape shape, EmblemSymbol symbol) const;
    EmblemImages GetRandomEmblem() const;

protected:
    void Initiated() override {}

private:
    ImageTables tables_;
};

}  // namespace game::shell::references
