#pragma once
// FilterDataContainer: the transfer-market search filter as the search
// screen draws it, a plain value. A C++ copy is the plain copy: it shares
// the skill map, which is never changed once made (each skill change makes
// a new map), so a copy handed out never changes. Copied() is the fresh
// copy a filter is reset from: ranges ordered, a skill map of its own, no
// known matches.
//
// AsRequest gives the wire request of the market search: a position wins
// over a role, a role alone gives all its sided positions, the page goes as
// ten per page; the two limit ranges and the match count are not sent.

#include <cstdint>
#include <map>
#include <memory>

#include "client_data/values/vkd_range.h"
#include "network/core/enums/club.h"
#include "network/core/enums/player.h"
#include "network/messages/club/transfer.h"

namespace client_data::transfer {

using values::VKDRange;
using TransferSorting = ::Enum::Services::Club::TransferSorting;
using TransferTypeFilter = ::Enum::Services::Club::TransferTypeFilter;
using SidedPlayingPosition = ::Enum::Services::Player::SidedPlayingPosition;
using PlayerRole = ::Enum::Services::Player::Role;
using SkillType = ::Enum::Services::Player::SkillType;
using SkillRanges = std::map<SkillType, VKDRange>;
using TransferFilterRequest = ::Message::Services::Club::TransferFilterRequest;

class FilterDataContainer {
public:
    static constexpr std::int32_t auctionsPerPage = 10;

    bool Ascending = true;
    TransferSorting Sort = TransferSorting::END_TIME;
    TransferTypeFilter TypeFilter = TransferTypeFilter::ALL;
    VKDRange AverageSkillRange{12, 99};
    VKDRange AverageSkillRangeLimit{12, 99};
    VKDRange AgeRange{15, 50};
    VKDRange AgeRangeLimit{15, 50};
    SidedPlayingPosition PlayingPosition = SidedPlayingPosition::DEFAULT;
    PlayerRole Role = PlayerRole::DEFAULT;
    // Never null; shared by copies and never changed.
    std::shared_ptr<const SkillRanges> Skills = std::make_shared<const SkillRanges>();
    // Zero-based; the screens show CurrentPage.
    std::int32_t Page = 0;
    std::int32_t TotalAuctions = 0;

    FilterDataContainer() = default;

    // The fresh copy of `other`: every field but the match count (0), each
    // range with its ends ordered, the skills in a map of its own.
    static FilterDataContainer Copied(const FilterDataContainer& other);

    // Matches over ten per page, rounded up; 0 without matches.
    std::int32_t TotalPages() const noexcept;
    std::int32_t CurrentPage() const noexcept { return Page + 1; }

    std::shared_ptr<TransferFilterRequest> AsRequest() const;
};

}  // namespace client_data::transfer
