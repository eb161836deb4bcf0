#pragma once
// The shared facility record and the facility feature unlock over their
// generated bases, with the rules every facility shares that read no
// configuration: lock state, the running upgrade on the server clock,
// finished sub-upgrades and the look-up of a level table. The operations
// that read the club configuration come with the rules that dispatch by
// facility kind, not here.

#include <cstdint>
#include <memory>
#include <vector>

#include "network/messages/club/facility_base.h"
#include "platform/time/time_span.h"

namespace Message::Services::Club {

// What every facility of a club shares; the five facilities derive from it.
class FacilityDataBase : public FacilityDataBaseBase {
public:
    // Level 0 is not yet unlocked.
    bool Unlocked() const { return FacilityLevel != 0; }
    bool HasActiveUpgrade() const { return ActiveUpgrade; }
    // ActiveSubUpgradeIndex while an upgrade runs, else -1 whatever is stored.
    std::int32_t GetActiveSubUpgradeIndex() const { return ActiveUpgrade ? ActiveSubUpgradeIndex : -1; }

    // On ServerTime::UtcNow(), read once per call. While no upgrade runs the
    // durations are zero and the upgrade has not ended, whatever the stored
    // times say.
    bool HasActiveUpgradeEnded() const;
    // End - start.
    ::platform::time::TimeSpan GetActiveUpgradeDuration() const;
    // Now - start.
    ::platform::time::TimeSpan GetActiveUpgradeDurationSpent() const;
    // End - now: negative once the end has passed.
    ::platform::time::TimeSpan GetActiveUpgradeDurationLeft() const;

    // FinishedSubUpgradeIndices is present and holds the index.
    bool HasFinishedSubUpgradeIndex(std::int32_t subUpgradeIndex) const;

    // Level n is described by entry n - 1 of a level table (T: the table's
    // element, a record pointer). True and that entry when the table holds
    // it; false and T{} for level 0, a level past the end or an absent table.
    template <class T>
    static bool TryGetFacilityLevelInfo(const std::shared_ptr<std::vector<T>>& allLevels, T& facilityLevel,
                                        std::uint32_t levelNumber) {
        if (levelNumber != 0 && allLevels && levelNumber - 1 < allLevels->size()) {
            facilityLevel = (*allLevels)[levelNumber - 1];
            return true;
        }
        facilityLevel = T{};
        return false;
    }
    // The entry of FacilityLevel + levelModifier (0: the current level, 1: the
    // one being built); a locked facility has none whatever the modifier.
    template <class T>
    bool TryGetThisFacilityLevelInfo(const std::shared_ptr<std::vector<T>>& allLevels, T& facilityLevel,
                                     std::uint32_t levelModifier) const {
        if (!Unlocked()) {
            facilityLevel = T{};
            return false;
        }
        return TryGetFacilityLevelInfo(allLevels, facilityLevel, FacilityLevel + levelModifier);
    }

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }

protected:
    FacilityDataBase() = default;
};

// The facilities that a reward or feature unlock opens.
class FacilityFeatureUnlockData : public FacilityFeatureUnlockDataBase {
public:
    // No list.
    FacilityFeatureUnlockData() = default;

    // UnlockedFacilities becomes a new array of this list's distinct members
    // in their order, then the other's members not yet present, in theirs.
    // An absent list here counts as empty; an absent other list changes nothing.
    void Add(const FacilityFeatureUnlockData& other);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Club
