#pragma once
// The club service's facility rules, by the club document:
//
//   StartFacilityUpgrade   the next level's cash cost (the arena's: the
//                          sub-upgrade's) charged and its time set running;
//                          706 while any upgrade of the club runs, 701 when
//                          the new level would pass the allowed difference
//                          over the lowest unlocked facility, 403 for a
//                          locked facility or one at its top level, 400 for
//                          a sub-upgrade the level does not have
//   FinishFacilityUpgrade  the running upgrade finished now for its coin cost;
//                          604 when none runs
//   ResetFacility          the facility set to the level, its upgrade stopped
//   RenameArena            the document's coin cost charged; 604 for the same name
//   DebugResetTraining     the training sessions of the current cycle forgotten,
//                          so its slots are all there again
//
// Every call works on the account's own club (403 for another), and the
// clock finishes a running upgrade at its end: a plain facility rises a
// level; the arena marks the sub-upgrade finished and rises when the level's
// sub-upgrades are all finished. A finished upgrade is reported as an activity
// (COMPLETE_ARENA_SUBUPGRADE, COMPLETE_<facility>_UPGRADE).

#include <memory>

#include "network/config/club/club_document.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/clock/service_clock.h"
#include "tools/local_service/rules/economy/activities.h"

namespace tools::local_service::rules {

void AddClubRules(calls::RuleSet& rules, ServiceClock& clock, std::shared_ptr<const ::Config::ClubConfig> config,
                  Activities activities);

}  // namespace tools::local_service::rules
