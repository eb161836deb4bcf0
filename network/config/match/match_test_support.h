#pragma once
// The texts that default match-domain sections write, shared by the match and
// simulator tests (the writer's default arguments: zeros left out).

#define DEFAULT_CURVE R"({"segments":[]})"
#define DEFAULT_SKILL_UP                                                                                 \
    R"({"skillupchances":[{},{"outcome":1},{"outcome":2}],"skillupmultiplier":{},"playerstoselect":[],)" \
    R"("skillstoselect":[],"skillincrease":[]})"
#define DEFAULT_TEAM_SKILL                                     \
    R"({"skillmodifierfromtrainingsessions":)" DEFAULT_CURVE   \
    R"(,"skillmodifierfromrecentmatchresults":)" DEFAULT_CURVE \
    R"(,"skillmodifierfrominactivedays":)" DEFAULT_CURVE "}"
