// The region of a stored scout setting, the setting read as the player
// service sends it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/message_rules/player/region_extensions.h"
#include "platform/errors/errors.h"
#include "testing/messages/message_checks.h"

namespace Config::RegionExtensions {
namespace {

using common::json::Deserializer;
using Message::Services::Player::NationalityRegionSettings;
using test_kit::messages::New;
using test_kit::messages::Vec;

Region MakeRegion(const std::string& id) {
    return New<NationalityRegionValues>([&](auto& r) { r.Identifier = id; });
}

TEST(RegionOfSetting, NamesTheDocumentsRegion) {
    const auto nordic = MakeRegion("nordic");
    const auto nordicSingle = MakeRegion("nordic");
    const auto levels = Vec<std::shared_ptr<NationalityRegionLevelValues>>({
        New<NationalityRegionLevelValues>([&](auto& l) {
            l.Level = NationalityRegionLevel::MULTIPLE_NATIONALITIES;
            l.NationalityRegions = Vec<Region>({MakeRegion("Nordic"), nordic});
        }),
        New<NationalityRegionLevelValues>([&](auto& l) {
            l.Level = NationalityRegionLevel::SINGLE_NATIONALITY;
            l.NationalityRegions = Vec<Region>({nordicSingle});
        }),
    });
    auto document = std::make_shared<RegionConfig>();
    document->RegionLevels = levels;
    const RegionRecord config{std::shared_ptr<const RegionConfig>(document)};
    struct Case {
        const char* json;
        Region expected;
    };
    const std::vector<Case> cases = {
        {R"({"identifier":"nordic","level":1})", nordic},
        {R"({"identifier":"nordic","level":2})", nordicSingle},
        {R"({"identifier":"NORDIC","level":1})", nullptr},
        {R"({"identifier":"nordic","level":0})", nullptr},  // a level the document lacks
        {R"({"level":1})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::shared_ptr<const NationalityRegionSettings> settings =
            Deserializer::Deserialize<NationalityRegionSettings>(c.json);
        ASSERT_TRUE(settings);
        EXPECT_EQ(GetRegion(settings, config), c.expected);
    }
}

TEST(RegionOfSetting, AbsentSettingOrDocumentIsAnError) {
    const auto settings = std::make_shared<NationalityRegionSettings>();
    EXPECT_THROW(GetRegion(nullptr, RegionRecord(std::make_shared<const RegionConfig>())),
                 platform::errors::ArgumentNullError);
    EXPECT_THROW(GetRegion(settings, RegionRecord()), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace Config::RegionExtensions
