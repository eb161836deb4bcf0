/*
 * Adds up season tallies, either in place or into a new result. The in-place Add does the
 * arithmetic; the const Add first makes a copy with its own bonus list and then calls the in-place
 * one on it.
 */
#include "network/messages/match/season_matches_result.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "network/core/enums/match.h"
#include "network/messages/hand_written_desc.h"
#include "network/messages/match/match_parts.h"

namespace Message::Services::Match {

SeasonMatchesResult& SeasonMatchesResult::Add(const ::network::core::message::IAddable* other) {
    // The cast gives null both for a null pointer and for an object of another class, so one test
    // covers both.
    const auto* result = dynamic_cast<const SeasonMatchesResult*>(other);
    if (!result) return *this;
    // Read first, so adding a result to itself adds what it held before.
    std::vector<std::pair<::Enum::Services::Match::BonusScoreContribution, std::int32_t>> bonuses;
    if (result->Bonuses) {
        for (const auto& bonus : *result->Bonuses) {
            if (bonus) bonuses.emplace_back(bonus->Type, bonus->Count);
        }
    }
    Wins += result->Wins;
    Losses += result->Losses;
    Draws += result->Draws;
    Errors += result->Errors;
    // The four tallies are already added here; leaving now keeps an absent bonus list absent.
    if (bonuses.empty()) return *this;
    if (!Bonuses) Bonuses = std::make_shared<std::vector<std::shared_ptr<BonusScoreContributionCount>>>();
    // The sum is formed unsigned because signed overflow is undefined: 2147483647 plus 1 becomes
    // -2147483648. Entries of one type in the other result all go to the first entry here, so 2
    // and 3 added to 4 give 9.
    for (const auto& [type, count] : bonuses) {
        auto entry = std::find_if(Bonuses->begin(), Bonuses->end(),
                                  [type = type](const auto& bonus) { return bonus && bonus->Type == type; });
        if (entry == Bonuses->end()) {
            auto bonus = std::make_shared<BonusScoreContributionCount>();
            bonus->Type = type;
            entry = Bonuses->insert(Bonuses->end(), std::move(bonus));
        }
        (*entry)->Count = static_cast<std::int32_t>(static_cast<std::uint32_t>((*entry)->Count) +
                                                    static_cast<std::uint32_t>(count));
    }
    return *this;
}

std::shared_ptr<::network::core::message::IAddable> SeasonMatchesResult::Add(
    const ::network::core::message::IAddable& other) const {
    // The copy shares its bonus list with this result until the list is replaced below, which must
    // happen before anything is added.
    auto sum = std::make_shared<SeasonMatchesResult>(*this);
    // The sum's list and entries are its own, so this result stays as it was.
    if (Bonuses) {
        sum->Bonuses = std::make_shared<std::vector<std::shared_ptr<BonusScoreContributionCount>>>();
        for (const auto& bonus : *Bonuses) {
            sum->Bonuses->push_back(bonus ? std::make_shared<BonusScoreContributionCount>(*bonus) : nullptr);
        }
    }
    // Passing the address selects the in-place overload; passing the reference would call this
    // method again.
    sum->Add(&other);
    return sum;
}

const ::common::reflection::ClassDesc& SeasonMatchesResult::Desc() {
    return ::network::messages::HandWrittenDesc<SeasonMatchesResult, SeasonMatchesResultBase>(
        "SeasonMatchesResult");
}

}  // namespace Message::Services::Match
