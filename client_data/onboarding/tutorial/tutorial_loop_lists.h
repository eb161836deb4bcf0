#pragma once
// Loop lists the tutorial tests write: stored loops and loop edits from
// (type, state) pairs, in order.

#include <memory>
#include <utility>
#include <vector>

#include "client_data/onboarding/tutorial/tutorial_loop_data_container.h"

namespace client_data::onboarding::test {

using LoopPairs = std::vector<std::pair<TutorialLoopType, TutorialLoopState>>;

// TutorialLoop or TutorialLoopEdit records of `pairs`.
template <class Loop>
std::shared_ptr<std::vector<std::shared_ptr<Loop>>> LoopsOf(const LoopPairs& pairs) {
    auto loops = std::make_shared<std::vector<std::shared_ptr<Loop>>>();
    for (const auto& pair : pairs) {
        auto loop = std::make_shared<Loop>();
        loop->Type = pair.first;
        loop->State = pair.second;
        loops->push_back(std::move(loop));
    }
    return loops;
}

}  // namespace client_data::onboarding::test
