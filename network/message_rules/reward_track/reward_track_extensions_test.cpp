// The activation set of a stored reward track, read from the reward-track
// messages' own JSON form.

#include "network/message_rules/reward_track/reward_track_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/json/json_reader.h"
#include "platform/errors/errors.h"
#include "testing/messages/message_checks.h"

namespace Config {
namespace {

namespace RT = RewardTrackExtensions;
using ::Message::Services::RewardTrack::RewardTrackResponse;
using test_kit::messages::New;
using test_kit::messages::Vec;

std::shared_ptr<RewardTrackActivationSet> Set(std::string id) {
    return New<RewardTrackActivationSet>([&](auto& s) { s.Identifier = id; });
}

TEST(RewardTrackMessageRulesTest, TheActivationSetOfATrack) {
    const auto daily = Set("daily"), weekly = Set("weekly");
    auto document = std::make_shared<RewardTrackConfig>();
    document->Definitions = std::make_shared<RewardTrackDefinitions>();
    document->Definitions->ActivationSets =
        Vec<std::shared_ptr<RewardTrackActivationSet>>({nullptr, daily, weekly});
    const std::shared_ptr<const RewardTrackConfig> config = document;

    const auto track = common::json::Deserializer::Deserialize<RewardTrackResponse>(
        R"({"definitionid":"mission","activationsetid":"weekly","count":3})");
    ASSERT_TRUE(track);
    EXPECT_EQ(RT::ActivationSet(track, config), weekly);
    track->ActivationSetId = "Weekly";
    EXPECT_EQ(RT::ActivationSet(track, config), nullptr) << "identifiers compare exactly";
    track->ActivationSetId = std::nullopt;
    EXPECT_EQ(RT::ActivationSet(track, config), nullptr);

    EXPECT_THROW(RT::ActivationSet(std::shared_ptr<const RewardTrackResponse>(), config),
                 platform::errors::ArgumentNullError);
    EXPECT_THROW(RT::ActivationSet(track, std::shared_ptr<const RewardTrackConfig>()),
                 platform::errors::ArgumentNullError);
    EXPECT_THROW(RT::ActivationSet(track, std::shared_ptr<const RewardTrackConfig>(
                                              std::make_shared<RewardTrackConfig>())),
                 platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace Config
