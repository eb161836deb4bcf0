#include "tools/local_service/world/json_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "network/messages/social/chat.h"

#include <string>
#include <vector>

namespace tools::local_service::world {
namespace {

TEST(JsonProblemTest, OnlyWholeWellFormedJsonPasses) {
    const std::vector<std::string> good = {
        R"({"c":[{"id":"a","n":-1.5e+3,"t":true,"f":false,"z":null,"s":"\"\\\/\b\f\n\r\t\u00e9"}],"v":"1.2.0"})",
        " [] ", "0", "\"x\"", "{}"};
    for (const std::string& text : good) EXPECT_EQ(JsonProblem(text), std::nullopt) << text;
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"c":[{"id":"a")", "a cut text"},
        {"", "a cut text"},
        {R"({"a":1}x)", "text after the value"},
        {R"({a:1})", "a key that is no text"},
        {R"({"a" 1})", "a member without ':'"},
        {R"({"a":1 "b":2})", "members without ','"},
        {"[1 2]", "elements without ','"},
        {"[01]", "elements without ','"},
        {"[1.]", "a malformed number"},
        {"[tru]", "an unknown word"},
        {"[\"\\x\"]", "a malformed escape"},
        {"[\"\\u12g4\"]", "a malformed escape"},
        {"[\"a\nb\"]", "a control character in a text"},
        {std::string(300, '[') + std::string(300, ']'), "nesting too deep"},
    };
    for (const auto& [text, problem] : bad) {
        const auto found = JsonProblem(text);
        ASSERT_TRUE(found) << text;
        EXPECT_THAT(*found, ::testing::StartsWith(problem)) << text;
    }
}

TEST(UnknownKeyTest, EveryKeyAtEveryDepthIsTheClasss) {
    const auto& type = ::Message::Services::Social::ChatResponse::Desc();
    EXPECT_EQ(UnknownKey(R"({"id":"c","users":[{"identifier":"u"}]})", type), std::nullopt);
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"id":"c","user":[]})", "ChatResponse has no key user"},
        {R"({"users":[{"identifier":"u"},{"identifer":"v"}]})", "users: "},
        {R"({"id":)", "no JSON text"},
    };
    for (const auto& [text, problem] : bad) {
        const auto found = UnknownKey(text, type);
        ASSERT_TRUE(found) << text;
        EXPECT_THAT(*found, ::testing::StartsWith(problem)) << text;
    }
}

}  // namespace
}  // namespace tools::local_service::world
