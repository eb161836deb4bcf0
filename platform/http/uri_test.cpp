#include "platform/http/uri.h"

#include <gtest/gtest.h>

namespace platform::http {
namespace {

struct Example {
    const char* reference;
    const char* expected;
};

// Normal and abnormal examples of reference resolution against one base.
constexpr Example kExamples[] = {
    {"g:h", "g:h"},
    {"g", "http://a/b/c/g"},
    {"./g", "http://a/b/c/g"},
    {"g/", "http://a/b/c/g/"},
    {"/g", "http://a/g"},
    {"//g", "http://g"},
    {"?y", "http://a/b/c/d;p?y"},
    {"g?y", "http://a/b/c/g?y"},
    {"#s", "http://a/b/c/d;p?q#s"},
    {"g#s", "http://a/b/c/g#s"},
    {"g?y#s", "http://a/b/c/g?y#s"},
    {";x", "http://a/b/c/;x"},
    {"g;x", "http://a/b/c/g;x"},
    {"g;x?y#s", "http://a/b/c/g;x?y#s"},
    {"", "http://a/b/c/d;p?q"},
    {".", "http://a/b/c/"},
    {"./", "http://a/b/c/"},
    {"..", "http://a/b/"},
    {"../", "http://a/b/"},
    {"../g", "http://a/b/g"},
    {"../..", "http://a/"},
    {"../../", "http://a/"},
    {"../../g", "http://a/g"},
    {"../../../g", "http://a/g"},
    {"../../../../g", "http://a/g"},
    {"/./g", "http://a/g"},
    {"/../g", "http://a/g"},
    {"g.", "http://a/b/c/g."},
    {".g", "http://a/b/c/.g"},
    {"g..", "http://a/b/c/g.."},
    {"..g", "http://a/b/c/..g"},
    {"./../g", "http://a/b/g"},
    {"./g/.", "http://a/b/c/g/"},
    {"g/./h", "http://a/b/c/g/h"},
    {"g/../h", "http://a/b/c/h"},
    {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
    {"g;x=1/../y", "http://a/b/c/y"},
    {"g?y/./x", "http://a/b/c/g?y/./x"},
    {"g?y/../x", "http://a/b/c/g?y/../x"},
    {"g#s/./x", "http://a/b/c/g#s/./x"},
    {"g#s/../x", "http://a/b/c/g#s/../x"},
    {"http:g", "http:g"},
};

TEST(ResolveUriTest, ResolvesEveryReferenceExample) {
    for (const Example& example : kExamples) {
        EXPECT_EQ(ResolveUri("http://a/b/c/d;p?q", example.reference), example.expected)
            << "reference '" << example.reference << "'";
    }
}

TEST(ResolveUriTest, ServiceRoutesResolveAgainstAHostWithOrWithoutPath) {
    EXPECT_EQ(ResolveUri("https://host:8443", "player/GetPlayer/42"), "https://host:8443/player/GetPlayer/42");
    EXPECT_EQ(ResolveUri("https://host/api/", "player/GetPlayer/42"), "https://host/api/player/GetPlayer/42");
    EXPECT_EQ(ResolveUri("https://host/api", "player/GetPlayer/42"), "https://host/player/GetPlayer/42");
    EXPECT_EQ(ResolveUri("https://host/api/", "/player"), "https://host/player");
}

// The dot segments of a merged path go whichever part holds them.
TEST(ResolveUriTest, DotSegmentsOfTheBasesDirectoryGoAfterMerging) {
    EXPECT_EQ(ResolveUri("http://a/b/./c/d", "g"), "http://a/b/c/g");
    EXPECT_EQ(ResolveUri("http://a/b/../c/d", "g"), "http://a/c/g");
    EXPECT_EQ(ResolveUri("http://a/b/v1.2/d", "g"), "http://a/b/v1.2/g");
    EXPECT_EQ(ResolveUri("http://a/b/c/d", "v1.2/../g"), "http://a/b/c/g");
    EXPECT_EQ(ResolveUri("http://a/./b", "?q"), "http://a/./b?q");  // the base's path as it is
}

TEST(ResolveUriTest, NeedsAnAbsoluteBase) {
    EXPECT_EQ(ResolveUri("/relative/base", "g"), std::nullopt);
    EXPECT_EQ(ResolveUri("", "g"), std::nullopt);
    EXPECT_EQ(ResolveUri("1http://a/", "g"), std::nullopt);
    EXPECT_TRUE(IsAbsoluteUri("https://a"));
    EXPECT_TRUE(IsAbsoluteUri("g:h"));
    EXPECT_FALSE(IsAbsoluteUri("g/h:i"));
    EXPECT_FALSE(IsAbsoluteUri(":x"));
}

TEST(WithoutUserInfoTest, DropsOnlyTheUserInformation) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://user:pass@host:8080/a/b?c@d#e@f", "http://host:8080/a/b?c@d#e@f"},
        {"https://u@h/", "https://h/"},
        {"https://a@b:c@host/", "https://host/"},
        {"https://@host", "https://host"},
        {"https://host/x@y", "https://host/x@y"},
        {"https://host?q=a@b", "https://host?q=a@b"},
        {"mailto:someone@host", "mailto:someone@host"},
        {"relative/a@b", "relative/a@b"},
    };
    for (const auto& [uri, expected] : cases) {
        EXPECT_EQ(WithoutUserInfo(std::string_view(uri)), expected) << uri;
        EXPECT_EQ(WithoutUserInfo(std::string(uri)), expected) << uri;
    }
}

TEST(TargetOfTest, GivesTheSchemeAndTheHostAlone) {
    struct Case {
        const char* uri;
        const char* scheme;
        const char* host;
    };
    const Case cases[] = {
        {"https://Example.COM/a?b#c", "https", "example.com"},
        {"HTTP://127.0.0.1:8080/x", "http", "127.0.0.1"},
        {"http://user:pass@localhost:1/", "http", "localhost"},
        {"http://127.0.0.1@evil.example/", "http", "evil.example"},
        {"http://evil.example#@127.0.0.1/", "http", "evil.example"},
        {"http://[::1]:80/", "http", "::1"},
        {"https://host", "https", "host"},
        {"http:///path", "http", ""},
    };
    for (const Case& c : cases) {
        const auto target = TargetOf(c.uri);
        ASSERT_TRUE(target.has_value()) << c.uri;
        EXPECT_EQ(target->scheme, c.scheme) << c.uri;
        EXPECT_EQ(target->host, c.host) << c.uri;
    }
    for (const char* uri : {"relative/path", "mailto:someone@host", "", "//host/only"}) {
        EXPECT_EQ(TargetOf(uri).has_value(), false) << uri;
    }
}

}  // namespace
}  // namespace platform::http
