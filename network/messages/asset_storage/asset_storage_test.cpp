// Asset-storage messages: the contract checks of every class, the forms of
// bytes, sizes and digests, and the rule of a file's data.

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/messages/asset_storage/asset_storage.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Message::Services::AssetStorage {
namespace {

using common::json::Deserializer;
using common::json::SerializationArguments;
using common::json::Serializer;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using network::core::message::NetworkResponse;
using test_kit::messages::CheckRuleCases;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using Bytes = common::reflection::Array<std::uint8_t>;
using Text = std::optional<std::string>;

// Only the name varies between uses. Size is 3 to agree with the three data bytes of the
// AssetDataResponse row.
std::shared_ptr<AssetMetaResponse> Meta(std::string name) {
    auto meta = std::make_shared<AssetMetaResponse>();
    meta->Name = std::move(name);
    meta->MD5 = "9e107d9d372bb6826bd81d3542a419d6";
    meta->Size = 3;
    return meta;
}

// A row gives a class, a function that fills it, the text of a bare message and the text of the
// filled one. Bare requests are written as {}, whereas responses have the TS part at both ends
// even when nothing is set.
std::vector<MessageRow> AssetStorageRows() {
    using NMC = NetworkMessageContent;
    std::vector<MessageRow> rows;
    rows.push_back(Row<AssetListRequest, NetworkRequest>(
        "AssetListRequest", [](auto& m) { m.Prefix = "images/"; }, "{}", R"({"prefix":"images/"})"));
    rows.push_back(Row<AssetMetaResponse, NetworkResponse>(
        "AssetMetaResponse",
        [](auto& m) {
            m.Name = "images/a.png";
            // The quote and the backslash need escaping in JSON, so a"b\c has to appear as
            // a\"b\\c.
            m.MD5 = "a\"b\\c";
            // This is 2^64 - 1, the largest unsigned 64-bit value. Passing through a double or a
            // signed number would change its digits.
            m.Size = 18446744073709551615u;
        },
        "{" TS "," TS "}",
        "{" TS R"(,"name":"images/a.png","md5":"a\"b\\c","size":18446744073709551615,)" TS "}"));
    rows.push_back(Row<AssetRequest, NetworkRequest>(
        "AssetRequest", [](auto& m) { m.Path = "images/a.png"; }, "{}", R"({"path":"images/a.png"})"));
    // WithPair adds two members and a value for each to the row. The data value is a null array
    // here and an empty one in the AssetDataRequest row, so both forms occur.
    rows.push_back(WithPair<AssetDataResponse, std::shared_ptr<AssetMetaResponse>, Bytes>(
        Row<AssetDataResponse, NetworkResponse>(
            "AssetDataResponse",
            [](auto& m) {
                m.Meta = Meta("images/a.png");
                // Bytes are written as Base64. 1, 2 and 255 split into the 6-bit groups 0, 16, 11
                // and 63, which are A, Q, L and /. The last one tells the standard alphabet from
                // the URL form, which has _ in its place.
                m.Data = Vec<std::uint8_t>({1, 2, 0xff});
            },
            "{" TS "," TS "}",
            "{" TS R"(,"meta":{)" TS R"(,"name":"images/a.png","md5":"9e107d9d372bb6826bd81d3542a419d6","size":3,)" TS "}"
            R"(,"data":"AQL/",)" TS "}"),
        &AssetDataResponse::Meta, &AssetDataResponse::Data, Meta("other"), nullptr));
    rows.push_back(Row<AssetLink, NMC>("AssetLink", [](auto& m) { m.Path = "inbox/banner.png"; }, "{}",
                                       R"({"path":"inbox/banner.png"})"));
    rows.push_back(WithPair<AssetDataRequest, Text, Bytes>(
        Row<AssetDataRequest, NetworkRequest>(
            "AssetDataRequest",
            [](auto& m) {
                m.Path = "images/b.png";
                // Two bytes do not fill a group of three, so the text ends in one padding sign:
                // "YWI=".
                m.Data = Vec<std::uint8_t>({'a', 'b'});
            },
            "{}", R"({"path":"images/b.png","data":"YWI="})"),
        &AssetDataRequest::Path, &AssetDataRequest::Data, Text("p"), Vec<std::uint8_t>({})));
    rows.push_back(Row<AssetResponse, NetworkResponse>("AssetResponse", [](auto& m) { m.Path = "p"; }, "{" TS "," TS "}",
                                                       "{" TS R"(,"path":"p",)" TS "}"));
    return rows;
}

// A fixture type of its own ties the instantiation below to the rows of this file.
class AssetRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(AssetRowTest, FollowsTheContract) { test_kit::messages::CheckMessageClass(GetParam()); }

// The row name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(AssetStorage, AssetRowTest, ::testing::ValuesIn(AssetStorageRows()),
                         [](const auto& info) { return info.param.name; });

TEST(AssetStorageTest, BytesForms) {
    SerializationArguments all;
    all.EmitAllFields = true;
    struct Case {
        const char* name;
        Bytes data;
        SerializationArguments args;
        std::string text;
    };
    // Empty and absent data are different on the wire: an empty array is written as "", an absent
    // one is left out. With all fields on, the absent data and the absent patch operations are
    // written as null.
    const Case cases[] = {
        {"empty", Vec<std::uint8_t>({}), {}, R"({"path":"p","data":""})"},
        {"absent", nullptr, {}, R"({"path":"p"})"},
        {"absent, all fields", nullptr, all, R"({"patchops":null,"path":"p","data":null})"},
    };
    for (const auto& c : cases) {
        AssetDataRequest m;
        m.Path = "p";
        m.Data = c.data;
        EXPECT_EQ(Serializer::Serialize(m, c.args), c.text) << c.name;
    }
    // The reading side keeps the same distinction. The ASSERT must come first, because the next
    // line dereferences the array.
    const auto read = Deserializer::Deserialize<AssetDataRequest>(R"({"data":""})");
    ASSERT_TRUE(read->Data);
    EXPECT_TRUE(read->Data->empty()) << "an empty text is an empty array, not an absent one";
}

TEST(AssetStorageTest, SizeZeroIsLeftOut) {
    // The override stays in place until the test ends, so the response is written under it. The
    // requests in BytesForms have no TS part in their text and need no clock.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride useClock(clock);
    AssetMetaResponse m;
    m.Name = "a";
    m.Size = 0;
    // Neither the size of 0 nor the digest that was never set appears, so a reader cannot tell a
    // size of 0 from a missing one.
    EXPECT_EQ(Serializer::Serialize(m), "{" TS R"(,"name":"a",)" TS "}");
}

TEST(AssetStorageTest, DataNeedsItsMeta) {
    // The last value of a case lists the expected messages, and an empty list means that
    // validation passes. A bare meta without data passes, so the rule runs one way only: the meta
    // is required whether or not there is data.
    const std::vector<RuleCase> cases = {
        {"no meta", Made<AssetDataResponse>([](auto&) {}), {"AssetDataResponse: 'this.Meta' is null"}},
        {"meta", Made<AssetDataResponse>([](auto& m) { m.Meta = std::make_shared<AssetMetaResponse>(); }), {}},
        {"data without meta", Made<AssetDataResponse>([](auto& m) { m.Data = Vec<std::uint8_t>({1}); }),
         {"AssetDataResponse: 'this.Meta' is null"}},
    };
    CheckRuleCases(cases);
}

}  // namespace
}  // namespace Message::Services::AssetStorage
