// The player service's messages (and the training target they hold) through
// the test kit's per-class checks, then their rules and wire edge cases.

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/messages/shared.h"
#include "network/messages/inventory_item/training_target.h"
#include "network/messages/player/academy.h"
#include "network/messages/player/analysis.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/record_parts.h"
#include "network/messages/player/skill.h"
#include "network/messages/player/ability_slot_data.h"
#include "platform/errors/errors.h"
#include "platform/time/date_time.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/sample_dates.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::Player {
namespace {

using common::json::Deserializer;
using common::json::Serializer;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using network::core::message::PatchOperation;
using network::core::message::PatchOperationSelection;
using test_kit::messages::Made;
using test_kit::messages::MayDay;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::ValidationTexts;
using test_kit::messages::Vec;
using test_kit::messages::Written;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
using InventoryItem::TrainingCardTargetTypeData;
namespace E = Enum::Services::Player;
using OperationType = PatchOperation::OperationType;
// Members declared as Array and members declared as List are both filled through Vec in the rows
// below. The two aliases matter where a typed empty value has to match the member, such as
// Array<Text>() for one UserIds and List<Text>() for another.
template <class T>
using Array = common::reflection::Array<T>;
template <class T>
using List = common::reflection::List<T>;

// The clock of every row: responses stamp "ts" with it.

std::shared_ptr<SpecialAbility> Ability(Text id, E::SpecialAbilityType type) {
    // A new object is made on each call, so two messages built with this helper do not share an
    // ability. Passing std::nullopt leaves the identifier null, and with EMPTY_SLOT as the type
    // the ability is then written as {}.
    auto ability = std::make_shared<SpecialAbility>();
    ability->Identifier = std::move(id);
    ability->Type = type;
    return ability;
}

// Nothing is checked here, so the helper can also build a skill that breaks a rule: the validation
// cases pass a maximum of 120. With a maximum of 0 and known set to false, both keys disappear
// from the text, as in {"t":1,"v":50}.
std::shared_ptr<Skill> MakeSkill(E::SkillType type, double value, std::int32_t maximum, bool known) {
    auto skill = std::make_shared<Skill>();
    skill->SkillType = type;
    skill->Value = value;
    skill->Maximum = maximum;
    skill->MaximumKnown = known;
    return skill;
}

// Each row gives a class name, a filler for the members, the text of an untouched object and the
// text of the filled one. The expected texts are compared key by key in order, so a member added
// or moved in a message needs its row changed too. Null references, zeros, false and default enum
// values leave no key behind, but two kinds of member are still written when unset: the id of
// database messages, as null, and date members, as ZERO_DATE.
std::vector<MessageRow> PlayerMessagesRows() {
    using NMC = NetworkMessageContent;
    using NDR = NetworkDatabaseRequest;
    // WithPair wraps a row and adds two member pointers with one value for each. Those values have
    // to fit the member types exactly, which is why optional strings are passed as Text("Hat") and
    // unsigned counts as 2u or 6u.
    std::vector<MessageRow> rows;
    // ---- record parts ----
    rows.push_back(WithPair(Row<PlayerTraitLevel, NMC>(
                                "PlayerTraitLevel",
                                [](auto& m) {
                                    // Enums go on the wire as numbers, here 3 for PSYCHE. The
                                    // negative level shows that the sign survives: -2 is written
                                    // as is.
                                    m.TraitType = E::PlayerTraitType::PSYCHE;
                                    m.TraitLevel = -2;
                                },
                                "{}", R"({"traittype":3,"traitlevel":-2})"),
                            &PlayerTraitLevel::TraitType, &PlayerTraitLevel::TraitLevel, E::PlayerTraitType::SALARY, 4));
    rows.push_back(WithPair(Row<PlayingPositionComfort, NMC>(
                                "PlayingPositionComfort",
                                [](auto& m) {
                                    // This GOALKEEPER is a playing position and is written as 10.
                                    // The formation slot of the same name in the next row is
                                    // another enum and is written as 124, so the two must not be
                                    // swapped.
                                    m.Position = E::PlayingPosition::GOALKEEPER;
                                    m.Comfort = E::ComfortLevel::BAD;
                                },
                                "{}", R"({"p":10,"c":2})"),
                            &PlayingPositionComfort::Position, &PlayingPositionComfort::Comfort,
                            E::PlayingPosition::CENTER_BACK, E::ComfortLevel::NEUTRAL));
    rows.push_back(WithPair(Row<FormationSlotTime, NMC>(
                                "FormationSlotTime",
                                [](auto& m) {
                                    m.Slot = E::FormationSlot::GOALKEEPER;
                                    // A half keeps its fraction in the text: 45.5 stays 45.5. A
                                    // time of 0 would leave no "time" key at all.
                                    m.Time = 45.5;
                                },
                                "{}", R"({"slot":124,"time":45.5})"),
                            &FormationSlotTime::Slot, &FormationSlotTime::Time, E::FormationSlot::BENCH, 3.0));
    rows.push_back(WithPair(Row<RespecializingPlayingPositionData, NMC>(
                                "RespecializingPlayingPositionData",
                                [](auto& m) {
                                    m.NewPosition = E::PlayingPosition::WING_BACK;
                                    // The value is above 2147483647, the largest signed 32-bit
                                    // number. Were the count handled as a signed 32-bit value
                                    // anywhere on the way, the text would not read 4000000000.
                                    m.GamesPlayed = 4000000000u;
                                },
                                "{}", R"({"newposition":9,"gamesplayed":4000000000})"),
                            &RespecializingPlayingPositionData::NewPosition,
                            &RespecializingPlayingPositionData::GamesPlayed, E::PlayingPosition::FULL_BACK, 2u));
    rows.push_back(WithPair(Row<NFTAttribute, NMC>(
                                "NFTAttribute",
                                [](auto& m) {
                                    m.TraitType = "Eyes";
                                    // The quotes inside the value have to come out escaped as \"
                                    // or the object would end its string too early. The key of
                                    // this class is "trait_type" with an underscore, while
                                    // PlayerTraitLevel uses "traittype".
                                    m.Value = "laser \"red\"";
                                },
                                "{}", R"({"trait_type":"Eyes","value":"laser \"red\""})"),
                            &NFTAttribute::TraitType, &NFTAttribute::Value, Text("Hat"), Text()));
    // ---- special abilities ----
    rows.push_back(WithPair(Row<SpecialAbility, NMC>(
                                "SpecialAbility",
                                [](auto& m) {
                                    m.Identifier = "header";
                                    m.Type = E::SpecialAbilityType::MATCH_ABILITY;
                                },
                                "{}", R"({"id":"header","t":1})"),
                            &SpecialAbility::Identifier, &SpecialAbility::Type, Text("bonus"),
                            E::SpecialAbilityType::SKILL_BONUS));
    // The key "s" holds a side here and a streak in the next row. Short keys have a meaning only
    // within their own class, so a key cannot be looked up across messages.
    rows.push_back(Row<SpecialAbilityAmbidextrousData, NMC>(
        "SpecialAbilityAmbidextrousData", [](auto& m) { m.ExtraSide = E::SidePreference::LEFT; }, "{}", R"({"s":1})"));
    rows.push_back(Row<SpecialAbilityMatchData, NMC>(
        "SpecialAbilityMatchData", [](auto& m) { m.NotTriggeredStreak = 7; }, "{}", R"({"s":7})"));
    rows.push_back(Row<SpecialAbilityClaimData, NMC>(
        "SpecialAbilityClaimData",
        [](auto& m) {
            m.ClaimedAbility = Ability("speedster", E::SpecialAbilityType::MATCH_ABILITY);
            m.Level = 2;
            // An object that is present but has nothing to write comes out as "ad":{}, while a
            // null reference would drop the key. The two states stay distinct on the wire, so a
            // default object must not be treated as an absent one.
            m.AmbidextrousData = std::make_shared<SpecialAbilityAmbidextrousData>();
            m.MatchData = std::make_shared<SpecialAbilityMatchData>();
            m.MatchData->NotTriggeredStreak = 3;
        },
        "{}", R"({"ca":{"id":"speedster","t":1},"l":2,"ad":{},"md":{"s":3}})"));
    // The template arguments are spelled out because nullptr has a type of its own and does not
    // tell which shared pointer is meant. The class named is SpecialAbilityDataBase, as both
    // member pointers are taken from it and not from SpecialAbilityData.
    rows.push_back(WithPair<SpecialAbilityDataBase, std::uint32_t, std::shared_ptr<SpecialAbilityClaimData>>(
        Row<SpecialAbilityData, NMC>(
            "SpecialAbilityData",
            [](auto& m) {
                m.PlayerSkillRequiredToClaim = 55;
                m.ClaimData = std::make_shared<SpecialAbilityClaimData>();
                // EMPTY_SLOT is the default type and the identifier is null, so neither key is
                // written. The claim data still holds an ability object, which gives "c":{"ca":{}}
                // and not an empty "c".
                m.ClaimData->ClaimedAbility = Ability(std::nullopt, E::SpecialAbilityType::EMPTY_SLOT);
            },
            "{}", R"({"sreq":55,"c":{"ca":{}}})"),
        &SpecialAbilityDataBase::PlayerSkillRequiredToClaim, &SpecialAbilityDataBase::ClaimData, 60u, nullptr));
    rows.push_back(Row<SpecialAbilitySpecialData, NMC>(
        "SpecialAbilitySpecialData",
        [](auto& m) {
            // A list of enum values is written as plain numbers in the order given, so
            // MATCH_ABILITY and SKILL_BONUS become [1,3].
            m.AllowedTypes = Vec<E::SpecialAbilityType>(
                {E::SpecialAbilityType::MATCH_ABILITY, E::SpecialAbilityType::SKILL_BONUS});
        },
        "{}", R"({"types":[1,3]})"));
    rows.push_back(Row<SpecialAbilitySlotRequest, NDR>(
        "SpecialAbilitySlotRequest",
        [](auto& m) {
            // The identifier is set once but expected twice: once before the class's own members
            // and once after them. The untouched request shows the same with null, giving
            // {"id":null,"id":null}. Both copies belong to the expected wire text, so removing one
            // as a duplicate would fail the row.
            m.Identifier = "p1";
            m.SlotIndex = 2;
        },
        R"({"id":null,"id":null})", R"({"id":"p1","slotindex":2,"id":"p1"})"));
    rows.push_back(Row<SpecialAbilityAssignRequest, NDR>(
        "SpecialAbilityAssignRequest",
        [](auto& m) {
            // A SET operation on "ability" is written as o 1 with the key name in n, and with i
            // and s kept as null. The list appears at both ends of the text: it comes before the
            // id at the start and after the id at the end.
            m.AddPatchOperationSet({"ability"});
            m.Identifier = "p1";
            m.SlotIndex = 1;
            m.Ability = Ability("bonus", E::SpecialAbilityType::SKILL_BONUS);
        },
        R"({"id":null,"id":null})",
        R"({"patchops":[{"o":1,"s":{"n":"ability","i":null,"s":null}}],"id":"p1","slotindex":1,"ability":{"id":"bonus","t":3},)"
        R"("id":"p1","patchops":[{"o":1,"s":{"n":"ability","i":null,"s":null}}]})"));
    rows.push_back(Row<SpecialAbilityUpgradeRequest, NDR>(
        "SpecialAbilityUpgradeRequest",
        [](auto& m) {
            m.Identifier = "p1";
            m.SlotIndex = 3;
            // The upgrade request writes the slot index as well as its new level, with the slot
            // first: 3 and then 4. Its key map, tested further down, knows only "newlevel".
            m.NewLevel = 4;
        },
        R"({"id":null,"id":null})", R"({"id":"p1","slotindex":3,"newlevel":4,"id":"p1"})"));
    // ---- formation changes, status effects, match abilities ----
    rows.push_back(WithPair<PlayerFormationChangeRequest,
                            Array<std::shared_ptr<PlayerFormationChangeRequest::PlayerFormationSlotChange>>,
                            Array<std::shared_ptr<PlayerFormationChangeRequest::PlayerSpecialFormationSlotChange>>>(
        Row<PlayerFormationChangeRequest, NDR>(
            "PlayerFormationChangeRequest",
            [](auto& m) {
                // The whole change carries one identifier and each moved player carries another.
                // The list elements are requests themselves, so each of them also writes its id
                // twice, inside an outer object that does the same.
                m.Identifier = "team";
                auto move = std::make_shared<PlayerFormationChangeRequest::PlayerFormationSlotChange>();
                move->Identifier = "p1";
                move->Slot = E::FormationSlot::BENCH;
                auto role = std::make_shared<PlayerFormationChangeRequest::PlayerSpecialFormationSlotChange>();
                role->Identifier = "p2";
                role->Slot = E::SpecialFormationSlot::CORNER_TAKER;
                // The null entry stays in the list and is written as null, so the entries keep
                // their positions and the count stays 2.
                m.FormationSlotChanges = Vec<std::shared_ptr<PlayerFormationChangeRequest::PlayerFormationSlotChange>>(
                    {move, nullptr});
                m.SpecialFormationSlotChanges =
                    Vec<std::shared_ptr<PlayerFormationChangeRequest::PlayerSpecialFormationSlotChange>>({role});
            },
            R"({"id":null,"id":null})",
            R"({"id":"team","formationslotchanges":[{"id":"p1","slot":1,"id":"p1"},null],)"
            R"("specialformationslotchanges":[{"id":"p2","slot":4,"id":"p2"}],"id":"team"})"),
        &PlayerFormationChangeRequest::FormationSlotChanges, &PlayerFormationChangeRequest::SpecialFormationSlotChanges,
        nullptr, nullptr));
    rows.push_back(Row<PlayerFormationChangeRequest::PlayerFormationSlotChange, NDR>(
        "PlayerFormationSlotChange",
        [](auto& m) {
            m.Identifier = "p1";
            m.Slot = E::FormationSlot::CENTER_BACK_LEFT;
        },
        R"({"id":null,"id":null})", R"({"id":"p1","slot":119,"id":"p1"})"));
    rows.push_back(Row<PlayerFormationChangeRequest::PlayerSpecialFormationSlotChange, NDR>(
        "PlayerSpecialFormationSlotChange",
        [](auto& m) {
            m.Identifier = "p1";
            // The number 1 means TEAM_CAPTAIN in this enum but BENCH in the enum of ordinary
            // formation slots. Only the class of the message tells a reader which of the two is
            // meant.
            m.Slot = E::SpecialFormationSlot::TEAM_CAPTAIN;
        },
        R"({"id":null,"id":null})", R"({"id":"p1","slot":1,"id":"p1"})"));
    rows.push_back(Row<StatusEffectData, NMC>(
        "StatusEffectData",
        [](auto& m) {
            m.Type = E::PlayerStatusEffect::COLD;
            // The two dates differ only in the third and fourth digit of their texts, 01 against
            // 03, so the day follows the month. In the untouched object both dates are written as
            // ZERO_DATE, while the type, at its default, has no key.
            m.StartTime = MayDay(1);
            m.EndTime = MayDay(3);
        },
        R"({"start":)" ZERO_DATE R"(,"end":)" ZERO_DATE "}",
        R"({"t":2,"start":"05012025083000250","end":"05032025083000250"})"));
    rows.push_back(Row<StatusEffectIncreaseRequest, NDR>(
        "StatusEffectIncreaseRequest",
        [](auto& m) {
            m.Identifier = "p1";
            m.Type = E::PlayerStatusEffect::HOT;
        },
        R"({"id":null,"id":null})", R"({"id":"p1","t":1,"id":"p1"})"));
    rows.push_back(WithPair(Row<StatusEffectReductionRequest, NDR>(
                                "StatusEffectReductionRequest",
                                [](auto& m) {
                                    m.Identifier = "p1";
                                    // INJURED is the default value 0 of the type, so the expected
                                    // text has no "t" key although the member is set. A reader has
                                    // to take a missing "t" as INJURED. Any other effect is
                                    // written, as HOT is with "t":1 in the row above.
                                    m.Type = E::PlayerStatusEffect::INJURED;
                                    m.Days = 1.5;
                                },
                                R"({"id":null,"id":null})", R"({"id":"p1","v":1.5,"id":"p1"})"),
                            &StatusEffectReductionRequest::Type, &StatusEffectReductionRequest::Days,
                            E::PlayerStatusEffect::COLD, -2.0));
    rows.push_back(Row<MatchAbilityTriggerData, NMC>(
        "MatchAbilityTriggerData",
        [](auto& m) {
            m.NotTriggeredStreak = 2;
            // The "id" key of this class is an ordinary member of its content and not the
            // identifier of a database request. It is therefore written once, and it is left out
            // when null, so the untouched object is {}.
            m.AbilityIdentifier = "header";
        },
        "{}", R"({"s":2,"id":"header"})"));
    // ---- analysis ----
    rows.push_back(Row<AnalysisData, NMC>(
        "AnalysisData",
        [](auto& m) {
            // The fresh progress object is not written as {}, since its two dates appear even when
            // unset. The fresh special data next to it has no such member and gives "s":{}.
            m.Progress = std::make_shared<AnalysisProgressData>();
            m.Special = std::make_shared<AnalysisSpecialData>();
            m.LastClaimedAnalysisStage = 2;
        },
        "{}",
        R"({"p":{"start":)" ZERO_DATE R"(,"end":)" ZERO_DATE R"(},"s":{},"ls":2})"));
    rows.push_back(Row<AnalysisProgressData, NMC>(
        "AnalysisProgressData",
        [](auto& m) {
            m.Start = MayDay(1);
            m.End = MayDay(2);
            m.SkillsToAnalyze = 3;
            m.TargetStage = 1;
        },
        R"({"start":)" ZERO_DATE R"(,"end":)" ZERO_DATE "}",
        R"({"start":"05012025083000250","end":"05022025083000250","skillstoanalyze":3,"targetstage":1})"));
    rows.push_back(Row<AnalysisSpecialData, NMC>(
        "AnalysisSpecialData",
        [](auto& m) {
            m.FreeAnalysis = true;
            // A negative slot count is written like any other number, here -1. Only 0 leaves the
            // key out, and no validation rule covers this member.
            m.ForcedSlotsUnlocked = -1;
            auto allowed = std::make_shared<SpecialAbilitySpecialData>();
            allowed->AllowedTypes = Vec<E::SpecialAbilityType>({E::SpecialAbilityType::AMBIDEXTROUS});
            m.AbilitySpecialData = Vec<std::shared_ptr<SpecialAbilitySpecialData>>({allowed});
        },
        "{}", R"({"free":true,"slots":-1,"abilities":[{"types":[2]}]})"));
    // ---- academy ----
    rows.push_back(WithPair(Row<AcademyRecruitViewerData, NMC>(
                                "AcademyRecruitViewerData",
                                [](auto& m) {
                                    m.ExpirationTime = MayDay(4);
                                    // A null user id inside the list is written as null and not
                                    // skipped, so the list keeps two entries.
                                    m.UserIds = Vec<Text>({"u1", std::nullopt});
                                },
                                R"({"expirationtime":)" ZERO_DATE "}",
                                R"({"expirationtime":"05042025083000250","userids":["u1",null]})"),
                            &AcademyRecruitViewerData::ExpirationTime, &AcademyRecruitViewerData::UserIds, MayDay(5),
                            List<Text>()));
    rows.push_back(Row<AcademyRecruitData, NMC>(
        "AcademyRecruitData",
        [](auto& m) {
            m.ViewCount = 12;
            m.StartTime = MayDay(1);
            m.ExpirationTime = MayDay(2);
            m.ListIndex = 3;
            m.Quality = 4;
            // The seed is an eighth, which a binary floating point number holds exactly, so the
            // expected digits do not depend on rounding.
            m.Seed = 0.125;
            m.CurrentViewers = std::make_shared<AcademyRecruitViewerData>();
        },
        R"({"starttime":)" ZERO_DATE R"(,"expirationtime":)" ZERO_DATE "}",
        R"({"viewcount":12,"starttime":"05012025083000250","expirationtime":"05022025083000250","listindex":3,)"
        R"("quality":4,"seed":0.125,"currentviewers":{"expirationtime":)" ZERO_DATE "}}"));
    rows.push_back(WithPair(Row<AcademyRecruitDataResponse, NMC>(
                                "AcademyRecruitDataResponse",
                                [](auto& m) {
                                    // Despite its name this class is checked as plain message
                                    // content. Its untouched text is {}, with neither the time
                                    // stamp nor the identifier that PlayerDevelopResponse writes.
                                    m.ViewCount = 5;
                                    m.UserIds = Vec<Text>({"u1"});
                                },
                                "{}", R"({"viewcount":5,"userids":["u1"]})"),
                            &AcademyRecruitDataResponse::ViewCount, &AcademyRecruitDataResponse::UserIds, 6u,
                            Array<Text>()));
    rows.push_back(Row<AcademyRecruitSignRequest, NDR>(
        "AcademyRecruitSignRequest",
        [](auto& m) {
            m.Identifier = "club";
            m.Player = "recruit";
        },
        R"({"id":null,"id":null})", R"({"id":"club","player":"recruit","id":"club"})"));
    rows.push_back(WithPair(Row<DraftAcademyRecruitSignRequest, NDR>(
                                "DraftAcademyRecruitSignRequest",
                                [](auto& m) {
                                    m.Identifier = "club";
                                    m.Player = "recruit";
                                    // The card type is made from a bare number, and the same 7 is
                                    // expected in the text. The writer therefore passes the
                                    // numeric value through and needs no name for it.
                                    m.UsedDraftCardType = static_cast<Enum::Services::InventoryItem::DraftCardType>(7);
                                },
                                R"({"id":null,"id":null})", R"({"id":"club","player":"recruit","useddraftcardtype":7,"id":"club"})"),
                            &DraftAcademyRecruitSignRequest::Player, &DraftAcademyRecruitSignRequest::UsedDraftCardType,
                            Text("other"), Enum::Services::InventoryItem::DraftCardType::DEFAULT));
    // ---- skills ----
    rows.push_back(Row<Skill, NMC>(
        "Skill", [](auto& m) {
            m.SkillType = E::SkillType::HEADING;
            // The value has a fraction of a quarter and the maximum is a whole number, so the row
            // shows both forms side by side: 61.25 and 80.
            m.Value = 61.25;
            m.Maximum = 80;
            m.MaximumKnown = true;
        }, "{}",
        R"({"t":19,"v":61.25,"m":80,"k":true})"));
    rows.push_back(WithPair(Row<SkillChange, NMC>(
                                "SkillChange",
                                [](auto& m) {
                                    m.SkillType = E::SkillType::SPEED;
                                    m.ValueChange = -0.5;
                                },
                                "{}", R"({"t":1,"v":-0.5})"),
                            &SkillChange::SkillType, &SkillChange::ValueChange, E::SkillType::PASSING, 2.0));
    rows.push_back(WithPair(Row<SkillsToSelectRange, NMC>(
                                "SkillsToSelectRange",
                                [](auto& m) {
                                    m.Min = 1;
                                    m.Max = 3;
                                },
                                "{}", R"({"min":1,"max":3})"),
                            &SkillsToSelectRange::Min, &SkillsToSelectRange::Max, 2, 2));
    rows.push_back(WithPair<PlayerSkillChange, Text, Array<std::shared_ptr<SkillChange>>>(
        Row<PlayerSkillChange, NMC>(
            "PlayerSkillChange",
            [](auto& m) {
                m.Identifier = "p1";
                // A default change is written as {} and a null one as null, so the list [{},null]
                // keeps both entries apart. The identifier appears once, as this class is plain
                // content and not a database request.
                m.SkillChanges = Vec<std::shared_ptr<SkillChange>>({std::make_shared<SkillChange>(), nullptr});
            },
            "{}", R"({"id":"p1","s":[{},null]})"),
        &PlayerSkillChange::Identifier, &PlayerSkillChange::SkillChanges, Text("p2"), nullptr));
    rows.push_back(Row<DevelopSkillsRequest, NetworkRequest>(
        "DevelopSkillsRequest",
        [](auto& m) {
            m.SelectablePlayers = Vec<Text>({"p1", "p2"});
            // STAMINA has the value 0 and is still written, giving [0,16]. Leaving out defaults
            // applies to members of an object, not to the elements of a list, because a dropped
            // element would change the count.
            m.SelectableSkills = Vec<E::SkillType>({E::SkillType::STAMINA, E::SkillType::PASSING});
            m.SkillsToSelect = std::make_shared<SkillsToSelectRange>();
            // Max is left at 0, so the nested range is written as {"min":1}. The row is about the
            // text only: validation would reject this range, as Max has to be at least 1.
            m.SkillsToSelect->Min = 1;
            m.SkillPointsToDistribute = 2.5;
            m.Training = std::make_shared<TrainingCardTargetTypeData>();
            m.Training->Target = Enum::Services::InventoryItem::TrainingCardTargetType::TEAM_JUNIORS;
        },
        "{}",
        R"({"players":["p1","p2"],"sset":[0,16],"sselect":{"min":1},"points":2.5,"training":{"target":3}})"));
    rows.push_back(Row<PlayerDevelopResponse, NetworkDatabaseResponse>(
        "PlayerDevelopResponse",
        [](auto& m) {
            // A database response writes its time stamp and its identifier at both ends of the
            // object. The untouched response has nothing between them, so the order is time stamp,
            // id, own members, id, time stamp.
            m.Identifier = "p1";
            m.Owner = "team";
            m.FirstName = "Ann";
            m.LastName = "O'Neil";
            m.Height = 181.5;
            // A whole number in a floating point member is written without a decimal part: 70 and
            // not 70.0, next to a height of 181.5.
            m.Weight = 70;
            m.Nationality = static_cast<E::Nationality>(5);
            m.EnergyChange = -0.25;
            m.JerseyNumber = 9;
            m.PreferredSide = E::SidePreference::BOTH;
            m.MainPlayingPosition = E::PlayingPosition::CENTER_FORWARD;
            m.Skills = Vec<std::shared_ptr<Skill>>({MakeSkill(E::SkillType::SPEED, 50, 0, false)});
            // The list is empty but not null, so it is written as "skillchanges":[]. A null list
            // would leave no key, as in the untouched response.
            m.SkillChanges = Vec<std::shared_ptr<SkillChange>>({});
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"p1","owner":"team","firstname":"Ann","lastname":"O'Neil","height":181.5,"weight":70,)"
               R"("nation":5,"energychange":-0.25,"jnum":9,"preferredside":3,"mpps":1,"skills":[{"t":1,"v":50}],)"
               R"("skillchanges":[],"id":"p1",)" TS "}"));
    // ---- the training target of the inventory service ----
    rows.push_back(Row<TrainingCardTargetTypeData, NMC>(
        "TrainingCardTargetTypeData",
        [](auto& m) {
            m.Target = Enum::Services::InventoryItem::TrainingCardTargetType::PLAYER;
            m.EnergyCost = std::make_shared<Message::Shared::RangeFloat>();
            // Neither 0.05 nor 0.1 has an exact binary form. The expected text asks for the short
            // digits and not for a long expansion of the stored value.
            m.EnergyCost->Min = 0.05;
            m.EnergyCost->Max = 0.1;
            m.NumberOfPlayersAffected = std::make_shared<Message::Shared::RangeInt>();
            m.NumberOfPlayersAffected->Min = 1;
            m.NumberOfPlayersAffected->Max = 11;
        },
        "{}", R"({"target":1,"energycost":{"min":0.05,"max":0.1},"numberofplayersaffected":{"min":1,"max":11}})"));
    return rows;
}

// The subclass adds nothing but gives these rows a suite name of their own, which the test
// definition and its instantiation below must both use.
class PlayerMessageRowTest : public test_kit::messages::MessageRowTest {};

// It runs once for each row, so a broken message fails under its own name and does not hide the
// results of the others.
TEST_P(PlayerMessageRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The rows are built while the tests are registered, before a test body runs. The row name becomes
// part of the test name, so it must be unique and made of letters, digits or underscores. This is
// why nested classes appear as PlayerFormationSlotChange, without the outer class and its colons.
INSTANTIATE_TEST_SUITE_P(PlayerMessages, PlayerMessageRowTest, ::testing::ValuesIn(PlayerMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(PlayerMessagesTest, RulesReportTheirTexts) {
    const std::string skillsNull = "PlayerDevelopResponse: 'this.Skills' is null";
    // The [i] is literal text in the message, not a position that gets filled in. A report
    // therefore says that some element is null but not which one.
    const std::string changeNull = "PlayerDevelopResponse: 'this.SkillChanges[i]' is null";
    auto develop = [](std::function<void(PlayerDevelopResponse&)> change) {
        return Made<PlayerDevelopResponse>([change](auto& m) {
            // The empty list is set before the change runs, since a null list would add the report
            // in skillsNull to each case. The change comes last and may still add to the list or
            // replace it.
            m.Skills = Vec<std::shared_ptr<Skill>>({});
            change(m);
        });
    };
    auto orderOk = [](DevelopSkillsRequest& m) {
        // This is an order that only just passes: one player entry, one skill and both range
        // bounds at least 1. The points stay at 0, the lowest value allowed. A case can then break
        // single members and see just the reports it caused.
        m.SelectablePlayers = Vec<Text>({std::nullopt});
        m.SelectableSkills = Vec<E::SkillType>({E::SkillType::SPEED});
        m.SkillsToSelect = std::make_shared<SkillsToSelectRange>();
        m.SkillsToSelect->Min = 3;
        m.SkillsToSelect->Max = 1;
    };
    // Each case gives a name, an object and the exact texts it must report, where an empty list
    // means the object passes. The limits are inclusive: a maximum of 99 passes, while 100 and -1
    // fail. A NaN value passes because a comparison such as NaN < 0 is false, so a "less than
    // minimum" rule does not catch it.
    test_kit::messages::CheckRuleCases({
        // skills
        {"skill maximum 100", Made<Skill>([](auto& m) { m.Maximum = 100; }),
         {"SkillBase: 'this.Maximum' is outside range of 0 to 99, or is null"}},
        {"skill maximum -1", Made<Skill>([](auto& m) { m.Maximum = -1; }),
         {"SkillBase: 'this.Maximum' is outside range of 0 to 99, or is null"}},
        {"skill maximum 99", Made<Skill>([](auto& m) { m.Maximum = 99; }), {}},
        {"skill value -0.1", Made<Skill>([](auto& m) { m.Value = -0.1; }),
         {"SkillBase: 'this.Value' is less than minimum of 0, or is null"}},
        {"skill value NaN passes", Made<Skill>([](auto& m) { m.Value = std::nan(""); }), {}},
        {"selection range below 1",
         Made<SkillsToSelectRange>([](auto&) {}),
         {"SkillsToSelectRange: 'this.Min' is less than minimum of 1, or is null",
          "SkillsToSelectRange: 'this.Max' is less than minimum of 1, or is null"}},
        {"selection range min above max", Made<SkillsToSelectRange>([](auto& m) {
             // Each bound is compared with 1 only, and no rule compares the two with each other.
             // So 3 and 1 pass, although the range is upside down.
             m.Min = 3;
             m.Max = 1;
         }),
         {}},
        {"player skill change without changes", Made<PlayerSkillChange>([](auto&) {}),
         {"PlayerSkillChange: 'this.SkillChanges' is null"}},
        {"player skill change with a null change",
         Made<PlayerSkillChange>([](auto& m) { m.SkillChanges = Vec<std::shared_ptr<SkillChange>>({nullptr}); }), {}},
        {"develop order empty", Made<DevelopSkillsRequest>([](auto&) {}),
         {"DevelopSkillsRequest: 'this.SelectablePlayers' is less than minimum of 1, or is null",
          "DevelopSkillsRequest: 'this.SelectableSkills' is less than minimum of 1, or is null",
          "DevelopSkillsRequest: 'this.SkillsToSelect' is null"}},
        {"develop order valid, a null player id is not checked", Made<DevelopSkillsRequest>(orderOk), {}},
        {"develop order: nested range and points", Made<DevelopSkillsRequest>([orderOk](auto& m) {
             // Starting from a valid order, three members are broken: no skills, an upper bound of
             // 0 and -1 points. The nested range reports between the two reports of the order
             // itself, so the texts follow the order of the members and a nested object is checked
             // in its place.
             orderOk(m);
             m.SelectableSkills = Vec<E::SkillType>({});
             m.SkillsToSelect->Max = 0;
             m.SkillPointsToDistribute = -1;
         }),
         {"DevelopSkillsRequest: 'this.SelectableSkills' is less than minimum of 1, or is null",
          "SkillsToSelectRange: 'this.Max' is less than minimum of 1, or is null",
          "DevelopSkillsRequest: 'this.SkillPointsToDistribute' is less than minimum of 0, or is null"}},
        {"develop response without skill changes", develop([](auto&) {}), {}},
        {"develop response without skills", Made<PlayerDevelopResponse>([](auto&) {}), {skillsNull}},
        {"develop response with a null skill", develop([](auto& m) { m.Skills->push_back(nullptr); }), {}},
        {"develop response with a null change and a bad skill", develop([](auto& m) {
             // The skill with a maximum of 120 reports under SkillBase, the class that holds the
             // rule. In the list of changes the null entry is reported and the default change next
             // to it is not. A null skill, by contrast, passes in the case just above.
             m.Skills->push_back(MakeSkill(E::SkillType::SPEED, 1, 120, true));
             m.SkillChanges = Vec<std::shared_ptr<SkillChange>>({nullptr, std::make_shared<SkillChange>()});
         }),
         {"SkillBase: 'this.Maximum' is outside range of 0 to 99, or is null", changeNull}},
        {"develop response measures", develop([](auto& m) {
             // All three members are out of range at once, and all three texts are expected.
             // Validation goes on after the first failure and collects every broken rule.
             m.Height = -1;
             m.Weight = -2;
             m.JerseyNumber = 100;
         }),
         {"PlayerDevelopResponse: 'this.Height' is less than minimum of 0, or is null",
          "PlayerDevelopResponse: 'this.Weight' is less than minimum of 0, or is null",
          "PlayerDevelopResponse: 'this.JerseyNumber' is outside range of 0 to 99, or is null"}},
        // special abilities
        {"claim data without an ability", Made<SpecialAbilityClaimData>([](auto&) {}),
         {"SpecialAbilityClaimData: 'this.ClaimedAbility' is null"}},
        {"slot with invalid claim data",
         Made<SpecialAbilityData>([](auto& m) { m.ClaimData = std::make_shared<SpecialAbilityClaimData>(); }),
         {"SpecialAbilityClaimData: 'this.ClaimedAbility' is null"}},
        {"allowed types absent", Made<SpecialAbilitySpecialData>([](auto&) {}),
         {"SpecialAbilitySpecialData: 'this.AllowedTypes' is less than minimum of 1, or is null"}},
        {"allowed types empty",
         Made<SpecialAbilitySpecialData>([](auto& m) { m.AllowedTypes = Vec<E::SpecialAbilityType>({}); }),
         {"SpecialAbilitySpecialData: 'this.AllowedTypes' is less than minimum of 1, or is null"}},
        {"assign request without an ability", Made<SpecialAbilityAssignRequest>([](auto&) {}), {}},
        // formation, status, match abilities
        {"formation change without arrays", Made<PlayerFormationChangeRequest>([](auto&) {}), {}},
        {"trigger data without identifier", Made<MatchAbilityTriggerData>([](auto&) {}),
         {"MatchAbilityTriggerData: 'this.AbilityIdentifier' is null"}},
        {"trigger data with an empty identifier",
         Made<MatchAbilityTriggerData>([](auto& m) { m.AbilityIdentifier = ""; }), {}},
        // analysis
        {"default analysis", Made<AnalysisData>([](auto&) {}), {}},
        {"analysis special data with a null element", Made<AnalysisSpecialData>([](auto& m) {
             // The null entry comes first, to show that it does not end the loop: the second entry
             // is still checked and reports its missing types.
             m.AbilitySpecialData = Vec<std::shared_ptr<SpecialAbilitySpecialData>>(
                 {nullptr, std::make_shared<SpecialAbilitySpecialData>()});
         }),
         {"AnalysisSpecialData: 'this.AbilitySpecialData[i]' is null",
          "SpecialAbilitySpecialData: 'this.AllowedTypes' is less than minimum of 1, or is null"}},
        {"analysis reaches its special data", Made<AnalysisData>([](auto& m) {
             // Validation walks from the analysis into its special data and on into the list. The
             // slot count of -3 adds no text, since that member has no rule.
             m.Special = std::make_shared<AnalysisSpecialData>();
             m.Special->AbilitySpecialData = Vec<std::shared_ptr<SpecialAbilitySpecialData>>({nullptr});
             m.Special->ForcedSlotsUnlocked = -3;
         }),
         {"AnalysisSpecialData: 'this.AbilitySpecialData[i]' is null"}},
        // academy: the viewers have no rule of their own
        {"recruit with viewers", Made<AcademyRecruitData>([](auto& m) {
             m.CurrentViewers = std::make_shared<AcademyRecruitViewerData>();
         }),
         {}},
        {"recruit sign request without a player", Made<AcademyRecruitSignRequest>([](auto&) {}), {}},
        // training target: the ranges have no rules of their own
        {"training target with ranges", Made<TrainingCardTargetTypeData>([](auto& m) {
             m.EnergyCost = std::make_shared<Message::Shared::RangeFloat>();
             m.EnergyCost->Min = 2;
             m.EnergyCost->Max = -1;
         }),
         {}},
    });
}

// The pattern on a request with rules: the skill-development order. Its
// Validate is plain, so the patch selection check is asked directly.
TEST(PlayerMessagesTest, PatchSelectionsRunOnlyTheSelectedRule) {
    DevelopSkillsRequest m;
    // The order is made to break as many rules as possible: negative points, a range with both
    // bounds at 0, and no players or skills. A selection that ran more than its own rule would
    // then show up as an extra text. The training target stays null for the cases that name it.
    m.SkillPointsToDistribute = -1;
    m.SkillsToSelect = std::make_shared<SkillsToSelectRange>();
    const std::string points = "DevelopSkillsRequest: 'this.SkillPointsToDistribute' is less than minimum of 0, or is null";
    const std::string max = "SkillsToSelectRange: 'this.Max' is less than minimum of 1, or is null";
    const std::string min = "SkillsToSelectRange: 'this.Min' is less than minimum of 1, or is null";
    const std::string players = "DevelopSkillsRequest: 'this.SelectablePlayers' is less than minimum of 1, or is null";
    // The chain lists wire keys and not member names, for example "sselect" for SkillsToSelect. It
    // is turned into nested selections, with each key as the child of the one before.
    struct Case {
        const char* name;
        OperationType type;
        std::vector<std::string> chain;
        std::vector<std::string> texts;
    };
    // For SET with "sselect" and then "points", the nested range runs its own two rules first. The
    // child key is then looked up in the order class, not in the range, which adds the text for
    // points. "max" exists only in the nested range class, so under "training" it matches nothing.
    // Unknown keys and operations other than SET pass without a report.
    const std::vector<Case> cases = {
        {"SET of one member reports only its rule", OperationType::SET, {"points"}, {points}},
        {"INCREMENT passes", OperationType::INCREMENT, {"points"}, {}},
        {"NO_OP passes", OperationType::NO_OP, {"points"}, {}},
        {"a nested member runs its own rules", OperationType::SET, {"sselect"}, {min, max}},
        {"a child selection runs the parent's own key rule", OperationType::SET, {"sselect", "points"},
         {min, max, points}},
        {"a child key of the nested class only is no key here", OperationType::SET, {"training", "max"}, {}},
        {"an absent optional member passes", OperationType::SET, {"training"}, {}},
        {"a count rule", OperationType::SET, {"players"}, {players}},
        {"a key without a rule", OperationType::SET, {"nosuchkey"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> texts;
        // The callback copies each text into a string, so the list does not depend on how long the
        // view stays valid. The returned flag has to agree with the texts: true exactly when
        // nothing was reported.
        const bool ok = m.ValidatePatchOperationSelection(c.type, *PatchOperationSelection::SimpleChained(c.chain),
                                                          [&](std::string_view t) { texts.emplace_back(t); });
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(ok, c.texts.empty());
    }
}

TEST(PlayerMessagesTest, PlainRequestsValidateWholeWhateverTheirOperations) {
    // These are the texts of an untouched order. The points are missing from the list because
    // their default of 0 meets the minimum.
    const std::vector<std::string> whole = {
        "DevelopSkillsRequest: 'this.SelectablePlayers' is less than minimum of 1, or is null",
        "DevelopSkillsRequest: 'this.SelectableSkills' is less than minimum of 1, or is null",
        "DevelopSkillsRequest: 'this.SkillsToSelect' is null",
    };
    DevelopSkillsRequest empty;
    // The list exists but has no entries, which is not the same as a null list. It must not be
    // read as "nothing selected, so nothing to check".
    empty.PatchOperations = std::make_shared<std::vector<std::shared_ptr<PatchOperation>>>();
    EXPECT_EQ(ValidationTexts(empty), whole) << "an empty operation list validates the whole request";
    DevelopSkillsRequest selected;
    // The selected member holds 0 and would pass on its own. If validation were narrowed to the
    // selection, no text would come back, so the three texts prove that the whole request is
    // checked.
    selected.AddPatchOperationSet({"points"});
    EXPECT_EQ(ValidationTexts(selected), whole) << "a plain request ignores its operations";
}

// ---- key maps ----

TEST(PlayerMessagesTest, SlotRequestKeyMapsKnowOnlyTheirOwnMembers) {
    struct Case {
        const char* name;
        // The mapping functions return a reference to a string, and the wrapper keeps that return
        // type so that no copy is made.
        std::function<const std::string&(std::string_view)> idToField;
        std::string known;
        std::vector<std::string> refused;
    };
    // The map of a class leaves out keys that the class still writes. The upgrade request has
    // "slotindex" in its text, yet its map refuses it, and the same goes for "s" in
    // MatchAbilityTriggerData. For skills the function is reached through Skill but names
    // SkillBase in its error. The refused "V" shows that keys are case sensitive.
    const std::vector<Case> cases = {
        {"SpecialAbilitySlotRequest", &SpecialAbilitySlotRequest::SerializationIdToFieldName, "slotindex",
         {"id", "patchops", "ability", "newlevel"}},
        {"SpecialAbilityAssignRequest", &SpecialAbilityAssignRequest::SerializationIdToFieldName, "ability",
         {"id", "patchops", "slotindex", "newlevel"}},
        {"SpecialAbilityUpgradeRequest", &SpecialAbilityUpgradeRequest::SerializationIdToFieldName, "newlevel",
         {"id", "patchops", "slotindex", "ability"}},
        {"MatchAbilityTriggerData", &MatchAbilityTriggerData::SerializationIdToFieldName, "id", {"s"}},
        {"SkillBase", &Skill::SerializationIdToFieldName, "v", {"V", "id"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NO_THROW(c.idToField(c.known));
        for (const auto& key : c.refused) {
            // The exception is caught by hand because its text is compared too, for example "id is
            // not a valid serialization id for message SpecialAbilitySlotRequest". If nothing is
            // thrown, the line after the call records a failure and the loop goes on with the next
            // key. An exception of another type is not caught here and fails the test.
            try {
                c.idToField(key);
                ADD_FAILURE() << key << " was accepted";
            } catch (const platform::errors::ArgumentError& e) {
                EXPECT_EQ(std::string(e.what()), key + " is not a valid serialization id for message " + c.name);
            }
        }
    }
}

// ---- wire edge cases ----

TEST(PlayerMessagesTest, WireEdgeCases) {
    PlayingPositionComfort comfort;
    FormationSlotTime bench;
    bench.Slot = E::FormationSlot::BENCH;
    PlayerFormationChangeRequest::PlayerFormationSlotChange toNone;
    toNone.Identifier = "p1";
    // The slot stays at its default, NONE, which is 0. Selecting it in a patch operation does not
    // force the key into the text: the operation names "slot" while the value is missing. Only
    // writing every member gives "slot":0.
    toNone.AddPatchOperationSet({"slot"});
    PlayerFormationChangeRequest nested;
    nested.FormationSlotChanges =
        Vec<std::shared_ptr<PlayerFormationChangeRequest::PlayerFormationSlotChange>>(
            {std::make_shared<PlayerFormationChangeRequest::PlayerFormationSlotChange>(toNone)});
    nested.FormationSlotChanges->front()->Slot = E::FormationSlot::BENCH;
    StatusEffectReductionRequest noDays;
    SpecialAbilityData slot;
    // The first slot has index 0, which is left out like any other zero. The text {"id":null} thus
    // stands for a claim on slot 0, and readers restore that index from the missing key.
    SpecialAbilitySlotRequest firstSlot;
    SpecialAbility skillBonus;
    skillBonus.Type = E::SpecialAbilityType::SKILL_BONUS;
    SpecialAbilityClaimData noClaim;
    AcademyRecruitData recruit;
    AcademyRecruitViewerData emptyViewers;
    // An empty list and a null list differ on the wire. This one gives "userids":[], while the
    // default viewers in the recruit row have no such key.
    emptyViewers.UserIds = Vec<Text>({});
    AnalysisSpecialData notFree;
    MatchAbilityTriggerData trigger;
    Skill skill;
    struct Case {
        const char* name;
        std::string written;
        std::string expected;
    };
    const std::string ops = R"("patchops":[{"o":1,"s":{"n":"slot","i":null,"s":null}}])";
    // The texts are produced while this table is built, so each object above has to be in its
    // final state by now. With true as the second argument every member is written, including
    // nulls, zeros and false, which also fixes the order of the keys. Without it a null id is
    // still written, but null patch operations are not.
    const std::vector<Case> cases = {
        {"default comfort", Written(comfort), "{}"},
        {"bench time", Written(bench), R"({"slot":1})"},
        {"slot change to NONE", Written(toNone), "{" + ops + R"(,"id":"p1"})"},
        {"slot change to NONE, every member", Written(toNone, true), "{" + ops + R"(,"id":"p1","slot":0})"},
        {"nested formation change order", Written(nested),
         // an element goes through the JSON writer, which adds the base's pairs after its own
         R"({"id":null,"formationslotchanges":[{)" + ops + R"(,"id":"p1","slot":1,"id":"p1",)" + ops + "}]}"},
        {"formation change, every member", Written(PlayerFormationChangeRequest(), true),
         R"({"patchops":null,"id":null,"formationslotchanges":null,"specialformationslotchanges":null})"},
        {"reduction of 0 days", Written(noDays), R"({"id":null})"},
        {"reduction, every member", Written(noDays, true), R"({"patchops":null,"id":null,"t":0,"v":0})"},
        {"default slot, every member", Written(slot, true), R"({"sreq":0,"c":null})"},
        {"first slot claim", Written(firstSlot), R"({"id":null})"},
        {"upgrade key order", Written(SpecialAbilityUpgradeRequest(), true),
         R"({"patchops":null,"id":null,"slotindex":0,"newlevel":0})"},
        {"assign key order", Written(SpecialAbilityAssignRequest(), true),
         R"({"patchops":null,"id":null,"slotindex":0,"ability":null})"},
        {"skill bonus ability", Written(skillBonus), R"({"t":3})"},
        {"empty claim data", Written(noClaim), "{}"},
        {"empty claim data, every member", Written(noClaim, true), R"({"ca":null,"l":0,"ad":null,"md":null})"},
        {"default recruit, every member", Written(recruit, true),
         R"({"viewcount":0,"starttime":)" ZERO_DATE R"(,"expirationtime":)" ZERO_DATE
         R"(,"listindex":0,"quality":0,"seed":0,"currentviewers":null})"},
        {"viewers with an empty list", Written(emptyViewers), R"({"expirationtime":)" ZERO_DATE R"(,"userids":[]})"},
        {"not free, every member", Written(notFree, true), R"({"free":false,"slots":0,"abilities":null})"},
        {"trigger data, every member", Written(trigger, true), R"({"s":0,"id":null})"},
        {"default skill, every member", Written(skill, true), R"({"t":0,"v":0,"m":0,"k":false})"},
        {"status effect, every member", Written(StatusEffectData(), true),
         R"({"t":0,"start":)" ZERO_DATE R"(,"end":)" ZERO_DATE "}"},
    };
    // A mismatch is recorded and the loop continues, so one run shows all differing texts, each
    // with the name of its case.
    for (const auto& c : cases) {
        EXPECT_EQ(c.written, c.expected) << c.name;
    }
}

TEST(PlayerMessagesTest, ReadersKeepDefaultsForMissingKeys) {
    auto comfort = Deserializer::Deserialize<PlayingPositionComfort>("{}");
    ASSERT_TRUE(comfort);
    // A default comfort is written as {}, so reading {} has to give GOOD back. A reader that
    // cleared members whose keys are missing could change the value on a round trip.
    EXPECT_EQ(comfort->Comfort, E::ComfortLevel::GOOD);
    auto request = Deserializer::Deserialize<SpecialAbilitySlotRequest>(R"({"id":"p1"})");
    ASSERT_TRUE(request);
    // This is the counterpart of the first slot case above: the writer omits index 0 and the
    // reader has to end up with 0 again.
    EXPECT_EQ(request->SlotIndex, 0u);
    auto slots = Deserializer::Deserialize<PlayerDevelopResponse>(R"({"skills":[{"t":2,"v":1.5}]})");
    // The response, its list and the size are tested in this order, and a failure stops the test,
    // so the next line can take the first element without touching a null pointer or an empty
    // list.
    ASSERT_TRUE(slots && slots->Skills && slots->Skills->size() == 1);
    // The cast gives null if the element was created as some class other than Skill or one derived
    // from it, so the check is about the object's real type and not its declared one.
    EXPECT_TRUE(std::dynamic_pointer_cast<Skill>(slots->Skills->front())) << "readers create the rule class";
}

// ---- the slot's text form ----

TEST(PlayerMessagesTest, SpecialAbilitySlotText) {
    // The text has two forms, chosen by whether claim data is present. Without it the required
    // skill is shown, here 55. With it the ability identifier and the level are shown, as in
    // 'speedster' and 2.
    SpecialAbilityData unclaimed;
    unclaimed.PlayerSkillRequiredToClaim = 55;
    SpecialAbilityData claimed;
    claimed.ClaimData = std::make_shared<SpecialAbilityClaimData>();
    claimed.ClaimData->ClaimedAbility = Ability("speedster", E::SpecialAbilityType::MATCH_ABILITY);
    claimed.ClaimData->Level = 2;
    SpecialAbilityData noIdentifier;
    noIdentifier.ClaimData = std::make_shared<SpecialAbilityClaimData>();
    // The ability exists but has no identifier, which prints as an empty pair of quotes. The level
    // was not set and shows as 0.
    noIdentifier.ClaimData->ClaimedAbility = Ability(std::nullopt, E::SpecialAbilityType::EMPTY_SLOT);
    SpecialAbilityData noAbility;
    noAbility.ClaimData = std::make_shared<SpecialAbilityClaimData>();
    // Here the claim data has no ability at all, a state that validation reports. The text form
    // has to cope with it, since it may be asked for before validation: the name is empty and the
    // level 1 is still printed.
    noAbility.ClaimData->Level = 1;
    EXPECT_EQ(unclaimed.ToString(), "[unlocked at 55]");
    EXPECT_EQ(claimed.ToString(), "['speedster':2]");
    EXPECT_EQ(noIdentifier.ToString(), "['':0]");
    EXPECT_EQ(noAbility.ToString(), "['':1]");
}

}  // namespace
}  // namespace Message::Services::Player
