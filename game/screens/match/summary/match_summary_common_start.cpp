/*
 * Runs the shared opening requests of a summary controller in two steps and hands the outcome to
 * its callback. The user's id is fetched first, because it is the fallback viewpoint that the
 * second step asks about. The match result and the ownership check then travel in one group, so
 * the callback gets both together.
 */
#include "game/screens/match/summary/match_summary_common_start.h"

#include <optional>
#include <utility>

#include "client_data/match/requests/match_summary_requests.h"
#include "client_data/user/requests/user_requests.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/requests/request_group.h"

namespace game::screens::match::summary {

using client_data::match::records::MatchResultDataContainer;
using client_data::match::requests::MatchSummaryRequests;
using client_data::user::UserRequests;
using framework::core::identifiers::DataContextIdentifiers;

void StartWithMatchResult(framework::core::controllers::DataController& controller,
                          const framework::core::controllers::DataController::DataContextPtr& context,
                          const std::string& matchGUID, LoadGroup group, CommonStartDone done) {
    // The opener's viewpoint does not change during a load.
    std::optional<std::string> given;
    if (context) {
        std::string viewpoint;
        if (context->TryGet(DataContextIdentifiers::MatchSummary::VIEWPOINT_USER_GUID(), viewpoint)) {
            given = std::move(viewpoint);
        }
    }
    controller.DataRequest(
        &UserRequests::RequestGetMyUserID,
        [matchGUID, given = std::move(given), group = std::move(group),
         done = std::move(done)](std::optional<std::string> me) {
            // Asked for only now, after the first answer, so a load that ended in the meantime
            // yields no group and done is never called.
            const auto requests = group();
            if (!requests) return;
            // A viewpoint from the opener wins over the user's own id; without either it is an
            // empty string.
            std::string viewpoint = given ? *given : me.value_or(std::string());
            requests->AddRequest(&MatchSummaryRequests::RequestGetMatchResult, {}, MatchSummaryRequests::Id(matchGUID));
            requests->AddRequest(&UserRequests::RequestGetIsUserMe, {}, viewpoint);
            requests->StartHandledRequests(
                [viewpoint, done](MatchResultDataContainer result, bool isMyViewpoint) {
                    done(viewpoint, std::move(result), isMyViewpoint);
                });
        },
        {});
}

}  // namespace game::screens::match::summary
