// The profanity check through a local world's service: a listed word, as a
// whole word in any case, is refused; other texts pass.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "network/messages/vkd_account/account.h"
#include "testing/local_service/direct_request.h"

namespace tools::local_service::rules {
namespace {

TEST(ProfanityRules, AListedWholeWordIsRefused) {
    test_kit::local_service::LocalWorld world;
    struct Case {
        const char* text;
        int code;
    };
    for (const Case& c : {Case{"Damn United", 403}, Case{"FC CRAP", 403}, Case{"united-shit", 403}, Case{"Scrapyard Rovers", 200},
                          Case{"Sunday League Friends", 200}}) {
        SCOPED_TRACE(c.text);
        auto request = std::make_shared<::Message::Services::VKDAccount::ProfanityReportRequest>();
        request->Text = c.text;
        EXPECT_EQ(test_kit::local_service::SendDirect(world, "POST", "/api/vkdaccount/profanitycheck",
                                                      test_kit::local_service::BodyOf(request)),
                  c.code);
    }
}

}  // namespace
}  // namespace tools::local_service::rules
