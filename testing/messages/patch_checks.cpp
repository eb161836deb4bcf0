#include "testing/messages/patch_checks.h"

#include <gtest/gtest.h>

#include "testing/messages/message_checks.h"

namespace test_kit::messages {

namespace {

void Expect(const network::core::message::NetworkRequest& request,
            const std::vector<std::string>& texts) {
    bool ok = false;
    EXPECT_EQ(ValidationTexts(request, &ok), texts);
    EXPECT_EQ(ok, texts.empty());
}

}  // namespace

void CheckPatchCases(const std::vector<PatchCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("no operations");
            Expect(*c.make(), c.whole);
        }
        {
            SCOPED_TRACE("SET " + c.keyWithoutRule);
            auto request = c.make();
            request->AddPatchOperationSet({c.keyWithoutRule});
            Expect(*request, c.patchAware ? std::vector<std::string>{} : c.whole);
        }
        if (c.checkedKey) {
            SCOPED_TRACE("SET " + *c.checkedKey);
            auto request = c.make();
            request->AddPatchOperationSet({*c.checkedKey});
            Expect(*request, c.patchAware ? c.selected : c.whole);
        }
    }
}

}  // namespace test_kit::messages
