// The card-pack messages through the test kit's per-class checks, then their
// validation texts, patch behaviour, key maps and write orders.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/message/patch_operation.h"
#include "network/core/messages/shared.h"
#include "network/messages/asset_storage/asset_storage.h"
#include "network/messages/game_account/payment_requests.h"
#include "network/messages/inventory_item/card_use.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/inventory_item/match_card_effects.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/inventory_item/training_card_effects.h"
#include "testing/messages/key_checks.h"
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
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
namespace IE = Enum::Services::InventoryItem;
namespace GE = Enum::Services::GameAccount;
namespace PE = Enum::Services::Player;
// The element type goes in, the optional-array wrapper comes out. `Conditions` below names one
// such array because `WithPair` takes the member types as explicit template arguments.
template <class T>
using Array = common::reflection::Array<T>;
using Conditions = Array<std::shared_ptr<Message::Shared::GeneralCondition>>;
using GameAccount::MultiTransaction;

// Only the key is set, so a filled link writes as a one-key object: Link("pack.name") becomes
// {"key":"pack.name"}.
std::shared_ptr<Message::Shared::TranslationLink> Link(std::string key) {
    auto link = std::make_shared<Message::Shared::TranslationLink>();
    link->Key = std::move(key);
    return link;
}

std::shared_ptr<AssetStorage::AssetLink> Asset(std::string path) {
    auto asset = std::make_shared<AssetStorage::AssetLink>();
    asset->Path = std::move(path);
    return asset;
}

// The bounds are stored as given and not compared here, so a case can ask for any pair, such as
// the 0 to 0 amount that the card block rules accept.
std::shared_ptr<Message::Shared::RangeUInt> UInts(std::uint32_t min, std::uint32_t max) {
    auto range = std::make_shared<Message::Shared::RangeUInt>();
    range->Min = min;
    range->Max = max;
    return range;
}

// An identifier is enough for these tests: a card built here passes when PackOpenResponse checks
// its cards, and it writes its id twice between the response texts.
std::shared_ptr<CardResponse> Card(std::string id) {
    auto card = std::make_shared<CardResponse>();
    card->Identifier = std::move(id);
    return card;
}

// A design that passes: its four required records present.
std::shared_ptr<PackDesign> Design() {
    auto design = std::make_shared<PackDesign>();
    design->Name = Link("n");
    design->Description = Link("d");
    // The gradients stay empty on purpose. The design's rules ask only that they are present, so
    // an object with no colours already satisfies them.
    design->IconGradient = std::make_shared<Message::Shared::ColorGradientRotated>();
    design->BackgroundGradient = std::make_shared<Message::Shared::ColorGradientRotated>();
    return design;
}

// Builds one row per message class: its name, a function that fills an object, the text of an
// untouched object and the text of the filled one. A member added to a class needs a line in the
// filler and its key at the right place in the second text, since the texts spell out the key
// order.
std::vector<MessageRow> PackMessagesRows() {
    using NMC = NetworkMessageContent;
    using NR = NetworkRequest;
    using NDR = NetworkDatabaseRequest;
    using NDS = NetworkDatabaseResponse;
    std::vector<MessageRow> rows;
    rows.push_back(Row<PackDesign, NMC>(
        "PackDesign",
        [](auto& m) {
            m.Name = Link("pack.name");
            m.Description = Link("pack.desc");
            m.Icon2D = Asset("i2.png");
            m.Icon3D = Asset("i3.png");
            m.IconGradient = std::make_shared<Message::Shared::ColorGradientRotated>();
            m.IconGradient->ColorStart = "#fff";
            // Present but empty, so it writes as {}. A member that is never set, such as `Front`
            // here, leaves no key in the text.
            m.BackgroundGradient = std::make_shared<Message::Shared::ColorGradientRotated>();
            // Enum members go out as numbers, not names: HEX gives "backgroundpattern":1 and
            // STRIPES_2 gives "decorationtype":2.
            m.BackgroundPattern = IE::PackBackgroundPattern::HEX;
            m.DecorationType = IE::PackDecoration::STRIPES_2;
            m.DecorationColor = "#f00";
            auto parameter = std::make_shared<Message::Shared::StringKeyValue>();
            parameter->Key = "n";
            parameter->Value = "3";
            // The null element must survive as null in the array. Dropping it would shift the
            // positions of whatever follows it.
            m.CopyParameters = Vec<std::shared_ptr<Message::Shared::StringKeyValue>>({parameter, nullptr});
        },
        "{}",
        R"({"name":{"key":"pack.name"},"description":{"key":"pack.desc"},"icon2d":{"path":"i2.png"},)"
        R"("icon3d":{"path":"i3.png"},"icongradient":{"colorstart":"#fff"},"backgroundgradient":{},)"
        R"("backgroundpattern":1,"decorationtype":2,"decorationcolor":"#f00",)"
        R"("copyparameters":[{"key":"n","value":"3"},null]})"));
    // WithPair adds two members of the class and a value for each to the row. Here they are the
    // two members PackResources has beyond its payment base, with NONE and a null array as the
    // values.
    rows.push_back(WithPair<PackResources, GE::TransactionLabel, Conditions>(
        Row<PackResources, NMC>(
            "PackResources",
            [](auto& m) {
                m.Type = GE::PaymentCurrencyType::CASH_ABSOLUE;
                m.Amount = 500;
                m.Rounding = std::make_shared<GameAccount::RoundingValues>();
                m.Rounding->SignificantFigures = 2;
                // This member's key is the short "label", not its own name in lower case, and
                // OPEN_PACK goes out as 6.
                m.TransactionLabelOverride = GE::TransactionLabel::OPEN_PACK;
                m.Conditions = Vec<std::shared_ptr<Message::Shared::GeneralCondition>>(
                    {std::make_shared<Message::Shared::GeneralCondition>()});
            },
            "{}",
            R"({"type":1,"amount":500,"rounding":{"significantfigures":2},"label":6,"conditions":[{}]})"),
        &PackResources::TransactionLabelOverride, &PackResources::Conditions, GE::TransactionLabel::NONE,
        nullptr));
    rows.push_back(Row<RarityUpgrade, NMC>(
        "RarityUpgrade",
        [](auto& m) {
            m.Rarity = IE::CardRarity::EPIC;
            m.Type = IE::CardType::MATCH;
            // 0.125 is a power of two, so it has an exact binary form and the expected text cannot
            // suffer from rounding.
            m.Chance = 0.125;
            m.Minimum = 2;
        },
        "{}", R"({"rarity":3,"type":2,"chance":0.125,"minimum":2})"));
    rows.push_back(Row<PackCards, NMC>(
        "PackCards",
        [](auto& m) {
            // The arrays cover three states between them: with an element, with a null element and
            // empty. An empty array is written as [], whereas an array that was never set has no
            // key at all, as the "{}" of the untouched object shows.
            m.CardAmount = UInts(1, 3);
            auto booster = std::make_shared<BoosterCardSelection>();
            booster->Weight = 4;
            m.BoosterCardSelection = Vec<std::shared_ptr<BoosterCardSelection>>({booster});
            m.MatchCardSelection = Vec<std::shared_ptr<MatchCardSelection>>({nullptr});
            m.TrainingCardSelection = Vec<std::shared_ptr<TrainingCardSelection>>({});
            // A default element still takes its place in the array and writes as {}, which differs
            // from the null written for the match cards.
            m.SpecialAbilityAssignCardSelection = Vec<std::shared_ptr<SpecialAbilityAssignCardSelection>>(
                {std::make_shared<SpecialAbilityAssignCardSelection>()});
            m.SpecialAbilityUpgradeCardSelection = Vec<std::shared_ptr<SpecialAbilityUpgradeCardSelection>>({});
            m.DraftCardSelection = Vec<std::shared_ptr<DraftCardSelection>>({});
            auto upgrade = std::make_shared<RarityUpgrade>();
            upgrade->Chance = 0.5;
            m.RarityUpgrades = Vec<std::shared_ptr<RarityUpgrade>>({upgrade});
            m.Conditions = Vec<std::shared_ptr<Message::Shared::GeneralCondition>>({});
        },
        "{}",
        R"({"cardamount":{"min":1,"max":3},"boostercardselection":[{"weight":4}],"matchcardselection":[null],)"
        R"("trainingcardselection":[],"specialabilityassigncardselection":[{}],)"
        R"("specialabilityupgradecardselection":[],"draftcardselection":[],"rarityupgrades":[{"chance":0.5}],)"
        R"("conditions":[]})"));
    rows.push_back(Row<PackPlayerSkill, NMC>(
        "PackPlayerSkill",
        [](auto& m) {
            m.BaseSkillValueSource = IE::PackPlayerBaseSkillValueSource::TEAM_SKILL;
            m.BaseSkillRange = std::make_shared<Message::Shared::RangeInt>();
            // A negative lower bound shows that this range is signed, unlike the one `UInts`
            // builds for ages and card amounts.
            m.BaseSkillRange->Min = -5;
            m.BaseSkillRange->Max = 5;
            m.AddedSkillValue = 3;
        },
        "{}", R"({"baseskillvaluesource":1,"baseskillrange":{"min":-5,"max":5},"addedskillvalue":3})"));
    rows.push_back(Row<PackPlayer, NMC>(
        "PackPlayer",
        [](auto& m) {
            m.Age = UInts(18, 21);
            m.ContractDurationSeasons = 2;
            m.FirstNameOverride = "Ann";
            // An empty string is a value and is written as "". Only an unset name is left out.
            m.LastNameOverride = "";
            m.Nationality = IE::PackPlayerNationality::SPECIFIC;
            m.NationalitySpecific = PE::Nationality::WALES;
            // Arrays of enums hold numbers too: CENTER_BACK becomes [7], and LEFT with BOTH
            // becomes [1,3].
            m.PossiblePlayingPositions = Vec<PE::PlayingPosition>({PE::PlayingPosition::CENTER_BACK});
            m.PossiblePreferredSides = Vec<PE::SidePreference>({PE::SidePreference::LEFT, PE::SidePreference::BOTH});
            // The empty skill record writes as {}, while `SkillPotential` stays unset and so has
            // no key in the expected text.
            m.SkillStart = std::make_shared<PackPlayerSkill>();
            m.StartKnownSkills = -1;
            m.EventPlayerDefinitionId = "ev1";
            m.CreateExternal = true;
        },
        "{}",
        R"({"age":{"min":18,"max":21},"contractdurationseasons":2,"firstnameoverride":"Ann",)"
        R"("lastnameoverride":"","nationality":2,"nationalityspecific":6,"possibleplayingpositions":[7],)"
        R"("possiblepreferredsides":[1,3],"skillstart":{},"startknownskills":-1,"eventplayerdefinitionid":"ev1",)"
        R"("createexternal":true})"));
    // Generic so that one filler serves both PackResponse and PackRequest, which share these
    // member names. A change here must be matched in PACK_MEMBERS, or both rows fail.
    const auto fillPack = [](auto& m) {
        m.Identifier = "pk1";
        m.Owner = "u1";
        m.Design = std::make_shared<PackDesign>();
        auto grant = std::make_shared<PackResources>();
        grant->Amount = 5;
        // The null comes before the real grant, so the text shows that an absent first element
        // neither ends the array nor hides the one after it.
        m.Resources = Vec<std::shared_ptr<PackResources>>({nullptr, grant});
        m.Cards = Vec<std::shared_ptr<PackCards>>({std::make_shared<PackCards>()});
        m.Players = Vec<std::shared_ptr<PackPlayer>>({});
        m.ExternalId = "x1";
        m.ExternalImage = "img";
        m.ExternalName = "nm";
        m.ExternalDescription = "ds";
    };
// The middle part of both pack texts. It is a macro because adjacent string literals are joined at
// compile time, which a string constant could not do between the pieces in the rows below.
#define PACK_MEMBERS                                                                                  \
    R"("owner":"u1","design":{},"resources":[null,{"amount":5}],"cards":[{}],"players":[],)" \
    R"("externalid":"x1","externalimage":"img","externalname":"nm","externaldescription":"ds")"
    // The id is written twice, before and after the other members, and as null when it is unset,
    // unlike the members that are then skipped. The response also has the TS text at both ends.
    rows.push_back(Row<PackResponse, NDS>("PackResponse", fillPack, "{" TS R"(,"id":null,"id":null,)" TS "}",
                                          "{" TS R"(,"id":"pk1",)" PACK_MEMBERS R"(,"id":"pk1",)" TS "}"));
    // The request has the same members and the same doubled id as the response, but no TS text
    // around them.
    rows.push_back(Row<PackRequest, NDR>("PackRequest", fillPack, R"({"id":null,"id":null})",
                                         R"({"id":"pk1",)" PACK_MEMBERS R"(,"id":"pk1"})"));
#undef PACK_MEMBERS
    rows.push_back(Row<PackFlags, NMC>(
        "PackFlags",
        [](auto& m) {
            // All four flags are set to true because a false flag is not written, so it would
            // leave no key to compare.
            m.HasGivenResources = true;
            m.HasGivenCards = true;
            m.HasGivenPlayers = true;
            m.IgnoreInventoryMax = true;
        },
        "{}",
        R"({"hasgivenresources":true,"hasgivencards":true,"hasgivenplayers":true,"ignoreinventorymax":true})"));
    rows.push_back(Row<PackOpenResponse, NDS>(
        "PackOpenResponse",
        [](auto& m) {
            m.Identifier = "pk1";
            m.AddedCoins = 10;
            // Larger than a signed 32-bit integer can hold (2147483647) but within the unsigned
            // range (up to 4294967295). A signed step on the way out would show up as a wrong
            // number.
            m.AddedCash = 4000000000u;
            m.OpenedPlayers = Vec<Text>({"p1", std::nullopt});
            // A nested card is written in full, with its own TS texts and its own doubled id, so
            // those appear once more inside the outer response.
            m.OpenedCards = Vec<std::shared_ptr<CardResponse>>({Card("c1"), nullptr});
            m.OpenedCardsRandom = true;
        },
        "{" TS R"(,"id":null,"id":null,)" TS "}",
        "{" TS R"(,"id":"pk1","addedcoins":10,"addedcash":4000000000,"openedplayers":["p1",null],)"
        R"("openedcards":[{)" TS R"(,"id":"c1","id":"c1",)" TS R"(},null],"openedcardsrandom":true,"id":"pk1",)" TS
        "}"));
    // The pair's values differ from those the filler sets ("pk2" against "pk1", false against
    // true), so the two ways of giving values cannot be mistaken for each other.
    rows.push_back(WithPair<PackAndInventoryRequest, Text, bool>(
        Row<PackAndInventoryRequest, NR>(
            "PackAndInventoryRequest",
            [](auto& m) {
                m.PackId = "pk1";
                m.IgnoreInventoryMax = true;
            },
            "{}", R"({"packid":"pk1","ignoreinventorymax":true})"),
        &PackAndInventoryRequest::PackId, &PackAndInventoryRequest::IgnoreInventoryMax, Text("pk2"), false));
    // The template argument names PackAndInventoryRequest, not the bulk class, because the member
    // pointers of the pair belong to that base. The filler leaves `IgnoreInventoryMax` at false,
    // so its key is missing from the text.
    rows.push_back(WithPair<PackAndInventoryRequest, Text, bool>(
        Row<PackAndInventoryBulkRequest, NR>(
            "PackAndInventoryBulkRequest",
            [](auto& m) {
                m.PackId = "pk1";
                // A null id and an empty id are different values and must stay so: the text has
                // null for one and "" for the other.
                m.InventoryIds = Vec<Text>({"i1", std::nullopt, ""});
            },
            "{}", R"({"packid":"pk1","inventoryids":["i1",null,""]})"),
        &PackAndInventoryRequest::PackId, &PackAndInventoryRequest::IgnoreInventoryMax, Text(), true));
    // The calls are nested because this class has two pairs to cover: the inner one adds the
    // base's pack id and flag, the outer one its own inventory id and payment.
    rows.push_back(WithPair<PackAndInventorySingleRequest, Text, std::shared_ptr<MultiTransaction>>(
        WithPair<PackAndInventoryRequest, Text, bool>(
            Row<PackAndInventorySingleRequest, NR>(
                "PackAndInventorySingleRequest",
                [](auto& m) {
                    m.PackId = "pk1";
                    m.IgnoreInventoryMax = true;
                    m.InventoryId = "i1";
                    m.Payment = std::make_shared<MultiTransaction>();
                    // One member set inside the payment is enough to show that the nested record
                    // is written with its own keys: RESERVE gives {"transactiontype":2}.
                    m.Payment->TransactionType = GE::TransactionType::RESERVE;
                },
                "{}",
                R"({"packid":"pk1","ignoreinventorymax":true,"inventoryid":"i1","payment":{"transactiontype":2}})"),
            &PackAndInventoryRequest::PackId, &PackAndInventoryRequest::IgnoreInventoryMax, Text("pk3"), false),
        &PackAndInventorySingleRequest::InventoryId, &PackAndInventorySingleRequest::Payment, Text("i2"), nullptr));
    return rows;
}

// A fixture of its own gives these rows a suite name of their own, so they do not mix with the
// rows of other test files built on the same base.
class PackMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(PackMessageRowTest, FollowsTheContract) { test_kit::messages::CheckMessageClass(GetParam()); }

// The row's name becomes the last part of the test name. GoogleTest accepts only letters, digits
// and underscores there and wants each name once, so two rows may not share a name.
INSTANTIATE_TEST_SUITE_P(PackMessages, PackMessageRowTest, ::testing::ValuesIn(PackMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(PackMessagesTest, RulesReportTheirTexts) {
    // The "[i]" is literal text, not an index. Several absent elements of one array therefore give
    // the same text several times, and the cases below count the repeats.
    const std::string matchCard = "PackCards: 'this.MatchCardSelection[i]' is null";
    const std::string contract = "PackPlayer: 'this.ContractDurationSeasons' is less than minimum of 1, or is null";
    // The minimum of 1 applies to the length of the id: both "" and an absent id give this text,
    // while "a" and "b" pass.
    const std::string openedPlayer = "PackOpenResponse: 'this.OpenedPlayers[i]' is less than minimum of 1, or is null";
    // The least a player needs to pass: an age range and a contract at its lower limit of 1. Cases
    // that test something else start from it, so that no age or contract text mixes with theirs.
    const auto validPlayer = [](auto& m) {
        m.Age = UInts(1, 2);
        m.ContractDurationSeasons = 1;
    };
    // Each case is a description, a built object and the texts expected from it in order. An empty
    // list means that the object must pass.
    test_kit::messages::CheckRuleCases({
        {"design without its records",
         Made<PackDesign>([](auto&) {}),
         {"PackDesign: 'this.Name' is null", "PackDesign: 'this.Description' is null",
          "PackDesign: 'this.IconGradient' is null", "PackDesign: 'this.BackgroundGradient' is null"}},
        {"design with its records and links", Made<PackDesign>([](auto& m) {
             // Starts from the passing design, then adds what has no rule behind it: an asset link
             // without a path and a null copy parameter. Neither may produce a text.
             m = *Design();
             m.Icon2D = Asset("a");
             m.Front = std::make_shared<AssetStorage::AssetLink>();
             m.CopyParameters = Vec<std::shared_ptr<Message::Shared::StringKeyValue>>({nullptr});
         }),
         {}},
        {"grant with absent conditions",
         Made<PackResources>([](auto& m) {
             // Two nulls around a present condition give two texts, so the check goes on past the
             // first null and the empty condition in the middle adds none.
             m.Conditions = Vec<std::shared_ptr<Message::Shared::GeneralCondition>>(
                 {nullptr, std::make_shared<Message::Shared::GeneralCondition>(), nullptr});
         }),
         {"PackResources: 'this.Conditions[i]' is null", "PackResources: 'this.Conditions[i]' is null"}},
        {"grant: the base's rounding is still checked after its own members",
         Made<PackResources>([](auto& m) {
             m.Conditions = Vec<std::shared_ptr<Message::Shared::GeneralCondition>>({nullptr});
             m.Rounding = std::make_shared<GameAccount::RoundingValues>();
             // One below the limit: -1 is the lowest accepted value, so -2 fails. The text carries
             // the name RoundingValues because the nested record reports for itself.
             m.Rounding->SignificantFigures = -2;
         }),
         {"PackResources: 'this.Conditions[i]' is null",
          "RoundingValues: 'this.SignificantFigures' is less than minimum of -1, or is null"}},
        {"grant with label NONE and no conditions", Made<PackResources>([](auto&) {}), {}},
        {"card block without amount and with an absent element in every array",
         Made<PackCards>([](auto& m) {
             // Every array gets a null and the amount stays unset, so each rule fires once. The
             // expected list then fixes the order of the checks, from the amount to the
             // conditions.
             m.BoosterCardSelection = Vec<std::shared_ptr<BoosterCardSelection>>({nullptr});
             m.MatchCardSelection = Vec<std::shared_ptr<MatchCardSelection>>({nullptr});
             m.TrainingCardSelection = Vec<std::shared_ptr<TrainingCardSelection>>({nullptr});
             m.SpecialAbilityAssignCardSelection = Vec<std::shared_ptr<SpecialAbilityAssignCardSelection>>({nullptr});
             m.SpecialAbilityUpgradeCardSelection =
                 Vec<std::shared_ptr<SpecialAbilityUpgradeCardSelection>>({nullptr});
             m.DraftCardSelection = Vec<std::shared_ptr<DraftCardSelection>>({nullptr});
             m.RarityUpgrades = Vec<std::shared_ptr<RarityUpgrade>>({nullptr});
             m.Conditions = Vec<std::shared_ptr<Message::Shared::GeneralCondition>>({nullptr});
         }),
         {"PackCards: 'this.CardAmount' is null", "PackCards: 'this.BoosterCardSelection[i]' is null", matchCard,
          "PackCards: 'this.TrainingCardSelection[i]' is null",
          "PackCards: 'this.SpecialAbilityAssignCardSelection[i]' is null",
          "PackCards: 'this.SpecialAbilityUpgradeCardSelection[i]' is null",
          "PackCards: 'this.DraftCardSelection[i]' is null", "PackCards: 'this.RarityUpgrades[i]' is null",
          "PackCards: 'this.Conditions[i]' is null"}},
        {"two absent match cards: the text twice, the other arrays still checked",
         Made<PackCards>([](auto& m) {
             // With the amount set, its text drops out. What remains is one text for each null
             // match card, none for the empty selection between them, and then the null upgrade,
             // which shows that earlier failures do not stop later checks.
             m.CardAmount = UInts(1, 1);
             m.MatchCardSelection = Vec<std::shared_ptr<MatchCardSelection>>(
                 {nullptr, std::make_shared<MatchCardSelection>(), nullptr});
             m.RarityUpgrades = Vec<std::shared_ptr<RarityUpgrade>>({nullptr});
         }),
         {matchCard, matchCard, "PackCards: 'this.RarityUpgrades[i]' is null"}},
        {"card block with an amount and no arrays", Made<PackCards>([](auto& m) { m.CardAmount = UInts(0, 0); }), {}},
        {"player without age and contract", Made<PackPlayer>([](auto&) {}),
         {"PackPlayer: 'this.Age' is null", contract}},
        {"player with a contract of 1 season", Made<PackPlayer>(validPlayer), {}},
        {"player skills are checked when present", Made<PackPlayer>([validPlayer](auto& m) {
             // The age and contract are made valid first, so the only texts left are those of the
             // two skill records. Each lacks its range, hence the same text twice.
             validPlayer(m);
             m.SkillStart = std::make_shared<PackPlayerSkill>();
             m.SkillPotential = std::make_shared<PackPlayerSkill>();
         }),
         {"PackPlayerSkill: 'this.BaseSkillRange' is null", "PackPlayerSkill: 'this.BaseSkillRange' is null"}},
        {"pack: absent elements skipped, present ones checked",
         Made<PackResponse>([](auto& m) {
             // Every required record but the background gradient is set, so the design adds
             // exactly one text. The nulls in the three arrays below add none, unlike nulls in the
             // arrays of PackCards. The empty card block gives its amount text, and the empty
             // player its age and contract texts.
             m.Design = std::make_shared<PackDesign>();
             m.Design->Name = Link("n");
             m.Design->Description = Link("d");
             m.Design->IconGradient = std::make_shared<Message::Shared::ColorGradientRotated>();
             m.Resources = Vec<std::shared_ptr<PackResources>>({nullptr});
             m.Cards = Vec<std::shared_ptr<PackCards>>({nullptr, std::make_shared<PackCards>()});
             m.Players = Vec<std::shared_ptr<PackPlayer>>({std::make_shared<PackPlayer>(), nullptr});
         }),
         {"PackDesign: 'this.BackgroundGradient' is null", "PackCards: 'this.CardAmount' is null",
          "PackPlayer: 'this.Age' is null", contract}},
        {"pack with an absent grant passes",
         Made<PackResponse>([](auto& m) { m.Resources = Vec<std::shared_ptr<PackResources>>({nullptr}); }),
         {}},
        {"pack request checks the same",
         Made<PackRequest>([](auto& m) { m.Cards = Vec<std::shared_ptr<PackCards>>({std::make_shared<PackCards>()}); }),
         {"PackCards: 'this.CardAmount' is null"}},
        {"opening with an empty player id", Made<PackOpenResponse>([](auto& m) { m.OpenedPlayers = Vec<Text>({"a", ""}); }),
         {openedPlayer}},
        {"opening with an absent player id and an absent card",
         Made<PackOpenResponse>([](auto& m) {
             // The absent id gives one text and "b" none. The two null cards around a valid one
             // give one text each, after those of the players.
             m.OpenedPlayers = Vec<Text>({std::nullopt, "b"});
             m.OpenedCards = Vec<std::shared_ptr<CardResponse>>({nullptr, Card("c"), nullptr});
         }),
         {openedPlayer, "PackOpenResponse: 'this.OpenedCards[i]' is null",
          "PackOpenResponse: 'this.OpenedCards[i]' is null"}},
        {"single request: its payment is checked",
         Made<PackAndInventorySingleRequest>([](auto& m) {
             // The failure sits two levels down: the request checks its payment, which checks its
             // transaction, which has no payment of its own. The text bears the name
             // PaymentRequestSimple although the object is a PaymentRequest.
             m.Payment = std::make_shared<MultiTransaction>();
             m.Payment->Transaction = std::make_shared<GameAccount::PaymentRequest>();
         }),
         {"PaymentRequestSimple: 'this.Payment' is null"}},
        {"requests without rules", Made<PackAndInventoryBulkRequest>([](auto& m) {
             // An absent inventory id is accepted here, whereas an absent id among the opened
             // players is reported.
             m.InventoryIds = Vec<Text>({std::nullopt});
         }),
         {}},
    });
}

// Every request of the packs checks all its members whatever its patch operations select.
TEST(PackMessagesTest, RequestsValidateAllMembers) {
    // Each row builds a fresh request and names keys for the patch to select. Where a request can
    // fail, its fault lies in another member than the first key, so the text appears only if
    // unselected members are checked as well.
    test_kit::messages::CheckPatchCases({
        {"PackRequest",
         [] {
             // The fault is in the design, not in the owner. One missing gradient keeps the
             // expected result to a single text.
             auto request = std::make_shared<PackRequest>();
             request->Design = std::make_shared<PackDesign>();
             request->Design->Name = Link("n");
             request->Design->Description = Link("d");
             request->Design->IconGradient = std::make_shared<Message::Shared::ColorGradientRotated>();
             return request;
         },
         false,
         "owner",
         "design",
         {"PackDesign: 'this.BackgroundGradient' is null"},
         {}},
        {"PackAndInventoryRequest",
         [] { return std::make_shared<PackAndInventoryRequest>(); },
         false,
         "packid",
         std::nullopt,
         {},
         {}},
        {"PackAndInventoryBulkRequest",
         [] { return std::make_shared<PackAndInventoryBulkRequest>(); },
         false,
         "inventoryids",
         std::nullopt,
         {},
         {}},
        {"PackAndInventorySingleRequest",
         [] {
             // The same faulty payment as in the rule cases above, here paired with "inventoryid",
             // a key that has nothing to do with it.
             auto request = std::make_shared<PackAndInventorySingleRequest>();
             request->Payment = std::make_shared<MultiTransaction>();
             request->Payment->Transaction = std::make_shared<GameAccount::PaymentRequest>();
             return request;
         },
         false,
         "inventoryid",
         "payment",
         {"PaymentRequestSimple: 'this.Payment' is null"},
         {}},
    });
}

// A SET on a key the class checks runs that member's rule; other keys run none.
template <class T>
std::vector<std::string> SetTexts(const T& object, std::string key) {
    network::core::message::PatchOperationSelection selection;
    // Selections use the wire key, such as "icongradient", not the member name `IconGradient`.
    selection.DataMemberName = std::move(key);
    std::vector<std::string> out;
    // The callback gets a view, so each text is copied into a string that stays valid after the
    // call returns.
    object.ValidatePatchOperationSelection(network::core::message::PatchOperation::OperationType::SET, selection,
                                           [&](std::string_view text) { out.emplace_back(text); });
    return out;
}

TEST(PackMessagesTest, PatchSelectionsRunTheRulesOfTheirKeys) {
    using Texts = std::vector<std::string>;
    // A default design lacks all four required records, yet only the selected one is reported.
    // That is the difference from a full validation of the same object, which gives four texts.
    EXPECT_EQ(SetTexts(PackDesign(), "icongradient"), Texts{"PackDesign: 'this.IconGradient' is null"});
    // The colour has no rule, so the list is empty even though the design as a whole would not
    // pass.
    EXPECT_EQ(SetTexts(PackDesign(), "decorationcolor"), Texts{});
    EXPECT_EQ(SetTexts(PackCards(), "cardamount"), Texts{"PackCards: 'this.CardAmount' is null"});
    // A default player has 0 seasons, below the minimum of 1. Its missing age is not reported,
    // since that key is not selected.
    EXPECT_EQ(SetTexts(PackPlayer(), "contractdurationseasons"),
              Texts{"PackPlayer: 'this.ContractDurationSeasons' is less than minimum of 1, or is null"});
    EXPECT_EQ(SetTexts(PackPlayer(), "firstnameoverride"), Texts{});
}

// ---- key maps ----

TEST(PackMessagesTest, KeyMapsKnowTheShortKeysAndOnlyTheirOwn) {
    // Each entry is tried against both maps of its class, from key to field name and back. "label"
    // matters most, as it cannot be derived from `TransactionLabelOverride` by changing case.
    test_kit::messages::CheckKnownKeys({
        {&PackDesign::SerializationIdToFieldName, &PackDesign::FieldNameToSerializationId, "icon2d", "Icon2D"},
        {&PackDesign::SerializationIdToFieldName, &PackDesign::FieldNameToSerializationId, "icon3d", "Icon3D"},
        {&PackResources::SerializationIdToFieldName, &PackResources::FieldNameToSerializationId, "label",
         "TransactionLabelOverride"},
        {&PackResources::SerializationIdToFieldName, &PackResources::FieldNameToSerializationId, "conditions",
         "Conditions"},
        {&PackAndInventorySingleRequest::SerializationIdToFieldName,
         &PackAndInventorySingleRequest::FieldNameToSerializationId, "payment", "Payment"},
    });
    // The match is exact: a different case ("icon2D") or only the start of a key ("icon") finds
    // nothing.
    test_kit::messages::CheckRefusedIds("PackDesign", &PackDesign::SerializationIdToFieldName,
                                        {"Icon2D", "icon2D", "icon"});
    // The first three keys belong to the payment base, and this class's own map does not answer
    // for them. The last is the member's name in lower case, which is not its key.
    test_kit::messages::CheckRefusedIds("PackResources", &PackResources::SerializationIdToFieldName,
                                        {"type", "amount", "rounding", "transactionlabeloverride"});
    // The same limits in the other direction: the base's fields are refused, and so is "Label",
    // which resembles the key but names no field.
    test_kit::messages::CheckRefusedFieldNames("PackResources", &PackResources::FieldNameToSerializationId,
                                               {"Type", "Amount", "Rounding", "Label"});
    test_kit::messages::CheckRefusedIds("PackCards", &PackCards::SerializationIdToFieldName, {"k", "CardAmount"});
    // As with the grant, keys that come from the base request are not in the derived class's map.
    test_kit::messages::CheckRefusedIds("PackAndInventorySingleRequest",
                                        &PackAndInventorySingleRequest::SerializationIdToFieldName,
                                        {"packid", "ignoreinventorymax"});
}

// ---- wire ----

TEST(PackMessagesTest, WriteOrdersAndSkippedDefaults) {
    // `all` is passed on to the writer: when false, members at their defaults are skipped, and
    // when true they are written too.
    struct Case {
        const char* name;
        std::shared_ptr<NetworkMessageContent> object;
        bool all;
        std::string text;
    };
    // The derived members are set before the base's ones, yet the text has "packid" and
    // "ignoreinventorymax" first, so the order of writing does not depend on the order of
    // assignment.
    auto single = std::make_shared<PackAndInventorySingleRequest>();
    single->InventoryId = "i1";
    single->Payment = std::make_shared<MultiTransaction>();
    single->PackId = "pk1";
    single->IgnoreInventoryMax = true;
    // Used by two cases. Without defaults only the rounding is written, as {}. With all members,
    // type, amount and label appear as 0, the rounding shows its own two zeros and the unset
    // conditions become null.
    auto grant = std::make_shared<PackResources>();
    grant->Rounding = std::make_shared<GameAccount::RoundingValues>();
    // A new player has 0 seasons. The writer treats that as a default and leaves it out, although
    // the validation rule reports the same value.
    auto player = std::make_shared<PackPlayer>();
    auto cards = std::make_shared<PackCards>();
    cards->MatchCardSelection = Vec<std::shared_ptr<MatchCardSelection>>({nullptr, nullptr});
    const Case cases[] = {
        {"single request: the base's keys first", single, false,
         R"({"packid":"pk1","ignoreinventorymax":true,"inventoryid":"i1","payment":{}})"},
        {"grant with label NONE and no conditions: the payment members only", grant, false,
         R"({"rounding":{}})"},
        {"grant, all members: the base's three first", grant, true,
         R"({"type":0,"amount":0,"rounding":{"significantfigures":0,"multiplier":0},"label":0,"conditions":null})"},
        {"contract of 0 seasons is not written", player, false, "{}"},
        {"absent match cards written as null", cards, false, R"({"matchcardselection":[null,null]})"},
    };
    // The case name is attached to the check, so a failure tells which object wrote the wrong
    // text.
    for (const auto& c : cases)
        EXPECT_EQ(Written(*c.object, c.all), c.text) << c.name;
}

TEST(PackMessagesTest, ReadersKeepTheShortKeysAndTheRarityChance) {
    // "Icon2D" is a decoy: keys are matched with their case, so its "b" must not replace the "a"
    // read from "icon2d".
    const auto design = Deserializer::Deserialize<PackDesign>(
        R"({"icon2d":{"path":"a"},"Icon2D":{"path":"b"},"icon3d":{"path":"c"}})");
    // An assertion rather than an expectation, because the lines below dereference these pointers
    // and the test has to stop if one is null.
    ASSERT_TRUE(design && design->Icon2D && design->Icon3D);
    EXPECT_EQ(design->Icon2D->Path, Text("a"));
    EXPECT_EQ(design->Icon3D->Path, Text("c"));
    // Reads the numbers back into enums, the reverse of the grant's row above: type 1 becomes
    // CASH_ABSOLUE and label 6 becomes OPEN_PACK.
    const auto grant = Deserializer::Deserialize<PackResources>(R"({"type":1,"amount":7,"label":6})");
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->Type, GE::PaymentCurrencyType::CASH_ABSOLUE);
    EXPECT_EQ(grant->Amount, 7u);
    EXPECT_EQ(grant->TransactionLabelOverride, GE::TransactionLabel::OPEN_PACK);
    const auto upgrade = Deserializer::Deserialize<RarityUpgrade>(R"({"chance":1E-05})");
    ASSERT_TRUE(upgrade);
    // Exact equality works although 0.00001 has no exact binary form: the reader and the compiler
    // both have to arrive at the nearest double.
    EXPECT_EQ(upgrade->Chance, 1e-05);
    // The default form would be easy to change by switching number formatters: the text must keep
    // the capital E and the two-digit exponent, not become 0.00001 or 1e-5.
    EXPECT_EQ(Written(*upgrade), R"({"chance":1E-05})");
}

}  // namespace
}  // namespace Message::Services::InventoryItem
