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
// The set-piece timings' nine entries, without braces.
#define DEFAULT_PIECES                                                                             \
    R"("goalkick":{},"cornerkick":{},"throwin":{},"defensivefreekick":{},"offensivefreekick":{},)" \
    R"("offsidefreekick":{},"matchpenaltykick":{},"shootoutpenaltykick":{},"kickoff":{})"
#define DEFAULT_ZONE R"({"successchance":{},"margins":{}})"
#define DEFAULT_KEEPER                                                                           \
    R"({"diveguess":{"successchance":{}},"successchance":{},"interjectzoneinner":)" DEFAULT_ZONE \
    R"(,"interjectzonemiddle":)" DEFAULT_ZONE R"(,"interjectzoneouter":)" DEFAULT_ZONE "}"
#define DEFAULT_TACTICS                                                                                                \
    R"({"mentality":{"verydefensive":{},"defensive":{},"balanced":{},"offensve":{},"veryoffensive":{}},)"              \
    R"("tackling":{"casual":{},"normal":{},"committed":{}},"passingtempo":{"low":{},"mixed":{},"high":{}},)"           \
    R"("passingstyle":{"center":{},"left":{},"right":{},"bothflanks":{},"mixed":{}},)"                                 \
    R"("longshoot":{"rarely":{},"sometimes":{},"often":{}},"longpass":{"passshort":{},"passmixed":{},"passlong":{}},)" \
    R"("defensivepress":{"low":{},"sometimes":{},"often":{}}})"
// A new skills section's intensities, numbered through the skills, and its
// weights, numbered through the skill checks.
#define DEFAULT_TWENTY_SKILLS                                                                                    \
    R"([{},{"skill":1},{"skill":2},{"skill":3},{"skill":4},{"skill":5},{"skill":6},{"skill":7},{"skill":8},)"    \
    R"({"skill":9},{"skill":10},{"skill":11},{"skill":12},{"skill":13},{"skill":14},{"skill":15},{"skill":16},)" \
    R"({"skill":17},{"skill":18},{"skill":19}])"
#define DEFAULT_TWENTY_FIVE_CHECKS                                                                                  \
    R"([{"weights":[]},{"skillcheck":1,"weights":[]},{"skillcheck":2,"weights":[]},{"skillcheck":3,"weights":[]},)" \
    R"({"skillcheck":4,"weights":[]},{"skillcheck":5,"weights":[]},{"skillcheck":6,"weights":[]},)"                 \
    R"({"skillcheck":7,"weights":[]},{"skillcheck":8,"weights":[]},{"skillcheck":9,"weights":[]},)"                 \
    R"({"skillcheck":10,"weights":[]},{"skillcheck":11,"weights":[]},{"skillcheck":12,"weights":[]},)"              \
    R"({"skillcheck":13,"weights":[]},{"skillcheck":14,"weights":[]},{"skillcheck":15,"weights":[]},)"              \
    R"({"skillcheck":16,"weights":[]},{"skillcheck":17,"weights":[]},{"skillcheck":18,"weights":[]},)"              \
    R"({"skillcheck":19,"weights":[]},{"skillcheck":20,"weights":[]},{"skillcheck":21,"weights":[]},)"              \
    R"({"skillcheck":22,"weights":[]},{"skillcheck":23,"weights":[]},{"skillcheck":24,"weights":[]}])"
#define DEFAULT_SKILLS                                                                                               \
    R"({"mentalityskilladjustments":{},"teamsstardifferenceadjustments":{},"skillintensity":)" DEFAULT_TWENTY_SKILLS \
    R"(,"skillcheckweights":)" DEFAULT_TWENTY_FIVE_CHECKS "}"
