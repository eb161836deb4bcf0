/*
 * Copies, unlocks, sets and randomly picks tactic settings, and merges the settings that unlocks
 * grant. Unlock widens a setting's list of allowed values, and TrySetTactic and
 * SelectRandomUnlocked take Current from that list. Copying one GenericTacticsData gives it a list
 * of its own, while copying a TacticsData makes new settings that share their lists with the
 * source, which holds up because Unlock swaps in a new list instead of editing the old one. The
 * Desc methods hand each class and its generated base to HandWrittenDesc.
 */
#include "network/messages/team/tactics_data.h"

#include <algorithm>
#include <vector>

#include "common/random/random_generator.h"
#include "network/messages/hand_written_desc.h"
#include "platform/errors/errors.h"

namespace Message::Services::Team {

namespace {

::common::reflection::Array<std::uint32_t> CopyOf(const ::common::reflection::Array<std::uint32_t>& values) {
    return values ? std::make_shared<std::vector<std::uint32_t>>(*values) : nullptr;
}

bool Contains(const std::vector<std::uint32_t>& values, std::uint32_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

GenericTacticsData::GenericTacticsData(const GenericTacticsData& other) : GenericTacticsDataBase(other) {
    Unlocked = CopyOf(other.Unlocked);
}

GenericTacticsData& GenericTacticsData::operator=(const GenericTacticsData& other) {
    if (this != &other) {
        GenericTacticsDataBase::operator=(other);
        Unlocked = CopyOf(other.Unlocked);
    }
    return *this;
}

std::int32_t GenericTacticsData::Unlock(const GenericTacticsData& other) {
    if (!Unlocked) throw ::platform::errors::MakeArgumentNullError("Unlocked");
    if (!other.Unlocked) throw ::platform::errors::MakeArgumentNullError("other.Unlocked");
    // Collected apart from the result so that a value repeated in other counts once. With {3, 1}
    // here and {5, 3, 5, 2} there, added is {5, 2}, the list becomes {1, 2, 3, 5} and the return
    // value is 2.
    std::vector<std::uint32_t> added;
    for (const auto value : *other.Unlocked) {
        if (!Contains(*Unlocked, value) && !Contains(added, value)) added.push_back(value);
    }
    // Leaves the list as it is, even unsorted or with duplicates.
    if (added.empty()) return 0;
    auto unlocked = std::make_shared<std::vector<std::uint32_t>>(*Unlocked);
    unlocked->insert(unlocked->end(), added.begin(), added.end());
    std::sort(unlocked->begin(), unlocked->end());
    unlocked->erase(std::unique(unlocked->begin(), unlocked->end()), unlocked->end());
    Unlocked = std::move(unlocked);
    // Not the growth in size: {1, 1} joined with {2} becomes {1, 2}, no longer than before, yet
    // one value is new.
    return static_cast<std::int32_t>(added.size());
}

bool GenericTacticsData::TrySetTactic(std::uint32_t value, bool& changed) {
    changed = value != Current;
    // An absent list refuses every value here, where Unlock and SelectRandomUnlocked raise an
    // error.
    if (!Unlocked || !Contains(*Unlocked, value)) return false;
    Current = value;
    return true;
}

void GenericTacticsData::SelectRandomUnlocked() {
    if (!Unlocked) throw ::platform::errors::MakeArgumentNullError("Unlocked");
    Current = ::common::random::RandomGenerator::PickRandom(*Unlocked);
}

const ::common::reflection::ClassDesc& GenericTacticsData::Desc() {
    return ::network::messages::HandWrittenDesc<GenericTacticsData, GenericTacticsDataBase>(
        "GenericTacticsData");
}

TacticsData::TacticsData(const TacticsData& other) : TacticsDataBase(other) {
    if (!other.GenericTactics) return;
    GenericTactics = std::make_shared<std::vector<std::shared_ptr<GenericTacticsData>>>();
    GenericTactics->reserve(other.GenericTactics->size());
    for (const auto& entry : *other.GenericTactics) {
        if (!entry) {
            GenericTactics->push_back(nullptr);
            continue;
        }
        // Filled member by member because the copy constructor would duplicate the Unlocked list.
        auto setting = std::make_shared<GenericTacticsData>();
        setting->Type = entry->Type;
        setting->Current = entry->Current;
        setting->Unlocked = entry->Unlocked;
        GenericTactics->push_back(std::move(setting));
    }
}

TacticsData& TacticsData::operator=(const TacticsData& other) {
    if (this != &other) {
        // Copying first makes new settings, so the base assignment below takes those and not the
        // entries of other.
        TacticsData copy(other);
        TacticsDataBase::operator=(copy);
    }
    return *this;
}

const ::common::reflection::ClassDesc& TacticsData::Desc() {
    return ::network::messages::HandWrittenDesc<TacticsData, TacticsDataBase>("TacticsData");
}

void TacticsFeatureUnlockData::Add(const TacticsFeatureUnlockData& other) {
    if (!GenericTactics && !other.GenericTactics) return;
    auto entries = std::make_shared<std::vector<std::shared_ptr<GenericTacticsData>>>();
    using Entries = ::common::reflection::Array<std::shared_ptr<GenericTacticsData>>;
    for (const Entries* list : {static_cast<const Entries*>(&GenericTactics), &other.GenericTactics}) {
        if (!*list) continue;
        for (const auto& entry : **list) {
            // Compares pointers, so absent entries collapse into one as well: [a, null] and [null,
            // a, b] give [a, null, b].
            if (std::find(entries->begin(), entries->end(), entry) == entries->end()) entries->push_back(entry);
        }
    }
    // Assigned after both lists are read, so adding an object to itself works too.
    GenericTactics = std::move(entries);
}

const ::common::reflection::ClassDesc& TacticsFeatureUnlockData::Desc() {
    return ::network::messages::HandWrittenDesc<TacticsFeatureUnlockData,
                                                TacticsFeatureUnlockDataBase>(
        "TacticsFeatureUnlockData");
}

const ::common::reflection::ClassDesc& MatchCardFeatureUnlockData::Desc() {
    return ::network::messages::HandWrittenDesc<MatchCardFeatureUnlockData,
                                                MatchCardFeatureUnlockDataBase>(
        "MatchCardFeatureUnlockData");
}

}  // namespace Message::Services::Team
