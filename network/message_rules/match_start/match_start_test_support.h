/*
 * Builds the inputs of the match start tests in plain memory, so that a test needs no server and
 * no stored documents. Documents fills the config sections and hands them on through Config() and
 * Config2(), while the free functions make the records that refer to them by id or level, such as
 * league "L" and arena level 1. Sent() wraps records as a request whose result is already set, and
 * Counts does the same for the count functions while logging their calls. A test changes the
 * public members of Documents or Counts to vary a case, so the builders set just the fields these
 * tests care about.
 */
#pragma once
// The documents, records and supplied count functions of the match start
// tests.
//
// Documents: a linear curve per modifier (training sessions x 0.01, recent
// results x 0.1, inactive days x 0.5 up to 10 days), 5 recent results, a bot
// modifier of 0.3; league matches FULL_INCOME at home and none away,
// challenges ATTENDANCE_ONLY at home and PARTIAL_INCOME away, partial income
// over 60-minute intervals with MatchCountMax 10, base 2, exponent 1; an
// arena level 1 of 1000 stands at 10 cash a ticket, attendance equal to the
// win rate without spread, 10 matches for the wins; league "L" of at most
// 1000; bot energy 0.5 to 1 and morale 0.2 to 0.6; the one-skill player
// document. So a side's earnings sell 1000 x the win rate tickets for 10 each.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/club/arena_values.h"
#include "network/config/club/training_values.h"
#include "network/config/league/league_values.h"
#include "network/config/match/match.h"
#include "network/config/match/match_maker.h"
#include "network/config/match/match_sections.h"
#include "network/config/team/team.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "network/core/requests/request_many.h"
#include "network/message_rules/match_start/match_start_extensions.h"
#include "network/messages/club/facility_records.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/inventory_item/match_card_effects.h"
#include "network/messages/team/tactics.h"
#include "network/messages/team/team.h"
#include "network/messages/team/trophy_data.h"
#include "platform/time/date_time.h"
#include "testing/messages/message_checks.h"
#include "testing/rules/rule_fixtures.h"

namespace Message::Services::Match::test_support {

using ::Enum::Services::InventoryItem::CardRarity;
using ::Enum::Services::InventoryItem::MatchCardType;
using ::Enum::Services::Match::MatchIncomeType;
using ::Enum::Services::Match::MatchType;
using ::Enum::Services::Player::SkillType;
using ::network::core::status::RequestStatus;
using ::network::core::values::RefValue;
using ::test_kit::messages::New;
using ::test_kit::messages::Vec;
namespace Club = ::Message::Services::Club;
namespace GameAccount = ::Message::Services::GameAccount;
namespace InventoryItem = ::Message::Services::InventoryItem;
namespace Player = ::Message::Services::Player;
namespace Team = ::Message::Services::Team;

// The moment the match-start tests run at.
inline const ::platform::time::DateTime kNow =
    ::platform::time::DateTime::FromCivil(2025, 6, 1, 8, 30, 0, 0, ::platform::time::DateTimeKind::Utc);

// y = slope x from 0 to `width`, flat after.
inline std::shared_ptr<::Config::ConfigSegmentedLinear> Linear(double slope, double width = 1000) {
    // A single segment carries the whole curve, given as a width and a rise rather than a slope.
    // Linear(0.5, 10) stores DeltaX 10 and DeltaY 5, so 4 gives 2, and 10 or more gives 5.
    auto curve = std::make_shared<::Config::ConfigSegmentedLinear>();
    curve->Segments = Vec<std::shared_ptr<::Config::ConfigLinearSegment>>({New<::Config::ConfigLinearSegment>([&](auto& s) {
        s.DeltaX = width;
        s.DeltaY = slope * width;
    })});
    return curve;
}

// One row of the income table: which kind of income the home and the away side get for one match
// type.
inline std::shared_ptr<::Config::MatchIncomeValues> Income(MatchType type, MatchIncomeType home, MatchIncomeType away) {
    return New<::Config::MatchIncomeValues>([&](auto& i) {
        i.Type = type;
        i.Home = home;
        i.Away = away;
    });
}

// The config documents of one test, made afresh for each instance, so changes in one test do not
// reach another. The members are shared pointers to mutable documents, which lets a test adjust a
// single value before it asks for a config.
struct Documents {
    std::shared_ptr<::Config::MatchConfig> match = std::make_shared<::Config::MatchConfig>();
    std::shared_ptr<::Config::ClubConfig> club = std::make_shared<::Config::ClubConfig>();
    std::shared_ptr<::Config::MatchMakerConfig> matchMaker = std::make_shared<::Config::MatchMakerConfig>();
    std::shared_ptr<::Config::LeagueConfig> league = std::make_shared<::Config::LeagueConfig>();
    std::shared_ptr<::Config::TeamConfig> team = std::make_shared<::Config::TeamConfig>();
    std::shared_ptr<::Config::PlayerConfig> player = ::test_kit::rules::OneSkillConfig();

    // Sections are created before they are filled, as the code below writes through their
    // pointers. Some nested parts are not created here: PartialIncome, the first facility level,
    // the first ticket price, Happiness and the bot ranges must come from the default construction
    // of their owners.
    Documents() {
        match->MatchBegin = std::make_shared<::Config::MatchStartValues>();
        match->TeamSkillModifiers = std::make_shared<::Config::TeamSkillModifiers>();
        auto& modifiers = *match->TeamSkillModifiers;
        modifiers.SkillModifierFromTrainingSessions = Linear(0.01);
        modifiers.SkillModifierFromRecentMatchResults = Linear(0.1);
        // The width of 10 caps the result: 4 inactive days give 2, and 10, 30 or 300 days give 5.
        modifiers.SkillModifierFromInactiveDays = Linear(0.5, 10);
        // The scripted challenge result of 4 in Counts lies at 4 x 0.1 = 0.4 on the curve above.
        modifiers.RecentMatchResultsCount = 5;
        modifiers.BotSkillModifier = 0.3;
        match->MatchFinish = std::make_shared<::Config::MatchFinishValues>();
        // The table has rows for these two match types alone, so a test of another type must add
        // its own row or expect none to be found.
        match->MatchFinish->Income = Vec<std::shared_ptr<::Config::MatchIncomeValues>>(
            {Income(MatchType::LEAGUE, MatchIncomeType::FULL_INCOME, MatchIncomeType::NONE),
             Income(MatchType::CHALLENGE, MatchIncomeType::ATTENDANCE_ONLY, MatchIncomeType::PARTIAL_INCOME)});
        auto& partial = *match->MatchFinish->PartialIncome;
        partial.IntervalMinutes = 60;
        // The scripted partial count of 5 in Counts lies below this maximum; a test of the limit
        // has to script more than 10.
        partial.MatchCountMax = 10;
        partial.ExpFuncBase = 2;
        partial.ExpFuncExp = 1;

        club->ArenaFacility = std::make_shared<::Config::ArenaFacilityValues>();
        auto& arena = *club->ArenaFacility;
        (*arena.FacilityLevels)[0]->SubUpgrades =
            Vec<std::shared_ptr<::Config::ArenaFacilityUpgrade>>({New<::Config::ArenaFacilityUpgrade>([](auto& u) {
                u.Type = ::Enum::Services::Club::ArenaUpgradeType::STANDS;
                u.AddValue = 1000;
            })});
        (*arena.TicketCashPrices)[0]->CashPrice = 10;
        // Bounds of 0 and 1 span the full range of a win rate, so they neither raise a poor side
        // nor hold back a good one.
        arena.Happiness->AttendanceBounds->Min = 0;
        arena.Happiness->AttendanceBounds->Max = 1;
        // With the 3 wins scripted in Counts the win rate is 3 / 10 = 0.3, which sells 300 of the
        // 1000 places and earns 300 x 10 = 3000.
        arena.Happiness->MatchCount = 10;
        club->TrainingFacility = std::make_shared<::Config::TrainingFacilityValues>();
        club->TrainingFacility->CycleLengthHours = 24;

        matchMaker->Bots = std::make_shared<::Config::BotValues>();
        // The energy and morale ranges overlap only between 0.5 and 0.6, so a value of 0.8 can
        // belong to energy alone and one of 0.3 to morale alone.
        matchMaker->Bots->PlayerStartEnergy->Min = 0.5;
        matchMaker->Bots->PlayerStartEnergy->Max = 1;
        matchMaker->Bots->PlayerStartMorale->Min = 0.2;
        matchMaker->Bots->PlayerStartMorale->Max = 0.6;

        league->Leagues = Vec<std::shared_ptr<::Config::LeagueValues>>({New<::Config::LeagueValues>([](auto& l) {
            l.Identifier = "L";
            // Equal to the number of stands, so this limit takes nothing off a full arena. A test
            // that wants the league limit to bite must lower it or add stands.
            l.MaxAttendance = 1000;
        })});
        team->Trophy = std::make_shared<::Config::TrophyValues>();
        // The list is empty but present, because Define() appends to it without a check.
        team->Trophy->Trophies = Vec<std::shared_ptr<::Config::Trophy>>({});
    }

    // Passes on the pointers of all documents but the player's, which travels separately through
    // Config2().
    MatchStartConfig Config() const {
        return MatchStartConfig(match, club, matchMaker, league, team);
    }
    // The conversion to a pointer to const is spelled out, as the member itself points to a
    // mutable document.
    MatchStartConfig2 Config2() const { return MatchStartConfig2(std::shared_ptr<const ::Config::PlayerConfig>(player)); }

    // A trophy definition with these effects.
    void Define(const std::string& id, std::vector<std::shared_ptr<::Config::Team::TrophyEffect>> effects) {
        // Appends without looking for an equal id, so defining the same id twice leaves two
        // entries in the list.
        team->Trophy->Trophies->push_back(New<::Config::Trophy>([&](auto& t) {
            t.Identifier = id;
            t.Effects = Vec(std::move(effects));
        }));
    }
};

// A trophy effect of either kind (the definition's or an override).
template <class Effect>
std::shared_ptr<Effect> EffectOn(SkillType skill, double value) {
    // The generic lambda needs no more than SkillType and Value members, which is what lets one
    // body serve both effect types.
    return New<Effect>([&](auto& e) {
        e.SkillType = skill;
        e.Value = value;
    });
}
inline std::shared_ptr<::Config::Team::TrophyEffect> Effect(SkillType skill, double value) {
    return EffectOn<::Config::Team::TrophyEffect>(skill, value);
}

// A human side unless the caller says otherwise.
inline std::shared_ptr<TeamInfo> Info(const std::string& id, bool bot = false) {
    return New<TeamInfo>([&](auto& i) {
        i.Identifier = id;
        i.IsBot = bot;
    });
}

// A team of league "L".
inline std::shared_ptr<Team::TeamResponse> TeamRecord(const std::string& id) {
    return New<Team::TeamResponse>([&](auto& t) {
        t.Identifier = id;
        // The id must stay equal to the one in Documents, or the league's attendance limit cannot
        // be found for this team.
        t.League = New<Team::TeamLeagueData>([](auto& l) { l.CurrentId = "L"; });
    });
}

// Sets nothing but the identifier. Effects come from Define() under the same id, or from overrides
// the test adds itself.
inline std::shared_ptr<Team::TrophyData> TrophyRecord(const std::string& id) {
    return New<Team::TrophyData>([&](auto& t) { t.Identifier = id; });
}

// Describes a wanted card by type and rarity and names no particular card; MatchCardRecord() makes
// the cards that can fit it.
inline std::shared_ptr<Team::MatchCardDescription> Wish(MatchCardType type, CardRarity rarity) {
    return New<Team::MatchCardDescription>([&](auto& d) {
        d.CardType = type;
        d.CardRarity = rarity;
    });
}

// A list passed for the skills replaces both defaults rather than adding to them, so a test that
// names only SPEED gets a player without STAMINA.
inline std::shared_ptr<Player::PlayerResponse> PlayerRecord(const std::string& id, const std::string& owner,
                                                            std::vector<std::pair<SkillType, double>> skills = {
                                                                {SkillType::SPEED, 50}, {SkillType::STAMINA, 40}}) {
    return New<Player::PlayerResponse>([&](auto& p) {
        p.Identifier = id;
        p.Owner = owner;
        p.Skills = ::test_kit::rules::Skills(skills);
    });
}

// Returns the value of the first entry of this type. The skill list must be present.
inline double SkillOf(const Player::PlayerResponse& player, SkillType type) {
    for (const auto& skill : *player.Skills) {
        if (skill->SkillType == type) return skill->Value;
    }
    // A negative value marks a missing skill, which keeps it apart from a skill that has dropped
    // to 0.
    return -1;
}

// A club whose arena is at level 1.
inline std::shared_ptr<Club::ClubResponse> ClubRecord(const std::string& id) {
    return New<Club::ClubResponse>([&](auto& c) {
        c.Identifier = id;
        // Level 1 goes with the first entry of FacilityLevels, the one Documents gives its 1000
        // stands.
        c.ArenaFacility = New<Club::ArenaFacilityData>([](auto& a) { a.FacilityLevel = 1; });
        c.TrainingFacility = New<Club::TrainingFacilityData>([](auto& t) { t.FacilityLevel = 1; });
    });
}

// Accounts share one cluster unless told otherwise, so a test about the choice between clusters
// must name them.
inline std::shared_ptr<GameAccount::GameAccountResponse> AccountRecord(const std::string& id, bool frozen,
                                                                       ::platform::time::DateTime lastActivity,
                                                                       const std::string& cluster = "cluster-1") {
    return New<GameAccount::GameAccountResponse>([&](auto& a) {
        a.Identifier = id;
        a.IsFrozen = frozen;
        a.LastActivity = lastActivity;
        a.PreferredSimulatorClusterId = cluster;
    });
}

inline std::shared_ptr<InventoryItem::CardResponse> MatchCardRecord(const std::string& id, const std::string& owner,
                                                                    MatchCardType type, CardRarity rarity) {
    return New<InventoryItem::CardResponse>([&](auto& c) {
        c.Identifier = id;
        c.Owner = owner;
        // The kind of a match card is held at two depths: CardType marks it as a match card at
        // all, and MatchCardType inside Match tells which one.
        c.CardType = ::Enum::Services::InventoryItem::CardType::MATCH;
        c.Rarity = rarity;
        c.Match = New<InventoryItem::MatchCard>([&](auto& m) { m.MatchCardType = type; });
    });
}

// An effect answer of one type with entries (rarity, has an effect).
inline std::shared_ptr<InventoryItem::MatchCardEffectResponse> EffectAnswer(
    MatchCardType type, const std::vector<std::pair<CardRarity, bool>>& entries) {
    return New<InventoryItem::MatchCardEffectResponse>([&](auto& r) {
        r.Type = type;
        r.Rarities = Vec<std::shared_ptr<InventoryItem::MatchCardEffectRarity>>({});
        // Order and duplicates of the entries are kept as given.
        for (const auto& [rarity, effect] : entries) {
            r.Rarities->push_back(New<InventoryItem::MatchCardEffectRarity>([&](auto& e) {
                e.Rarity = rarity;
                // An entry with false still lists its rarity but leaves Effect null, which differs
                // from a rarity that is not in the answer at all.
                if (effect) e.Effect = std::make_shared<InventoryItem::MatchCardEffectValues>();
            }));
        }
    });
}

// A sent request of many records.
template <class T>
RequestManyOf<T> Sent(std::vector<std::shared_ptr<T>> records, RequestStatus status = RequestStatus::SUCCESS) {
    // The records go along whatever the status, so a failed request here still carries its list
    // unless the test passes an empty one.
    return ::network::core::requests::RequestMany<std::shared_ptr<T>>::FromResult(status, Vec(std::move(records)));
}

// The supplied count functions: each call is recorded ("wins t1 10",
// "partial t1", "challenge t1 5") and answered at once with the scripted
// status and value (none for a value absent).
struct Counts {
    // One log for the three functions, so it also shows the order in which they were called
    // relative to each other.
    std::vector<std::string> calls;
    RequestStatus winsStatus = RequestStatus::SUCCESS;
    // Status and value are set apart from each other: an empty optional with SUCCESS scripts an
    // answer that succeeded but holds no value.
    std::optional<std::int32_t> wins = 3;
    RequestStatus partialStatus = RequestStatus::SUCCESS;
    std::optional<std::int64_t> partial = 5;
    RequestStatus challengeStatus = RequestStatus::SUCCESS;
    std::optional<float> challenge = 4;
    ::platform::time::DateTime partialFrom;
    ::platform::time::DateTime partialTo;

    template <class T>
    static CountRequest<T> Answer(RequestStatus status, std::optional<T> value) {
        // An absent value becomes a null pointer, not a RefValue of 0, so the two cases stay
        // distinct for the receiver.
        return ::network::core::requests::Request<std::shared_ptr<RefValue<T>>>::ToResult(
            status, value ? RefValue<T>::Create(*value) : nullptr);
    }

    // The returned function holds a pointer to this object, so the Counts must outlive it and stay
    // in place. Status and value are read at the call, and changes made after handing the function
    // out still take effect.
    GetRecentCompletedMatches Wins() {
        return [this](const std::optional<std::string>& id, std::int32_t count) {
            // A missing id is logged as empty text, which leaves two spaces in a row: "wins  10".
            calls.push_back("wins " + id.value_or("") + " " + std::to_string(count));
            return Answer(winsStatus, wins);
        };
    }
    GetPartialIncomeMatches Partial() {
        return [this](const std::optional<std::string>& id, ::platform::time::DateTime from,
                      ::platform::time::DateTime to) {
            calls.push_back("partial " + id.value_or(""));
            // The time span is left out of the log line and kept in the two members, where a later
            // call overwrites it.
            partialFrom = from;
            partialTo = to;
            return Answer(partialStatus, partial);
        };
    }
    // Takes an unsigned count and answers with a float, unlike Wins(), as the two function types
    // differ.
    GetRecentChallengeResults Challenge() {
        return [this](const std::optional<std::string>& id, std::uint32_t count) {
            calls.push_back("challenge " + id.value_or("") + " " + std::to_string(count));
            return Answer(challengeStatus, challenge);
        };
    }
};

}  // namespace Message::Services::Match::test_support
