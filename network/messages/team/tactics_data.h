#pragma once
// The tactic settings, a team's tactics and the feature unlocks over their
// generated bases, with the service's rules on a setting (unlock, set, pick
// at random), the typed view of a setting and the sums of unlocks. No rule
// changes an Unlocked list in place: Unlock replaces it, so settings that
// share a list stay independent.

#include <cstdint>
#include <memory>
#include <type_traits>

#include "network/messages/team/tactics.h"

namespace Message::Services::Team {

// One tactic setting.
class GenericTacticsData : public GenericTacticsDataBase {
public:
    // A typed view of one setting: Current in terms of E, the enumeration of
    // the setting's tactics type. A write is not checked against Unlocked.
    template <class E>
        requires std::is_enum_v<E>
    class SpecificTacticsData {
    public:
        explicit SpecificTacticsData(std::shared_ptr<GenericTacticsData> genericTacticsData)
            : genericTactics_(std::move(genericTacticsData)) {}

        const std::shared_ptr<GenericTacticsData>& GenericTactics() const { return genericTactics_; }
        E Current() const {
            return static_cast<E>(static_cast<std::underlying_type_t<E>>(genericTactics_->Current));
        }
        void SetCurrent(E value) {
            genericTactics_->Current = static_cast<std::uint32_t>(static_cast<std::underlying_type_t<E>>(value));
        }

    private:
        std::shared_ptr<GenericTacticsData> genericTactics_;
    };

    GenericTacticsData() = default;
    // Type and Current, and a new Unlocked list of the same values (absent stays absent).
    GenericTacticsData(const GenericTacticsData& other);
    GenericTacticsData& operator=(const GenericTacticsData& other);

    // Adds the values of other.Unlocked that this list lacks: Unlocked becomes
    // a new list of the distinct values of both, ascending, and the result is
    // the number of new values; with none nothing changes and the result is
    // 0. Neither Type nor Current is looked at. An absent list on either side
    // raises ArgumentNullError before anything changes.
    std::int32_t Unlock(const GenericTacticsData& other);
    // `changed` tells whether `value` differs from Current, also when it is
    // refused; Current becomes `value` only when it is unlocked.
    bool TrySetTactic(std::uint32_t value, bool& changed);
    // Current becomes an entry of Unlocked drawn uniformly by index. An empty
    // list raises PickRandom's IndexOutOfRangeError, an absent one
    // ArgumentNullError; Current is unchanged then.
    void SelectRandomUnlocked();

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// A team's tactics.
class TacticsData : public TacticsDataBase {
public:
    TacticsData() = default;
    // A new GenericTactics list of new settings with each entry's Type,
    // Current and the same Unlocked list; absent entries and an absent list
    // stay absent.
    TacticsData(const TacticsData& other);
    TacticsData& operator=(const TacticsData& other);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// Tactic values granted by an unlock.
class TacticsFeatureUnlockData : public TacticsFeatureUnlockDataBase {
public:
    TacticsFeatureUnlockData() = default;

    // GenericTactics becomes a new array of this one's entries, then
    // `other`'s, each object once (the very same object, not equal content).
    // Absent arrays count as empty; both absent stays absent.
    void Add(const TacticsFeatureUnlockData& other);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// Match-card slots granted by an unlock.
class MatchCardFeatureUnlockData : public MatchCardFeatureUnlockDataBase {
public:
    MatchCardFeatureUnlockData() = default;

    // Adds the other's slots (32-bit unsigned, wrapping).
    void Add(const MatchCardFeatureUnlockData& other) { AdditionalMatchCardSlots += other.AdditionalMatchCardSlots; }

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Team
