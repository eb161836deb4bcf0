#pragma once
// The fixture of a test that fetches documents: the config-service double
// and a signed-in user, with every variant of the documents Ds dropped before
// and after the test (their caches live for the whole process).

#include <gtest/gtest.h>

#include <memory>

#include "testing/config/config_service_double.h"
#include "testing/config/config_user.h"

namespace test_kit::config {

template <class... Ds>
class DocumentFetchTest : public ::testing::Test {
protected:
    static constexpr const char* TOKEN = "tok-doc";
    static constexpr const char* TAGS = "tags-doc";

    DocumentFetchTest() { (Ds::Clear(), ...); }
    ~DocumentFetchTest() override { (Ds::Clear(), ...); }

    ConfigServiceDouble config;
    std::unique_ptr<ConfigUser> user = ConfigUser::SignedIn(TOKEN, TAGS);
};

}  // namespace test_kit::config
