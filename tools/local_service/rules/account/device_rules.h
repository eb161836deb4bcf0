#pragma once
// The push service's records of devices and activity:
//
//   PatchDeviceToken  each request's patch operations applied to the
//                     caller's record of that device token, made for the
//                     caller when there is none; a change that leaves it
//                     another user's is refused (403), as is an empty token
//                     (400); the records answered
//   GetUserActivity   how many game accounts of the data folder were last
//                     active between the request's two times (both included)

#include "tools/local_service/calls/rules.h"

namespace tools::local_service::rules {

void AddDeviceRules(calls::RuleSet& rules);

}  // namespace tools::local_service::rules
