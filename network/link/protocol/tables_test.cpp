// The class and call tables: each constant as the protocol gives it, every
// id distinct, and every tag the id's.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "network/link/protocol/identifier.h"
#include "network/link/protocol/message_classes.h"

namespace KLDMatchProtocol {
namespace {

using network::link::packet::Channel;

// Holds the expected ids, tags and channels as literal tables and compares them with the constants
// of the generated classes and calls. ForEachType passes each tuple element together with its
// index, and that index picks the table row, so rows and tuple elements must stay in the same
// order. The first two tests compare row by row, and the static assertions fix the message types
// of each call while compiling. The last two check the ids themselves: first across both tables as
// one number space, then the rule that links an id to its tag.
struct ClassRow {
    std::uint32_t id;
    std::string_view tag;
    Channel channel;
};

// One row serves both kinds of call; a notification has no response, which is marked by id 0 and
// an empty tag.
struct CallRow {
    std::uint32_t requestId;
    std::string_view requestTag;
    std::uint32_t responseId;  // 0 for a notification
    std::string_view responseTag;
};

// Calls f with an empty type_identity and the index, in tuple order. Passing the type this way
// builds no object, which matters for the calls, as only their constants are used.
template <class Tuple, class F>
void ForEachType(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::type_identity<std::tuple_element_t<I, Tuple>>(), I), ...);
    }(std::make_index_sequence<std::tuple_size_v<Tuple>>());
}

// Keeps the table narrow; the one unreliable row is spelled out so that it stands out.
constexpr Channel R = Channel::RELIABLE;

// The class table, in its order.
const std::vector<ClassRow> kClasses = {
    {784108, "iR_2", R},     {13886005, "r8-q", R}, {1674053, "5jO6", R},
    {4381220, "aejG", R},    {4140200, "eooF", R},  {11728719, "FTli", R},
    {8892739, "35xX", R},    {5496091, "RqzK", R},  {3869708, "CmmE", R},
    {3200433, "nMDC", R},    {12789469, "TRom", R}, {7625499, "Ri5T", R},
    {16012046, "EC5z", R},   {5970559, "_fnM", R},  {7608243, "pU1T", R},
    {13381149, "Tu2p", R},   {4566174, "UoQH", R},  {14639324, "S3st", R},
    {5994185, "9RtM", R},    {6507122, "ofqO", R},  {1416842, "AwP5", Channel::UNRELIABLE},
    {13666179, "3U8q", R},   {15308899, "ZXPw", R}, {15760818, "os7y", R},
    {9772427, "BsHb", R},    {15101975, "N0dv", R}, {4185797, "5xzF", R},
    {9276410, "wlOZ", R},    {2534014, "-fg9", R},  {66927, "lLG0", R},
    {3675369, "fJ1E", R},    {2728094, "U2QA", R},
};

// The eight calls with a response come first, then the twelve notifications. The lookup of a
// notification depends on this split, so a new call with a response belongs before the first row
// with response id 0.
const std::vector<CallRow> kCalls = {
    {1374878, "UgF5", 14787298, "YBQu"},  {392457, "9qV1", 7928439, "tfFU"},
    {10707645, "zAse", 16577507, "ZFF_"}, {8347655, "70sV", 16628253, "TeR_"},
    {4461538, "YF1H", 3438542, "EV7D"},   {11522375, "75zh", 13976413, "TDKr"},
    {11596487, "7BFi", 10289117, "T_Fd"}, {1870114, "Ya87", 8249870, "E8UV"},
    {8064176, "momU", 0, ""},             {8919225, "vY1Y", 0, ""},
    {5182445, "jFnJ", 0, ""},             {8862291, "JfpX", 0, ""},
    {9823520, "WKUb", 0, ""},             {10657018, "wpfe", 0, ""},
    {670368, "WgZ2", 0, ""},              {10597596, "SJRe", 0, ""},
    {12664244, "qsJm", 0, ""},            {3807051, "BTXE", 0, ""},
    {10623084, "iXXe", 0, ""},            {4081152, "0OaF", 0, ""},
};

TEST(ProtocolTablesTest, EveryClassHasItsIdTagAndChannel) {
    // Has to stop the test, since the rows are indexed by tuple position below and a shorter table
    // would be read past its end.
    ASSERT_EQ(kClasses.size(), std::tuple_size_v<MessageClasses>);
    ForEachType<MessageClasses>([](auto type, std::size_t i) {
        using T = typename decltype(type)::type;
        SCOPED_TRACE(kClasses[i].tag);
        // A const object is enough, so the getters must be const and the class must be default
        // constructible.
        const T message;
        EXPECT_EQ(T::ID, kClasses[i].id);
        EXPECT_EQ(T::ID_STR, kClasses[i].tag);
        EXPECT_EQ(T::CHANNEL, kClasses[i].channel);
        // The getters called on an object have to agree with the static constants of its class,
        // because code holding only a base reference sees just the getters.
        EXPECT_EQ(message.GetTypeId(), T::ID);
        EXPECT_EQ(message.GetTypeIdString(), T::ID_STR);
        EXPECT_EQ(message.GetNetworkChannel(), T::CHANNEL);
    });
}

TEST(ProtocolTablesTest, EveryCallHasItsIdsAndMessageClasses) {
    using namespace SimulatorInboundProtocol;
    using namespace SimulatorOutboundProtocol;
    using SimulatorShared::UserInputMessage;
    // Here the tuple index is the row index, as these calls open the table.
    ForEachType<RequestResponseCalls>([](auto type, std::size_t i) {
        using C = typename decltype(type)::type;
        SCOPED_TRACE(kCalls[i].requestTag);
        EXPECT_EQ(C::REQUEST_ID, kCalls[i].requestId);
        EXPECT_EQ(C::REQUEST_ID_STR, kCalls[i].requestTag);
        EXPECT_EQ(C::RESPONSE_ID, kCalls[i].responseId);
        EXPECT_EQ(C::RESPONSE_ID_STR, kCalls[i].responseTag);
    });
    ForEachType<NotificationCalls>([](auto type, std::size_t i) {
        using C = typename decltype(type)::type;
        // Notifications start after the calls with a response: with eight of those, notification 0
        // is row 8, the one tagged momU.
        const CallRow& row = kCalls[std::tuple_size_v<RequestResponseCalls> + i];
        SCOPED_TRACE(row.requestTag);
        EXPECT_EQ(C::REQUEST_ID, row.requestId);
        EXPECT_EQ(C::REQUEST_ID_STR, row.requestTag);
    });
    // The classes each call carries.
    static_assert(std::is_same_v<ChangeTacticRpc::Request, TacticChangeMessage>);
    // A wrong pairing stops the build instead of failing at run time, so these lines need no loop
    // and no table row.
    static_assert(std::is_same_v<ChangePlayerRpc::Request, PlayerChangeMessage>);
    static_assert(std::is_same_v<ChangeFormationRpc::Request, FormationChangeMessage>);
    // The preview carries the same request and response classes as the real formation change, so
    // only the call ids tell the two apart.
    static_assert(std::is_same_v<PreviewChangeFormationRpc::Request, FormationChangeMessage>);
    static_assert(std::is_same_v<PlayCardRpc::Request, CardPlayMessage>);
    static_assert(std::is_same_v<ReactionRpc::Request, ReactionMessage>);
    static_assert(std::is_same_v<PauseRequestRpc::Request, UserInputMessage>);
    // Pausing and unpausing share one request class as well.
    static_assert(std::is_same_v<UnpauseRequestRpc::Request, UserInputMessage>);
    static_assert(std::is_same_v<ChangeFormationRpc::Response, FormationChangeResponse>);
    static_assert(std::is_same_v<PreviewChangeFormationRpc::Response, FormationChangeResponse>);
    static_assert(std::is_same_v<ChangeTacticRpc::Response, ResponseMessage>);
    static_assert(std::is_same_v<ChangePlayerRpc::Response, ResponseMessage>);
    static_assert(std::is_same_v<PlayCardRpc::Response, ResponseMessage>);
    static_assert(std::is_same_v<ReactionRpc::Response, ResponseMessage>);
    static_assert(std::is_same_v<PauseRequestRpc::Response, ResponseMessage>);
    static_assert(std::is_same_v<UnpauseRequestRpc::Response, ResponseMessage>);
    // From here on come the notifications, for which only the request class is checked.
    static_assert(std::is_same_v<TacticChangedRpc::Request, TacticChangedMessage>);
    static_assert(std::is_same_v<FormationChangedRpc::Request, FormationChangedMessage>);
    static_assert(std::is_same_v<CardPlayedRpc::Request, CardPlayedMessage>);
    static_assert(std::is_same_v<CardEffectChangedRpc::Request, CardEffectChangedMessage>);
    static_assert(std::is_same_v<OpponentReactionRpc::Request, OpponentReactionMessage>);
    static_assert(std::is_same_v<AdditionalTimeRpc::Request, AdditionalTimeMessage>);
    static_assert(std::is_same_v<EventRpc::Request, MatchEventMessage>);
    static_assert(std::is_same_v<PositionUpdateRpc::Request, PositionUpdateMessage>);
    static_assert(std::is_same_v<MatchStateRpc::Request, MatchStateMessage>);
    static_assert(std::is_same_v<MatchParametersRpc::Request, MatchParametersMessage>);
    static_assert(std::is_same_v<MatchEndRpc::Request, MatchEndMessage>);
    static_assert(std::is_same_v<MatchUpdateRpc::Request, MatchUpdateMessage>);
}

TEST(ProtocolTablesTest, AllSixtyIdsAreDistinctAndTheirTagsFollowTheRule) {
    std::set<std::uint32_t> ids;
    // Takes ids of classes, requests and responses into one set, so a class id equal to a call id
    // is also found. insert gives false in second when the id was already there.
    const auto check = [&ids](std::uint32_t id, std::string_view tag) {
        SCOPED_TRACE(tag);
        EXPECT_TRUE(IsIdentifierTag(id, tag));
        EXPECT_TRUE(ids.insert(id).second) << "a second use of " << id;
    };
    for (const auto& row : kClasses) check(row.id, row.tag);
    for (const auto& row : kCalls) {
        check(row.requestId, row.requestTag);
        // Skips notifications: their 0 is a marker, and twelve of them would collide.
        if (row.responseId != 0)
            check(row.responseId, row.responseTag);
    }
    // 32 classes, 8 calls with two ids each and 12 notifications with one: 32 + 16 + 12 = 60.
    // Adding a class or call changes this number and the test's name.
    EXPECT_EQ(ids.size(), 60u);
}

TEST(ProtocolTablesTest, TheIdentifierRule) {
    // 44 + 27*64 + 63*64^2 + 2*64^3
    EXPECT_TRUE(IsIdentifierTag(784108, "iR_2"));
    // 10 + 58*64 + 25*64^2 + 5*64^3, with the first character again the lowest digit.
    EXPECT_TRUE(IsIdentifierTag(1416842, "AwP5"));
    // Small ids keep all four characters, so zero is not an empty tag.
    EXPECT_TRUE(IsIdentifierTag(0, "0000"));
    // The largest id, four digits of 63 each.
    EXPECT_TRUE(IsIdentifierTag((1u << 24) - 1, "____"));
    EXPECT_FALSE(IsIdentifierTag(784108, "2_Ri"));  // most significant first
    // One more than the matching id changes only the first digit.
    EXPECT_FALSE(IsIdentifierTag(784109, "iR_2"));
    // Its low 24 bits are all zero, so it would match if the higher bits were simply dropped.
    EXPECT_FALSE(IsIdentifierTag(1u << 24, "0000"));  // more than 24 bits
    // Three matching characters are not enough; the length counts too.
    EXPECT_FALSE(IsIdentifierTag(784108, "iR_"));
}

}  // namespace
}  // namespace KLDMatchProtocol
