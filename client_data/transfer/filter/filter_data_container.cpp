/*
 * Derives three things from a search filter: a fresh copy to reset from, the page count and the
 * request to send. The source filter is only read, and ranges and lists are built anew, so a
 * request shares none of them with it. Nothing here locks, so callers need a filter that no other
 * thread is changing.
 */
#include "client_data/transfer/filter/filter_data_container.h"

#include <vector>

#include "network/core/messages/shared.h"
#include "network/rules/positions/player_utils.h"

namespace client_data::transfer {

namespace {

std::shared_ptr<::Message::Shared::RangeInt> RangeOf(const VKDRange& range) {
    auto wire = std::make_shared<::Message::Shared::RangeInt>();
    wire->Min = static_cast<std::int32_t>(range.Min);
    wire->Max = static_cast<std::int32_t>(range.Max);
    return wire;
}

}  // namespace

FilterDataContainer FilterDataContainer::Copied(const FilterDataContainer& other) {
    FilterDataContainer copy = other;
    // Rebuilding a range from its two ends is what orders them; the plain copy above keeps them as
    // they stand.
    copy.AverageSkillRange = VKDRange{other.AverageSkillRange.Min, other.AverageSkillRange.Max};
    copy.AverageSkillRangeLimit = VKDRange{other.AverageSkillRangeLimit.Min, other.AverageSkillRangeLimit.Max};
    copy.AgeRange = VKDRange{other.AgeRange.Min, other.AgeRange.Max};
    copy.AgeRangeLimit = VKDRange{other.AgeRangeLimit.Min, other.AgeRangeLimit.Max};
    // Ends the map sharing begun by the plain copy, and turns a null map into an empty one.
    copy.Skills = std::make_shared<const SkillRanges>(other.Skills ? *other.Skills : SkillRanges());
    // Page is kept, so TotalPages gives 0 until a new count is stored, whatever the page.
    copy.TotalAuctions = 0;
    return copy;
}

std::int32_t FilterDataContainer::TotalPages() const noexcept {
    if (TotalAuctions <= 0) return 0;
    // In 64 bits: a count near the 32-bit maximum must not wrap when rounded up.
    const std::int64_t total = TotalAuctions;
    // 21 matches give (21 + 9) / 10 = 3 pages, and 20 give 29 / 10 = 2.
    return static_cast<std::int32_t>((total + auctionsPerPage - 1) / auctionsPerPage);
}

std::shared_ptr<TransferFilterRequest> FilterDataContainer::AsRequest() const {
    auto request = std::make_shared<TransferFilterRequest>();
    request->Ascending = Ascending;
    request->Sort = Sort;
    request->Type = TypeFilter;
    request->AverageSkillRange = RangeOf(AverageSkillRange);
    request->AgeRange = RangeOf(AgeRange);
    request->Page = std::make_shared<::Message::Shared::ContentPage>();
    request->Page->Count = auctionsPerPage;
    // Sent zero-based as stored, one less than CurrentPage.
    request->Page->Page = Page;
    auto positions = std::make_shared<std::vector<SidedPlayingPosition>>();
    // With neither a position nor a role set, the list goes out empty, not null.
    if (PlayingPosition != SidedPlayingPosition::DEFAULT) {
        positions->push_back(PlayingPosition);
    } else if (Role != PlayerRole::DEFAULT) {
        *positions = network::rules::PlayerUtils::ToSidedPlayingPositions(Role);
    }
    request->PlayingPositions = std::move(positions);
    auto skills = std::make_shared<std::vector<std::shared_ptr<TransferFilterRequest::TransferFilterSkill>>>();
    if (Skills) {
        for (const auto& [skill, range] : *Skills) {
            auto entry = std::make_shared<TransferFilterRequest::TransferFilterSkill>();
            entry->Skill = skill;
            entry->Range = RangeOf(range);
            skills->push_back(std::move(entry));
        }
    }
    request->Skills = std::move(skills);
    return request;
}

}  // namespace client_data::transfer
