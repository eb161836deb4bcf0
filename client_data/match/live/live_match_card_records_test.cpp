/*
 * Checks how card records are built from messages, from an id and an effect, and from a
 * played-card message. FullCard supplies a complete message, and the tests alter or strip one part
 * at a time to see what the record falls back to. Null and empty arrays are told apart on purpose,
 * since the constructors differ in which of them they give.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/match/live/live_match_card_records.h"
#include "network/messages/inventory_item/match_card_effects.h"

namespace client_data::match::live {
namespace {

using ::testing::ElementsAre;
using ::client_data::inventory::MatchCardEffectDataContainer;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using SpecialFormationSlot = ::Enum::Services::Player::SpecialFormationSlot;
using ::Message::Services::InventoryItem::MatchCardEffectRarity;
using ::Message::Services::InventoryItem::MatchCardEffectSingleRarityResponse;
using ::Message::Services::InventoryItem::MatchCardEffectValues;
using ::Message::Services::Match::SelectedMatchCard;

// Builds a card with every level present, so a test can remove one level without touching the
// others. The default of 12.75 has a fraction, which makes truncation to 12 visible where rounding
// would give 13.
std::shared_ptr<SelectedMatchCard> FullCard(double displayValue = 12.75) {
    auto card = std::make_shared<SelectedMatchCard>();
    card->Identifier = "card-1";
    card->Effect = std::make_shared<MatchCardEffectSingleRarityResponse>();
    card->Effect->Type = MatchCardType::ENERGY_BOOST;
    card->Effect->Rarity = std::make_shared<MatchCardEffectRarity>();
    card->Effect->Rarity->Rarity = CardRarity::RARE;
    auto values = std::make_shared<MatchCardEffectValues>();
    values->DisplayValue = displayValue;
    values->UseCount = 2;
    values->Duration = 15.5;
    values->EnergyBoost = 0.25;
    values->MoraleBoost = 0.125;
    // The record does not take this value. It differs from EnergyBoost, so reading the wrong field
    // would fail the 0.25 check.
    values->TemporaryEnergyBoost = 9;
    values->AffectedSlots = std::make_shared<std::vector<FormationSlot>>(
        std::vector<FormationSlot>{FormationSlot::GOALKEEPER, FormationSlot::CENTER_BACK_LEFT});
    // One value-initialised slot is enough here, because the test compares the array pointer and
    // not the content.
    values->AffectedSpecialSlots = std::make_shared<std::vector<SpecialFormationSlot>>(1, SpecialFormationSlot{});
    // The absent second element covers the conversion of a missing text to an empty one.
    values->AffectedSetPieces = std::make_shared<std::vector<std::optional<std::string>>>(
        std::vector<std::optional<std::string>>{"corner", std::nullopt});
    card->Effect->Rarity->Effect = values;
    return card;
}

TEST(LiveMatchCardTest, FromASelectedCard) {
    const auto message = FullCard();
    const LiveMatchCardDataContainer card(*message);
    EXPECT_EQ(card.GUID(), "card-1");
    EXPECT_FALSE(card.Played());
    const auto& effect = card.Effect();
    EXPECT_EQ(effect.MatchCardType(), MatchCardType::ENERGY_BOOST);
    EXPECT_EQ(effect.CardRarity(), CardRarity::RARE);
    EXPECT_EQ(effect.DisplayValue(), 12);
    EXPECT_EQ(effect.UseCount(), 2);
    // The fractional inputs are all sums of powers of two, so narrowing them to float loses
    // nothing.
    EXPECT_FLOAT_EQ(effect.Duration(), 15.5f);
    EXPECT_FLOAT_EQ(effect.EnergyBoost(), 0.25f);
    EXPECT_FLOAT_EQ(effect.MoraleBoost(), 0.125f);
    // The message's arrays themselves.
    EXPECT_EQ(effect.AffectedSlots(), message->Effect->Rarity->Effect->AffectedSlots);
    // Comparing the pointers proves that the array is shared; an equal copy would fail.
    EXPECT_EQ(effect.AffectedSpecialSlots(), message->Effect->Rarity->Effect->AffectedSpecialSlots);
    // Set pieces are compared by content, since their conversion has to build a new vector.
    EXPECT_THAT(*effect.AffectedSetPieces(), ElementsAre("corner", ""));
}

// The row with -2.5 separates truncation, which gives -2, from rounding down, which would give -3.
// The rows at 1e12 and -1e12 lie outside the 32-bit range and must land on its limits, because a
// plain cast of such a value is undefined in C++.
TEST(LiveMatchCardTest, DisplayValueTruncatedTowardZeroAndSaturated) {
    const struct {
        double value;
        std::int32_t expected;
    } rows[] = {{7.9, 7},
                {-2.5, -2},
                {std::nan(""), 0},
                {1e12, std::numeric_limits<std::int32_t>::max()},
                {-1e12, std::numeric_limits<std::int32_t>::min()}};
    for (const auto& row : rows) {
        // Names the input value in a failure message, since all rows share one expectation.
        SCOPED_TRACE(row.value);
        EXPECT_EQ(LiveMatchCardDataContainer(*FullCard(row.value)).Effect().DisplayValue(), row.expected);
    }
}

// Each row cuts the message one level deeper, so more of it survives: first neither type nor
// rarity, then the type alone, then both. The numbers and arrays are expected to be zero and empty
// in every row.
TEST(LiveMatchCardTest, MissingPartsStillMakeAPlayableCard) {
    const struct {
        const char* name;
        // A lambda without captures converts to this plain function pointer, which lets the rows
        // carry their own edit.
        void (*strip)(SelectedMatchCard&);
        MatchCardType type;
        CardRarity rarity;
    } rows[] = {
        {"no effect", [](SelectedMatchCard& card) { card.Effect.reset(); }, MatchCardType{}, CardRarity::DEFAULT},
        {"no rarity", [](SelectedMatchCard& card) { card.Effect->Rarity.reset(); }, MatchCardType::ENERGY_BOOST,
         CardRarity::DEFAULT},
        {"no effect values", [](SelectedMatchCard& card) { card.Effect->Rarity->Effect.reset(); },
         MatchCardType::ENERGY_BOOST, CardRarity::RARE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh message for each row, because strip changes it and the removals must not add up.
        auto message = FullCard();
        row.strip(*message);
        const LiveMatchCardDataContainer card(*message);
        EXPECT_EQ(card.GUID(), "card-1");
        const auto& effect = card.Effect();
        EXPECT_EQ(effect.MatchCardType(), row.type);
        EXPECT_EQ(effect.CardRarity(), row.rarity);
        EXPECT_EQ(effect.DisplayValue(), 0);
        EXPECT_EQ(effect.UseCount(), 0);
        EXPECT_EQ(effect.Duration(), 0.0f);
        // The dereference relies on the arrays being non-null, so this also checks that the
        // fallback is an empty array and not a null one.
        EXPECT_THAT(*effect.AffectedSlots(), ElementsAre());
        EXPECT_THAT(*effect.AffectedSpecialSlots(), ElementsAre());
        EXPECT_THAT(*effect.AffectedSetPieces(), ElementsAre());
    }
    // Absent arrays of present values read as empty ones too.
    auto message = FullCard();
    // The identifier is removed here as well, to show that a missing id reads as an empty text.
    message->Identifier.reset();
    auto& values = *message->Effect->Rarity->Effect;
    values.AffectedSlots.reset();
    values.AffectedSpecialSlots.reset();
    values.AffectedSetPieces.reset();
    const LiveMatchCardDataContainer card(*message);
    EXPECT_TRUE(card.GUID().empty());
    // The numbers still come through, so a missing array does not send the whole effect to the
    // fallback.
    EXPECT_EQ(card.Effect().DisplayValue(), 12);
    EXPECT_THAT(*card.Effect().AffectedSlots(), ElementsAre());
    EXPECT_THAT(*card.Effect().AffectedSpecialSlots(), ElementsAre());
    EXPECT_THAT(*card.Effect().AffectedSetPieces(), ElementsAre());
}

TEST(LiveMatchCardTest, FromIdAndEffectIgnoresTypeAndRarity) {
    // Type and rarity differ from those passed to the card below, so the expectations show which
    // pair wins.
    const MatchCardEffectDataContainer effect(MatchCardType::BRICK_WALL, CardRarity::COMMON, 3, 1, 2, 0, 0, nullptr,
                                              nullptr, nullptr);
    const LiveMatchCardDataContainer card("c9", MatchCardType::ENERGY_BOOST, CardRarity::RARE, effect);
    EXPECT_EQ(card.GUID(), "c9");
    EXPECT_EQ(card.Effect().MatchCardType(), MatchCardType::BRICK_WALL);
    EXPECT_EQ(card.Effect().CardRarity(), CardRarity::COMMON);
    EXPECT_FALSE(card.Played());

    const LiveMatchCardDataContainer empty;
    EXPECT_TRUE(empty.GUID().empty());
    EXPECT_EQ(empty.Effect().DisplayValue(), 0);
    // The default record holds null arrays, unlike a card made from a message with missing parts.
    EXPECT_EQ(empty.Effect().AffectedSlots(), nullptr);
}

TEST(LiveMatchCardPlayedTest, AffectedPlayersAsIdsInMessageOrder) {
    ::KLDMatchProtocol::SimulatorOutboundProtocol::CardPlayedMessage message;
    message.SetCardGuid("card-1");
    message.SetRemainingDuration(42.5f);
    // Guid texts of 24 hexadecimal digits, which the record must give back unchanged.
    const std::string first = "0123456789abcdef01234567";
    const std::string second = "ffffffffffffffffffff0001";
    // The larger id is added first, so a record that sorted its players would fail the order
    // check.
    message.AddAffectedPlayers(::KLDMatchProtocol::Guid(second));
    message.AddAffectedPlayers(::KLDMatchProtocol::Guid(first));
    // A default Guid is not skipped; it comes out as 24 zeros and keeps its place in the list.
    message.AddAffectedPlayers(::KLDMatchProtocol::Guid());

    LiveMatchCardDataContainer card(*FullCard());
    // Marked before the record is made, because the record holds its own copy of the card and
    // would not see a later change.
    card.SetPlayed(true);
    const LiveMatchCardPlayedDataContainer played(message, card);
    EXPECT_EQ(played.Card().GUID(), "card-1");
    EXPECT_TRUE(played.Card().Played());
    EXPECT_FLOAT_EQ(played.RemainingDuration(), 42.5f);
    EXPECT_THAT(*played.AffectedPlayers(), ElementsAre(second, first, std::string(24, '0')));
}

}  // namespace
}  // namespace client_data::match::live
