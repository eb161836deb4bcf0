#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client_data/asset_links/asset_link_data_container.h"
#include "client_data/asset_links/sprite_strings.h"
#include "network/config/values/shared_values.h"
#include "network/messages/asset_storage/asset_storage.h"

namespace client_data::asset_links {
namespace {

using ConfigLink = Config::AssetStorage::AssetLink;
using MessageLink = Message::Services::AssetStorage::AssetLink;

template <class L>
std::shared_ptr<L> Link(std::optional<std::string> path) {
    auto link = std::make_shared<L>();
    link->Path = std::move(path);
    return link;
}

TEST(AssetLinkDataContainerTest, FromEverySource) {
    const struct {
        const char* source;
        AssetLinkDataContainer link;
        std::optional<std::string> path;
        bool hasPath;
    } cases[] = {
        {"default", AssetLinkDataContainer(), std::nullopt, false},
        {"path", AssetLinkDataContainer(std::string("icons/cup.png")), "icons/cup.png", true},
        {"empty path", AssetLinkDataContainer(std::string()), "", false},
        {"absent path", AssetLinkDataContainer(std::nullopt), std::nullopt, false},
        {"config link", AssetLinkDataContainer(Link<ConfigLink>("a/b.png")), "a/b.png", true},
        {"config link absent", AssetLinkDataContainer(std::shared_ptr<ConfigLink>()), std::nullopt, false},
        {"config link without path", AssetLinkDataContainer(Link<ConfigLink>(std::nullopt)), std::nullopt, false},
        {"config link empty path", AssetLinkDataContainer(Link<ConfigLink>("")), "", false},
        {"message link", AssetLinkDataContainer(Link<MessageLink>("c.png")), "c.png", true},
        {"message link absent", AssetLinkDataContainer(std::shared_ptr<MessageLink>()), std::nullopt, false},
        {"message link empty path", AssetLinkDataContainer(Link<MessageLink>("")), "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.link.Path, c.path) << c.source;
        EXPECT_EQ(c.link.HasPath(), c.hasPath) << c.source;
    }
}

TEST(SpriteStringsTest, ExactTags) {
    using S = SpriteStrings;
    const struct {
        std::string_view constant;
        std::string_view text;
    } cases[] = {
        {S::CASH, "<sprite name=\"Cash\">"},
        {S::COIN, "<sprite name=\"Coin\">"},
        {S::CARDS, "<sprite name=\"Card fan\">"},
        {S::STAR_OVERALL, "<sprite name=\"Star overall\">"},
        {S::STAR_INDIVIDUAL, "<sprite name=\"Star individual\">"},
        {S::STAR_OVERALL_ACADEMY, "<sprite name=\"Star academy\">"},
        {S::INJURY_RED, "<sprite name=\"Injury red\">"},
        {S::INJURY_WHITE, "<sprite name=\"Injury white\">"},
        {S::PLAYER, "<sprite name=\"Social league member\">"},
        {S::CROWN, "<sprite name=\"Social league collected\">"},
        {S::ARROW_DOWN_WHITE, "<sprite name=\"Arrow down\">"},
        {S::ARROW_UP_WHITE, "<sprite name=\"Arrow up\">"},
        {S::ARROW_DOWN_BLACK, "<sprite name=\"Arrow down\" color=#000000>"},
        {S::ARROW_UP_BLACK, "<sprite name=\"Arrow up\" color=#000000>"},
        {S::ENERGY, "<sprite name=\"Energy\" color=\"#00CD7B\">"},
        {S::MORALE, "<sprite name=\"Morale\" color=\"#F9B22C\">"},
        {S::HEALING, "<sprite name=\"Healing\" color=\"#FF3A43\">"},
        {S::SPINNER, "<sprite name=\"Spinner\">"},
        {S::TROPHY_BRONZE, "<sprite name=\"Trophy\">"},
        {S::TROPHY_GOLD, "<sprite name=\"Trophy2\">"},
        {S::RANK_FLAG, "<sprite name=\"Rankflag\">"},
        {S::BALL, "<sprite name=\"Ball\">"},
    };
    EXPECT_EQ(std::size(cases), 22u);
    for (const auto& c : cases) {
        EXPECT_EQ(c.constant, c.text);
    }
}

TEST(SpriteStringsTest, CombinePutsOneBlankBetweenIconAndValue) {
    const struct {
        std::string_view icon;
        std::string_view value;
        std::string text;
    } cases[] = {
        {SpriteStrings::COIN, "250", "<sprite name=\"Coin\"> 250"},
        {SpriteStrings::ENERGY, "", "<sprite name=\"Energy\" color=\"#00CD7B\"> "},
        {"", "1.5K", " 1.5K"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpriteStrings::Combine(c.icon, c.value), c.text) << c.value;
    }
}

}  // namespace
}  // namespace client_data::asset_links
