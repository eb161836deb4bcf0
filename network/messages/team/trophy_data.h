#pragma once
// One trophy of a team over its generated base, with its equality by
// identifier and a hash consistent with it.

#include <cstddef>
#include <memory>

#include "network/messages/team/team.h"

namespace Message::Services::Team {

// One trophy of a team.
class TrophyData : public TrophyDataBase {
public:
    TrophyData() = default;

    // Same Identifier (exact texts; two absent identifiers are equal). False for none.
    bool Equals(const TrophyData* other) const;
    bool Equals(const std::shared_ptr<const TrophyData>& other) const { return Equals(other.get()); }
    // The hash of Identifier; every absent identifier has the same fixed hash.
    std::size_t GetHashCode() const;

    // For sets of trophies that drop duplicates: by Equals and GetHashCode,
    // with every absent trophy equal to the others and hashed alike.
    struct Hash {
        std::size_t operator()(const std::shared_ptr<TrophyData>& trophy) const {
            return trophy ? trophy->GetHashCode() : 0;
        }
    };
    struct Equal {
        bool operator()(const std::shared_ptr<TrophyData>& a, const std::shared_ptr<TrophyData>& b) const {
            return a && b ? a->Equals(b.get()) : a == b;
        }
    };

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Team
