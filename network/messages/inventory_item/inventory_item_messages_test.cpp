// The card, card-effect and card-use messages through the test kit's
// per-class checks, then their validation, patch behaviour, key maps, write
// orders, enumeration values and the effect look-up.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/messages/inventory_item/card_effects.h"
#include "network/messages/inventory_item/card_use.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/inventory_item/match_card_effects.h"
#include "network/messages/inventory_item/training_card_effects.h"
#include "network/messages/inventory_item/training_target.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/skill.h"
#include "network/messages/player/skills.h"
#include "network/messages/player/ability_kinds.h"
#include "platform/time/date_time.h"
#include "testing/messages/key_checks.h"
#include "testing/messages/key_tables.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::InventoryItem {
namespace {

using common::json::Deserializer;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using network::core::message::NetworkResponse;
using Player::PlayerDevelopResponse;
using Player::PlayerResponse;
using Player::SkillsToSelectRange;
using Player::SpecialAbility;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::Vec;
using test_kit::messages::Written;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
namespace IE = Enum::Services::InventoryItem;
namespace PE = Enum::Services::Player;
// Short name for the reflected array type that list members use. The pair checks need it because a
// list type has to be spelled out there exactly as the message declares it, for instance as the
// second half of the TrainingCardEffectResponse pair.
template <class T>
using Array = common::reflection::Array<T>;
using SkillValuePair = MatchCardEffectValues::SkillValuePair;
using NameValuePair = MatchCardEffectValues::NameValuePair;

// The id is an optional text, so an absent id and an empty one stay different values. The result
// is a new object on each call, so a row may alter its ability without touching another row.
// Ability("a1", SKILL_BONUS) is expected on the wire as {"id":"a1","t":3}.
std::shared_ptr<SpecialAbility> Ability(Text id, PE::SpecialAbilityType type) {
    auto ability = std::make_shared<SpecialAbility>();
    ability->Identifier = std::move(id);
    ability->Type = type;
    return ability;
}

// Accepts an absent or empty name as readily as a good one; the validation test relies on this to
// build pairs that break the name rule, such as Named("", 1) and Named(std::nullopt, 0).
std::shared_ptr<NameValuePair> Named(Text name, double value) {
    auto pair = std::make_shared<NameValuePair>();
    pair->Name = std::move(name);
    pair->Value = value;
    return pair;
}

// Sets the display value alone and leaves the lists absent and the other numbers at zero.
// MatchValues(0) therefore equals a default record and is written as {}, while MatchValues(-3) is
// written as {"displayvalue":-3}. Neither value breaks a rule, since the display value has no
// minimum.
std::shared_ptr<MatchCardEffectValues> MatchValues(double displayValue) {
    auto values = std::make_shared<MatchCardEffectValues>();
    values->DisplayValue = displayValue;
    return values;
}

// The identifier stays unset, which is why rows that nest such an entry expect a null id in their
// text. A null effect is allowed here on purpose: validation reports such an entry and the effect
// look-up passes over it, and both tests build it through this helper.
std::shared_ptr<MatchCardEffectRarity> MatchEntry(IE::CardRarity rarity,
                                                  std::shared_ptr<MatchCardEffectValues> effect) {
    auto entry = std::make_shared<MatchCardEffectRarity>();
    entry->Rarity = rarity;
    entry->Effect = std::move(effect);
    return entry;
}

// Training counterpart of MatchEntry with the same conventions: no identifier, and a null effect
// is stored as it is. With a null effect the written entry has no "effect" key at all, whereas a
// default effect object gives "effect":{}.
std::shared_ptr<TrainingCardEffectRarity> TrainingEntry(
    IE::CardRarity rarity, std::shared_ptr<TrainingCardEffectValues> effect) {
    auto entry = std::make_shared<TrainingCardEffectRarity>();
    entry->Rarity = rarity;
    entry->Effect = std::move(effect);
    return entry;
}

// Stores both bounds unchecked, so the tests can build ranges that break the rules. Each bound has
// its own minimum of 1: (0, 0) yields two texts, (1, 0) yields one for Max, and no text compares
// the two bounds with each other.
std::shared_ptr<SkillsToSelectRange> SkillsToSelect(std::int32_t min, std::int32_t max) {
    auto range = std::make_shared<SkillsToSelectRange>();
    range->Min = min;
    range->Max = max;
    return range;
}

std::vector<MessageRow> InventoryItemMessagesRows() {
    using NMC = NetworkMessageContent;
    using NR = NetworkRequest;
    using NS = NetworkResponse;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    // Each row holds a class name, a function that fills the message, the text expected from an
    // untouched message and the text expected from the filled one. In these texts the database
    // requests and responses carry their id twice, before and after their own members. Written,
    // used further down, gives the id once, so an expected text can't be copied from one place to
    // the other. A new member needs a line in the filling function and its key at the right
    // position in the filled text.
    std::vector<MessageRow> rows;
    // ---- the card record ----
    rows.push_back(Row<BoosterCard, NMC>(
        "BoosterCard",
        [](auto& m) {
            // Enumerations go out as their numbers, here HEALING as 3 and TEAM as 1, and a whole
            // double goes out without a decimal point, so 2 is written as 2. Renumbering an
            // enumerator breaks these texts even when all the names still compile.
            m.BoosterType = IE::BoosterCardType::HEALING;
            m.TargetType = IE::BoosterCardTargetType::TEAM;
            m.Value = 2;
        },
        R"({})", R"({"boostertype":3,"targettype":1,"value":2})"));
    rows.push_back(Row<MatchCard, NMC>(
        "MatchCard", [](auto& m) { m.MatchCardType = IE::MatchCardType::ENERGY_BOOST; }, R"({})",
        R"({"matchcardtype":101})"));
    rows.push_back(Row<TrainingCard, NMC>(
        "TrainingCard", [](auto& m) { m.TrainingCardType = IE::TrainingCardType::STAMINA; },
        R"({})", R"({"trainingcardtype":100})"));
    // The number is cast straight to the enumeration, so this row depends on no enumerator name.
    // It shows that the member is written as its bare integer, 7.
    rows.push_back(Row<DraftCard, NMC>(
        "DraftCard", [](auto& m) { m.DraftCardType = static_cast<IE::DraftCardType>(7); }, R"({})",
        R"({"draftcardtype":7})"));
    rows.push_back(Row<SpecialAbilityAssignCard, NMC>(
        "SpecialAbilityAssignCard",
        [](auto& m) { m.Ability = Ability("a1", PE::SpecialAbilityType::AMBIDEXTROUS); }, R"({})",
        R"({"ability":{"id":"a1","t":2}})"));
    rows.push_back(Row<CardResponse, NDS>(
        "CardResponse",
        [](auto& m) {
            // All five kind records are filled at once although CardType names one kind. The
            // writer does not use CardType to choose among them: each record that is present is
            // written, in the fixed order booster, match, training, specialabilityassign, draft.
            m.Identifier = "c1";
            m.Owner = "u1";
            m.CardType = IE::CardType::SPECIAL_ABILITY_ASSIGN;
            m.Rarity = IE::CardRarity::EPIC;
            m.Booster = std::make_shared<BoosterCard>();
            m.Booster->BoosterType = IE::BoosterCardType::ENERGY;
            m.Booster->TargetType = IE::BoosterCardTargetType::PLAYER;
            m.Booster->Value = 0.25;
            m.Match = std::make_shared<MatchCard>();
            m.Match->MatchCardType = IE::MatchCardType::GOLAZO;
            m.Training = std::make_shared<TrainingCard>();
            m.Training->TrainingCardType = IE::TrainingCardType::HEADING;
            m.SpecialAbilityAssign = std::make_shared<SpecialAbilityAssignCard>();
            m.SpecialAbilityAssign->Ability = Ability("a1", PE::SpecialAbilityType::SKILL_BONUS);
            // A default record that is present is written as "draft":{}, while a null pointer
            // leaves the key out, as the untouched text shows. Readers can therefore tell an empty
            // record from a missing one.
            m.Draft = std::make_shared<DraftCard>();
        },
        R"({)" TS R"(,"id":null,"id":null,)" TS R"(})",
        R"({)" TS R"(,"id":"c1","owner":"u1","cardtype":4,"rarity":3,"booster":{"boostertype":1,)"
        R"("targettype":2,"value":0.25},"match":{"matchcardtype":105},"training":)"
        R"({"trainingcardtype":119},"specialabilityassign":{"ability":{"id":"a1","t":3}},)"
        R"("draft":{},"id":"c1",)" TS R"(})"));
    rows.push_back(Row<CardGenerateRequest, NDR>(
        "CardGenerateRequest",
        [](auto& m) {
            // SpecialAbilityAssignGenerateData travels under the key "assign", not under its
            // lower-cased name like the other members set here. The key map test below holds the
            // same exception, so a change to the key has to be made in both places.
            m.Identifier = "g1";
            m.Owner = "u1";
            m.CardType = IE::CardType::BOOSTER;
            m.Rarity = IE::CardRarity::COMMON;
            m.BoosterCardType = IE::BoosterCardType::HEALING;
            m.MatchCardType = IE::MatchCardType::BRICK_WALL;
            m.TrainingCardType = IE::TrainingCardType::BASIC;
            m.SpecialAbilityAssignGenerateData = Ability("a2", PE::SpecialAbilityType::MATCH_ABILITY);
        },
        R"({"id":null,"id":null})",
        R"({"id":"g1","owner":"u1","cardtype":1,"rarity":1,"boostercardtype":3,"matchcardtype":100,)"
        R"("trainingcardtype":1,"assign":{"id":"a2","t":1},"id":"g1"})"));
    // ---- match-card effects ----
    rows.push_back(Row<MatchCardEffectValues, NMC>(
        "MatchCardEffectValues",
        [](auto& m) {
            // Every member gets a value other than its default, because a number at zero or an
            // absent list would be left out of the text and its key and position would go
            // unchecked. The expected keys follow the order of the assignments.
            m.DisplayValue = 7.9;
            m.UseCount = 2;
            m.Duration = 15;
            m.EnergyBoost = 0.1;
            m.TemporaryEnergyBoost = 0.05;
            m.MoraleBoost = 0.2;
            auto skill = std::make_shared<SkillValuePair>();
            skill->Type = PE::SkillType::SPEED;
            skill->Value = 3.5;
            // A null element in a list of records keeps its place and is written as null, so the
            // list on the wire has the same length as the one in memory. Validation does report
            // such an element, but writing does not depend on a valid message.
            m.Skills = Vec<std::shared_ptr<SkillValuePair>>({skill, nullptr});
            m.SkillCheck = Vec<std::shared_ptr<NameValuePair>>({Named("pace", 1.5)});
            // This list is present but empty and is written as []. If it were left unset, the key
            // would be missing, as in the untouched text {}.
            m.ActionEvaluation = Vec<std::shared_ptr<NameValuePair>>({});
            // Lists of enumerations are written as plain numbers in list order, here 124 and then
            // 102. They are not sorted, so the order set here has to match the order in the text.
            m.AffectedSlots = Vec<PE::FormationSlot>(
                {PE::FormationSlot::GOALKEEPER, PE::FormationSlot::CENTER_FORWARD_LEFT});
            m.AffectedSpecialSlots = Vec<PE::SpecialFormationSlot>({PE::SpecialFormationSlot::TEAM_CAPTAIN});
            m.AffectedSetPieces = Vec<Text>({"corner"});
        },
        R"({})",
        R"({"displayvalue":7.9,"usecount":2,"duration":15,"energyboost":0.1,)"
        R"("temporaryenergyboost":0.05,"moraleboost":0.2,"skills":[{"type":1,"value":3.5},null],)"
        R"("skillcheck":[{"name":"pace","value":1.5}],"actionevaluation":[],"affectedslots":[124,102],)"
        R"("affectedspecialslots":[1],"affectedsetpieces":["corner"]})"));
    rows.push_back(WithPair(Row<SkillValuePair, NMC>(
                                "SkillValuePair",
                                [](auto& m) {
                                    // The pair arguments after the row name the two members that
                                    // form the pair and give one value for each. STAMINA and 1.0
                                    // differ from the HEADING and -2.5 set here, so a value left
                                    // over from the filled message can't be taken for the one the
                                    // pair check uses.
                                    m.Type = PE::SkillType::HEADING;
                                    m.Value = -2.5;
                                },
                                R"({})", R"({"type":19,"value":-2.5})"),
                            &SkillValuePair::Type, &SkillValuePair::Value, PE::SkillType::STAMINA,
                            1.0));
    // Copies the pair built by Named into the message under test, so the helper's order of name
    // and value is used here as well. The pair view gets other values, "x" and 2.0, than the
    // filled text holds.
    rows.push_back(WithPair(Row<NameValuePair, NMC>(
                                "NameValuePair", [](auto& m) { m = *Named("press", 0.5); },
                                R"({})", R"({"name":"press","value":0.5})"),
                            &NameValuePair::Name, &NameValuePair::Value, Text("x"), 2.0));
    rows.push_back(WithPair(
        Row<MatchCardEffectRarity, NDS>(
            "MatchCardEffectRarity",
            [](auto& m) {
                // The nested effect holds just a use count of 1 and is written as {"usecount":1},
                // its zero members left out. The pair view takes a null effect as its second
                // value, so the pair has to cope with an absent record too.
                m.Identifier = "e1";
                m.Rarity = IE::CardRarity::RARE;
                m.Effect = std::make_shared<MatchCardEffectValues>();
                m.Effect->UseCount = 1;
            },
            R"({)" TS R"(,"id":null,"id":null,)" TS R"(})",
            R"({)" TS R"(,"id":"e1","rarity":2,"effect":{"usecount":1},"id":"e1",)" TS R"(})"),
        &MatchCardEffectRarity::Rarity, &MatchCardEffectRarity::Effect, IE::CardRarity::COMMON,
        std::shared_ptr<MatchCardEffectValues>()));
    rows.push_back(Row<MatchCardEffectRequest, NR>(
        "MatchCardEffectRequest", [](auto& m) { m.Type = IE::MatchCardType::THE_GREAT_DANE; },
        R"({})", R"({"type":103})"));
    rows.push_back(Row<MatchCardEffectResponse, NS>(
        "MatchCardEffectResponse",
        [](auto& m) {
            // Puts a default effect beside a null entry: MatchValues(0) gives "effect":{}, and the
            // null entry gives null. The nested entry has no identifier, and its null id still
            // appears on both sides of its members.
            m.Type = IE::MatchCardType::BRICK_WALL;
            m.Rarities = Vec<std::shared_ptr<MatchCardEffectRarity>>(
                {MatchEntry(IE::CardRarity::COMMON, MatchValues(0)), nullptr});
        },
        R"({)" TS R"(,)" TS R"(})",
        R"({)" TS R"(,"type":100,"rarities":[{)" TS R"(,"id":null,"rarity":1,"effect":{},"id":null,)" TS
        R"(},null],)" TS R"(})"));
    rows.push_back(Row<MatchCardEffectSingleRarityResponse, NS>(
        "MatchCardEffectSingleRarityResponse",
        [](auto& m) {
            // Here the rarity is one record under "rarity" and not a list under "rarities". The
            // display value of -3 shows that a negative number is written like any other; a number
            // is left out when it is zero, not when it is below zero.
            m.Type = IE::MatchCardType::TIKI_TAKA;
            m.Rarity = MatchEntry(IE::CardRarity::EPIC, MatchValues(-3));
        },
        R"({)" TS R"(,)" TS R"(})",
        R"({)" TS R"(,"type":104,"rarity":{)" TS R"(,"id":null,"rarity":3,"effect":)"
        R"({"displayvalue":-3},"id":null,)" TS R"(},)" TS R"(})"));
    rows.push_back(Row<MatchCardSelection, NMC>(
        "MatchCardSelection",
        [](auto& m) {
            // 4000000000 is above 2147483647, the largest signed 32-bit value, so the text matches
            // only while the weight is stored and written as unsigned. With a signed 32-bit member
            // the same bits would come out as a negative number.
            m.Weight = 4000000000u;
            m.Type = IE::MatchCardType::OH_CAPTAIN_MY_CAPTAIN;
            m.Minimum = 2;
        },
        R"({})", R"({"weight":4000000000,"type":102,"minimum":2})"));
    // ---- training-card effects and use ----
    rows.push_back(Row<TrainingCardEffectValues, NMC>(
        "TrainingCardEffectValues",
        [](auto& m) {
            // STAMINA has the number 0 and is still written inside the list, giving [16,0].
            // Leaving out zeros applies to a record's own members and not to list elements;
            // dropping the element would shorten the list and change its meaning.
            m.SkillDistributionSet = Vec<PE::SkillType>({PE::SkillType::PASSING, PE::SkillType::STAMINA});
            m.SkillsToSelect = SkillsToSelect(1, 2);
            m.SkillPointsToDistribute = -1.5;
        },
        R"({})",
        R"({"skilldistributionset":[16,0],"skillstoselect":{"min":1,"max":2},)"
        R"("skillpointstodistribute":-1.5})"));
    rows.push_back(WithPair(
        Row<TrainingCardEffectRarity, NDS>(
            "TrainingCardEffectRarity",
            [](auto& m) {
                // The effect is a default object and so appears as "effect":{}. The pair view gets
                // a non-null effect of its own, which complements the match-card row above, where
                // the second half of the pair is null.
                m.Identifier = "e2";
                m.Rarity = IE::CardRarity::EPIC;
                m.Effect = std::make_shared<TrainingCardEffectValues>();
            },
            R"({)" TS R"(,"id":null,"id":null,)" TS R"(})",
            R"({)" TS R"(,"id":"e2","rarity":3,"effect":{},"id":"e2",)" TS R"(})"),
        &TrainingCardEffectRarity::Rarity, &TrainingCardEffectRarity::Effect,
        IE::CardRarity::DEFAULT, std::make_shared<TrainingCardEffectValues>()));
    rows.push_back(Row<TrainingCardEffectRequest, NR>(
        "TrainingCardEffectRequest", [](auto& m) { m.Type = IE::TrainingCardType::DECISIONS; },
        R"({})", R"({"type":118})"));
    rows.push_back(WithPair(
        Row<TrainingCardEffectResponse, NS>(
            "TrainingCardEffectResponse",
            [](auto& m) {
                // The null entry comes first and the entry without an effect second, so the text
                // shows both forms of absence: null for a missing entry, and no "effect" key
                // inside an entry that exists. The pair view then takes a default-built list as
                // its second half.
                m.Type = IE::TrainingCardType::BASIC;
                m.Rarities = Vec<std::shared_ptr<TrainingCardEffectRarity>>(
                    {nullptr, TrainingEntry(IE::CardRarity::RARE, nullptr)});
            },
            R"({)" TS R"(,)" TS R"(})",
            R"({)" TS R"(,"type":1,"rarities":[null,{)" TS R"(,"id":null,"rarity":2,"id":null,)" TS
            R"(}],)" TS R"(})"),
        &TrainingCardEffectResponse::Type, &TrainingCardEffectResponse::Rarities,
        IE::TrainingCardType::WORK_RATE, Array<std::shared_ptr<TrainingCardEffectRarity>>()));
    rows.push_back(Row<TrainingCardUseRequest, NDR>(
        "TrainingCardUseRequest",
        [](auto& m) {
            // All members are set to values other than their defaults, so each key has to appear,
            // with TEAM_JUNIORS as 3. An untouched request writes nothing but its id, so the
            // filled text is the one that fixes the order of the members.
            m.Identifier = "card1";
            m.UserId = "u1";
            m.TargetId = "p1";
            m.TargetType = IE::TrainingCardTargetType::TEAM_JUNIORS;
            m.EffectMultiplier = 1.25;
        },
        R"({"id":null,"id":null})",
        R"({"id":"card1","userid":"u1","targetid":"p1","targettype":3,"effectmultiplier":1.25,)"
        R"("id":"card1"})"));
    rows.push_back(Row<CardTrainingUseResponse, NDS>(
        "CardTrainingUseResponse",
        [](auto& m) {
            // One player change with an identifier is followed by a null element. The nested
            // record is written with its own id at both ends, just like the outer one, and the
            // null element remains in the list.
            m.Identifier = "card1";
            m.Rarity = IE::CardRarity::COMMON;
            m.Training = std::make_shared<TrainingCard>();
            m.Training->TrainingCardType = IE::TrainingCardType::JUMPING;
            auto change = std::make_shared<PlayerDevelopResponse>();
            change->Identifier = "p1";
            m.PlayerChanges = Vec<std::shared_ptr<PlayerDevelopResponse>>({change, nullptr});
            // An index of -1 has to reach the wire as it is, so the member must stay signed. An
            // index of 0 would be left out as the default.
            m.RequestIndex = -1;
        },
        R"({)" TS R"(,"id":null,"id":null,)" TS R"(})",
        R"({)" TS R"(,"id":"card1","rarity":1,"training":{"trainingcardtype":103},"playerchanges":[{)" TS
        R"(,"id":"p1","id":"p1",)" TS R"(},null],"requestindex":-1,"id":"card1",)" TS R"(})"));
    rows.push_back(Row<TrainingCardSelection, NMC>(
        "TrainingCardSelection",
        [](auto& m) {
            m.Weight = 3;
            m.Type = IE::TrainingCardType::GOALKEEPING;
            m.Minimum = 1;
        },
        R"({})", R"({"weight":3,"type":111,"minimum":1})"));
    // ---- card use ----
    rows.push_back(Row<BoosterCardUseRequest, NDR>(
        "BoosterCardUseRequest",
        [](auto& m) {
            m.Identifier = "b1";
            m.TargetId = "p1";
        },
        R"({"id":null,"id":null})", R"({"id":"b1","targetid":"p1","id":"b1"})"));
    rows.push_back(Row<BoosterCardUseResponse, NDS>(
        "BoosterCardUseResponse",
        [](auto& m) {
            // Plain ids are written as a JSON list of texts in the order given. The validation
            // cases below put empty and absent ids into the same list; those are well formed for
            // the writer but break a rule.
            m.Identifier = "b1";
            m.AffectedPlayers = Vec<Text>({"p1", "p2"});
        },
        R"({)" TS R"(,"id":null,"id":null,)" TS R"(})",
        R"({)" TS R"(,"id":"b1","affectedplayers":["p1","p2"],"id":"b1",)" TS R"(})"));
    rows.push_back(WithPair(
        Row<TeamBoostRequest, NDR>(
            "TeamBoostRequest",
            [](auto& m) {
                m.Identifier = "u1";
                // A limit of -1 is a value like any other: it is written and, as the validation
                // cases show, no rule rejects it. The pair view uses a limit of 1 instead.
                m.CardUseLimit = -1;
                m.Type = IE::BoosterCardType::MORALE;
            },
            R"({"id":null,"id":null})", R"({"id":"u1","carduselimit":-1,"type":2,"id":"u1"})"),
        &TeamBoostRequest::CardUseLimit, &TeamBoostRequest::Type, 1, IE::BoosterCardType::ENERGY));
    rows.push_back(Row<TeamBoostResponse, NDS>(
        "TeamBoostResponse",
        [](auto& m) {
            m.Identifier = "u1";
            // Holds the three states an optional text can have: set, absent and empty. The writer
            // keeps them apart as "b1", null and "", so merging absent and empty ids would change
            // this text.
            m.UsedCards = Vec<Text>({"b1", std::nullopt, ""});
            auto player = std::make_shared<PlayerResponse>();
            player->Identifier = "p1";
            m.BoostedPlayers = Vec<std::shared_ptr<PlayerResponse>>({nullptr, player});
        },
        R"({)" TS R"(,"id":null,"id":null,)" TS R"(})",
        R"({)" TS R"(,"id":"u1","usedcards":["b1",null,""],"boostedplayers":[null,{)" TS
        R"(,"id":"p1","id":"p1",)" TS R"(}],"id":"u1",)" TS R"(})"));
    rows.push_back(WithPair(
        Row<SpecialAbilityCardUseRequest, NDR>(
            "SpecialAbilityCardUseRequest",
            [](auto& m) {
                // The pair view takes an absent player id and slot 0, which are both defaults. The
                // filled message uses "p1" and 2 instead, because a slot of 0 would not show up in
                // the text.
                m.Identifier = "s1";
                m.PlayerId = "p1";
                m.SlotIndex = 2;
            },
            R"({"id":null,"id":null})", R"({"id":"s1","playerid":"p1","slotindex":2,"id":"s1"})"),
        &SpecialAbilityCardUseRequest::PlayerId, &SpecialAbilityCardUseRequest::SlotIndex, Text(),
        0u));
    rows.push_back(WithPair(
        Row<DraftCardUseRequest, NDR>(
            "DraftCardUseRequest",
            [](auto& m) {
                // The pair covers the user and player ids but not the request's own identifier.
                // Its values, "u2" and an absent text, let one half of the pair be set while the
                // other is missing.
                m.Identifier = "d1";
                m.UserId = "u1";
                m.PlayerId = "r1";
            },
            R"({"id":null,"id":null})", R"({"id":"d1","userid":"u1","playerid":"r1","id":"d1"})"),
        &DraftCardUseRequest::UserId, &DraftCardUseRequest::PlayerId, Text("u2"), Text()));
    rows.push_back(Row<DraftCardMergeRequest, NDR>(
        "DraftCardMergeRequest",
        [](auto& m) {
            m.Identifier = "d1";
            m.UserId = "u1";
        },
        R"({"id":null,"id":null})", R"({"id":"d1","userid":"u1","id":"d1"})"));
    rows.push_back(Row<BoosterCardSelection, NMC>(
        "BoosterCardSelection",
        [](auto& m) {
            // Minimum is assigned 0 on purpose and then does not appear in the expected text:
            // assigning the default by hand is no different from never assigning it. The sibling
            // rows with a minimum above 0 show the key itself.
            m.Weight = 10;
            m.Type = IE::BoosterCardType::ENERGY;
            m.Minimum = 0;
        },
        R"({})", R"({"weight":10,"type":1})"));
    rows.push_back(Row<DraftCardSelection, NMC>(
        "DraftCardSelection",
        [](auto& m) {
            // Unlike the booster, match and training selections, this one has no type, so just the
            // weight and the minimum are written.
            m.Weight = 1;
            m.Minimum = 5;
        },
        R"({})", R"({"weight":1,"minimum":5})"));
    // Two pair views: the ability's, inherited, and the weighted entry's own.
    rows.push_back(WithPair<SpecialAbility, Text, PE::SpecialAbilityType>(
        WithPair(Row<SpecialAbilityAssignCardSelection, NMC>(
                     "SpecialAbilityAssignCardSelection",
                     [](auto& m) {
                         // Identifier and Type are inherited from SpecialAbility, Weight and
                         // Minimum belong to the selection itself. The base members are written
                         // first and under the base's short keys, "id" and "t". The two pair views
                         // share no member, so neither can hide a mistake in the other.
                         m.Identifier = "a3";
                         m.Type = PE::SpecialAbilityType::SKILL_BONUS;
                         m.Weight = 7;
                         m.Minimum = 1;
                     },
                     R"({})", R"({"id":"a3","t":3,"weight":7,"minimum":1})"),
                 &SpecialAbilityAssignCardSelection::Weight,
                 &SpecialAbilityAssignCardSelection::Minimum, 8u, 0u),
        &SpecialAbility::Identifier, &SpecialAbility::Type, Text("a4"),
        PE::SpecialAbilityType::EMPTY_SLOT));
    rows.push_back(WithPair(Row<SpecialAbilityUpgradeCardSelection, NMC>(
                                "SpecialAbilityUpgradeCardSelection",
                                [](auto& m) {
                                    // This selection has no ability of its own, so a single pair
                                    // view of weight and minimum covers both members. The view
                                    // uses 0 as a weight, which the filled text could not show
                                    // because zeros are left out.
                                    m.Weight = 2;
                                    m.Minimum = 3;
                                },
                                R"({})", R"({"weight":2,"minimum":3})"),
                            &SpecialAbilityUpgradeCardSelection::Weight,
                            &SpecialAbilityUpgradeCardSelection::Minimum, 0u, 9u));
    return rows;
}

// The training-card effect answer is a pair; the match-card ones are not.
template <class T, class F, class S>
constexpr bool kIsPair = std::is_base_of_v<network::core::message::IPair<F, S>, T>;
// These checks run at compile time, so a changed base class stops the build and not just a test.
// Both pair types have to match exactly: a list of another element type, or a changed type
// enumeration, would make the constant false.
static_assert(kIsPair<TrainingCardEffectResponse, IE::TrainingCardType,
                      Array<std::shared_ptr<TrainingCardEffectRarity>>>);
// The negative form excludes a pair of exactly these two types. If this response is ever given
// that base, this line has to change together with its row above, which carries no pair view now.
static_assert(!kIsPair<MatchCardEffectResponse, IE::MatchCardType,
                       Array<std::shared_ptr<MatchCardEffectRarity>>>);
// The second type is a single entry pointer here and not a list, in line with the member. Naming
// the list type would make the negated check hold whatever the class looked like.
static_assert(!kIsPair<MatchCardEffectSingleRarityResponse, IE::MatchCardType,
                       std::shared_ptr<MatchCardEffectRarity>>);

// An empty subclass gives these rows a suite name of their own. GoogleTest ties TEST_P and the
// instantiation together through this name, so renaming the class means changing it in both places
// below. The parameter type comes from the base.
class InventoryItemMessageRowTest : public test_kit::messages::MessageRowTest {};

// Runs once per row, so a failure is reported under the name of the message class concerned and
// the other rows still run. New message classes are covered by adding a row, not by adding a test
// here.
TEST_P(InventoryItemMessageRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes the last part of the test name. GoogleTest needs these names to be unique
// and made of letters, digits and underscores, so each row should carry a plain class name and
// none may appear twice.
INSTANTIATE_TEST_SUITE_P(InventoryItemMessages, InventoryItemMessageRowTest,
                         ::testing::ValuesIn(InventoryItemMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(InventoryItemMessagesTest, RulesReportTheirTexts) {
    // Builds the text of a minimum rule. below("BoosterCard", "Value", "0") gives "BoosterCard:
    // 'this.Value' is less than minimum of 0, or is null". The bound is passed as text, so number
    // formatting plays no part. For texts and lists a bound of 1 means at least one character or
    // one element, and the same wording covers the absent case.
    const auto below = [](const char* cls, const char* member, const char* bound) {
        return std::string(cls) + ": 'this." + member + "' is less than minimum of " + bound +
               ", or is null";
    };
    // Text of the rule for a required record or list element. It differs from the minimum rule
    // above, which reports absence and shortness in one wording; which of the two applies depends
    // on the member.
    const auto null = [](const char* cls, const char* member) {
        return std::string(cls) + ": 'this." + member + "' is null";
    };
    // The texts used by several cases are built once here. Rules on list elements contain a
    // literal [i] and not the position, so two bad elements of one list give two identical texts,
    // and a case can tell how many elements failed but not which ones.
    const std::string abilityNull = null("SpecialAbilityAssignCard", "Ability");
    const std::string nameText = below("NameValuePair", "Name", "1");
    const std::string setPiece = below("MatchCardEffectValues", "AffectedSetPieces[i]", "1");
    const std::string matchRarities = below("MatchCardEffectResponse", "Rarities", "1");
    const std::string matchRarity = null("MatchCardEffectResponse", "Rarities[i]");
    const std::string matchEffect = null("MatchCardEffectRarity", "Effect");
    const std::string trainingRarities = below("TrainingCardEffectResponse", "Rarities", "1");
    const std::string trainingRarity = null("TrainingCardEffectResponse", "Rarities[i]");
    const std::string trainingEffect = null("TrainingCardEffectRarity", "Effect");
    const std::string playerChanges = below("CardTrainingUseResponse", "PlayerChanges", "1");
    const std::string affected = below("BoosterCardUseResponse", "AffectedPlayers[i]", "1");
    // Passing nullptr builds the one state of this card that the cases need: a record that exists
    // but lacks its required ability. The card rules then have to look inside the record to find
    // the fault.
    const auto assignCard = [](std::shared_ptr<SpecialAbility> ability) {
        auto card = std::make_shared<SpecialAbilityAssignCard>();
        card->Ability = std::move(ability);
        return card;
    };
    // Takes the elements by value and captures them by value, so the filling function owns its
    // list and does not refer to the parameter of a call that has ended. An empty argument gives a
    // present, empty list, which is a different case from a list that was never set.
    const auto changes = [](std::vector<std::shared_ptr<PlayerDevelopResponse>> elements) {
        return Made<CardTrainingUseResponse>([elements](auto& m) {
            m.PlayerChanges = Vec(elements);
        });
    };
    // The smallest develop response that passes: its skills list is present, though empty. A
    // default one fails because the list is null. Putting one of each in a list therefore yields
    // exactly one text, and that text belongs to the second.
    const auto developed = [] {
        auto change = std::make_shared<PlayerDevelopResponse>();
        change->Skills = Vec<std::shared_ptr<Player::Skill>>({});
        return change;
    };
    // Each case gives a label, a message and the texts its validation should report, in order; an
    // empty list means that the message is valid. Failures inside nested records are listed under
    // the nested class's name, without a text from the outer class. When a rule is added, the
    // default messages expected to pass here are the first to check.
    test_kit::messages::CheckRuleCases({
        // the card record
        {"booster value -0.5",
         Made<BoosterCard>([](auto& m) { m.Value = -0.5; }),
         {below("BoosterCard", "Value", "0")}},
        {"booster value 0", Made<BoosterCard>([](auto&) {}), {}},
        {"assign card without its ability", Made<SpecialAbilityAssignCard>([](auto&) {}), {abilityNull}},
        {"default card", Made<CardResponse>([](auto&) {}), {}},
        {"ability-upgrade card without a kind record",
         Made<CardResponse>([](auto& m) { m.CardType = IE::CardType::SPECIAL_ABILITY_UPGRADE; }),
         {}},
        {"card whose assign record lacks its ability",
         Made<CardResponse>([assignCard](auto& m) { m.SpecialAbilityAssign = assignCard(nullptr); }),
         {abilityNull}},
        {"card with every bad kind record, in table order",
         Made<CardResponse>([assignCard](auto& m) {
             // Booster and assign record each break a rule, while the default match record between
             // them is valid and adds no text. Two texts are expected, the booster's first,
             // because the records are checked in the order in which they are declared to the
             // writer and not by card type.
             m.Booster = std::make_shared<BoosterCard>();
             m.Booster->Value = -1;
             m.Match = std::make_shared<MatchCard>();
             m.SpecialAbilityAssign = assignCard(nullptr);
         }),
         {below("BoosterCard", "Value", "0"), abilityNull}},
        {"generate request with an ability", Made<CardGenerateRequest>([](auto& m) {
             // A default ability, with neither an identifier nor a type set, is accepted, so the
             // request adds no requirement of its own on the ability it carries.
             m.SpecialAbilityAssignGenerateData = std::make_shared<SpecialAbility>();
         }),
         {}},
        // match-card effect values: the minimum-0 values, each in table order
        {"all-zero values with absent arrays", Made<MatchCardEffectValues>([](auto&) {}), {}},
        {"use count -1",
         Made<MatchCardEffectValues>([](auto& m) { m.UseCount = -1; }),
         {below("MatchCardEffectValues", "UseCount", "0")}},
        {"every minimum-0 value below it",
         Made<MatchCardEffectValues>([](auto& m) {
             // Six members are negative but five texts are expected: the display value has no
             // minimum and may drop below zero. The remaining texts follow the order use count,
             // duration, energy boost, temporary energy boost, morale boost.
             m.DisplayValue = -5;
             m.UseCount = -1;
             m.Duration = -0.5;
             m.EnergyBoost = -0.1;
             m.TemporaryEnergyBoost = -2;
             m.MoraleBoost = -3;
         }),
         {below("MatchCardEffectValues", "UseCount", "0"), below("MatchCardEffectValues", "Duration", "0"),
          below("MatchCardEffectValues", "EnergyBoost", "0"),
          below("MatchCardEffectValues", "TemporaryEnergyBoost", "0"),
          below("MatchCardEffectValues", "MoraleBoost", "0")}},
        {"absent and bad pairs, the nested names in the texts",
         Made<MatchCardEffectValues>([](auto& m) {
             // The lists are checked one after another and each is walked element by element.
             // Skills gives one text for its null, since a default skill pair is valid; SkillCheck
             // gives the name text and then its null text; ActionEvaluation gives them the other
             // way round. That makes five texts, with an empty and an absent name reported alike.
             m.Skills = Vec<std::shared_ptr<SkillValuePair>>({nullptr, std::make_shared<SkillValuePair>()});
             m.SkillCheck = Vec<std::shared_ptr<NameValuePair>>({Named("", 1), nullptr});
             m.ActionEvaluation = Vec<std::shared_ptr<NameValuePair>>({nullptr, Named(std::nullopt, 0)});
         }),
         {null("MatchCardEffectValues", "Skills[i]"), nameText, null("MatchCardEffectValues", "SkillCheck[i]"),
          null("MatchCardEffectValues", "ActionEvaluation[i]"), nameText}},
        {"set pieces: an empty and an absent element fail, the others pass",
         Made<MatchCardEffectValues>([](auto& m) { m.AffectedSetPieces = Vec<Text>({"corner", "", std::nullopt, "x"}); }),
         {setPiece, setPiece}},
        {"empty set pieces", Made<MatchCardEffectValues>([](auto& m) { m.AffectedSetPieces = Vec<Text>({}); }), {}},
        {"name of one character", Made<NameValuePair>([](auto& m) { m.Name = "a"; }), {}},
        {"empty name", Made<NameValuePair>([](auto& m) { m.Name = ""; }), {nameText}},
        // match-card effect entries and responses
        {"rarity entry without its effect", Made<MatchCardEffectRarity>([](auto&) {}), {matchEffect}},
        {"rarity entry with bad values",
         Made<MatchCardEffectRarity>([](auto& m) {
             // The effect is present, so the entry's own rule is met, and the negative duration is
             // found one level further down. The text therefore names MatchCardEffectValues and
             // not the entry that holds it.
             m.Effect = MatchValues(0);
             m.Effect->Duration = -1;
         }),
         {below("MatchCardEffectValues", "Duration", "0")}},
        {"match rarities absent", Made<MatchCardEffectResponse>([](auto&) {}), {matchRarities}},
        {"match rarities empty",
         Made<MatchCardEffectResponse>(
             [](auto& m) { m.Rarities = Vec<std::shared_ptr<MatchCardEffectRarity>>({}); }),
         {matchRarities}},
        {"match rarities with absent elements: one text each, the others validated",
         Made<MatchCardEffectResponse>([](auto& m) {
             // The walk goes on after a null element. Position 0 gives the element text, position
             // 1 the missing-effect text, position 2 the element text again, and position 3 is
             // valid, so three texts come out in list order.
             m.Rarities = Vec<std::shared_ptr<MatchCardEffectRarity>>(
                 {nullptr, MatchEntry(IE::CardRarity::RARE, nullptr), nullptr,
                  MatchEntry(IE::CardRarity::EPIC, MatchValues(1))});
         }),
         {matchRarity, matchEffect, matchRarity}},
        {"single rarity absent", Made<MatchCardEffectSingleRarityResponse>([](auto&) {}),
         {null("MatchCardEffectSingleRarityResponse", "Rarity")}},
        {"single rarity without its effect",
         Made<MatchCardEffectSingleRarityResponse>(
             [](auto& m) { m.Rarity = MatchEntry(IE::CardRarity::COMMON, nullptr); }),
         {matchEffect}},
        // training-card effects
        {"negative skill points", Made<TrainingCardEffectValues>([](auto& m) { m.SkillPointsToDistribute = -4; }),
         {}},
        {"skills to select below 1",
         Made<TrainingCardEffectValues>([](auto& m) { m.SkillsToSelect = SkillsToSelect(0, 0); }),
         {below("SkillsToSelectRange", "Min", "1"), below("SkillsToSelectRange", "Max", "1")}},
        {"training rarity entry without its effect", Made<TrainingCardEffectRarity>([](auto&) {}),
         {trainingEffect}},
        {"training rarities absent", Made<TrainingCardEffectResponse>([](auto&) {}), {trainingRarities}},
        {"training rarities empty",
         Made<TrainingCardEffectResponse>(
             [](auto& m) { m.Rarities = Vec<std::shared_ptr<TrainingCardEffectRarity>>({}); }),
         {trainingRarities}},
        {"training rarities with absent elements",
         Made<TrainingCardEffectResponse>([](auto& m) {
             // Two levels down, the range (1, 0) meets the minimum for Min and misses it for Max,
             // which gives one text. It comes first because its entry stands first in the list;
             // the two null entries follow with one text each.
             auto values = std::make_shared<TrainingCardEffectValues>();
             values->SkillsToSelect = SkillsToSelect(1, 0);
             m.Rarities = Vec<std::shared_ptr<TrainingCardEffectRarity>>(
                 {TrainingEntry(IE::CardRarity::COMMON, values), nullptr, nullptr});
         }),
         {below("SkillsToSelectRange", "Max", "1"), trainingRarity, trainingRarity}},
        {"training target without ranges", Made<TrainingCardTargetTypeData>([](auto&) {}), {}},
        // the training-card use request: its three texts in order
        {"use request with empty ids and a negative multiplier",
         Made<TrainingCardUseRequest>([](auto& m) {
             // Empty ids are reported in the same words as absent ones. The three texts come in
             // member order, and one failure does not stop the checks after it.
             m.UserId = "";
             m.TargetId = "";
             m.EffectMultiplier = -1;
         }),
         {below("TrainingCardUseRequest", "UserId", "1"), below("TrainingCardUseRequest", "TargetId", "1"),
          below("TrainingCardUseRequest", "EffectMultiplier", "0")}},
        {"use request with ids and multiplier 0",
         Made<TrainingCardUseRequest>([](auto& m) {
             // One character is enough for each id. The multiplier keeps its default of 0, which
             // passes because the minimum is inclusive: 0 is not less than 0.
             m.UserId = "u";
             m.TargetId = "p";
         }),
         {}},
        {"player changes absent", Made<CardTrainingUseResponse>([](auto&) {}), {playerChanges}},
        {"player changes empty", changes({}), {playerChanges}},
        {"player changes holding an absent element", changes({nullptr}), {}},
        {"player changes holding a bad record",
         changes({developed(), std::make_shared<PlayerDevelopResponse>()}),
         {null("PlayerDevelopResponse", "Skills")}},
        // card use
        {"booster use without a target", Made<BoosterCardUseRequest>([](auto&) {}),
         {below("BoosterCardUseRequest", "TargetId", "1")}},
        {"booster use with an empty target",
         Made<BoosterCardUseRequest>([](auto& m) { m.TargetId = ""; }),
         {below("BoosterCardUseRequest", "TargetId", "1")}},
        {"affected players absent", Made<BoosterCardUseResponse>([](auto&) {}), {}},
        {"affected players with one empty id among others",
         Made<BoosterCardUseResponse>([](auto& m) { m.AffectedPlayers = Vec<Text>({"p1", "", "p2"}); }),
         {affected}},
        {"affected players with an absent id",
         Made<BoosterCardUseResponse>([](auto& m) { m.AffectedPlayers = Vec<Text>({std::nullopt, "p2"}); }),
         {affected}},
        {"boosted players: an absent one passes, a bad one is validated",
         Made<TeamBoostResponse>([](auto& m) {
             // The used card ids have no element rule, so an absent and an empty id pass here,
             // while the affected players of the booster response reject both. The null player is
             // skipped without a text; the default player is validated and gives four texts under
             // the name of its base class.
             m.UsedCards = Vec<Text>({std::nullopt, ""});
             m.BoostedPlayers = Vec<std::shared_ptr<PlayerResponse>>({nullptr, std::make_shared<PlayerResponse>()});
         }),
         {null("PlayerResponseBase", "Records"), null("PlayerResponseBase", "SeasonRecords"),
          null("PlayerResponseBase", "Skills"), null("PlayerResponseBase", "Analysis")}},
        {"ability use with an empty player", Made<SpecialAbilityCardUseRequest>([](auto& m) { m.PlayerId = ""; }),
         {}},
        {"draft use missing both ids", Made<DraftCardUseRequest>([](auto&) {}),
         {below("DraftCardUseRequest", "UserId", "1"), below("DraftCardUseRequest", "PlayerId", "1")}},
        {"draft merge without a user", Made<DraftCardMergeRequest>([](auto&) {}),
         {below("DraftCardMergeRequest", "UserId", "1")}},
        {"team boost and weighted entries have no rule",
         Made<TeamBoostRequest>([](auto& m) { m.CardUseLimit = -7; }),
         {}},
    });
}

// Every request of these Parts checks all its members whatever its patch
// operations select.
TEST(InventoryItemMessagesTest, PatchBehaviourOfEveryRequest) {
    // Where a class has rules, its case names a key that a rule covers and lists all the texts of
    // an otherwise untouched message. DraftCardUseRequest, for example, names "playerid" and still
    // expects the UserId text as well. Classes without rules have no such key and an empty list.
    // Each message comes from a function, so every call starts from a new object.
    test_kit::messages::CheckPatchCases({
        {"CardGenerateRequest",
         [] { return std::make_shared<CardGenerateRequest>(); },
         false,
         "owner",
         std::nullopt,
         {},
         {}},
        {"MatchCardEffectRequest",
         [] { return std::make_shared<MatchCardEffectRequest>(); },
         false,
         "type",
         std::nullopt,
         {},
         {}},
        {"TrainingCardEffectRequest",
         [] { return std::make_shared<TrainingCardEffectRequest>(); },
         false,
         "type",
         std::nullopt,
         {},
         {}},
        {"TrainingCardUseRequest",
         [] {
             auto m = std::make_shared<TrainingCardUseRequest>();
             // The absent ids fail by themselves, but the default multiplier of 0 would pass. It
             // is set to -2 so that the third rule fails too and all three texts can be expected
             // although the case names just "userid".
             m->EffectMultiplier = -2;
             return m;
         },
         false,
         "targettype",
         "userid",
         {"TrainingCardUseRequest: 'this.UserId' is less than minimum of 1, or is null",
          "TrainingCardUseRequest: 'this.TargetId' is less than minimum of 1, or is null",
          "TrainingCardUseRequest: 'this.EffectMultiplier' is less than minimum of 0, or is null"},
         {}},
        {"BoosterCardUseRequest",
         [] { return std::make_shared<BoosterCardUseRequest>(); },
         false,
         "id",
         "targetid",
         {"BoosterCardUseRequest: 'this.TargetId' is less than minimum of 1, or is null"},
         {}},
        {"TeamBoostRequest",
         [] { return std::make_shared<TeamBoostRequest>(); },
         false,
         "carduselimit",
         std::nullopt,
         {},
         {}},
        {"SpecialAbilityCardUseRequest",
         [] { return std::make_shared<SpecialAbilityCardUseRequest>(); },
         false,
         "playerid",
         std::nullopt,
         {},
         {}},
        {"DraftCardUseRequest",
         [] { return std::make_shared<DraftCardUseRequest>(); },
         false,
         "id",
         "playerid",
         {"DraftCardUseRequest: 'this.UserId' is less than minimum of 1, or is null",
          "DraftCardUseRequest: 'this.PlayerId' is less than minimum of 1, or is null"},
         {}},
        {"DraftCardMergeRequest",
         [] { return std::make_shared<DraftCardMergeRequest>(); },
         false,
         "id",
         "userid",
         {"DraftCardMergeRequest: 'this.UserId' is less than minimum of 1, or is null"},
         {}},
    });
}

// ---- key maps ----

TEST(InventoryItemMessagesTest, KeyMapsKnowTheirKeysBothWays) {
    // Each entry is looked up by key and by member name, so the two maps have to mirror each
    // other. Most keys are the lower-cased member name; "assign" is the exception and has to be
    // kept in step with the row text of CardGenerateRequest.
    test_kit::messages::CheckKnownKeys({
        {&CardGenerateRequest::SerializationIdToFieldName,
         &CardGenerateRequest::FieldNameToSerializationId, "assign",
         "SpecialAbilityAssignGenerateData"},
        {&CardResponse::SerializationIdToFieldName, &CardResponse::FieldNameToSerializationId,
         "specialabilityassign", "SpecialAbilityAssign"},
        {&SpecialAbilityAssignCardSelection::SerializationIdToFieldName,
         &SpecialAbilityAssignCardSelection::FieldNameToSerializationId, "weight", "Weight"},
        {&SpecialAbilityAssignCardSelection::SerializationIdToFieldName,
         &SpecialAbilityAssignCardSelection::FieldNameToSerializationId, "minimum", "Minimum"},
        {&SkillValuePair::SerializationIdToFieldName, &SkillValuePair::FieldNameToSerializationId,
         "type", "Type"},
        {&NameValuePair::SerializationIdToFieldName, &NameValuePair::FieldNameToSerializationId,
         "name", "Name"},
    });
    // Keys of inherited members are refused although they do appear in the written text: a class's
    // map holds just its own members. Matching is by exact case, so "Owner" fails where "owner" is
    // the key. The lower-cased long name of the ability member fails as well, because "assign"
    // replaces it.
    test_kit::messages::CheckRefusedIds({
        {"CardResponse", &CardResponse::SerializationIdToFieldName, {"id", "ts", "Owner"}},
        {"CardGenerateRequest",
         &CardGenerateRequest::SerializationIdToFieldName,
         {"id", "patchops", "specialabilityassigngeneratedata"}},
        {"SpecialAbilityAssignCardSelection",
         &SpecialAbilityAssignCardSelection::SerializationIdToFieldName,
         {"id", "t"}},
        {"SkillValuePair", &SkillValuePair::SerializationIdToFieldName, {"name"}},
        {"NameValuePair", &NameValuePair::SerializationIdToFieldName, {"type"}},
        {"MatchCardEffectRarity", &MatchCardEffectRarity::SerializationIdToFieldName, {"id", "ts"}},
    });
    // The opposite direction is just as strict. "Assign" is the key with a capital letter and not
    // a member name, and "Identifier" is refused although the message has such a member, as it is
    // no entry of this class's own map.
    test_kit::messages::CheckRefusedFieldNames(
        "CardGenerateRequest", &CardGenerateRequest::FieldNameToSerializationId,
        {"Assign", "Identifier"});
    // Both names are inherited from SpecialAbility. They can be set and written through the
    // selection, but its own map answers for Weight and Minimum alone.
    test_kit::messages::CheckRefusedFieldNames(
        "SpecialAbilityAssignCardSelection",
        &SpecialAbilityAssignCardSelection::FieldNameToSerializationId, {"Identifier", "Type"});
    // "Type" belongs to the sibling SkillValuePair, which shares the Value member. Refusing it
    // here shows that the two nested pair classes do not share one map.
    test_kit::messages::CheckRefusedFieldNames(
        "NameValuePair", &NameValuePair::FieldNameToSerializationId, {"Type"});
}

// ---- wire ----

TEST(InventoryItemMessagesTest, WritesInTheOrdersAndFormsOfTheParts) {
    // The ability's members come before the selection's own, as a derived message writes its base
    // first. All four are set to values other than zero, since a zero would drop out of the first
    // text.
    SpecialAbilityAssignCardSelection selection;
    selection.Identifier = "a1";
    selection.Type = PE::SpecialAbilityType::MATCH_ABILITY;
    selection.Weight = 2;
    selection.Minimum = 1;
    EXPECT_EQ(Written(selection), R"({"id":"a1","t":1,"weight":2,"minimum":1})");
    // With true as the second argument, members at their default are written as well: the absent
    // id as null and the numbers as 0. This form lists all the keys of a class in order, which
    // makes it the quickest check after a member has been added.
    EXPECT_EQ(Written(SpecialAbilityAssignCardSelection(), true),
              R"({"id":null,"t":0,"weight":0,"minimum":0})");

    // Just the id is set, so the short form shows that absent texts, the default target type and a
    // zero multiplier are all left out. A reader can't tell a multiplier of 0 that was set from
    // one that was not.
    TrainingCardUseRequest use;
    use.Identifier = "c1";
    EXPECT_EQ(Written(use), R"({"id":"c1"})") << "a multiplier of 0 is left out";
    // The patch operations appear in the full form alone, as null and ahead of the id. The short
    // form leaves them out when they are absent.
    EXPECT_EQ(Written(use, true),
              R"({"patchops":null,"id":"c1","userid":null,"targetid":null,"targettype":0,)"
              R"("effectmultiplier":0})");

    // A request's id is written even when it is absent, as "id":null, unlike the id of an ability,
    // which is left out of the short form. The limit follows the usual rule: 0 is omitted, -1 is
    // written.
    TeamBoostRequest boost;
    EXPECT_EQ(Written(boost), R"({"id":null})");
    boost.CardUseLimit = -1;
    EXPECT_EQ(Written(boost), R"({"id":null,"carduselimit":-1})");

    // Slot 0 is a usable index but also the default, so the short form does not mention it. That
    // loses nothing as long as a missing key is read back as 0, which the read below confirms.
    SpecialAbilityCardUseRequest ability;
    EXPECT_EQ(Written(ability), R"({"id":null})");
    EXPECT_EQ(Written(ability, true), R"({"patchops":null,"id":null,"playerid":null,"slotindex":0})");
    const auto read = Deserializer::Deserialize<SpecialAbilityCardUseRequest>(R"({"playerid":"p1"})");
    // Stops the test when reading fails, because the next line dereferences the result. The text
    // read has no slot index and no id, so a missing member is not an error for the reader.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->SlotIndex, 0u);

    // A card record with every member at its default writes only its base's
    // members, and with all members asked for every kind member as null.
    CardResponse card;
    // Fixes the timestamp at one moment in UTC, because the expected texts are constants and could
    // not match a value that changes between runs. It has to be set before the first write below.
    card.Timestamp = platform::time::DateTime::FromCivil(2024, 1, 1, 0, 0, 0, 0,
                                                         platform::time::DateTimeKind::Utc);
    EXPECT_EQ(Written(card), "{" TS R"(,"id":null})");
    // The enumerations appear as 0 and the five kind records as null, in the same order in which
    // the filled row writes them. The short form above omits all of these keys and keeps the base
    // members alone.
    EXPECT_EQ(Written(card, true),
              "{" TS R"(,"id":null,"owner":null,"cardtype":0,"rarity":0,"booster":null,"match":null,)"
              R"("training":null,"specialabilityassign":null,"draft":null})");

    CardGenerateRequest generate;
    // The ability exists but has nothing set, so the key is written with an empty object. The
    // short form drops null records, not empty ones, and a change that merged the two would lose
    // the request's ability here.
    generate.SpecialAbilityAssignGenerateData = std::make_shared<SpecialAbility>();
    EXPECT_EQ(Written(generate), R"({"id":null,"assign":{}})");
}

TEST(InventoryItemMessagesTest, EnumerationsWithGapsKeepAnyIntegerTheyRead) {
    // 50 lies between BASIC, which is 1, and STAMINA, which is 100. The reader has to store the
    // number as it is and not reject it or replace it by a default, so a card type this build does
    // not name survives being read and written again.
    const auto training = Deserializer::Deserialize<TrainingCard>(R"({"trainingcardtype":50})");
    ASSERT_TRUE(training);
    EXPECT_EQ(static_cast<std::int32_t>(training->TrainingCardType), 50);
    EXPECT_EQ(Written(*training), R"({"trainingcardtype":50})");
    const auto match = Deserializer::Deserialize<MatchCard>(R"({"matchcardtype":99})");
    ASSERT_TRUE(match);
    // Compares the stored integer through a cast, as the number is what matters and not a name.
    // The write that follows closes the round trip: 99 goes out as it came in.
    EXPECT_EQ(static_cast<std::int32_t>(match->MatchCardType), 99);
    EXPECT_EQ(Written(*match), R"({"matchcardtype":99})");
    // The same holds for enumerations inside a list. The condition checks the message and then the
    // list, since the next line reaches through both; the first element is 105, so the order read
    // is kept as well.
    const auto effect = Deserializer::Deserialize<MatchCardEffectValues>(R"({"affectedslots":[105,124]})");
    ASSERT_TRUE(effect && effect->AffectedSlots);
    EXPECT_EQ(static_cast<std::int32_t>(effect->AffectedSlots->front()), 105);
}

// ---- the effect look-up ----

TEST(InventoryItemMessagesTest, EffectLookUpTakesTheFirstEntryWithAnEffect) {
    using IE::CardRarity;
    using IE::MatchCardType;
    // Builds one answer for a card type. The entries may contain nulls and entries without an
    // effect, because the look-up has to work on answers that validation would reject.
    const auto response = [](MatchCardType type,
                             std::vector<std::shared_ptr<MatchCardEffectRarity>> entries) {
        auto r = std::make_shared<MatchCardEffectResponse>();
        r->Type = type;
        r->Rarities = Vec(std::move(entries));
        return r;
    };
    // The look-up results are compared as pointers, so each entry needs a name of its own. The two
    // common entries share a rarity and differ in object and display value, which lets the test
    // tell the first from the second.
    const auto common1 = MatchEntry(CardRarity::COMMON, MatchValues(1));
    const auto common2 = MatchEntry(CardRarity::COMMON, MatchValues(2));
    const auto rare = MatchEntry(CardRarity::RARE, MatchValues(3));
    const auto rareEmpty = MatchEntry(CardRarity::RARE, nullptr);
    const auto epicEmpty = MatchEntry(CardRarity::EPIC, nullptr);
    // Has a type but never gets a rarity list, so the look-up finds the right answer and then has
    // no list to walk. It has to return null there and not reach through the absent list.
    const auto absentRarities = std::make_shared<MatchCardEffectResponse>();
    absentRarities->Type = MatchCardType::GOLAZO;
    // The order matters. A null answer comes first, so each search has to get past it. BRICK_WALL
    // holds a null entry, then an empty rare entry ahead of the filled one. TIKI_TAKA occurs
    // twice, and its first answer has no usable effect while the last one does.
    const std::vector<std::shared_ptr<MatchCardEffectResponse>> responses = {
        nullptr,
        response(MatchCardType::BRICK_WALL, {nullptr, common1, rareEmpty, common2, rare}),
        response(MatchCardType::TIKI_TAKA, {epicEmpty}),
        absentRarities,
        response(MatchCardType::TIKI_TAKA, {MatchEntry(CardRarity::EPIC, MatchValues(9))}),
    };
    // A null found pointer means that the search should come back empty. The other cases name the
    // very entry expected, not an equal copy.
    struct Case {
        const char* name;
        MatchCardType type;
        CardRarity rarity;
        std::shared_ptr<MatchCardEffectRarity> found;
    };
    // Entries without an effect are passed over, but answers are not. For BRICK_WALL and RARE the
    // search skips null, common1, rareEmpty and common2 and returns rare. For TIKI_TAKA and EPIC
    // it stops at the first answer of that type, finds just epicEmpty there and returns null,
    // although the second answer has a filled epic entry.
    const std::vector<Case> cases = {
        {"type missing", MatchCardType::ENERGY_BOOST, CardRarity::COMMON, nullptr},
        {"rarity missing", MatchCardType::BRICK_WALL, CardRarity::EPIC, nullptr},
        {"two entries of one rarity: the first", MatchCardType::BRICK_WALL, CardRarity::COMMON, common1},
        {"an entry without an effect passed over", MatchCardType::BRICK_WALL, CardRarity::RARE, rare},
        {"only the first response of the type is read", MatchCardType::TIKI_TAKA, CardRarity::EPIC,
         nullptr},
        {"absent rarity list", MatchCardType::GOLAZO, CardRarity::COMMON, nullptr},
    };
    for (const auto& c : cases) {
        // Adds the case label to a failure message. The check does not end the test, so one run
        // shows all the cases that fail.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindMatchCardEffect(responses, c.type, c.rarity), c.found);
    }
    // An empty list of answers gives null, like a type that is not found, so callers have a single
    // result to test for.
    EXPECT_EQ(FindMatchCardEffect({}, MatchCardType::BRICK_WALL, CardRarity::COMMON), nullptr);

    // The training-card look-up reads its answers the same way.
    const auto values = [](double points) {
        // The points exist to give each entry an effect; their amount plays no part in the search,
        // which goes by type, rarity and the presence of an effect.
        auto v = std::make_shared<TrainingCardEffectValues>();
        v->SkillPointsToDistribute = points;
        return v;
    };
    const auto first = TrainingEntry(CardRarity::EPIC, values(1));
    const auto later = TrainingEntry(CardRarity::EPIC, values(2));
    const auto withoutEffect = TrainingEntry(CardRarity::RARE, nullptr);
    const auto rareLater = TrainingEntry(CardRarity::RARE, values(3));
    auto training = std::make_shared<TrainingCardEffectResponse>();
    training->Type = IE::TrainingCardType::PASSING;
    // The order makes both rules visible in one answer. EPIC meets first at position 1 before
    // later at position 2. RARE meets withoutEffect at position 0, passes it over and reaches
    // rareLater at position 3, beyond entries of another rarity.
    training->Rarities = Vec<std::shared_ptr<TrainingCardEffectRarity>>(
        {withoutEffect, first, later, rareLater});
    const std::vector<std::shared_ptr<TrainingCardEffectResponse>> trainings = {training};
    EXPECT_EQ(FindTrainingCardEffect(trainings, IE::TrainingCardType::PASSING, CardRarity::EPIC), first);
    EXPECT_EQ(FindTrainingCardEffect(trainings, IE::TrainingCardType::PASSING, CardRarity::RARE),
              rareLater);
    // The answer for the type exists but has no common entry, so the result is null and not the
    // entry of a neighbouring rarity.
    EXPECT_EQ(FindTrainingCardEffect(trainings, IE::TrainingCardType::PASSING, CardRarity::COMMON),
              nullptr);
    // The rarity is present in the list, but under PASSING. Both the type and the rarity have to
    // match, so asking for HEADING finds nothing.
    EXPECT_EQ(FindTrainingCardEffect(trainings, IE::TrainingCardType::HEADING, CardRarity::EPIC),
              nullptr);
}

}  // namespace
}  // namespace Message::Services::InventoryItem
