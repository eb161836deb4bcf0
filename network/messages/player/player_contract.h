#pragma once
// A player's contract with its rules: durations against server time, the cost
// still ahead, refunds, release cost, listings and whether it may be released.
// The rules that read the player configuration live above the messages.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "network/messages/player/contracts.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace Message::Services::Player {

class PlayerContract : public PlayerContractBase {
public:
    using DateTime = ::platform::time::DateTime;
    using TimeSpan = ::platform::time::TimeSpan;

    PlayerContract() = default;
    PlayerContract(std::optional<std::string> owner, ::Enum::Services::Player::PlayerContractType type,
                   DateTime startTime, TimeSpan duration, std::int32_t cost);
    // Starts now on the machine's UTC clock.
    PlayerContract(std::optional<std::string> owner, ::Enum::Services::Player::PlayerContractType type,
                   TimeSpan duration, std::int32_t cost);

    TimeSpan Duration() const { return EndTime - StartTime; }
    // Whole days, a half to the even neighbour.
    std::int32_t DurationDays() const;
    // Against server time; negative after the end.
    TimeSpan GetDurationLeft() const;
    // DurationDays less the days passed, truncated toward zero.
    std::int32_t GetDurationDaysLeft() const;
    bool HasExpired() const;
    bool HasTransferRefund() const;
    bool HasReleaseRefund() const;
    bool HasReleaseCost() const;
    // The share of Cost still ahead; no upper bound, so before the start it
    // exceeds Cost.
    float GetCostLeft() const;
    bool HasTransferListing() const;
    bool HasTransferAuctionListing() const;
    bool HasTransferLoanListing() const;
    // False while listed for transfer or on loan (with a warning when
    // `logWarning`) and for a perpetual contract (without one).
    bool CanRelease(bool logWarning, std::string_view playerId) const;

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Message::Services::Player
