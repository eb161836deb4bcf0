/*
 * Looks up sprite names by game value in the tables the manager was built with. Nearly every
 * getter goes through Find, so a value without an entry gives an empty name instead of an error.
 * Facilities and emblems first adjust their keys, and a random emblem draws its keys and then
 * takes the same path as a chosen one.
 */
#include "game/shell/references/image_reference_manager.h"

#include <vector>

#include "common/random/random_generator.h"

namespace game::shell::references {

namespace {

template <class K>
std::string Find(const std::map<K, std::string>& table, const K& key) {
    // Uses find because operator[] would insert missing keys and can't be called on a const map.
    const auto found = table.find(key);
    return found != table.end() ? found->second : std::string();
}

// The keys of a table in key order; one is drawn uniformly.
template <class K, class V>
K DrawKey(const std::map<K, V>& table, K fallback) {
    // Returns before the generator is touched, so an empty table uses up no draw.
    if (table.empty()) return fallback;
    // A map can't be indexed, so its keys are copied out. With SHAPE_1 and SHAPE_4, index 1 picks
    // SHAPE_4.
    std::vector<K> keys;
    keys.reserve(table.size());
    for (const auto& entry : table) keys.push_back(entry.first);
    return common::random::RandomGenerator::PickRandom(keys);
}

}  // namespace

std::string ImageReferenceManager::GetImage(MatchCardType matchCardType) const {
    return Find(tables_.matchCards, matchCardType);
}

std::string ImageReferenceManager::GetImage(Nationality nationality) const { return Find(tables_.flags, nationality); }

std::string ImageReferenceManager::GetImage(TutorialHeaderImageType headerImageType) const {
    return Find(tables_.tutorialHeaders, headerImageType);
}

std::string ImageReferenceManager::GetImage(FacilityType facilityType, int level) const {
    // Checked before the table, so an entry stored under DEFAULT is never returned.
    if (facilityType == FacilityType::DEFAULT) return {};
    const auto facility = tables_.facilities.find(facilityType);
    if (facility == tables_.facilities.end()) return {};
    // Levels -1, 0 and 1 all read level 1. There is no upper clamp: level 3 in a table that ends
    // at 2 gives an empty name.
    return Find(facility->second, level < 2 ? 1 : level);
}

std::string ImageReferenceManager::GetImage(TrainingCardType trainingCardType) const {
    return Find(tables_.trainingCards, trainingCardType);
}

std::string ImageReferenceManager::GetImage(BoosterCardType boosterCardType) const {
    return Find(tables_.boosters, boosterCardType);
}

std::string ImageReferenceManager::GetImage(GameCurrencyType currencyType) const {
    return Find(tables_.currencies, currencyType);
}

std::string ImageReferenceManager::GetImage(CardRarity rarity, TemplateType cardSize) const {
    switch (cardSize) {
    case TemplateType::BIG:
        return Find(tables_.bigRarities, rarity);
    case TemplateType::SMALL:
        return Find(tables_.smallRarities, rarity);
    case TemplateType::TINY:
        return Find(tables_.tinyRarities, rarity);
    default:
        return {};
    }
}

std::string ImageReferenceManager::GetImageFromArenaLevel(int level) const { return Find(tables_.arenaLevels, level); }

EmblemImages ImageReferenceManager::GetEmblem(EmblemShape shape, EmblemSymbol symbol) const {
    // Both defaults are replaced before any look-up, so table entries under DEFAULT are not read.
    if (shape == EmblemShape::DEFAULT) shape = EmblemShape::SHAPE_1;
    if (symbol == EmblemSymbol::DEFAULT) symbol = EmblemSymbol::SYMBOL_1;
    EmblemImages images;
    // An unknown shape leaves its three names empty, but the symbol is still looked up, so an
    // emblem can be partly filled.
    if (const auto found = tables_.emblemShapes.find(shape); found != tables_.emblemShapes.end()) {
        images.Background = found->second.background;
        images.Border = found->second.border;
        images.Bottom = found->second.bottom;
    }
    images.Symbol = Find(tables_.emblemSymbols, symbol);
    return images;
}

EmblemImages ImageReferenceManager::GetRandomEmblem() const {
    // The shape is drawn before the symbol; swapping them would change the emblem that a given
    // sequence of draws produces. A DEFAULT from an empty table becomes SHAPE_1 or SYMBOL_1 in
    // GetEmblem.
    const EmblemShape shape = DrawKey(tables_.emblemShapes, EmblemShape::DEFAULT);
    const EmblemSymbol symbol = DrawKey(tables_.emblemSymbols, EmblemSymbol::DEFAULT);
    return GetEmblem(shape, symbol);
}

}  // namespace game::shell::references
