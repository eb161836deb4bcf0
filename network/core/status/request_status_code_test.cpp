#include "network/core/status/request_status_code.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using network::core::status::RequestStatusCode;
using Ext = network::core::status::RequestStatusCodeExtensions;
using common::reflection::EnumTraits;

RequestStatusCode C(int code) { return static_cast<RequestStatusCode>(static_cast<std::int16_t>(code)); }

TEST(RequestStatusCodeTable, NamesAndCodes) {
    const auto& desc = EnumTraits<RequestStatusCode>::Desc();
    EXPECT_EQ(desc.name, "RequestStatusCode");
    EXPECT_EQ(desc.members.size(), 76u);
    for (std::size_t i = 1; i < desc.members.size(); ++i) {
        EXPECT_LE(desc.members[i - 1].value, desc.members[i].value) << desc.members[i].name;
    }
    struct Case {
        const char* name;
        RequestStatusCode code;
        int value;
    };
    const Case cases[] = {
        {"CriticalConnectionError", RequestStatusCode::CriticalConnectionError, 0},
        {"HttpContinue", RequestStatusCode::HttpContinue, 100},
        {"HttpOK", RequestStatusCode::HttpOK, 200},
        {"OK", RequestStatusCode::OK, 200},
        {"PartialContent", RequestStatusCode::PartialContent, 206},
        {"HttpTemporaryRedirect", RequestStatusCode::HttpTemporaryRedirect, 307},
        {"BadRequest", RequestStatusCode::BadRequest, 400},
        {"RequestTooLarge", RequestStatusCode::RequestTooLarge, 413},
        {"WrongVersion", RequestStatusCode::WrongVersion, 426},
        {"UnderMaintenance", RequestStatusCode::UnderMaintenance, 503},
        {"HttpVersionNotSupported", RequestStatusCode::HttpVersionNotSupported, 505},
        {"NoChange", RequestStatusCode::NoChange, 604},
        {"NotFound", RequestStatusCode::NotFound, 704},
        {"BadResponse", RequestStatusCode::BadResponse, 705},
        {"ProfanityFilterViolation", RequestStatusCode::ProfanityFilterViolation, 712},
        {"TooFewPlayersInTeam", RequestStatusCode::TooFewPlayersInTeam, 721},
        {"Fail", RequestStatusCode::Fail, 800},
        {"InternalCommunicationFailed", RequestStatusCode::InternalCommunicationFailed, 903},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.code), c.value) << c.name;
        const auto* member = desc.FindByName(c.name);
        ASSERT_NE(member, nullptr) << c.name;
        EXPECT_EQ(member->value, c.value) << c.name;
    }
    // Where names share a code, the first declared one is found by value.
    EXPECT_EQ(desc.FindByValue(200)->name, "HttpOK");
    EXPECT_EQ(desc.FindByValue(404)->name, "HttpNotFound");
    EXPECT_EQ(desc.FindByValue(900), nullptr);
}

TEST(RequestStatusCodeExtensions, Ranges) {
    struct Case {
        int code;
        bool success, critical, http;
    };
    const Case cases[] = {
        {0, false, false, true},      {199, false, false, true},  {200, true, false, true},
        {299, true, false, true},     {300, false, false, true},  {599, false, false, true},
        {600, true, false, false},    {699, true, false, false},  {700, false, false, false},
        {899, false, false, false},   {900, false, true, false},  {999, false, true, false},
        {1000, false, false, false},  {-1, false, false, true},   {-32768, false, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ext::IsSuccess(C(c.code)), c.success) << c.code;
        EXPECT_EQ(Ext::IsFail(C(c.code)), !c.success) << c.code;
        EXPECT_EQ(Ext::IsCritical(C(c.code)), c.critical) << c.code;
        EXPECT_EQ(Ext::IsHttpStatusCode(C(c.code)), c.http) << c.code;
        EXPECT_EQ(Ext::IsCustomStatusCode(C(c.code)), !c.http) << c.code;
    }
}

TEST(RequestStatusCodeExtensions, HttpMapping) {
    const std::pair<int, int> cases[] = {{200, 200}, {426, 426}, {604, 200}, {699, 200}, {700, 400},
                                         {712, 400}, {800, 500}, {903, 500}, {0, 0},     {-5, -5}};
    for (const auto& [code, http] : cases) EXPECT_EQ(Ext::ToHttp(C(code)), http) << code;
    EXPECT_EQ(Ext::FromHttp(404), RequestStatusCode::HttpNotFound);
    EXPECT_EQ(Ext::FromHttp(503), RequestStatusCode::UnderMaintenance);
}

TEST(RequestStatusCodeExtensions, Combine) {
    EXPECT_EQ(Ext::Combine(C(704), C(800)), C(704));
    EXPECT_EQ(Ext::Combine(C(200), C(800)), C(800));
    EXPECT_EQ(Ext::Combine(C(604), C(201)), C(604));

    EXPECT_EQ(Ext::Combine(std::span<const RequestStatusCode>{}), RequestStatusCode::CriticalConnectionError);
    const std::vector<RequestStatusCode> failing{C(200), C(704), C(800)};
    EXPECT_EQ(Ext::Combine(failing), C(704));
    const std::vector<RequestStatusCode> succeeding{C(604), C(201)};
    EXPECT_EQ(Ext::Combine(succeeding), C(604));
}

TEST(RequestStatusCodeExtensions, TextForm) {
    EXPECT_EQ(Ext::Serialize(C(703)), "703");
    EXPECT_EQ(Ext::Serialize(C(-12)), "-12");
    EXPECT_EQ(Ext::Serialize(C(-32768)), "-32768");

    const std::pair<const char*, int> good[] = {{"703", 703}, {" 42 ", 42}, {"-12", -12}, {"+7", 7},
                                                {"32767", 32767}, {"-32768", -32768}};
    for (const auto& [text, code] : good) {
        RequestStatusCode out = C(1);
        EXPECT_TRUE(Ext::TryDeserialize(text, out)) << text;
        EXPECT_EQ(out, C(code)) << text;
    }
    for (const char* text : {"", "  ", "32768", "-32769", "12a", "1 2", "0x10", "abc"}) {
        RequestStatusCode out = C(1);
        EXPECT_FALSE(Ext::TryDeserialize(text, out)) << text;
        EXPECT_EQ(out, RequestStatusCode::CriticalConnectionError) << text;
    }
}

}  // namespace
