// Wire layouts bit for bit, the size rules, and the list rule.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "network/link/protocol/message_classes.h"
#include "network/link/protocol/protocol_test_support.h"

namespace KLDMatchProtocol::protocol_test {
namespace {

using namespace SimulatorInboundProtocol;
using namespace SimulatorOutboundProtocol;
using Enum::Services::Match::MatchEvent;
using Enum::Services::Player::FormationSlot;
using Enum::Services::Team::TacticsType;
using Enum::Services::Team::TeamFormation;
using SimulatorShared::PlayerFormationPosition;
using SimulatorShared::ResponseCode;
using SimulatorShared::TacticsMessage;

// Pins the position of each field in the wire image, which a round trip cannot do: if writer and
// reader swapped two fields alike, they would still agree with each other. Writing is checked by
// encoding a message and looking at bits by position, reading by decoding images that BitImage
// builds without the streams. The later tests cover the rules around lists, absent records and
// failed fields, including what a message looks like after being written or read. Expected sizes
// are sums of field widths, mostly 32 bits for a number, count or enumeration, 96 for a guid and 1
// for a bool.
const Guid kFirst("0c0b0a090807060504030201");
const Guid kSecond("1c1b1a191817161514131211");
// The wire order is the reverse of the text: the last pair of digits, 01, is the first byte.
const Bytes kFirstBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const Bytes kSecondBytes{0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C};

// Lets a float be compared with the raw 32 bits found in an image, exactly and without rounding:
// 1.5f is 0x3FC00000.
std::uint32_t FloatBits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Makes a 64-bit list element, the type in the first 32 bits and the value in the next 32.
std::shared_ptr<TacticsMessage> Tactic(TacticsType type, std::uint32_t value) {
    auto tactic = std::make_shared<TacticsMessage>();
    tactic->SetType(type);
    tactic->SetValue(value);
    return tactic;
}

TEST(ProtocolWireLayoutTest, TacticChange) {
    TacticChangeMessage none;
    const Image empty = Encode(none);
    EXPECT_EQ(empty.bits, 32u);
    // An empty list is only its count, so the image is four zero bytes.
    EXPECT_EQ(empty.bytes, Bytes(4, 0));

    TacticChangeMessage message;
    // The value has its top bit set and reads differently with its bytes reversed, so a mistake in
    // sign or byte order would show.
    message.AddNewTactics(Tactic(TacticsType::PRESSURE, 0xA5A5F00Fu));
    const Image image = Encode(message);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.bits, 32u + 64);
    EXPECT_EQ(BitsAt(image.bytes, 0, 32), 1u);
    // The list count takes bits 0 to 31, so the element's type starts at 32 and its value at 64.
    EXPECT_EQ(BitsAt(image.bytes, 32, 32), 7u);
    EXPECT_EQ(BitsAt(image.bytes, 64, 32), 0xA5A5F00Fu);
}

TEST(ProtocolWireLayoutTest, PlayerChange) {
    PlayerChangeMessage message;
    auto swap = std::make_shared<PlayerChangeMessage::PlayerSwap>();
    swap->SetOutPlayerGuid(kFirst);
    swap->SetInPlayerGuid(kSecond);
    message.AddPlayerSwaps(swap);
    const Image image = Encode(message);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.bits, 32u + 192);
    EXPECT_EQ(BitsAt(image.bytes, 0, 32), 1u);
    EXPECT_EQ(BytesOfBits(image.bytes, 32, 12), kFirstBytes);
    // The outgoing player comes first; the incoming one follows 96 bits later, at 32 + 96 = 128.
    // Two different guids make a swap visible.
    EXPECT_EQ(BytesOfBits(image.bytes, 128, 12), kSecondBytes);
}

TEST(ProtocolWireLayoutTest, FormationChangeResponseIsTheCodeThenThePositions) {
    FormationChangeResponse message;
    message.SetResponseCode(ResponseCode::FAIL);
    auto position = std::make_shared<PlayerFormationPosition>();
    position->SetGuid(kFirst);
    position->SetFormationSlot(FormationSlot::GOALKEEPER);
    message.AddPlayerPositions(position);
    const Image image = Encode(message);
    ASSERT_TRUE(image.ok);
    // 32 for the code, 32 for the count, then 96 for the guid and 32 for the slot of the one
    // position.
    EXPECT_EQ(image.bits, 192u);
    EXPECT_EQ(BitsAt(image.bytes, 0, 32), 1u);
    EXPECT_EQ(BitsAt(image.bytes, 32, 32), 1u);
    EXPECT_EQ(BytesOfBits(image.bytes, 64, 12), kFirstBytes);
    EXPECT_EQ(BitsAt(image.bytes, 160, 32), 124u);

    // Read from a hand-made image: the code first.
    BitImage made;
    made.Put(1, 32).Put(2, 32);
    made.PutBytes(kSecondBytes).Put(119, 32);
    // All bits set is -1 once sign-extended. A slot value without a name is kept as it is, not
    // refused.
    made.PutBytes(kFirstBytes).Put(0xFFFFFFFF, 32);
    FormationChangeResponse read;
    ASSERT_TRUE(Decode(read, made.bytes()).ok);
    EXPECT_EQ(read.GetResponseCode(), ResponseCode::FAIL);
    ASSERT_EQ(read.NumPlayerPositions(), 2u);
    EXPECT_EQ(read.GetPlayerPositions(0)->GetGuid(), kSecond);
    EXPECT_EQ(read.GetPlayerPositions(0)->GetFormationSlot(), FormationSlot::CENTER_BACK_LEFT);
    EXPECT_EQ(read.GetPlayerPositions(1)->GetGuid(), kFirst);
    EXPECT_EQ(static_cast<int>(read.GetPlayerPositions(1)->GetFormationSlot()), -1);
}

TEST(ProtocolWireLayoutTest, CardPlayTexts) {
    CardPlayMessage message;
    const std::string id = "abcdefghijklmnopqrstuvwx";
    message.SetCardGuid(id);
    Image image = Encode(message);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.bits, 32u + 24 * 8);
    EXPECT_EQ(BitsAt(image.bytes, 0, 32), 24u);
    // The count ends at bit 32, already a byte boundary, so the text starts at byte 4 with no
    // padding.
    EXPECT_EQ(std::string(image.bytes.begin() + 4, image.bytes.end()), id);

    // Empty: the count alone, no padding; read back as empty, and over a
    // text already there it leaves that text.
    CardPlayMessage empty;
    image = Encode(empty);
    EXPECT_EQ(image.bits, 32u);
    CardPlayMessage read;
    ASSERT_TRUE(Decode(read, image.bytes).ok);
    EXPECT_EQ(read.GetCardGuid(), "");
    // Reading an empty text does not clear the field. A message object used for a second read can
    // therefore still hold the text of the first; a fresh object avoids that.
    CardPlayMessage kept;
    kept.SetCardGuid("kept");
    ASSERT_TRUE(Decode(kept, image.bytes).ok);
    EXPECT_EQ(kept.GetCardGuid(), "kept");
}

TEST(ProtocolWireLayoutTest, OnePlayerPositionUpdateIsUnaligned) {
    PositionUpdateMessage message;
    auto player = std::make_shared<PositionUpdateMessage::PlayerPosition>();
    player->SetPlayerGuid(kFirst);
    // Changes the record the constructor made; a player's position has two coordinates here, the
    // ball's has three.
    player->GetPosition()->SetX(1.5f);
    player->GetPosition()->SetY(-2.25f);
    message.AddPlayerPositions(player);
    const auto& ball = message.GetBall();
    ball->GetPosition()->SetX(10);
    ball->GetPosition()->SetY(20);
    ball->GetPosition()->SetZ(0.5f);
    ball->SetLinearVelocity(3);
    ball->SetAngularVelocity(-4);
    ball->SetIsShot(true);
    message.SetTimeElapsedRealTime(61.75f);
    const Image image = Encode(message);
    ASSERT_TRUE(image.ok);
    // 32 for the count, 160 for the player (guid and two floats), 161 for the ball (five floats
    // and a bool) and 32 for the time.
    EXPECT_EQ(image.bits, 385u);
    EXPECT_EQ(BitsAt(image.bytes, 0, 32), 1u);
    EXPECT_EQ(BytesOfBits(image.bytes, 32, 12), kFirstBytes);
    EXPECT_EQ(BitsAt(image.bytes, 128, 32), FloatBits(1.5f));
    EXPECT_EQ(BitsAt(image.bytes, 160, 32), FloatBits(-2.25f));
    EXPECT_EQ(BitsAt(image.bytes, 192, 32), FloatBits(10));
    EXPECT_EQ(BitsAt(image.bytes, 224, 32), FloatBits(20));
    EXPECT_EQ(BitsAt(image.bytes, 256, 32), FloatBits(0.5f));
    EXPECT_EQ(BitsAt(image.bytes, 288, 32), FloatBits(3));
    EXPECT_EQ(BitsAt(image.bytes, 320, 32), FloatBits(-4));
    EXPECT_EQ(BitsAt(image.bytes, 352, 1), 1u);
    // The ball's single bit at 352 moves the time to bit 353. Numbers are not aligned, so it lies
    // across byte boundaries.
    EXPECT_EQ(BitsAt(image.bytes, 353, 32), FloatBits(61.75f));
    EXPECT_EQ(message.GetNetworkChannel(), network::link::packet::Channel::UNRELIABLE);
}

TEST(ProtocolWireLayoutTest, EmptyRecords) {
    MatchStateMessage state;
    state.SetTimeElapsed(90);
    state.SetTimeElapsedRealTime(300);
    Image image = Encode(state);
    EXPECT_EQ(image.bits, 256u);
    // Apart from the two times at 128 and 160, the eight words are zero in a message without
    // players or events.
    for (const std::uint64_t count : {0, 32, 64, 96, 192, 224}) EXPECT_EQ(BitsAt(image.bytes, count, 32), 0u);
    EXPECT_EQ(BitsAt(image.bytes, 128, 32), FloatBits(90));
    EXPECT_EQ(BitsAt(image.bytes, 160, 32), FloatBits(300));

    MatchEventData event;
    event.SetMatchEvent(MatchEvent::GOAL);
    event.SetTimeStamp(-5);
    event.SetExtraTime(2);
    event.SetIsHomeTeam(true);
    image = Encode(event);
    // Three numbers of 32 bits, three empty texts of 32 bits each and one bool: 96 + 96 + 1.
    EXPECT_EQ(image.bits, 193u);
    EXPECT_EQ(BitsAt(image.bytes, 0, 32), 3u);
    // -5 in two's complement.
    EXPECT_EQ(BitsAt(image.bytes, 32, 32), 0xFFFFFFFBu);
    EXPECT_EQ(BitsAt(image.bytes, 64, 32), 2u);
    for (const std::uint64_t count : {96, 128, 160}) EXPECT_EQ(BitsAt(image.bytes, count, 32), 0u);
    // Directly after the third text count, since empty texts bring no padding.
    EXPECT_EQ(BitsAt(image.bytes, 192, 1), 1u);
}

TEST(ProtocolWireLayoutTest, MatchUpdatePossessionReadsBackExactly) {
    MatchUpdateMessage message;
    message.SetBallPossessionPercent(55.5f);
    const Image image = Encode(message);
    EXPECT_EQ(image.bits, 96u);
    // The two empty lists put their counts at 0 and 32, so the percentage starts at 64.
    EXPECT_EQ(BitsAt(image.bytes, 64, 32), FloatBits(55.5f));
    MatchUpdateMessage read;
    ASSERT_TRUE(Decode(read, image.bytes).ok);
    EXPECT_EQ(FloatBits(read.GetBallPossessionPercent()), FloatBits(55.5f));
}

// Old and new players have the same type, so only a hand-made image shows which list is read
// first. The guids differ for the same reason.
TEST(ProtocolWireLayoutTest, CardEffectChangeReadsTheOldPlayersFirst) {
    BitImage made;
    // The text takes 32 + 4 * 8 = 64 bits and ends on a byte boundary, so both guids start aligned
    // too.
    made.PutText("card").Put(1, 32).PutBytes(kFirstBytes).Put(1, 32).PutBytes(kSecondBytes).Put(1, 1);
    CardEffectChangedMessage read;
    ASSERT_TRUE(Decode(read, made.bytes()).ok);
    EXPECT_EQ(read.GetCardGuid(), "card");
    ASSERT_EQ(read.NumOldAffectedPlayers(), 1u);
    ASSERT_EQ(read.NumNewAffectedPlayers(), 1u);
    EXPECT_EQ(read.GetOldAffectedPlayers(0), kFirst);
    EXPECT_EQ(read.GetNewAffectedPlayers(0), kSecond);
    EXPECT_TRUE(read.GetIsHomeTeam());
}

// Element counts for the two lists; the position message has one list and uses only the first.
struct SizeCase {
    std::size_t first;
    std::size_t second;
};

TEST(ProtocolWireLayoutTest, SizesFollowTheirFormulas) {
    for (const SizeCase c : {SizeCase{0, 0}, SizeCase{1, 2}, SizeCase{22, 22}, SizeCase{11, 0}}) {
        SCOPED_TRACE(std::to_string(c.first) + " and " + std::to_string(c.second));
        PositionUpdateMessage positions;
        for (std::size_t i = 0; i < c.first; ++i)
            positions.AddPlayerPositions(std::make_shared<PositionUpdateMessage::PlayerPosition>());
        // 225 is the message without players: 32 for the count, 161 for the ball, 32 for the time.
        // With one player it is 385, with 22 it is 3745.
        EXPECT_EQ(Encode(positions).bits, 225 + 160 * c.first);

        MatchUpdateMessage levels;
        for (std::size_t i = 0; i < c.first; ++i)
            levels.AddUsersTeamPlayerLevels(std::make_shared<MatchUpdateMessage::PlayerLevels>());
        for (std::size_t i = 0; i < c.second; ++i)
            levels.AddOpponentsTeamPlayerLevels(std::make_shared<MatchUpdateMessage::PlayerLevels>());
        // 96 is two counts and the percentage. For 1 and 2 elements this gives 96 + 192 * 3 = 672;
        // both lists cost the same per element.
        EXPECT_EQ(Encode(levels).bits, 96 + 192 * (c.first + c.second));
    }
    EXPECT_EQ(Encode(*std::make_shared<PositionUpdateMessage>()).bits, 225u);
}

// A multi-byte name is counted in bytes; after an unaligned start the bytes
// wait for the next byte boundary.
TEST(ProtocolWireLayoutTest, PlayerNamesCountBytesAndArePadded) {
    const std::string name = "Zo\xC3\xAB M\xC3\xBCller";  // 10 characters, 12 bytes
    MatchStateMessage::TeamMessage::PlayerMessage player;
    player.SetPlayerName(name);
    Image image = Encode(player);
    // 288 is the size with an empty name. The name's count ends at bit 128, a byte boundary, so
    // only the 12 bytes are added.
    EXPECT_EQ(image.bits, 288u + 8 * 12);
    EXPECT_EQ(BitsAt(image.bytes, 96, 32), 12u);

    std::vector<std::uint32_t> words(64);
    network::link::serialization::StreamWriter writer(words);
    bool flag = true;  // an odd start
    ASSERT_TRUE(network::link::serialization::Serialization::SerializeBool(writer, flag));
    ASSERT_TRUE(player.Serialize(writer));
    // After the one-bit flag the count ends at bit 129, and 7 bits of padding lead to 136. The
    // size of a record with a text thus depends on where it starts. Only the bit count is needed
    // here, so the words are not flushed.
    EXPECT_EQ(64u * 32 - writer.GetBitsLeft(), 1 + 288 + 7 + 8 * 12);

    MatchStateMessage::TeamMessage::PlayerMessage read;
    ASSERT_TRUE(Decode(read, image.bytes).ok);
    EXPECT_EQ(read.GetPlayerName(), name);
}

TEST(ProtocolWireLayoutTest, AnUnknownEventIsReadCompletely) {
    BitImage made;
    made.Put(1, 32);                      // one event
    // The number is passed through without a check against the named events. The fields behind it
    // still have to be consumed, or the next event in the list would start at the wrong bit.
    made.Put(999, 32).Put(77, 32).Put(3, 32);  // an event no member names
    made.PutText("a").PutText("bc").PutText("home").Put(1, 1);
    MatchEventMessage read;
    ASSERT_TRUE(Decode(read, made.bytes()).ok);
    ASSERT_EQ(read.NumMatchEvents(), 1u);
    const auto& event = *read.GetMatchEvents(0);
    EXPECT_EQ(static_cast<int>(event.GetMatchEvent()), 999);
    EXPECT_EQ(event.GetTimeStamp(), 77);
    EXPECT_EQ(event.GetExtraTime(), 3);
    EXPECT_EQ(event.GetFirstEventPlayer(), "a");
    EXPECT_EQ(event.GetSecondEventPlayer(), "bc");
    EXPECT_EQ(event.GetEventTeam(), "home");
    EXPECT_TRUE(event.GetIsHomeTeam());
}

// An enumeration takes 32 bits on the wire but carries only a signed 16-bit value. Writing refuses
// a value outside that range, while reading ignores the upper half and extends the sign of the
// lower.
TEST(ProtocolWireLayoutTest, EnumerationsAreSixteenBitsSignExtended) {
    MatchEndMessage message;
    message.SetOutcome(static_cast<Enum::Services::Match::MatchOutcome>(-2));
    Image image = Encode(message);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(BitsAt(image.bytes, 0, 32), 0xFFFFFFFEu);

    // The largest value that fits is 32767.
    message.SetOutcome(static_cast<Enum::Services::Match::MatchOutcome>(40000));
    EXPECT_FALSE(Encode(message).ok);  // does not fit 16 bits

    BitImage made;
    made.Put(0x0001FFFF, 32);  // the low 16 bits are -1
    MatchEndMessage read;
    ASSERT_TRUE(Decode(read, made.bytes()).ok);
    EXPECT_EQ(static_cast<int>(read.GetOutcome()), -1);
}

TEST(ProtocolWireLayoutTest, PauseAndResumeRequestsHaveEmptyBodies) {
    SimulatorShared::UserInputMessage request;
    SimulatorShared::OutboundMessage base;
    EXPECT_EQ(Encode(request).bits, 0u);
    EXPECT_EQ(Encode(base).bits, 0u);
    // A message without fields reads nothing, so zero bytes are enough for success.
    EXPECT_TRUE(Decode(request, {}).ok);
}

// The list rule.

TEST(ProtocolListRuleTest, AnAbsentElementIsWrittenAsADefaultOneAndStays) {
    TacticChangeMessage message;
    message.AddNewTactics(Tactic(TacticsType::PASS, 9));
    // Allowed in a list, unlike a nested record field, where null fails the message.
    message.AddNewTactics(nullptr);
    Image image = Encode(message);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.bits, 32u + 2 * 64);
    // The second element starts at 32 + 64 = 96; its type and value are both zero.
    EXPECT_EQ(BitsAt(image.bytes, 96, 32), 0u);
    EXPECT_EQ(BitsAt(image.bytes, 128, 32), 0u);
    // Writing is not free of side effects: the default element is stored in the message being
    // written.
    ASSERT_NE(message.GetNewTactics(1), nullptr);
    EXPECT_EQ(message.GetNewTactics(1)->GetValue(), 0u);

    CardPlayedMessage card;
    card.AddAffectedPlayers(Guid());
    image = Encode(card);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(BytesOfBits(image.bytes, 64, 12), Bytes(12, 0));
    // A guid without bytes goes out as twelve zero bytes and has bytes from then on, so writing
    // changes this message as well.
    EXPECT_TRUE(card.GetAffectedPlayers(0).bytes.has_value());
}

struct CountCase {
    std::string name;
    std::int32_t count;
    std::size_t elementsThere;  // whole tactics after the count
    bool reads;
};

// A tactic takes 64 bits at least, so a count is bounded by the bits left / 64.
TEST(ProtocolListRuleTest, ACountIsBoundedByTheBitsLeft) {
    const CountCase cases[] = {
        {"as many as there are", 3, 3, true},
        {"negative", -1, 3, false},
        {"one more than there are", 4, 3, false},
        {"within the bits left but not within bits left / 64", 100, 3, false},
        {"the largest count", INT32_MAX, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BitImage made;
        made.Put(static_cast<std::uint32_t>(c.count), 32);
        for (std::size_t i = 0; i < c.elementsThere; ++i) made.Put(1, 32).Put(2, 32);
        TacticChangeMessage read;
        EXPECT_EQ(Decode(read, made.bytes()).ok, c.reads);
        // The refusal comes before the list is resized, so no memory is taken for a count that
        // cannot be true and the list stays empty.
        EXPECT_EQ(read.NumNewTactics(), c.reads ? static_cast<std::size_t>(c.count) : 0u);
    }
}

// Reading resizes the list and then fills the elements in place. Anyone still holding a pointer to
// an element from before sees its values change, as kept does here.
TEST(ProtocolListRuleTest, AReaderReusesTheElementsItHasAndTrimsTheRest) {
    TacticChangeMessage read;
    const auto kept = Tactic(TacticsType::MENTALITY, 1);
    read.AddNewTactics(kept);
    read.AddNewTactics(nullptr);
    read.AddNewTactics(Tactic(TacticsType::PASS, 2));
    BitImage made;
    // Two tactics for a list of three: the first goes into kept, the second into a record made for
    // the null slot, and the third slot is dropped.
    made.Put(2, 32).Put(4, 32).Put(40, 32).Put(5, 32).Put(50, 32);
    ASSERT_TRUE(Decode(read, made.bytes()).ok);
    ASSERT_EQ(read.NumNewTactics(), 2u);
    EXPECT_EQ(read.GetNewTactics(0), kept);
    EXPECT_EQ(kept->GetValue(), 40u);
    ASSERT_NE(read.GetNewTactics(1), nullptr);
    EXPECT_EQ(read.GetNewTactics(1)->GetValue(), 50u);
}

TEST(ProtocolAccessorsTest, ListIndexesAreChecked) {
    TacticChangeMessage message;
    message.AddNewTactics(Tactic(TacticsType::PASS, 1));
    message.AddNewTactics(Tactic(TacticsType::PASS, 2));
    // With two elements, index 2 is the first one past the end.
    EXPECT_THROW(message.GetNewTactics(2), platform::errors::ArgumentOutOfRangeError);
    EXPECT_THROW(message.RemoveNewTactics(2), platform::errors::ArgumentOutOfRangeError);
    message.RemoveNewTactics(0);
    ASSERT_EQ(message.NumNewTactics(), 1u);
    // The refused removal changed nothing, and removing index 0 moved the second tactic to the
    // front.
    EXPECT_EQ(message.EnumerateNewTactics().front()->GetValue(), 2u);
}

// Nested records have to exist from the start, because writing and reading both fail on a null one
// and neither creates it. Home and away must be separate objects, or setting one team would change
// the other.
TEST(ProtocolAccessorsTest, ConstructorsMakeEveryNestedRecord) {
    const MatchStateMessage state;
    EXPECT_NE(state.GetHomeTeam(), nullptr);
    EXPECT_NE(state.GetAwayTeam(), nullptr);
    EXPECT_NE(state.GetHomeTeam(), state.GetAwayTeam());
    const PositionUpdateMessage positions;
    ASSERT_NE(positions.GetBall(), nullptr);
    EXPECT_NE(positions.GetBall()->GetPosition(), nullptr);
    EXPECT_NE(PositionUpdateMessage::PlayerPosition().GetPosition(), nullptr);
    EXPECT_NE(MatchStateMessage::TeamMessage::PlayerMessage().GetPosition(), nullptr);
    const ResponseMessage response;
    EXPECT_EQ(response.GetResponseCode(), ResponseCode::SUCCEED);
    // A new guid has no bytes at all, which is different from twelve zero bytes.
    EXPECT_FALSE(PlayerFormationPosition().GetGuid().bytes.has_value());
}

TEST(ProtocolAccessorsTest, ANestedRecordReplacedByNothingFailsTheMessage) {
    PositionUpdateMessage message;
    message.SetBall(nullptr);
    message.SetTimeElapsedRealTime(1);
    EXPECT_FALSE(Encode(message).ok);
    PositionUpdateMessage read;
    // The reader does not fill the gap with a new ball either; only list elements are created on
    // demand.
    read.SetBall(nullptr);
    BitImage made;
    made.Put(0, 32);
    for (int i = 0; i < 6; ++i) made.Put(0, 32);
    EXPECT_FALSE(Decode(read, made.bytes()).ok);
}

// A failed field fails the message, yet every field after it is still
// written or read, in a list as in the message itself.
TEST(ProtocolAccessorsTest, TheFieldsAfterAFailedOneAreStillAttempted) {
    PositionUpdateMessage message;
    auto broken = std::make_shared<PositionUpdateMessage::PlayerPosition>();
    // Leaves a record that is present but fails inside, so the failure has to travel up through
    // the list to the message.
    broken->SetPosition(nullptr);
    auto whole = std::make_shared<PositionUpdateMessage::PlayerPosition>();
    whole->SetPlayerGuid(kSecond);
    message.AddPlayerPositions(broken);
    message.AddPlayerPositions(whole);
    message.SetBall(nullptr);
    message.SetTimeElapsedRealTime(61.75f);
    const Image image = Encode(message);
    EXPECT_FALSE(image.ok);
    // The count, the first player's guid, all of the second player, the time.
    EXPECT_EQ(image.bits, 32u + 96 + 160 + 32);
    // The first player ends after its guid, at 32 + 96 = 128, and the second begins there.
    EXPECT_EQ(BytesOfBits(image.bytes, 128, 12), kSecondBytes);
    EXPECT_EQ(BitsAt(image.bytes, 288, 32), FloatBits(61.75f));

    PositionUpdateMessage read;
    read.SetBall(nullptr);
    BitImage made;
    made.Put(0, 32).Put(FloatBits(12.5f), 32);
    EXPECT_FALSE(Decode(read, made.bytes()).ok);
    // A failed read is not undone: the time was read and stored although the result is false, so a
    // caller cannot expect the message to be unchanged.
    EXPECT_EQ(FloatBits(read.GetTimeElapsedRealTime()), FloatBits(12.5f));
}

}  // namespace
}  // namespace KLDMatchProtocol::protocol_test
