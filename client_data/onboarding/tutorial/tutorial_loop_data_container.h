#pragma once
// One tutorial loop as the screens see it: its type, its state (resolved or
// stored, as the operation that made it says) and whether it may start while
// another loop is in progress. The empty record is CLAIM_PACK, INACTIVE,
// false.

#include "network/core/enums/game_account.h"

namespace client_data::onboarding {

using TutorialLoopType = ::Enum::Services::GameAccount::TutorialLoopType;
using TutorialLoopState = ::Enum::Services::GameAccount::TutorialLoopState;

class TutorialLoopDataContainer {
public:
    constexpr TutorialLoopDataContainer() = default;
    constexpr TutorialLoopDataContainer(TutorialLoopType type, TutorialLoopState state, bool canOverrideCurrentLoop)
        : type_(type), state_(state), canOverrideCurrentLoop_(canOverrideCurrentLoop) {}

    constexpr TutorialLoopType Type() const noexcept { return type_; }
    constexpr TutorialLoopState State() const noexcept { return state_; }
    constexpr bool CanOverrideCurrentLoop() const noexcept { return canOverrideCurrentLoop_; }

    friend constexpr bool operator==(const TutorialLoopDataContainer&, const TutorialLoopDataContainer&) = default;

private:
    TutorialLoopType type_{};
    TutorialLoopState state_ = TutorialLoopState::INACTIVE;
    bool canOverrideCurrentLoop_ = false;
};

}  // namespace client_data::onboarding
