#pragma once
// The triggered-content checks, in queue order, with the request groups
// whose answers they read by position (answer n is the n-th request added).
// Each check calls its report exactly once, true only when it opened
// something; a failed request is nothing to show. Most checks compare a
// server value with a marker in the preference store, so each piece of
// content shows once. The groups are started by the queue without the
// central status policy, so a failure never opens an error popup here.
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/handle.h"
#include "game/screens/guided_content/triggered_content/content_check_queue.h"
#include "platform/time/date_time.h"

namespace engine {
class SceneObject;
}

namespace game::screens::guided_content::triggered_content {

class ContentChecks {
public:
    using Report = CheckReport;
    using Group = std::shared_ptr<RequestGroup>;
    using Schedule = std::function<void(platform::time::DateTime start)>;

    // Arranges a run at the next match's start (device clock).
    Schedule scheduleContentCheck;
    // The season-summary popup's header; carries a league emblem.
    engine::Handle<engine::SceneObject> leagueEmblemTemplate;

    static Group CurrentMatchRequestGroup();
    static Group SeasonSummaryRequestGroup();
    static Group LastFinishedChallengeRequestGroup();
    static Group LoginRewardRequestGroup();
    static Group NotificationPermissionRequestGroup();
    static Group ManagerLevelRequestGroup();
    static Group SeasonPassRewardRequestGroup();
    static Group CheckRenameRequestGroup();
    static Group SpecialOffersRequestGroup();
    static Group LeagueMatchSummaryRequestGroup();

    void CheckCurrentMatch(Report report, Group group) const;
    static void CheckHighlight(Report report, Group group);
    void CheckSeasonSummary(Report report, Group group) const;
    static void CheckLastFinishedChallenge(Report report, Group group);
    static void CheckLoginReward(Report report, Group group);
    static void CheckNotificationPermission(Report report, Group group);
    static void CheckTeamSkillup(Report report, Group group);
    static void CheckManagerLevel(Report report, Group group);
    static void CheckSeasonPassReward(Report report, Group group);
    static void CheckInbox(Report report, Group group);
    static void CheckAnalysis(Report report, Group group);
    static void CheckRenameClub(Report report, Group group);
    static void CheckSpecialOffers(Report report, Group group);
    static void CheckDiscordPopup(Report report, Group group);
    // Not in the chain.
    static void CheckLeagueMatchSummary(Report report, Group group);

    // The fourteen checks in queue order, each with a new group (or none).
    static void AddChecks(std::shared_ptr<const ContentChecks> checks, ContentCheckQueue& queue);
    // The groups the warm-up fetches, in its order.
    static std::vector<Group> WarmUpRequestGroups();
};

}  // namespace game::screens::guided_content::triggered_content
