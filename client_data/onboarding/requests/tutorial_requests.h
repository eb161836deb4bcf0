#pragma once
// The tutorial requests of the tutorial manager and screens: the user's
// loops (all, some, one), finishing loops, resetting what an unfinished
// loop handed out, and two questions about the match-card loop. Each runs
// its body as a tracked task under its own name and answers once, on the
// main thread, with a status first; a body's error answers FAIL with
// default results.
//
// The loop reads resolve the stored states against their requirements.
// Every body but the reset's answers NotFound (704) when the signed-in user
// has no game-account record; the reset answers 401 before any task when
// nobody is signed in.

#include <functional>
#include <memory>
#include <vector>

#include "client_data/onboarding/tutorial/tutorial_loop_data_container.h"
#include "network/core/status/request_status.h"

namespace client_data::onboarding {

class TutorialRequests {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using Loops = std::shared_ptr<std::vector<TutorialLoopDataContainer>>;
    using StatusCallback = std::function<void(RequestStatus)>;
    using BoolCallback = std::function<void(RequestStatus, bool)>;
    using LoopCallback = std::function<void(RequestStatus, TutorialLoopDataContainer)>;
    using LoopsCallback = std::function<void(RequestStatus, Loops)>;

    TutorialRequests() = delete;

    // Every loop: the stored ones in stored order, then the others.
    static void RequestGetTutorialLoops(LoopsCallback callback);
    // One record per asked type, in the order asked.
    static void RequestGetTutorialLoops(std::vector<TutorialLoopType> types, LoopsCallback callback);
    static void RequestGetTutorialLoop(TutorialLoopType type, LoopCallback callback);

    // RequestFinishTutorialLoops of `type` alone, answering under that name.
    static void RequestFinishTutorialLoop(TutorialLoopType type, StatusCallback callback);
    // One FINISHED edit per element, in order, duplicates kept.
    static void RequestFinishTutorialLoops(std::vector<TutorialLoopType> types, StatusCallback callback);

    // Resets the objects of the active arena and analysis loops for the
    // signed-in id, making its empty user, club and team entries if missing.
    static void RequestResetTutorialObjects(StatusCallback callback);

    // The match-card loop is active or forced active, and may take over.
    static void RequestGetFirstOnboardingLeagueMatchIsImmediate(BoolCallback callback);
    // The match-card loop is forced active, or active and may take over.
    static void RequestGetIsFirstQualificationMatch(BoolCallback callback);
};

}  // namespace client_data::onboarding
