#pragma once
// The texts that default sections of the simulator document write, shared by
// this folder's tests (the writer's default arguments: zeros left out); the
// curve's is the match folder's.

#include "network/config/match/match_test_support.h"

#define DEFAULT_SPEEDS                                                                      \
    R"({"maxaccelerationforce":)" DEFAULT_CURVE R"(,"maxspeedbyspeedskill":)" DEFAULT_CURVE \
    R"(,"walk":{},"jog":{},"run":{}})"
#define DEFAULT_MOVEMENT R"({"playermovementrange":{},"playerspeedvalues":)" DEFAULT_SPEEDS "}"
// The rating's event members, without braces.
#define DEFAULT_EVENTS                                                                                               \
    R"("goalscoredotherteam":{},"goalscoredthisteam":{},"ballinterjected":{},"goalscored":{},"goalassisted":{},)"    \
    R"("yellowcard":{},"redcard":{},"foulcaused":{},"penaltycaused":{},"passedwhenoffside":{},"passmade":{},)"       \
    R"("lostball":{},"ballsave":{},"shotatgoalmissedotherteam":{},"successfultackle":{},"successfuldribbles":{},)"   \
    R"("specialabilityused":{},"matchendwin":{},"matchendloss":{},"matchenddraw":{},"matchendonegoalotherteam":{},)" \
    R"("matchendwinbythreegoals":{},"matchendcleansheet":{})"
