/*
 * Builds a complete starting world for the local service from one seed: a user, seven bot teams,
 * their league, a cup, a market, social records and a shop. MakeWorld reads the names, fixes the
 * random source and the clock, then runs a Maker, whose steps append records to one shared list
 * that is returned at the end. Each record is written as JSON and read through its own message
 * class, so a wrong key or value stops the run with a MakerError. The steps have an order: the
 * user comes first among the teams, league and cup need the finished team list, and reward-track
 * levels are filled in last. Draws come from one random sequence, so adding, removing or moving a
 * draw changes the values drawn after it for the same seed.
 */
#include "tools/local_service/world_maker/world_maker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/json/json_reader.h"
#include "common/random/random_generator.h"
#include "common/random/seeded_random_source.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/challenge/challenge_extensions.h"
#include "network/config/league/league_document.h"
#include "network/config/match/match_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/config/league/league_values.h"
#include "network/config/player/player_document.h"
#include "network/config/region/region_document.h"
#include "network/config/reward_track/reward_track_definitions.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/enums/player.h"
#include "network/core/enums/team.h"
#include "network/messages/challenge_match_maker/challenges.h"
#include "network/messages/club/club_response.h"
#include "network/messages/club/transfer.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/inbox/inbox.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/shop/shop.h"
#include "network/messages/league_match_maker/league_rounds.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match/match_response.h"
#include "network/messages/player/academy_lists.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/scouting.h"
#include "network/messages/club/loan.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/reward_track/reward_track.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "network/messages/reward_track/reward_response.h"
#include "network/messages/social/chat.h"
#include "network/messages/social/friends.h"
#include "network/messages/social_league/social_groups.h"
#include "network/messages/team/team_requests.h"
#include "network/messages/team/team_response.h"
#include "network/rules/league/match_utils.h"
#include "network/rules/positions/player_utils.h"
#include "network/rules/salary/player_utils.h"
#include "network/rules/skill/player_response_extensions.h"
#include "network/rules/skill/player_utils.h"
#include "platform/time/clock.h"
#include "platform/time/time_span.h"
#include "tools/local_service/rules/economy/activities.h"
#include "tools/local_service/world/json_check.h"
#include "tools/local_service/world/seed.h"

namespace tools::local_service::world_maker {
namespace {

using nlohmann::json;
using common::random::RandomGenerator;
using common::reflection::ClassDesc;
using platform::time::DateTime;
using platform::time::TimeSpan;
using world::RecordPtr;
namespace player = ::Message::Services::Player;
namespace enums = ::Enum::Services::Player;
using enums::FormationSlot;
using enums::PlayingPosition;
namespace rules = ::network::rules::PlayerUtils;

// The id is shared by the user's account, team, club, shop and other records, which are told apart
// by class. PlayerId compares a squad's owner with world::SEED_ACCOUNT, so that constant has to
// hold the same text or making the user's squad throws.
constexpr const char* kUser = "local-user";
constexpr const char* kLeague = "league-1";
// More than the group's size hangs on this count. The league document's season must be 2 * kBots
// rounds, cup-local must take kBots + 1 teams, PlayerId accepts bot numbers up to 15, and
// MakeSocial and MakeLoansAndScouts name bots by number.
constexpr int kBots = 7;                 // the group: the user and seven bots
constexpr int kSeason = 1;
// Skills casts the numbers 0 to 19 straight to SkillType, so this must not run past the values of
// that enum.
constexpr int kSkillTypes = 20;
// MakeMarket reads one entry of its position table for each player, so a higher count needs a
// longer table there.
constexpr int kMarketPlayers = 12;
// The friends are bots 1 to kFriends. MakeSocial reads four of them by index and uses the last bot
// as a stranger who asks to be a friend, so the count has to stay at 4 or more and below kBots.
constexpr int kFriends = 5;

// ---- names ----

struct Nation {
    enums::Nationality nation;
    std::vector<std::string> first;
    std::vector<std::string> last;
};

struct Names {
    std::vector<Nation> nations;
    // The order counts: bot n plays under the entry at index n - 1, so reordering the file renames
    // the bots without changing a single draw.
    std::vector<std::pair<std::string, std::string>> clubs;  // name, arena
    std::vector<std::string> users;
};

// An item that is not a string makes get throw a JSON exception, which ReadNames turns into a
// MakerError with the file's name.
std::vector<std::string> Texts(const json& list) {
    std::vector<std::string> texts;
    for (const json& item : list) texts.push_back(item.get<std::string>());
    return texts;
}

// Reads the name lists and checks them before anything is drawn. A missing key, a wrong type or
// broken JSON surfaces as a json::exception and is rethrown as a MakerError that starts with the
// path, so the caller has one kind of error to handle for a bad file.
Names ReadNames(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw MakerError(file.string() + ": cannot be read");
    Names names;
    try {
        const json document = json::parse(in);
        const common::reflection::EnumDesc& nationalities = common::reflection::EnumTraits<enums::Nationality>::Desc();
        for (const json& entry : document.at("nationalities")) {
            const std::string name = entry.at("nation").get<std::string>();
            // The file names a nationality by its enum member's name. A name the enum does not
            // have ends the run instead of being skipped, since a dropped entry would shift the
            // later picks without notice.
            const auto* member = nationalities.FindByName(name);
            if (member == nullptr) throw MakerError(file.string() + ": no nationality " + name);
            names.nations.push_back(
                {static_cast<enums::Nationality>(member->value), Texts(entry.at("first")), Texts(entry.at("last"))});
        }
        for (const json& club : document.at("clubs")) names.clubs.emplace_back(club.at(0), club.at(1));
        names.users = Texts(document.at("users"));
    } catch (const json::exception& e) {
        throw MakerError(file.string() + ": " + e.what());
    }
    // The file needs at least one nationality, 8 clubs and 5 user names. KeepRegionsNations checks
    // the nationalities once more after it has removed those the region document does not list.
    if (names.nations.empty() || names.clubs.size() < kBots + 1 || names.users.size() < kFriends) {
        throw MakerError(file.string() + ": too few names");
    }
    return names;
}

// ---- records through their classes ----

template <class T>
std::shared_ptr<T> Make(const json& value) {
    const std::string where = value.contains("id") ? value["id"].get<std::string>() : std::string(T::Desc().Name());
    if (auto problem = world::UnknownKey(value.dump(), T::Desc())) throw MakerError(where + ": " + *problem);
    auto record = common::json::Deserializer::Deserialize<T>(value.dump());
    if (!record) throw MakerError(where + ": does not read as " + std::string(T::Desc().Name()));
    std::string errors;
    if (!record->Validate(errors)) throw MakerError(where + ": " + errors);
    return record;
}

// Writes month, day, year, hour, minute, second and millisecond without separators, zero-padded.
// Half past noon on 2 January 2026 becomes 01022026123000000. The month comes first, so these
// strings do not sort by time across years.
std::string Time(DateTime time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d%04d%02d%02d%02d%03d", time.Month(), time.Day(), time.Year(),
                  time.Hour(), time.Minute(), time.Second(), time.Millisecond());
    return text;
}

DateTime Base() { return world::SeedBaseTime(); }
// Days count from the base time and may be negative or fractional: At(-0.25) is six hours before
// it and At(1.5) is 36 hours after. Times given this way keep their distances when the base time
// moves.
std::string At(double days) { return Time(Base() + TimeSpan::FromDays(days)); }

// Both ends can come up, unlike the upper bound used in Pick: Draw(0, 3) has four outcomes, so
// Draw(0, 3) == 0 holds for about one draw in four.
int Draw(int min, int max) { return RandomGenerator::NextInclusive(min, max); }
// The list must not be empty, as there is then no index to draw. The reference points into the
// list, so it is good for as long as the list is neither changed nor destroyed.
template <class T>
const T& Pick(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(RandomGenerator::NextExclusive(0, static_cast<std::int32_t>(list.size())))];
}

// Pads with zeros on the left and does not cut: 3 becomes 03 and 123 stays 123. The two-digit
// default matters for bot ids, because PlayerId accepts a bot group only with exactly two digits.
// The size test guards the unsigned subtraction, which would wrap round for text longer than the
// width.
std::string Number(int value, int width = 2) {
    std::string text = std::to_string(value);
    return std::string(text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0, '0') + text;
}

// ---- the world ----

class Maker {
public:
    // Collects what the later steps need from the sample documents and fails at once if something
    // is missing, before the first draw. The reference casts throw std::bad_cast when a sample's
    // content is not of the class its name promises. KeepRegionsNations narrows names_ here
    // because Pick depends on the length of the list.
    Maker(const SampleSet& samples, Names names, std::int32_t seed) : names_(std::move(names)), seed_(seed) {
        for (const DocumentSample& document : samples.documents) {
            if (document.name == "PlayerConfig") {
                const auto& response = dynamic_cast<const ::Config::PlayerConfigResponse&>(*document.content);
                playerConfig_ = ::Config::PlayerConfig::FromResponse(response);
            } else if (document.name == "RewardTrackConfig") {
                const auto& response = dynamic_cast<const ::Config::RewardTrackConfigResponse&>(*document.content);
                rewardTracks_ = ::Config::RewardTrackConfig::FromResponse(response);
            }
        }
        if (!playerConfig_) throw MakerError("no PlayerConfig sample");
        if (!rewardTracks_) throw MakerError("no RewardTrackConfig sample");
        challenges_ = DocumentOf<::Config::ChallengeConfig, ::Config::ChallengeConfigResponse>(samples);
        matchConfig_ = DocumentOf<::Config::MatchConfig, ::Config::MatchConfigResponse>(samples);
        simulatorShared_ = DocumentOf<::Config::SimulatorSharedConfig, ::Config::SimulatorSharedConfigResponse>(samples);
        KeepLeagueCalendar(samples);
        KeepRegionsNations(samples);
    }

    template <class Config, class Response>
    static std::shared_ptr<const Config> DocumentOf(const SampleSet& samples) {
        for (const DocumentSample& document : samples.documents)
            if (document.name == Config::DOCUMENT_NAME)
                return Config::FromResponse(dynamic_cast<const Response&>(*document.content));
        throw MakerError("no " + std::string(Config::DOCUMENT_NAME) + " sample");
    }

    // The fixtures follow the league document's rounds: a double round robin of the group.
    void KeepLeagueCalendar(const SampleSet& samples) {
        for (const DocumentSample& document : samples.documents) {
            if (document.name != "LeagueConfig") continue;
            const auto& league = dynamic_cast<const ::Config::LeagueConfigResponse&>(*document.content);
            // A league document without seasons leaves the loop for the same error as no league
            // document at all.
            if (!league.Seasons) break;
            if (league.Seasons->SeasonLengthRounds != 2 * kBots) {
                throw MakerError("the league document's season is not a double round robin of " +
                                 std::to_string(kBots + 1) + " teams");
            }
            // The document counts minutes and At counts days: a round of 2880 minutes gives 2, so
            // round r starts 2 * r days after the base time.
            roundDays_ = league.Seasons->RoundLengthMinutes / (24 * 60);
            return;
        }
        throw MakerError("no season in the LeagueConfig sample");
    }

    // Players are of the nationalities of the region document's widest level.
    void KeepRegionsNations(const SampleSet& samples) {
        std::set<enums::Nationality> listed;
        for (const DocumentSample& document : samples.documents) {
            if (document.name != "RegionConfig") continue;
            const auto& regions = dynamic_cast<const ::Config::RegionConfigResponse&>(*document.content);
            if (!regions.RegionLevels) continue;
            for (const auto& level : *regions.RegionLevels) {
                if (!level || level->Level != enums::NationalityRegionLevel::ALL_NATIONALITIES || !level->NationalityRegions) continue;
                for (const auto& region : *level->NationalityRegions) {
                    if (region && region->Nationalities) listed.insert(region->Nationalities->begin(), region->Nationalities->end());
                }
            }
        }
        std::erase_if(names_.nations, [&](const Nation& nation) { return !listed.count(nation.nation); });
        if (names_.nations.empty()) throw MakerError("no name list for a nationality of the region document");
    }

    // Runs the steps in the order their results are needed. The user goes in at index 0 of the
    // teams, which MakeLeague relies on to tell the user's matches from those between bots, and
    // bot n lands at index n. It can be called once for each Maker, because the record list is
    // moved out.
    std::vector<RecordPtr> Make() {
        MakeUser();
        std::vector<std::string> teams = {kUser};
        for (int bot = 1; bot <= kBots; ++bot) teams.push_back(MakeBot(bot));
        MakeLeague(teams);
        MakeChallenges(teams);
        MakeMarket();
        MakeAcademy();
        MakeLoansAndScouts();
        MakeSocial();
        MakeInbox();
        MakeEconomy();
        // Has to stay behind the steps that add reward tracks, as it fills in the levels of those
        // already in the list.
        TrackLevels();
        // A member is not moved on return by itself; without std::move the whole list of pointers
        // would be copied.
        return std::move(records_);
    }

private:
    template <class T>
    void Add(const json& value) {
        // The full qualification is needed because the member function Make hides the free
        // template of the same name inside this class.
        records_.push_back(::tools::local_service::world_maker::Make<T>(value));
    }

    // The starters' slots, the bench's positions and the reserves'.
    static std::vector<PlayingPosition> Bench() {
        return {PlayingPosition::GOALKEEPER, PlayingPosition::CENTER_BACK, PlayingPosition::FULL_BACK,
                PlayingPosition::CENTER_MIDFIELDER, PlayingPosition::SIDE_MIDFIELDER,
                PlayingPosition::DEFENDING_MIDFIELDER, PlayingPosition::CENTER_FORWARD};
    }
    // Five more for the user's squad, numbers 19 to 23. They belong to the team but have no slot,
    // neither in the eleven nor on the bench.
    static std::vector<PlayingPosition> Reserves() {
        return {PlayingPosition::CENTER_BACK, PlayingPosition::CENTER_MIDFIELDER,
                PlayingPosition::CENTER_ATTACKING_MIDFIELDER, PlayingPosition::WING_BACK,
                PlayingPosition::CENTER_FORWARD};
    }

    // Draws a value, a maximum and a flag for each skill type. Skills that count for the position
    // lie around level + 6 and the others around level - 8: at level 42 that is 42 to 54 against
    // 28 to 40.
    json Skills(PlayingPosition position, int level, int potential) const {
        json skills = json::array();
        for (int type = 0; type < kSkillTypes; ++type) {
            const bool relevant = rules::IsRelevant(static_cast<enums::SkillType>(type), *playerConfig_, position);
            const int centre = relevant ? level + 6 : level - 8;
            const int value = std::clamp(centre + Draw(-6, 6), 1, 95);
            // The maximum starts from the player's potential but is kept at or above the current
            // value and at most 99. With value 54, potential 48 and a draw of 5 it would be 53, so
            // it becomes 54.
            const int maximum = std::clamp(std::max(value, potential + Draw(-5, 5)), value, 99);
            skills.push_back({{"t", type}, {"v", value}, {"m", maximum}, {"k", Draw(0, 3) == 0}});
        }
        return skills;
    }

    // One player of `owner`'s squad, or of nobody (an academy recruit) with an empty owner.
    json Player(const std::string& id, const std::string& owner, PlayingPosition position, FormationSlot slot,
                int jersey, int level, int ageMin, int ageMax) {
        const Nation& nation = Pick(names_.nations);
        const int age = Draw(ageMin, ageMax);
        // Younger players have more room to grow. The upper end of the draw is twice the years
        // left to 30 and at least 2: a 17-year-old of level 42 gets a potential from 42 to 68, a
        // player of 29 or older at most 44.
        const int potential = std::clamp(level + Draw(0, std::max(2, (30 - age) * 2)), level, 99);
        const auto sided = rules::ToSidedPlayingPositions(position, enums::SidePreference::BOTH);
        enums::SidePreference side = enums::SidePreference::RIGHT;
        // A starter's foot follows the side of his slot, and a slot without a side leaves the
        // right foot. Other players draw a foot where the position depends on one, so whether a
        // random number is used here varies with slot and position.
        if (slot != FormationSlot::NONE && slot != FormationSlot::BENCH) {
            const auto foot = rules::ToFoot(rules::ToSidedPlayingPosition(slot));
            if (foot != enums::SidePreference::DEFAULT) side = foot;
        } else if (rules::DependsOnFoot(position)) {
            side = Draw(0, 1) == 0 ? enums::SidePreference::LEFT : enums::SidePreference::RIGHT;
        }
        // The braces build an object from pairs whose first part is a string. Empty values are
        // spelled json::object() or json::array() because a plain empty pair of braces would
        // become null.
        json record = {
            {"id", id},
            {"firstname", Pick(nation.first)},
            {"lastname", Pick(nation.last)},
            {"age", age},
            {"height", position == PlayingPosition::GOALKEEPER ? Draw(184, 198) : Draw(168, 194)},
            {"weight", Draw(64, 92)},
            {"nation", static_cast<int>(nation.nation)},
            {"playertraits",
             json::array({{{"traittype", Draw(0, 4)}, {"traitlevel", Draw(1, 3)}}})},
            {"energy", Draw(70, 100) / 100.0},
            {"morale", Draw(50, 90) / 100.0},
            {"records", json::object()},
            {"seasonrecords", json::array()},
            {"jnum", jersey},
            {"fslot", static_cast<int>(slot)},
            {"preferredside", static_cast<int>(side)},
            {"mpps", static_cast<int>(position)},
            {"status", json::array()},
            {"skills", Skills(position, level, potential)},
            {"analysis", json::object()},
        };
        (void)sided;
        // The rules read the record itself: its role average prices the player.
        const auto drawn = ::tools::local_service::world_maker::Make<player::PlayerResponse>(record);
        // Salary and value have to follow the skills just drawn, not the level asked for, since
        // the draws move a player away from that level.
        const double skill = player::PlayerResponseExtensions::CurrentRoleAverageSkill(*drawn, *playerConfig_);
        const std::int32_t salary =
            rules::RoundedSalary(rules::ModifiedSalary(*playerConfig_, skill, potential, age, position, -1));
        record["dailysalary"] = salary;
        // The value is derived from the rounded salary, so the two fields keep the fixed ratio of
        // kValuePerSalary: a salary of 100 gives a value of 6000.
        record["playervalue"] = salary * kValuePerSalary;
        // An empty owner leaves the owner, the contract and its history out altogether instead of
        // writing empty ones. That is how academy recruits and scouted players become players
        // without a club.
        if (!owner.empty()) {
            record["owner"] = owner;
            // The contract repeats the owner and the salary, so a later change to either must be
            // made in both places. It began 30 to 400 days before the base time and runs for
            // another 90 to 900 days, so no player starts with an expired one.
            record["contract"] = {{"contracttype", 1},
                                  {"owner", owner},
                                  {"cost", salary},
                                  {"starttime", At(-Draw(30, 400))},
                                  {"endtime", At(Draw(90, 900))}};
            record["contracthistory"] = json::array();
        }
        // A few players of note: a special ability once the skill allows it.
        if (level >= 40 && Draw(0, 7) == 0) {
            record["sas"] = json::array({{{"sreq", std::min(99, level + 10)}}});
        }
        return record;
    }

    // A squad of `owner`: the eleven of a 4-4-2, a bench and, for the user, reserves.
    void Squad(const std::string& owner, int level, bool reserves) {
        std::vector<std::pair<PlayingPosition, FormationSlot>> places;
        for (FormationSlot slot : rules::GetFormationSlots(::Enum::Services::Team::TeamFormation::FORMATION_442)) {
            places.emplace_back(rules::ToPlayingPosition(slot), slot);
        }
        for (PlayingPosition position : Bench()) places.emplace_back(position, FormationSlot::BENCH);
        if (reserves) {
            for (PlayingPosition position : Reserves()) places.emplace_back(position, FormationSlot::NONE);
        }
        int number = 1;
        for (const auto& [position, slot] : places) {
            const std::string id = PlayerId(seed_, owner, number);
            // Each player's level is drawn within 4 of the squad's: the user's squad at 42 has
            // players asked for at 38 to 46.
            Add<player::PlayerResponse>(Player(id, owner, position, slot, number, level + Draw(-4, 4), 17, 34));
            ++number;
        }
    }

    // Everything about the look follows from the colour number by remainders, so no draws are
    // used. Bot 7 gets colour 7 and colour (7 + 5) % 12 = 0 for its jersey; the two differ for any
    // number because they lie five places apart in a table of twelve.
    json Team(const std::string& id, const std::string& name, int colour) const {
        static const char* const kColours[] = {"1F4E9C", "B22222", "2E8B57", "FFD700", "4B0082", "FF8C00", "008B8B",
                                               "8B4513", "DC143C", "191970", "556B2F", "800000"};
        json tactics = json::array();
        // The first tactic type has five unlocked levels and the seven others three. The current
        // level has to be one of the unlocked ones: 3 out of 0 to 4 here, 1 out of 0 to 2 below.
        tactics.push_back({{"type", 0}, {"current", 3}, {"unlocked", json::array({0, 1, 2, 3, 4})}});
        for (int type = 1; type <= 7; ++type) {
            tactics.push_back({{"type", type}, {"current", 1}, {"unlocked", json::array({0, 1, 2})}});
        }
        return {
            {"id", id},
            {"teamname", name},
            // The client asks for a rename while the two names differ (the
            // service's mark of a name that has to change): a seeded team's are one.
            {"uniquename", name},
            {"jersey", {{"p", colour % 3}, {"c1", kColours[colour % 12]}, {"c2", "FFFFFF"}, {"c3", kColours[(colour + 5) % 12]}}},
            {"emblem", {{"shape", colour % 3}, {"symbol", colour % 4}, {"maincolor", kColours[colour % 12]}, {"bordercolor", "FFFFFF"}}},
            {"tactics", {{"generictactics", tactics}}},
            {"foundationdate", At(-30)},
            {"records", json::object()},
            {"matchstreak", json::array()},
            {"trophies", json::array()},
            {"league", {{"cid", kLeague}, {"cgp", 0}, {"cs", kSeason}, {"hid", kLeague}, {"hs", kSeason}}},
            {"desiredmatchcards", json::array()},
        };
    }

    // One level serves for all facilities of the club. The id is the team's id, since club and
    // team are separate records of the same owner.
    json Club(const std::string& id, const std::string& arena, int level) const {
        return {
            {"id", id},
            {"arenafacility", {{"facilitylevel", level}, {"arenaname", arena}}},
            {"trainingfacility", {{"facilitylevel", level}, {"traininghistory", json::array()}}},
            {"academyfacility", {{"facilitylevel", level}, {"pickhistory", json::array()}}},
            {"boardroomfacility", {{"facilitylevel", level}}},
            {"transferfacility", {{"facilitylevel", level}}},
        };
    }

    // The client reads a track's levels beside its definition's, one for one: every track gets a tracked level
    // per defined level, those its count reaches unlocked at the base time, as the service's activities do.
    void TrackLevels() {
        const ::tools::local_service::rules::Activities activities(rewardTracks_);
        for (const RecordPtr& record : records_) {
            auto track = std::dynamic_pointer_cast<::Message::Services::RewardTrack::RewardTrackResponse>(record);
            if (!track) continue;
            const auto definition = activities.DefinitionOf(*track);
            if (!definition || !definition->Levels || definition->Levels->empty())
                throw MakerError(track->Identifier.value_or("") + ": no definition with levels in the RewardTrackConfig sample");
            activities.Unlock(*track, Base());
        }
    }

    // A manager level is the owner's track of the reward-track document's manager-level definition.
    void ManagerLevel(const std::string& owner, int count) {
        Add<::Message::Services::RewardTrack::RewardTrackResponse>({{"id", owner + "-manager-level"},
                                                                    {"owner", owner},
                                                                    {"definitionid", "manager_level"},
                                                                    {"creationtime", At(-30)},
                                                                    {"count", count},
                                                                    {"levels", json::array()}});
    }

    // Makes the user's own records, from account to squad. The coins and the cash given here are
    // the totals MakeEconomy ends its transactions with, so the amounts have to be changed in both
    // places.
    void MakeUser() {
        // Past the qualification rounds and the onboarding challenge, with the tutorial still to run.
        Add<::Message::Services::GameAccount::GameAccountResponse>({
            {"id", kUser},
            {"creationdate", At(-30)},
            {"coins", 150},
            {"cash", 25000},
            {"rewardtracklastfreeaborttime", Time(DateTime())},
            {"onboarding",
             {{"loginrewardlastclaimdate", At(-1)},
              {"loginrewardnextstage", 1},
              {"leaguematches", json::array()},
              {"onboardingchallenge", {{"active", false}, {"hasstarttime", true}, {"starttime", At(-29)},
                                       {"lastmatchreporttime", At(-28)}, {"stats", json::object()}}},
              {"tutorial", {{"state", 1}, {"lastloopfinishtime", At(-1)}, {"loops", json::array()}}}}},
            {"lastactivity", At(0)},
        });
        Add<::Message::Services::RewardTrack::ManagerLevelProgressResponse>(
            {{"id", kUser}, {"levelnumber", 1}, {"progresstonextlevel", 0.25}});
        ManagerLevel(kUser, 3);
        // Today's missions of the document's daily activation set, one already under way.
        static const char* const kMissions[] = {"mission-win-league", "mission-training", "mission-match-card"};
        // The missions share one day, from 6 hours before the base time to 18 hours after it. The
        // middle one, mission-training, starts with a count of 1 and the others with 0.
        for (int i = 0; i < 3; ++i) {
            Add<::Message::Services::RewardTrack::RewardTrackResponse>({{"id", std::string(kUser) + "-" + kMissions[i]},
                                                                        {"owner", kUser},
                                                                        {"definitionid", kMissions[i]},
                                                                        {"activationsetid", "daily-missions"},
                                                                        {"creationtime", At(-0.25)},
                                                                        {"expirationtime", At(0.75)},
                                                                        {"count", i == 1 ? 1 : 0},
                                                                        {"levels", json::array()}});
        }
        // The season pass's current period: the activation set repeats every 28 days from 1 Jan 2026, so the
        // base time falls a day and a half into one. Nothing earned yet and no pass bought.
        Add<::Message::Services::RewardTrack::RewardTrackResponse>({{"id", std::string(kUser) + "-season-pass"},
                                                                    {"owner", kUser},
                                                                    {"definitionid", "season-pass-1"},
                                                                    {"activationsetid", "season-pass"},
                                                                    {"creationtime", At(-1.5)},
                                                                    {"expirationtime", At(26.5)},
                                                                    {"count", 0},
                                                                    {"levels", json::array()}});
        // The daily wheel, spun yesterday: a streak of one.
        Add<::Message::Services::RewardTrack::RewardSpinnerResponse>({{"id", std::string(kUser) + "-daily-spinner"},
                                                                      {"owner", kUser},
                                                                      {"definitionid", "daily-spinner"},
                                                                      {"lastspintime", At(-1)},
                                                                      {"streak", 1}});
        Add<::Message::Services::Club::ClubResponse>(Club(kUser, "Local Park", 1));
        // The names the user gave other teams: none yet.
        Add<::Message::Services::Team::TeamAliasCollectionResponse>({{"id", kUser}, {"aliases", json::array()}});
        json team = Team(kUser, "Local FC", 0);
        Add<::Message::Services::Team::TeamResponse>(team);
        Squad(kUser, 42, true);
    }

    // Makes one bot with its account, manager level, team, club and squad, and returns its id for
    // the team list. The order of the draws is level, last activity, manager count and then the
    // players.
    std::string MakeBot(int bot) {
        const std::string id = "bot-team-" + Number(bot);
        const auto& [name, arena] = names_.clubs[static_cast<std::size_t>(bot - 1)];
        // Higher numbers are stronger teams: bot 1 lies between 34 and 38, bot 7 between 46 and
        // 50. The user's squad is made at 42, so there are weaker and stronger opponents. The
        // level also goes into the team as its average skill; it is not worked out from the
        // players.
        const int level = 34 + bot * 2 + Draw(-2, 2);
        // Each bot is a user too: friends, chat members and bidders are users.
        Add<::Message::Services::GameAccount::GameAccountResponse>({
            {"id", id},
            {"creationdate", At(-60)},
            {"rewardtracklastfreeaborttime", Time(DateTime())},
            {"onboarding", {{"leaguematches", json::array()}}},
            {"lastactivity", At(-Draw(0, 48) / 24.0)},
        });
        ManagerLevel(id, Draw(2, 20));
        json team = Team(id, name, bot);
        team["bot"] = {{"uicmm", true}, {"averageskill", level}};
        Add<::Message::Services::Team::TeamResponse>(team);
        // The integer division gives three steps of facilities: level 1 for bots 1 and 2, level 2
        // for bots 3 to 5 and level 3 for bots 6 and 7.
        Add<::Message::Services::Club::ClubResponse>(Club(id, arena, 1 + bot / 3));
        Squad(id, level, false);
        return id;
    }

    // A double round robin: the first half is the shared pairing the client
    // shows a round with, the second half plays it again with the sides
    // changed. The pairing is made for one half only, but the user's fixture
    // (matchup 0) is still its fixture in every round of the second half.
    void MakeLeague(const std::vector<std::string>& teams) {
        namespace LMM = ::Message::Services::LeagueMatchMaker;
        const int n = static_cast<int>(teams.size());
        auto paired = std::make_shared<std::vector<std::shared_ptr<LMM::LeagueUser>>>();
        std::map<std::string, int> position;
        for (int i = 0; i < n; ++i) {
            auto user = std::make_shared<LMM::LeagueUser>();
            user->Identifier = teams[static_cast<std::size_t>(i)];
            user->IsBot = i != 0;
            paired->push_back(user);
            position[teams[static_cast<std::size_t>(i)]] = i;
        }
        // The pairings come from the game's own matchup class, given an empty base matchup and the
        // list of users. Working them out by another formula could give a schedule that differs
        // from the one that class computes.
        const auto base = std::make_shared<const LMM::LeagueGroupBaseMatchup>();
        std::vector<std::vector<std::pair<int, int>>> firstHalf;
        // Eight teams give 7 rounds of 4 matches, 28 pairings in all, so each pair of teams can
        // meet once in this half.
        for (int round = 0; round < n - 1; ++round) {
            std::vector<std::pair<int, int>> pairs;
            for (int k = 0; k < n / 2; ++k) {
                const LMM::LeagueGroupMatchup matchup(base, paired, round, k);
                // The at call throws for an id outside the group, where the index operator would
                // quietly add it with position 0, the user's.
                pairs.emplace_back(position.at(matchup.Home.value_or("")), position.at(matchup.Away.value_or("")));
            }
            firstHalf.push_back(pairs);
        }
        std::vector<std::vector<std::pair<int, int>>> rounds = firstHalf;
        for (const auto& pairs : firstHalf) {
            std::vector<std::pair<int, int>> swapped;
            // The pairs keep their places, so match m of round r comes back as match m of round r
            // + 7 with home and away changed: a pair (2, 5) becomes (5, 2).
            for (const auto& [home, away] : pairs) swapped.emplace_back(away, home);
            rounds.push_back(swapped);
        }

        json users = json::array();
        // The users are listed in team order, the same order the pairings were made from, with the
        // bot flag again taken from the index.
        for (int i = 0; i < n; ++i) users.push_back({{"identifier", teams[static_cast<std::size_t>(i)]}, {"isbot", i != 0}});
        json deterministic = json::array();
        for (std::size_t r = 0; r < rounds.size(); ++r) {
            const std::string start = At(static_cast<double>(r) * roundDays_);
            json matchups = json::array();
            for (std::size_t m = 0; m < rounds[r].size(); ++m) {
                const auto [home, away] = rounds[r][m];
                std::string matchId;
                // Fixtures between two bots get no match record, just a constructed placeholder id
                // in the schedule. The user's get a real one, which adds up to 14 match records in
                // a season.
                if (home == 0 || away == 0) {
                    // The id counts rounds from 1 while roundinseason below counts from 0: the
                    // first match is local-user-league-r01 in round 0.
                    matchId = std::string(kUser) + "-league-r" + Number(static_cast<int>(r) + 1);
                    Add<::Message::Services::Match::MatchResponse>({
                        {"id", matchId},
                        {"state", 0},
                        {"starttime", start},
                        {"type", 0},
                        {"league", {{"roundinseason", r}, {"leagueidentifier", kLeague}, {"groupindex", 0}}},
                        {"special", {{"clientcontrolledstart", true}}},
                        {"currentseason", kSeason},
                        {"teamhome", {{"identifier", teams[static_cast<std::size_t>(home)]}, {"isbot", home != 0}}},
                        {"teamaway", {{"identifier", teams[static_cast<std::size_t>(away)]}, {"isbot", away != 0}}},
                    });
                } else {
                    // The client reads a placeholder's round counted from 1.
                    matchId = ::network::rules::FakeLeagueMatchIdentifier::Construct(static_cast<std::int32_t>(r) + 1,
                                                                                     static_cast<std::int32_t>(m));
                }
                matchups.push_back({{"matchid", matchId}, {"starttime", start}});
            }
            // Rounds are not numbered in the schedule; their place in this array is the round, so
            // they have to be added in order.
            deterministic.push_back({{"matchups", matchups}});
        }
        Add<::Message::Services::LeagueMatchMaker::TrackedGroupLeagueResponse>({
            {"id", std::string(kLeague) + "-s" + std::to_string(kSeason) + "-g0"},
            {"season", kSeason},
            {"leagueidentifier", kLeague},
            {"users", users},
            {"deterministicrounds", deterministic},
            {"groupindex", 0},
        });
        // The tracker names the same league and season as the group record and the teams, and its
        // round 0 is the one that starts at the base time.
        Add<::Message::Services::LeagueMatchMaker::LeagueTrackerResponse>({
            {"id", "league-tracker"},
            {"round", 0},
            {"season", kSeason},
            {"groupleaguesconfigsnapshot",
             json::array({{{"leagueidentifier", kLeague}, {"demotionamount", 0}, {"groupamount", 1}}})},
        });
    }

    // A cup under way with its rounds drawn, its first round two days on (after
    // what a test of another part moves the clock by), and a blitz open to join.
    void MakeChallenges(const std::vector<std::string>& teams) {
        namespace challenge = ::Message::Services::ChallengeMatchMaker;
        std::shared_ptr<const ::Config::CupChallenge> cup;
        for (const auto& candidate : *challenges_->CupChallenges)
            if (candidate && candidate->Identifier == "cup-local") cup = candidate;
        if (!cup) throw MakerError("no cup-local in the ChallengeConfig sample");
        // The number of places has to match exactly, because the first round below takes its teams
        // two by two from the list without byes.
        if (::Config::ChallengeExtensions::Participants(cup) != static_cast<std::int32_t>(teams.size()))
            throw MakerError("cup-local does not take the " + std::to_string(teams.size()) + " teams of the league");
        json entries = json::array();
        for (const std::string& team : teams) entries.push_back({{"identifier", team}});
        json rounds = json::array();
        DateTime start = Base() + TimeSpan::FromDays(2);
        for (std::int32_t r = 0; r < cup->Rounds; ++r) {
            json matches = json::array();
            // Each round has half the matches of the one before: with 8 teams the shifts give 4, 2
            // and 1.
            for (std::size_t m = 0; m < (teams.size() >> (r + 1)); ++m) {
                // Later rounds have matches without teams, as the winners are not known yet. An
                // explicit object keeps them as {} where a default json value would be null.
                json match = json::object();
                if (r == 0) match = {{"teamfirst", teams[2 * m]}, {"teamsecond", teams[2 * m + 1]}};
                matches.push_back(match);
            }
            rounds.push_back({{"roundindex", r}, {"starttime", Time(start)}, {"matches", matches}});
            // The duration comes from the cup's rules together with the simulator and match
            // documents, which is what those two are loaded for. The next round starts the moment
            // this one is over.
            start = start + ::Config::ChallengeExtensions::RoundDuration(cup, {simulatorShared_, matchConfig_}, r);
        }
        // Finish time and clean-up both follow from the last round's end, with 0.1 days, or 2.4
        // hours, between them.
        Add<challenge::ChallengeTrackerResponse>({
            {"id", "cup-local-1"},
            {"challenge", {{"identifier", "cup-local"}, {"type", 1}}},
            {"state", 2},
            {"joinabletime", At(-0.5)},
            {"cleanuptime", Time(start + TimeSpan::FromDays(0.1))},
            {"finishtime", Time(start)},
            {"cup", {{"entries", entries}, {"rounds", rounds}, {"allowedskillrange", {{"min", -1}, {"max", -1}}}}},
        });
        Add<challenge::ChallengeTrackerResponse>({
            {"id", "blitz-weekend-1"},
            {"challenge", {{"identifier", "blitz-weekend"}, {"type", 0}}},
            {"state", 1},
            {"joinabletime", At(-0.5)},
            {"cleanuptime", At(1.6)},
            {"finishtime", At(1.5)},
            {"blitz", {{"leaderboard", "blitz-weekend-1"}, {"iteration", 1}}},
        });
    }

    // Makes twelve players who belong to bots and one auction for each. They are extra to the
    // squads: they have no slot, and their jerseys 30 to 41 stay clear of a bot squad's 1 to 18.
    void MakeMarket() {
        static const PlayingPosition kPositions[] = {
            PlayingPosition::GOALKEEPER, PlayingPosition::CENTER_BACK, PlayingPosition::FULL_BACK,
            PlayingPosition::WING_BACK, PlayingPosition::DEFENDING_MIDFIELDER, PlayingPosition::CENTER_MIDFIELDER,
            PlayingPosition::SIDE_MIDFIELDER, PlayingPosition::CENTER_ATTACKING_MIDFIELDER,
            PlayingPosition::SIDE_ATTACKING_MIDFIELDER, PlayingPosition::CENTER_FORWARD,
            PlayingPosition::CENTER_BACK, PlayingPosition::CENTER_FORWARD};
        for (int i = 0; i < kMarketPlayers; ++i) {
            // The owners go round the bots: indexes 0 to 6 give bots 1 to 7, and index 7 starts
            // again at bot 1.
            const std::string owner = "bot-team-" + Number(1 + i % kBots);
            const std::string id = PlayerId(seed_, "market", i + 1);
            const PlayingPosition position = kPositions[i];
            json record = Player(id, owner, position, FormationSlot::NONE, 30 + i, 36 + Draw(0, 16), 18, 31);
            const auto drawn = ::tools::local_service::world_maker::Make<player::PlayerResponse>(record);
            // The record is read here and pushed directly instead of going through Add, because
            // the auction below needs the salary and the preferred side of the finished object.
            records_.push_back(drawn);
            const double skill = player::PlayerResponseExtensions::CurrentRoleAverageSkill(*drawn, *playerConfig_);
            json gpps = json::array();
            for (auto sided : rules::ToSidedPlayingPositions(position, drawn->PreferredSide)) {
                gpps.push_back(static_cast<int>(sided));
            }
            // Twenty days' salary, and at least 1 so that an auction cannot start at a price of
            // zero.
            const int price = std::max(1, drawn->DailySalary * 20);
            // Two days after the base time ends the sixth: the acceptance reads that one.
            const double endDays = i == 5 ? 2.0 : 0.25 + i * 0.4;
            // The auction carries its own copy of the player's data. The fields are taken from the
            // same JSON as the player record, so the two agree; drawing anything again here would
            // make them differ.
            json auction = {
                {"id", "auction-" + Number(i + 1)},
                {"player",
                 {{"id", id}, {"owner", owner}, {"firstname", record["firstname"]}, {"lastname", record["lastname"]},
                  {"age", record["age"]}, {"nation", record["nation"]}, {"jnum", record["jnum"]}, {"gpps", gpps},
                  {"pps", static_cast<int>(position)}, {"dailysalary", drawn->DailySalary}, {"skills", record["skills"]},
                  {"averageskill", skill},
                  {"potentialskill", {{"min", skill}, {"max", std::min(99.0, skill + Draw(2, 15))}}}}},
                {"creationtime", At(-1)},
                {"endtime", At(endDays)},
                {"startingprice", price},
                {"type", 0},
            };
            if (i == 0) {
                // The user's own bid, so the user follows one auction.
                const int amount = price + price / 20;
                auction["lastbid"] = {{"id", "bid-" + Number(i + 1)}, {"bidindex", 1}, {"bidamount", amount}};
                auction["bidhistory"] = json::array({{{"id", "bid-" + Number(i + 1)}, {"owner", kUser}, {"userid", kUser},
                                                      {"time", At(-0.3)}, {"bidindex", 1}, {"bidamount", amount}}});
            } else if (i % 3 == 1) {
                // The shift by 3 keeps a bot from bidding on its own player, since owner and
                // bidder are then 3 apart modulo 7: at index 4 bot 5 sells and bot 1 bids.
                const std::string bidder = "bot-team-" + Number(1 + (i + 3) % kBots);
                const int amount = price + price / 10;
                auction["lastbid"] = {{"id", "bid-" + Number(i + 1)}, {"bidindex", 1}, {"bidamount", amount}};
                auction["bidhistory"] = json::array({{{"id", "bid-" + Number(i + 1)}, {"owner", bidder}, {"userid", bidder},
                                                      {"time", At(-0.5)}, {"bidindex", 1}, {"bidamount", amount}}});
            }
            Add<::Message::Services::Club::PlayerTransferAuctionResponse>(auction);
        }
    }

    // Two bot players offered on loan, a running scout of the user and the players it found.
    void MakeLoansAndScouts() {
        for (int i = 0; i < 2; ++i) {
            const std::string owner = "bot-team-" + Number(2 + i);
            Add<::Message::Services::Club::PlayerTransferLoanResponse>({
                {"id", "loan-" + Number(i + 1)},
                {"owner", owner},
                {"playerid", PlayerId(seed_, owner, 15 + i)},
                {"creationtime", At(-0.5)},
                {"expiretime", At(1.5 + i)},
                {"state", 0},
                {"price", 500 + 250 * i},
            });
        }
        Add<player::PlayerScoutResponse>({
            {"id", std::string(kUser) + "-scout-1"},
            {"owner", kUser},
            {"region", {{"identifier", "british_isles"}, {"level", 1}}},
            {"playingpositions", json::array({static_cast<int>(enums::SidedPlayingPosition::CENTER_FORWARD)})},
            {"scoutedplayers", 3},
            {"starttime", At(-0.2)},
            {"endtime", At(-0.05)},
        });
        for (int i = 0; i < 3; ++i) {
            const std::string id = PlayerId(seed_, "scouted", i + 1);
            Add<player::PlayerResponse>(Player(id, "", PlayingPosition::CENTER_FORWARD, FormationSlot::NONE, 9,
                                               38 + Draw(0, 10), 18, 29));
            // Two records of different classes share the id: the player himself and the
            // reservation that holds him for the user until one day after the base time. The
            // contract costs 5, 6 and 7 coins in turn.
            Add<player::ScoutablePlayerResponse>({{"id", id},
                                                  {"reservation",
                                                   {{"userid", kUser},
                                                    {"reservationendtime", At(1)},
                                                    {"contractcostcoins", 5 + i},
                                                    {"contractdurationdays", 60}}}});
        }
    }

    // The recruits are part of the list record and do not become records of their own, so Add is
    // called once, for the list. Their levels of 24 to 30 lie below the 40 a special ability
    // needs, and at 16 or 17 they have the widest range of potential.
    void MakeAcademy() {
        json players = json::array();
        static const PlayingPosition kPositions[] = {PlayingPosition::CENTER_BACK, PlayingPosition::CENTER_MIDFIELDER,
                                                     PlayingPosition::CENTER_FORWARD};
        for (int i = 0; i < 3; ++i) {
            json recruit = Player(PlayerId(seed_, "academy", i + 1), "", kPositions[i], FormationSlot::NONE, 40 + i,
                                  24 + Draw(0, 6), 16, 17);
            recruit["academyrecruitresponse"] = {{"viewcount", 0}};
            players.push_back(recruit);
        }
        Add<player::RecruitableAcademyPlayerListResponse>({{"id", std::string(kUser) + "-academy-0"}, {"listindex", 0}, {"players", players}});
    }

    // Ties the user to the bots made before: five friends, two open requests, and a group with its
    // chat. Nothing here checks that the ids exist, so the bot numbers have to stay within kBots.
    void MakeSocial() {
        namespace social = ::Message::Services::Social;
        std::vector<std::string> friends;
        for (int i = 0; i < kFriends; ++i) friends.push_back("bot-team-" + Number(1 + i));
        for (int i = 0; i < kFriends; ++i) {
            Add<social::FriendResponse>({{"id", std::string(kUser) + "-friend-" + Number(i + 1)},
                                         {"owner", kUser},
                                         {"userid", friends[static_cast<std::size_t>(i)]},
                                         {"outcomes", json::array({{{"outcome", 0}, {"count", Draw(0, 3)}}})}});
        }
        // The last bot is not among the friends, so its request is one the user can still answer.
        // The friendly match below comes from a bot who is a friend already.
        const std::string stranger = "bot-team-" + Number(kBots);
        Add<social::FriendRequestResponse>({{"id", std::string(kUser) + "-friend-request-1"},
                                            {"owner", stranger},
                                            {"userid", kUser},
                                            {"date", At(-0.2)},
                                            {"state", 0}});
        Add<social::FriendMatchRequestResponse>({{"id", std::string(kUser) + "-friend-match-1"},
                                                 {"owner", friends[0]},
                                                 {"userid", kUser},
                                                 {"date", At(-0.1)},
                                                 {"state", 0},
                                                 {"match", {{"handicap", false}, {"coinamount", 0}}}});

        const std::string group = std::string(kUser) + "-group";
        const std::string chat = group + "-chat";
        // Chat users and group members are built side by side and have to name the same five
        // people, the user and friends 1 to 4; the fifth friend stays outside the group. The call
        // to json::array keeps the outer level a list, where braces alone could be read as an
        // object.
        json chatUsers = json::array({{{"identifier", kUser}}});
        json members = json::array({{{"identifier", kUser}, {"joindate", At(-20)}, {"admin", true},
                                     {"recordslifetime", json::object()}, {"recordsseason", json::object()}}});
        for (int i = 0; i < 4; ++i) {
            chatUsers.push_back({{"identifier", friends[static_cast<std::size_t>(i)]}});
            members.push_back({{"identifier", friends[static_cast<std::size_t>(i)]}, {"joindate", At(-19 + i)},
                               {"admin", false}, {"recordslifetime", json::object()}, {"recordsseason", json::object()}});
        }
        Add<social::ChatResponse>({{"id", chat}, {"publicaccess", 0}, {"users", chatUsers}});
        Add<::Message::Services::SocialLeague::SocialGroupResponse>({
            {"id", group},
            {"chatid", chat},
            {"name", "Sunday League Friends"},
            {"description", "Five managers, one table."},
            {"private", false},
            {"trophies", json::array()},
            {"records", json::array()},
            {"members", members},
            {"recordslifetime", json::object()},
            {"recordsseason", json::object()},
        });
        // The group's membership is stored twice, in its member list and in this record of the
        // user's. Join date and admin flag repeat what the list says.
        Add<::Message::Services::SocialLeague::SocialGroupUserResponse>(
            {{"id", kUser}, {"group", {{"socialgroupid", group}, {"joindate", At(-20)}, {"admin", true}}}});
        static const char* const kLines[] = {"Welcome to the group!", "Who is up for a friendly?",
                                             "Good luck this season.", "That last match was close.",
                                             "See you at the top of the table."};
        for (int i = 0; i < 5; ++i) {
            // The first line is the user's and the next four come from friends 1 to 4, all of them
            // members of the chat. The dates run from five days to one day before the base time,
            // one message a day.
            const std::string sender = i == 0 ? std::string(kUser) : friends[static_cast<std::size_t>(i - 1)];
            Add<social::ChatMessageResponse>({{"id", chat + "-m" + Number(i + 1)},
                                              {"chatid", chat},
                                              {"type", 1},
                                              {"senderid", sender},
                                              {"date", At(-5 + i)},
                                              {"datatext", {{"text", kLines[i]}}}});
        }
    }

    // The messages carry keys of texts and not the texts themselves. Each row of the table gives
    // the title and the content of one message.
    void MakeInbox() {
        static const char* const kKeys[][2] = {{"inbox_welcome_title", "inbox_welcome_text"},
                                               {"inbox_transfer_title", "inbox_transfer_text"}};
        for (int i = 0; i < 2; ++i) {
            Add<::Message::Services::Inbox::InboxMessageResponse>({
                {"id", std::string(kUser) + "-inbox-" + Number(i + 1)},
                {"type", i == 0 ? 0 : 4},
                {"target", 1},
                {"targetid", kUser},
                {"date", At(-2 + i)},
                {"title", {{"link", {{"key", kKeys[i][0]}}}}},
                {"content", {{"link", {{"key", kKeys[i][1]}}}}},
            });
        }
    }

    // Builds a pack with a fixed number of cards, since minimum and maximum are the same. The name
    // is used to form the two text keys and is separate from the id, so the user's copy of a pack
    // can share its texts with the definition.
    json Pack(const std::string& id, const std::string& owner, const std::string& name, int cards, int colour) const {
        static const char* const kColours[] = {"1F4E9C", "B22222", "2E8B57", "FFD700", "4B0082"};
        json pack = {
            {"id", id},
            {"design",
             {{"name", {{"key", name + "_name"}}},
              {"description", {{"key", name + "_description"}}},
              {"icongradient", {{"colorstart", kColours[colour % 5]}, {"colorend", "FFFFFF"}, {"rotation", 90}}},
              {"backgroundgradient", {{"colorstart", kColours[(colour + 1) % 5]}, {"colorend", "000000"}, {"rotation", 0}}},
              {"backgroundpattern", colour % 2},
              {"decorationtype", colour % 4}}},
            {"cards",
             json::array({{{"cardamount", {{"min", cards}, {"max", cards}}},
                           {"boostercardselection", json::array()},
                           {"matchcardselection", json::array()},
                           {"trainingcardselection", json::array()},
                           {"specialabilityassigncardselection", json::array()},
                           {"specialabilityupgradecardselection", json::array()},
                           {"draftcardselection", json::array()},
                           {"rarityupgrades", json::array()},
                           {"conditions", json::array()}}})},
        };
        // A missing owner key is what marks a definition, so it is left out and not written as an
        // empty string.
        if (!owner.empty()) pack["owner"] = owner;
        return pack;
    }

    // Pack definitions (no owner) the shop sells, the user's two packs, a card
    // of each kind, the user's shop and a few currency transactions.
    void MakeEconomy() {
        namespace inventory = ::Message::Services::InventoryItem;
        static const char* const kPacks[] = {"pack-starter", "pack-pro", "pack-weekly-deal", "pack-offer", "pack-special"};
        // The definitions hold 3 to 7 cards in the order of the table. The shop below refers to
        // all five by id, so a renamed pack has to be renamed there too.
        for (int i = 0; i < 5; ++i) Add<inventory::PackResponse>(Pack(kPacks[i], "", kPacks[i], 3 + i, i));
        // Card count and colour have to repeat what the loop gave the definition: 3 and 0 for
        // pack-starter, 4 and 1 for pack-pro.
        Add<inventory::PackResponse>(Pack(std::string(kUser) + "-pack-1", kUser, "pack-starter", 3, 0));
        Add<inventory::PackResponse>(Pack(std::string(kUser) + "-pack-2", kUser, "pack-pro", 4, 1));

        const std::string owner = kUser;
        // The common fields come first and the part for the kind of card is merged in at the same
        // level, so a key given in both would take the value from the kind.
        const auto card = [&](const std::string& id, int type, int rarity, json kind) {
            json record = {{"id", owner + "-card-" + id}, {"owner", owner}, {"cardtype", type}, {"rarity", rarity}};
            for (auto& [key, value] : kind.items()) record[key] = value;
            Add<inventory::CardResponse>(record);
        };
        card("energy", 1, 1, {{"booster", {{"boostertype", 1}, {"targettype", 1}, {"value", 0.1}}}});
        card("morale", 1, 2, {{"booster", {{"boostertype", 2}, {"targettype", 1}, {"value", 0.1}}}});
        card("brick-wall", 2, 1, {{"match", {{"matchcardtype", 100}}}});
        card("tiki-taka", 2, 2, {{"match", {{"matchcardtype", 104}}}});
        card("golazo", 2, 3, {{"match", {{"matchcardtype", 105}}}});
        card("training", 3, 1, {{"training", {{"trainingcardtype", 1}}}});
        card("passing", 3, 2, {{"training", {{"trainingcardtype", 116}}}});
        card("ability", 4, 3, {{"specialabilityassign", {{"ability", {{"id", "sa-free-kick"}, {"t", 0}}}}}});
        card("draft", 6, 2, {{"draft", {{"draftcardtype", 0}}}});

        // Type 0 is coins and type 1 is cash, both here and in the amounts and transactions below,
        // where the bare numbers are used.
        const auto coins = [](int price) { return json{{"gamecurrency", {{"type", 0}, {"price", price}}}}; };
        const auto cash = [](int price) { return json{{"gamecurrency", {{"type", 1}, {"price", price}}}}; };
        const auto realMoney = [](const std::string& id) {
            return json{{"realmoney", {{"googleid", "local." + id}, {"appleid", "local." + id}}}};
        };
        const auto timed = [](double startDays, double endDays) {
            return json{{"start", At(startDays)}, {"end", At(endDays)}};
        };
        // What the balances came from.
        const auto transaction = [&](int n, int type, int currency, int label, int amount, std::int64_t total, double days) {
            Add<::Message::Services::GameAccount::CurrencyTransactionResponse>({
                {"id", owner + "-transaction-" + Number(n)},
                {"userid", owner},
                {"date", At(days)},
                {"creationdate", At(days)},
                {"label", label},
                {"transactiontype", type},
                {"currencytype", currency},
                {"currencyamount", amount},
                {"totalcurrencyamount", total},
            });
        };
        // The cash goes 30000, then 30000 - 5000 = 25000, and the coins stand at 150, which are
        // the balances MakeUser gives the account. Amounts are positive; the third entry's type, 0
        // instead of 1, goes with the lower total.
        transaction(1, 1, 1, 8, 30000, 30000, -30);
        transaction(2, 1, 0, 8, 150, 150, -30);
        transaction(3, 0, 1, 1, 5000, 25000, -3);
        // Each pack on sale names one of the definitions made above. Packs are sold plainly, as a
        // deal, as an offer or as the special offer, and the last three carry a time span around
        // the base time: the deal runs from -1 to 6 days, so six are left.
        Add<::Message::Services::Shop::ShopResponse>({
            {"id", kUser},
            {"cashexchanges",
             json::array({{{"purchaseid", "cash-small"}, {"purchase", coins(10)}, {"amount", {{"type", 1}, {"price", 5000}}}},
                          {{"purchaseid", "cash-large"}, {"purchase", coins(50)}, {"amount", {{"type", 1}, {"price", 30000}}}}})},
            {"coinpurchases",
             json::array({{{"purchaseid", "coins-small"}, {"purchase", realMoney("coins_small")}, {"amount", {{"type", 0}, {"price", 100}}}}})},
            {"seasonpasspurchase", {{"purchaseid", "season-pass"}, {"purchase", coins(200)}}},
            {"packs",
             json::array({{{"purchaseid", "buy-starter"}, {"purchase", cash(2000)}, {"packid", "pack-starter"}},
                          {{"purchaseid", "buy-pro"}, {"purchase", coins(25)}, {"packid", "pack-pro"}}})},
            {"nextdealschange", At(1)},
            {"deals", json::array({{{"purchaseid", "deal-weekly"}, {"purchase", coins(15)}, {"packid", "pack-weekly-deal"},
                                    {"duration", timed(-1, 6)}}})},
            {"offers", json::array({{{"purchaseid", "offer-welcome"}, {"purchase", realMoney("offer_welcome")},
                                     {"packid", "pack-offer"}, {"duration", timed(-1, 3)}, {"promoted", true},
                                     {"backgroundgradient", {{"colorstart", "1F4E9C"}, {"colorend", "F2C230"}, {"rotation", 45}}}}})},
            {"specialoffer", {{"purchaseid", "special-once"}, {"purchase", coins(40)}, {"packid", "pack-special"},
                              {"duration", timed(0, 2)}, {"valuemultiplier", 3}}},
            {"adteamenergyboost", {{"remaininguses", 3}, {"maxuses", 3}, {"nextrestock", At(1)}}},
            {"nextchange", At(1)},
        });
    }

    // The number of days' salary a player is worth; the starting prices in the market use their
    // own factor of 20.
    static constexpr int kValuePerSalary = 60;

    Names names_;
    // The seed is kept for the ids alone. The random draws come from the source MakeWorld has set
    // up, not from this member.
    const std::int32_t seed_;
    std::shared_ptr<::Config::PlayerConfig> playerConfig_;
    std::shared_ptr<const ::Config::RewardTrackConfig> rewardTracks_;
    std::shared_ptr<const ::Config::ChallengeConfig> challenges_;
    std::shared_ptr<const ::Config::MatchConfig> matchConfig_;
    std::shared_ptr<const ::Config::SimulatorSharedConfig> simulatorShared_;
    // The length of a league round in days, set by KeepLeagueCalendar from the league document.
    double roundDays_ = 1;
    // Filled in the order of the steps and handed over by Make.
    std::vector<RecordPtr> records_;
};

}  // namespace

// Works out a player's id from seed, group and number alone, with no random draw and no look at
// the records, so a player can be referred to wherever his group and number are known. The groups
// have separate codes, which keeps their ids apart: 0 for the user, 1 to 15 for bots and 0x10 to
// 0x12 for the rest.
std::string PlayerId(std::int32_t seed, std::string_view group, int number) {
    int code = -1;
    if (group == world::SEED_ACCOUNT) {
        code = 0;
    } else if (group == "market") {
        code = 0x10;
    } else if (group == "academy") {
        code = 0x11;
    } else if (group == "scouted") {
        code = 0x12;
    } else if (constexpr std::string_view bot = "bot-team-"; group.starts_with(bot) && group.size() == bot.size() + 2 &&
               std::isdigit(static_cast<unsigned char>(group[bot.size()])) &&
               std::isdigit(static_cast<unsigned char>(group[bot.size() + 1]))) {
        code = (group[bot.size()] - '0') * 10 + (group[bot.size() + 1] - '0');
        // Bot 0 would take the user's code and bot 16 the market's, so numbers outside 1 to 15 are
        // refused.
        if (code == 0 || code >= 0x10) code = -1;
    }
    if (code < 0) throw MakerError("no player group " + std::string(group));
    // The number has four hexadecimal digits in the id. A larger one would be printed wider and
    // cut off at the end of the buffer.
    if (number < 1 || number > 0xffff) throw MakerError("no player number " + std::to_string(number));
    // An object id's layout: a time, a value of its maker, a count.
    const auto seconds = static_cast<std::uint32_t>((world::SeedBaseTime().Ticks() - DateTime::kUnixEpochTicks) /
                                                    TimeSpan::kTicksPerSecond);
    // Mixes the four bytes of the seed, lowest first, into a 64-bit value by exclusive or and
    // multiplication, as FNV-1a does. The cast to an unsigned type makes the shifts work the same
    // for a negative seed.
    std::uint64_t hash = 14695981039346656037ULL;
    for (int shift = 0; shift < 32; shift += 8) {
        hash = (hash ^ ((static_cast<std::uint32_t>(seed) >> shift) & 0xff)) * 1099511628211ULL;
    }
    // The parts take 8, 10, 2 and 4 digits, 24 in all, and one more char for the end. Player 15 of
    // bot 2 has an id that ends in 02000f. The mask keeps the low 40 bits of the hash, which is
    // what fits ten digits.
    char text[25];
    std::snprintf(text, sizeof text, "%08x%010llx%02x%04x", seconds,
                  static_cast<unsigned long long>(hash & 0xffffffffffULL), code, number);
    return text;
}

std::filesystem::path DefaultNamesFile() { return std::filesystem::path(KLD_WORLD_MAKER_FOLDER) / "names.json"; }
std::filesystem::path DefaultSeedFolder() { return KLD_LOCAL_SERVICE_SEED; }

// Sets the surroundings for one run: the same samples, names file and seed give the same world.
// The overrides are declared after the objects they use, so they are taken back before the random
// source and the clock are destroyed, also when a MakerError leaves the function.
std::vector<RecordPtr> MakeWorld(const SampleSet& samples, const std::filesystem::path& namesFile, std::int32_t seed) {
    Names names = ReadNames(namesFile);
    common::random::SeededRandomSource source(seed);
    common::random::ScopedRandomSource scoped(source);
    // A class stamps its records and some times with "now" when it makes them:
    // at the base time the seed does not depend on when it was drawn.
    platform::time::ManualClock clock(world::SeedBaseTime());
    platform::time::ScopedClockOverride fixed(clock);
    // The Maker lives for this one expression. The records outlive it because the list is moved
    // out and holds shared pointers.
    return Maker(samples, std::move(names), seed).Make();
}

}  // namespace tools::local_service::world_maker
