/*
 * Builds the remarks of a match summary through a chain of request groups, each started from the
 * callback of the one before. Loading hides the block and reads the user's id, then the result and
 * the viewpoint check, then, unless the match is a fake one, its type. The type and two context
 * flags decide whether the panel opens; after that the skills and the remaining facts are read,
 * and the selection code writes rows through AddComment. The steps share the match id, the user's
 * side and the row counter, so each must be set before the next group starts.
 */
#include "game/screens/match/comments/match_summary_comments_data_controller.h"

#include <memory>
#include <optional>
#include <utility>

#include "client_data/formation/formation_requests.h"
#include "client_data/match/records/match_result_records.h"
#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/team/containers/team_average_skill_data_container.h"
#include "client_data/team/requests/team_info_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/requests/request_group.h"
#include "game/shell/localization/localization_manager.h"
#include "game/views/match/summary/match_summary_widgets.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/match/report_classes.h"

namespace game::screens::match::comments {

namespace {

using client_data::match::live::LivePlayerDataContainer;
using client_data::match::records::MatchResultDataContainer;
using client_data::match::records::MatchResultTeamDataContainer;
using client_data::match::requests::MatchSummaryRequests;
using client_data::player::containers::PlayerDataContainer;
using client_data::team::containers::TeamAverageSkillDataContainer;
using client_data::team::requests::TeamInfoRequests;
using client_data::user::UserRequests;
using framework::core::identifiers::DataContextIdentifiers;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using Controller = MatchSummaryCommentsDataController;

// Fixes the slot to the captain, which leaves a function that takes only a callback and so fits
// AddRequest without further arguments.
void GetTeamCaptain(client_data::formation::FormationRequests::PlayerCallback callback) {
    client_data::formation::FormationRequests::RequestGetSpecialPlayer(
        std::move(callback), ::Enum::Services::Player::SpecialFormationSlot::TEAM_CAPTAIN);
}

// A side without records counts as 0.0 possession, so the facts can still be built from such a
// result.
double PossessionOf(const MatchResultTeamDataContainer& team) {
    const auto records = team.Records();
    return records ? records->BallPossession : 0.0;
}

}  // namespace

// Turns the key lists into texts under the same subject index, so a subject finds its praise and
// criticism at the same position in both structures. It needs a LocalizationManager that can
// already answer.
void MatchSummaryCommentsDataController::OnWake() {
    const TermLists& keys = TermLists::Keys();
    for (std::size_t subject = 0; subject < SUBJECT_COUNT; ++subject) {
        // Emptied first, so that a second run replaces the texts instead of adding each one twice.
        terms.positive[subject].clear();
        terms.negative[subject].clear();
        for (const std::string& key : keys.positive[subject]) {
            terms.positive[subject].push_back(shell::localization::LocalizationManager::Term(key));
        }
        for (const std::string& key : keys.negative[subject]) {
            terms.negative[subject].push_back(shell::localization::LocalizationManager::Term(key));
        }
    }
}

// Rows are switched off one by one as well as the panel: AddComment switches on only the rows it
// writes, so a row left on from an earlier match would reappear with its old text once the panel
// opens. Empty handles are skipped.
void MatchSummaryCommentsDataController::HideAll() {
    if (engine::SceneObject* panel = matchCommentsContainer.Get()) panel->SetActive(false);
    for (const auto& row : matchComments) {
        if (auto* shown = row.Get()) shown->Object().SetActive(false);
    }
}

void MatchSummaryCommentsDataController::LoadContent() {
    // Without a context the id is empty and the chain still starts; the match request then has no
    // id to ask for.
    matchGUID_ = DataContext() ? DataContext()->ID() : std::string();
    HideAll();
    const auto group = ActiveRequestGroup();
    group->AddRequest(&UserRequests::RequestGetMyUserID, {});
    // The callback holds a handle, not `this`, because the answer may arrive after the controller
    // is gone. Each later callback resolves the handle again for the same reason.
    group->StartHandledRequests([self = engine::Handle<Controller>(*this)](std::optional<std::string> me) {
        Controller* live = self.Get();
        if (live == nullptr) return;
        const std::string myGUID = me.value_or(std::string());
        // The viewpoint is the user's own unless the context names another one.
        std::string viewpoint = myGUID;
        if (live->DataContext()) {
            std::string given;
            if (live->DataContext()->TryGet(DataContextIdentifiers::MatchSummary::VIEWPOINT_USER_GUID(), given)) {
                viewpoint = std::move(given);
            }
        }
        const auto results = live->ActiveRequestGroup();
        // The callback receives the answers in the order the requests were added, so the two lists
        // must be changed together.
        results->AddRequest(&MatchSummaryRequests::RequestGetMatchResult, {},
                            MatchSummaryRequests::Id(live->matchGUID_));
        results->AddRequest(&UserRequests::RequestGetIsUserMe, {}, viewpoint);
        results->StartHandledRequests([self, myGUID](MatchResultDataContainer result, bool viewpointIsMine) {
            Controller* shown = self.Get();
            if (shown == nullptr) return;
            // Stored before the checks below, so UserIsHomeTeam() is right even when no comments
            // follow. ShowMatchComments later picks the user's side by it.
            shown->userIsHomeTeam_ = myGUID == result.TeamHome().Identifier().value_or(std::string());
            // Another manager's summary gets no comments.
            if (!viewpointIsMine) return;
            // A fake match is passed on as a league match without asking for its type; the context
            // flags still apply to it.
            if (result.IsFakeMatch()) {
                shown->SetupFromMatchType(MatchType::LEAGUE, result, myGUID);
                return;
            }
            const auto type = shown->ActiveRequestGroup();
            type->AddRequest(&MatchSummaryRequests::RequestGetMatchType, {}, MatchSummaryRequests::Id(shown->matchGUID_));
            // The result and the id are captured by value, since this callback runs after the
            // enclosing one has returned.
            type->StartHandledRequests([self, result, myGUID](MatchType matchType) {
                if (Controller* typed = self.Get()) typed->SetupFromMatchType(matchType, result, myGUID);
            });
        });
    });
}

// The live flag is tested first and then demands a league match; the missed flag counts only
// without it and ignores the type. A CHALLENGE match with only the missed flag gets comments, but
// with both flags it gets none.
void MatchSummaryCommentsDataController::SetupFromMatchType(MatchType matchType, const MatchResultDataContainer& matchResult,
                                                            const std::string& myGUID) {
    // Both start as false, so a missing context or a missing entry means no comments.
    bool watchedLive = false;
    bool missedLeague = false;
    if (DataContext()) {
        DataContext()->TryGet(DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), watchedLive);
        DataContext()->TryGet(DataContextIdentifiers::MatchSummary::IS_MISSED_LEAGUE_MATCH(), missedLeague);
    }
    if (watchedLive) {
        if (matchType != MatchType::LEAGUE) return;
    } else if (!missedLeague) {
        return;
    }
    const bool home = myGUID == matchResult.TeamHome().Identifier().value_or(std::string());
    const MatchResultTeamDataContainer& opponent = home ? matchResult.TeamAway() : matchResult.TeamHome();
    ShowMatchComments(opponent.Identifier().value_or(std::string()));
}

// The panel opens before the requests are answered, so a failed request leaves it open with no
// rows. The caller must have set matchGUID_ and userIsHomeTeam_ by then.
void MatchSummaryCommentsDataController::ShowMatchComments(const std::string& opponentGUID) {
    if (engine::SceneObject* panel = matchCommentsContainer.Get()) panel->SetActive(true);
    // Back to the first row, as the counter may still hold the count of an earlier match.
    comments_ = 0;
    const auto skills = ActiveRequestGroup();
    skills->AddRequest(&TeamInfoRequests::RequestGetTeamAverageSkill, {});
    skills->AddRequest(&TeamInfoRequests::RequestGetTeamAverageSkillInTeam, {}, TeamInfoRequests::TeamId(opponentGUID));
    skills->AddRequest(&MatchSummaryRequests::RequestGetMatchResult, {}, MatchSummaryRequests::Id(matchGUID_));
    // Unlike the handled groups above, StartRequests passes the status to the callback, which has
    // to check it before it uses the answers.
    skills->StartRequests([self = engine::Handle<Controller>(*this), opponentGUID](
                              RequestStatus status, TeamAverageSkillDataContainer mine,
                              TeamAverageSkillDataContainer theirs, MatchResultDataContainer result) {
        Controller* live = self.Get();
        if (live == nullptr || !status.IsSuccess()) return;
        const MatchResultTeamDataContainer& user = live->userIsHomeTeam_ ? result.TeamHome() : result.TeamAway();
        const MatchResultTeamDataContainer& opponent = live->userIsHomeTeam_ ? result.TeamAway() : result.TeamHome();
        // Shared, because the callback of the next group completes these facts after this one has
        // ended.
        auto facts = std::make_shared<MatchFacts>();
        facts->user = SideFactsOf(user, opponent, PossessionOf(user));
        facts->opponent = SideFactsOf(opponent, user, PossessionOf(opponent));
        const OpponentType strength =
            OpponentTypeOf(mine.AverageSkill.AchievedSkill(), theirs.AverageSkill.AchievedSkill());
        // The goal difference is seen from the user's side: a 2:0 win gives 2, a 0:2 defeat gives
        // -2.
        const std::int32_t positiveRemarks =
            PositiveRemarks(OutcomeTypeOf(facts->user.goals - facts->opponent.goals), strength);

        const auto match = live->ActiveRequestGroup();
        const MatchSummaryRequests::Id id(live->matchGUID_);
        match->AddRequest(&MatchSummaryRequests::RequestGetPlayers, {}, id);
        match->AddRequest(&TeamInfoRequests::RequestGetPreparation, {});
        match->AddRequest(&TeamInfoRequests::RequestGetPreparationInTeam, {}, TeamInfoRequests::TeamId(opponentGUID));
        // Nobody in the role, or nobody named, is a fact of the match, not a failure.
        match->AddRequest(&GetTeamCaptain, {RequestStatusCode::NotFound});
        match->AddRequest(&MatchSummaryRequests::RequestGetMostValuablePlayer, {RequestStatusCode::NotFound}, id);
        match->AddRequest(&MatchSummaryRequests::RequestGetMatchTeamCardsPlayed, {}, id);
        match->AddRequest(&MatchSummaryRequests::RequestGetMatchTeamChangedTactics, {}, id);
        match->StartRequests([self, facts, positiveRemarks](RequestStatus matchStatus, MatchSummaryRequests::Players players,
                                                           std::int32_t preparation, std::int32_t opponentPreparation,
                                                           PlayerDataContainer captain, MatchSummaryRequests::Id mostValuable,
                                                           std::int32_t cardsPlayed, bool changedTactics) {
            Controller* shown = self.Get();
            if (shown == nullptr || !matchStatus.IsSuccess()) return;
            // Without a player list the facts keep their default value.
            if (players) facts->players = *players;
            facts->userPreparation = preparation;
            facts->opponentPreparation = opponentPreparation;
            facts->captain = captain.GUID();
            // With nobody named, the id becomes an empty string.
            facts->mostValuablePlayer = mostValuable.value_or(std::string());
            facts->cardsPlayed = cardsPlayed;
            facts->changedTactics = changedTactics;
            // Lets the selection code write rows without knowing the controller. It returns false
            // when the controller is gone or no row was written.
            const CommentWriter add = [self](bool positive, const std::vector<std::string>& texts,
                                             const std::string& parameter) {
                Controller* writer = self.Get();
                return writer != nullptr && writer->AddComment(positive, texts, parameter);
            };
            SelectComments(*facts, shown->terms, positiveRemarks, shown->matchComments.size(), add);
        });
    });
}

// The counter is both the number of rows written and the index of the next one. It moves only
// after a row is filled, so a refused comment uses up no row. With four rows the fifth call finds
// 4 >= 4 and returns false.
bool MatchSummaryCommentsDataController::AddComment(bool positive, const std::vector<std::string>& terms,
                                                    const std::string& parameter) {
    const std::optional<std::string> text = PickComment(terms, parameter);
    if (!text || comments_ >= matchComments.size()) return false;
    views::match::summary::MatchSummaryMatchComment* row = matchComments[comments_].Get();
    if (row == nullptr) return false;
    row->Object().SetActive(true);
    row->Setup(positive, *text);
    ++comments_;
    return true;
}

}  // namespace game::screens::match::comments
