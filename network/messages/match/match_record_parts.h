#pragma once
// One side of a match and the special match parameters over their generated
// bases, with the rules of the parameters.

#include <memory>
#include <optional>
#include <string>

#include "network/messages/match/match_parts.h"

namespace Message::Services::Match {

// One side of a match; texts and look-ups name TeamInfoBase.
class TeamInfo : public TeamInfoBase {
public:
    TeamInfo() = default;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// What sets one match apart from the ordinary; an ordinary match has none.
// Derives from enable_shared_from_this so ReturnIfNeeded can answer the
// instance itself: call it only on parameters held by a std::shared_ptr.
class SpecialMatchParameters : public SpecialMatchParametersBase,
                               public std::enable_shared_from_this<SpecialMatchParameters> {
public:
    using Contribution = ::Enum::Services::Match::BonusScoreContribution;

    SpecialMatchParameters() = default;

    // New parameters holding what the arguments ask for; none when they ask
    // for nothing (both false, the winner absent or empty).
    static std::shared_ptr<SpecialMatchParameters> CreateIfNeeded(bool clientControlledStart,
                                                                  bool allowSimulationPause,
                                                                  const std::optional<std::string>& forcedWinner);
    // Sets what the arguments ask for on `param` (created when it is absent and
    // something is asked for) and returns it. Only ever sets flags to true and
    // replaces the winner only with a non-empty one.
    static std::shared_ptr<SpecialMatchParameters> Add(std::shared_ptr<SpecialMatchParameters> param,
                                                       bool clientControlledStart, bool allowSimulationPause,
                                                       const std::optional<std::string>& forcedWinner);

    // This instance when anything in it is special (a flag, a non-empty
    // winner, a disabled contribution); none otherwise.
    std::shared_ptr<SpecialMatchParameters> ReturnIfNeeded();

    bool GetClientControlledStart() const { return ClientControlledStart; }
    bool GetAllowSimulationPause() const { return AllowSimulationPause; }
    bool HasForcedWinner() const { return ForcedWinner && !ForcedWinner->empty(); }
    const std::optional<std::string>& GetForcedWinner() const { return ForcedWinner; }
    bool IsBonusScoreContributionEnabled(Contribution contribution) const;

    // The getters on a match's Special member, which is absent for an ordinary
    // match: false, false, false, absent and true then.
    static bool GetClientControlledStart(const std::shared_ptr<const SpecialMatchParameters>& param);
    static bool GetAllowSimulationPause(const std::shared_ptr<const SpecialMatchParameters>& param);
    static bool HasForcedWinner(const std::shared_ptr<const SpecialMatchParameters>& param);
    static std::optional<std::string> GetForcedWinner(const std::shared_ptr<const SpecialMatchParameters>& param);
    static bool IsBonusScoreContributionEnabled(const std::shared_ptr<const SpecialMatchParameters>& param,
                                                Contribution contribution);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Match
