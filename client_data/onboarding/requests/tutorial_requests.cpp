/*
 * Turns each tutorial request into a coroutine body that runner::RunRequest starts under the
 * request's name. A public function packs the callback and its arguments into a lambda; the body
 * then finds the user, awaits a loop read or write and enqueues the answer on CallbackQueue. A
 * body that ends early enqueues nothing itself, because MyUser or Check was given the callback and
 * the name to answer with. The reset differs: it settles the user id before any task starts.
 */
#include "client_data/onboarding/requests/tutorial_requests.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/club/club_data.h"
#include "client_data/club/club_manager.h"
#include "client_data/onboarding/requests/onboarding_documents.h"
#include "client_data/onboarding/tutorial/user_tutorial_loops.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/request_steps.h"
#include "client_data/session/reload/session_reload_steps.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/messages/game_account/tutorial.h"
#include "platform/async/task.h"

namespace client_data::onboarding {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using detail::MyUser;
using detail::TutorialDocuments;
using platform::async::Task;
using RequestStatus = TutorialRequests::RequestStatus;

// A name serves both the run and its answer, so the two must match. Both overloads of
// RequestGetTutorialLoops share GET_LOOPS.
constexpr std::string_view GET_LOOPS = "RequestGetTutorialLoops";
constexpr std::string_view GET_LOOP = "RequestGetTutorialLoop";
constexpr std::string_view FINISH_LOOPS = "RequestFinishTutorialLoops";
constexpr std::string_view RESET_OBJECTS = "RequestResetTutorialObjects";
constexpr std::string_view MATCH_IS_IMMEDIATE = "RequestGetFirstOnboardingLeagueMatchIsImmediate";
constexpr std::string_view FIRST_QUALIFICATION = "RequestGetIsFirstQualificationMatch";

// Treats a forced loop like an active one. FirstQualification must tell the two apart and so does
// not use this.
bool IsActive(TutorialLoopState state) {
    return state == TutorialLoopState::ACTIVE || state == TutorialLoopState::FORCED_ACTIVE;
}

// ---- the bodies ----

Task<> GetAllLoops(TutorialRequests::LoopsCallback callback, TutorialSettings settings) {
    // Without a user the callback has been answered through MyUser, so the body just ends;
    // enqueueing here as well would answer twice.
    const auto me = MyUser(callback, GET_LOOPS);
    if (!me) co_return;
    auto reading = UserTutorialLoops::GetTutorialLoopsAsync(me, std::move(settings), true);
    auto read = co_await reading;
    // The read's status and list go on together and unchecked, so a failed read reaches the
    // callback with its own code and whatever list it gave.
    CallbackQueue::Enqueue(callback, GET_LOOPS, std::move(read));
}

// The parameters are taken by value because the coroutine can outlive the call that made it; its
// frame then owns the settings and types across the co_await.
Task<> GetSomeLoops(TutorialRequests::LoopsCallback callback, TutorialSettings settings, std::vector<TutorialLoopType> types) {
    const auto me = MyUser(callback, GET_LOOPS);
    if (!me) co_return;
    auto reading = UserTutorialLoops::GetTutorialLoops(me, std::move(settings), std::move(types), true);
    auto read = co_await reading;
    CallbackQueue::Enqueue(callback, GET_LOOPS, std::move(read));
}

Task<> GetOneLoop(TutorialRequests::LoopCallback callback, TutorialSettings settings, TutorialLoopType type) {
    const auto me = MyUser(callback, GET_LOOP);
    if (!me) co_return;
    auto reading = UserTutorialLoops::GetTutorialLoop(me, std::move(settings), type, true);
    auto read = co_await reading;
    // A failed read is passed on too, with the record that came with it.
    CallbackQueue::Enqueue(callback, GET_LOOP, std::move(read));
}

Task<> FinishLoops(TutorialRequests::StatusCallback callback, std::vector<TutorialLoopType> types) {
    const auto me = MyUser(callback, FINISH_LOOPS);
    if (!me) co_return;
    auto edits = std::make_shared<std::vector<std::shared_ptr<::Message::Services::GameAccount::TutorialLoopEdit>>>();
    // Builds one edit per element without merging: OPEN_PACK, CLAIM_PACK, OPEN_PACK gives three
    // edits in that order. With no types the list stays empty and is still handed to the write.
    for (const TutorialLoopType type : types) {
        auto edit = std::make_shared<::Message::Services::GameAccount::TutorialLoopEdit>();
        edit->Type = type;
        edit->State = TutorialLoopState::FINISHED;
        edits->push_back(std::move(edit));
    }
    auto writing = UserTutorialLoops::SetTutorialLoops(me, std::move(edits));
    const RequestStatus status = co_await writing;
    CallbackQueue::Enqueue(callback, FINISH_LOOPS, status);
}

Task<> ResetObjects(TutorialRequests::StatusCallback callback, TutorialSettings settings, std::string id) {
    // Uses the id it was given instead of MyUser, and GetOrCreate fills in missing entries, so
    // this body has no NotFound path.
    auto user = user::UserManager::Users()->GetOrCreate(id);
    auto club = club::ClubManager::Clubs()->GetOrCreate(id);
    const auto team = team::data::TeamManager::Teams()->GetOrCreate(id);
    auto resetting = session::SessionReloadSteps::ResetTutorialObjectsAsync(std::move(settings), std::move(user),
                                                                            std::move(club), team->Players());
    co_await resetting;
    // Reached when the reset comes back without throwing; an error leaves the body earlier and is
    // answered as FAIL.
    CallbackQueue::Enqueue(callback, RESET_OBJECTS, RequestStatus::SUCCESS);
}

Task<> MatchIsImmediate(TutorialRequests::BoolCallback callback, TutorialSettings settings) {
    const auto me = MyUser(callback, MATCH_IS_IMMEDIATE);
    if (!me) co_return;
    auto reading = UserTutorialLoops::GetTutorialLoop(me, std::move(settings), TutorialLoopType::SELECT_MATCH_CARD, true);
    const auto [status, loop] = co_await reading;
    // On a failed read Check answers with that status and false, so the loop below is looked at
    // only after a successful read.
    if (!runner::steps::Check(status, callback, MATCH_IS_IMMEDIATE)) co_return;
    // Both parts are needed: a FORCED_ACTIVE loop without the override flag gives false here,
    // though FirstQualification gives true for it.
    CallbackQueue::Enqueue(callback, MATCH_IS_IMMEDIATE, RequestStatus::SUCCESS,
                           IsActive(loop.State()) && loop.CanOverrideCurrentLoop());
}

Task<> FirstQualification(TutorialRequests::BoolCallback callback, TutorialSettings settings) {
    const auto me = MyUser(callback, FIRST_QUALIFICATION);
    if (!me) co_return;
    auto reading = UserTutorialLoops::GetTutorialLoops(me, std::move(settings),
                                                       std::vector{TutorialLoopType::SELECT_MATCH_CARD}, true);
    const auto read = co_await reading;
    if (!runner::steps::Check(read.first, callback, FIRST_QUALIFICATION)) co_return;
    bool answer = false;
    // A null list leaves the answer false, still with SUCCESS.
    if (const auto loops = read.second) {
        for (const TutorialLoopDataContainer& loop : *loops) {
            // Unlike the question above, a forced loop counts without the flag.
            answer = answer || loop.State() == TutorialLoopState::FORCED_ACTIVE ||
                     (loop.State() == TutorialLoopState::ACTIVE && loop.CanOverrideCurrentLoop());
        }
    }
    CallbackQueue::Enqueue(callback, FIRST_QUALIFICATION, RequestStatus::SUCCESS, answer);
}

}  // namespace

void TutorialRequests::RequestGetTutorialLoops(LoopsCallback callback) {
    // The lambda copies the callback, since the next statement moves the original into RunRequest.
    auto body = [callback](const TutorialSettings& settings) { return GetAllLoops(callback, settings); };
    runner::RunRequest(std::move(callback), GET_LOOPS, TutorialDocuments(), std::move(body));
}

void TutorialRequests::RequestGetTutorialLoops(std::vector<TutorialLoopType> types, LoopsCallback callback) {
    // The lambda owns the types, and its call operator is const, so each call copies them into the
    // coroutine.
    auto body = [callback, types = std::move(types)](const TutorialSettings& settings) {
        return GetSomeLoops(callback, settings, types);
    };
    runner::RunRequest(std::move(callback), GET_LOOPS, TutorialDocuments(), std::move(body));
}

void TutorialRequests::RequestGetTutorialLoop(TutorialLoopType type, LoopCallback callback) {
    auto body = [callback, type](const TutorialSettings& settings) { return GetOneLoop(callback, settings, type); };
    runner::RunRequest(std::move(callback), GET_LOOP, TutorialDocuments(), std::move(body));
}

void TutorialRequests::RequestFinishTutorialLoop(TutorialLoopType type, StatusCallback callback) {
    // Goes through the list version, so the answer carries the name in FINISH_LOOPS.
    RequestFinishTutorialLoops({type}, std::move(callback));
}

void TutorialRequests::RequestFinishTutorialLoops(std::vector<TutorialLoopType> types, StatusCallback callback) {
    // Takes no settings, as finishing needs no tutorial documents; RunRequest is therefore called
    // without them.
    auto body = [callback, types = std::move(types)] { return FinishLoops(callback, types); };
    runner::RunRequest(std::move(callback), FINISH_LOOPS, std::move(body));
}

void TutorialRequests::RequestResetTutorialObjects(StatusCallback callback) {
    std::optional<std::string> id;
    // Runs at once in the caller, before any task. When it returns false the callback has its
    // answer and `id` may be empty, so `*id` below is valid only past this line. The id is fixed
    // here, while the other bodies look up their user when they run.
    if (!Validator::IsLoggedIn(id, callback, RESET_OBJECTS)) return;
    auto body = [callback, id = std::move(*id)](const TutorialSettings& settings) {
        return ResetObjects(callback, settings, id);
    };
    runner::RunRequest(std::move(callback), RESET_OBJECTS, TutorialDocuments(), std::move(body));
}

void TutorialRequests::RequestGetFirstOnboardingLeagueMatchIsImmediate(BoolCallback callback) {
    auto body = [callback](const TutorialSettings& settings) { return MatchIsImmediate(callback, settings); };
    runner::RunRequest(std::move(callback), MATCH_IS_IMMEDIATE, TutorialDocuments(), std::move(body));
}

void TutorialRequests::RequestGetIsFirstQualificationMatch(BoolCallback callback) {
    auto body = [callback](const TutorialSettings& settings) { return FirstQualification(callback, settings); };
    runner::RunRequest(std::move(callback), FIRST_QUALIFICATION, TutorialDocuments(), std::move(body));
}

}  // namespace client_data::onboarding
