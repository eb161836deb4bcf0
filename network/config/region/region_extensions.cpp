/*
 * Answers look-ups over the region levels of a region document by chaining three steps: get the
 * document or throw, pick the first entry of a level, then pick the first region in it that
 * satisfies a predicate. A miss at either search step travels on as null, so callers need no
 * checks between steps. GetRegions skips the level search and runs the region step on each entry
 * in turn.
 */
#include "network/config/region/region_extensions.h"

#include <algorithm>

#include "platform/errors/errors.h"

namespace Config::RegionExtensions {

namespace {

using LevelEntry = std::shared_ptr<NationalityRegionLevelValues>;

// The local pointer is gone once this returns, so the reference relies on the caller's record
// still holding the document.
const RegionConfig& Document(const RegionRecord& config) {
    const auto document = RegionConfigExtensions::RegionConfig(config);
    if (!document) throw platform::errors::MakeArgumentNullError("config");
    return *document;
}

// The first entry of `level`, or null.
LevelEntry FirstEntryOf(const LevelArray& levels, NationalityRegionLevel level) {
    if (!levels) return nullptr;
    for (const auto& entry : *levels) {
        if (entry && entry->Level == level) return entry;
    }
    return nullptr;
}

template <class Matches>
Region FirstRegion(const LevelEntry& entry, Matches matches) {
    if (!entry || !entry->NationalityRegions) return nullptr;
    for (const auto& region : *entry->NationalityRegions) {
        // The null test comes first because the predicates take a reference.
        if (region && matches(*region)) return region;
    }
    return nullptr;
}

Region FirstListing(const LevelEntry& entry, Nationality nationality) {
    return FirstRegion(entry, [nationality](const NationalityRegionValues& region) {
        return region.Nationalities &&
               std::find(region.Nationalities->begin(), region.Nationalities->end(), nationality) !=
                   region.Nationalities->end();
    });
}

}  // namespace

Region GetRegion(Nationality nationality, const RegionRecord& config, NationalityRegionLevel level) {
    return FirstListing(FirstEntryOf(Document(config).RegionLevels, level), nationality);
}

RegionArray GetRegions(Nationality nationality, const RegionRecord& config) {
    const LevelArray& levels = Document(config).RegionLevels;
    auto regions = std::make_shared<std::vector<Region>>();
    // Callers get an empty array here, not null, so they can iterate without a check.
    if (!levels) return regions;
    regions->reserve(levels->size());
    // An absent entry still stands for a position: position n is level n.
    for (const auto& entry : *levels) regions->push_back(FirstListing(entry, nationality));
    return regions;
}

Region AllNationalitiesRegion(const LevelArray& regionLevels) {
    return FirstRegion(FirstEntryOf(regionLevels, NationalityRegionLevel::ALL_NATIONALITIES),
                       [](const NationalityRegionValues&) { return true; });
}

namespace detail {

Region RegionWithIdentifier(const Text& identifier, NationalityRegionLevel level, const RegionRecord& config) {
    // Optional comparison keeps an absent identifier distinct from an empty one. Capturing by
    // reference is fine because the predicate runs before this function returns.
    return FirstRegion(FirstEntryOf(Document(config).RegionLevels, level),
                       [&identifier](const NationalityRegionValues& region) { return region.Identifier == identifier; });
}

}  // namespace detail

}  // namespace Config::RegionExtensions
