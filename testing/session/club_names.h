#pragma once
// The services a club's naming meets, on the sign-in services double: the
// documents a team name is checked by (with the nationalities offered at
// club creation), the profanity check, and one team served with its update.

#include <string>
#include <vector>

#include "network/core/enums/player.h"
#include "testing/http/service_double.h"
#include "testing/session/sign_in_services.h"

namespace test_kit::session {

inline constexpr const char* kProfanityCheckPath = "/api/vkdaccount/profanitycheck";
inline constexpr const char* kUpdateTeamPath = "/api/team/updateteam";

struct TeamNameRules {
    // The most units a team name may have on the server.
    int maxLength = 12;
    // A pattern no name may match.
    std::string forbidden = "bad";
    std::vector<::Enum::Services::Player::Nationality> nationalities;
};

// The team and public documents of `rules` and a clean profanity check.
void ServeTeamNameRules(SignInServices& services, const TeamNameRules& rules);
// The profanity check's answer for every name.
void AnswerProfanityCheck(SignInServices& services, http::Reply reply);
// The shield of every team served here: SHAPE_3 in this colour.
inline constexpr const char* kTeamEmblemColor = "AA0000";

// A 200 answer of team `id` named `name` with the unique name `uniqueName`.
http::Reply TeamAnswer(const std::string& id, const std::string& name, const std::string& uniqueName);
// Team `id` named `name` with the unique name `uniqueName`, as read and as
// every team update answers.
void ServeTeam(SignInServices& services, const std::string& id, const std::string& name,
               const std::string& uniqueName);

}  // namespace test_kit::session
