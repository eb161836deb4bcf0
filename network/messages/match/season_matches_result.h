#pragma once
// A team's tallies of one kind of matches over a season, over its generated
// base, with the sum of two tallies.

#include <memory>

#include "network/core/message/patch_operation.h"
#include "network/messages/match/season.h"

namespace Message::Services::Match {

// Texts and look-ups name SeasonMatchesResultBase.
class SeasonMatchesResult : public SeasonMatchesResultBase, public ::network::core::message::IAddable {
public:
    SeasonMatchesResult() = default;

    // Adds the tallies of `other` (32-bit unsigned, wrapping) and its bonus
    // counts, each to the first entry of its type, appended with count 0 when
    // there is none; the bonus list is created only when `other` brings at
    // least one entry. `other` of another class, or none, changes nothing.
    // Returns this result.
    SeasonMatchesResult& Add(const ::network::core::message::IAddable* other);
    // INCREMENT's sum: a new result (with a bonus list of its own) holding
    // this one plus `other`.
    std::shared_ptr<::network::core::message::IAddable> Add(
        const ::network::core::message::IAddable& other) const override;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Match
