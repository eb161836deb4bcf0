#pragma once
// The inline sprite tags that screens put into formatted texts, from the text
// renderer's sprite set.

#include <string>
#include <string_view>

namespace client_data::asset_links {

struct SpriteStrings {
    SpriteStrings() = delete;

    static constexpr std::string_view CASH = R"(<sprite name="Cash">)";
    static constexpr std::string_view COIN = R"(<sprite name="Coin">)";
    static constexpr std::string_view CARDS = R"(<sprite name="Card fan">)";
    static constexpr std::string_view STAR_OVERALL = R"(<sprite name="Star overall">)";
    static constexpr std::string_view STAR_INDIVIDUAL = R"(<sprite name="Star individual">)";
    static constexpr std::string_view STAR_OVERALL_ACADEMY = R"(<sprite name="Star academy">)";
    static constexpr std::string_view INJURY_RED = R"(<sprite name="Injury red">)";
    static constexpr std::string_view INJURY_WHITE = R"(<sprite name="Injury white">)";
    static constexpr std::string_view PLAYER = R"(<sprite name="Social league member">)";
    static constexpr std::string_view CROWN = R"(<sprite name="Social league collected">)";
    static constexpr std::string_view ARROW_DOWN_WHITE = R"(<sprite name="Arrow down">)";
    static constexpr std::string_view ARROW_UP_WHITE = R"(<sprite name="Arrow up">)";
    // The renderer takes the black arrows' colour unquoted.
    static constexpr std::string_view ARROW_DOWN_BLACK = R"(<sprite name="Arrow down" color=#000000>)";
    static constexpr std::string_view ARROW_UP_BLACK = R"(<sprite name="Arrow up" color=#000000>)";
    static constexpr std::string_view ENERGY = R"(<sprite name="Energy" color="#00CD7B">)";
    static constexpr std::string_view MORALE = R"(<sprite name="Morale" color="#F9B22C">)";
    static constexpr std::string_view HEALING = R"(<sprite name="Healing" color="#FF3A43">)";
    static constexpr std::string_view SPINNER = R"(<sprite name="Spinner">)";
    static constexpr std::string_view TROPHY_BRONZE = R"(<sprite name="Trophy">)";
    static constexpr std::string_view TROPHY_GOLD = R"(<sprite name="Trophy2">)";
    static constexpr std::string_view RANK_FLAG = R"(<sprite name="Rankflag">)";
    static constexpr std::string_view BALL = R"(<sprite name="Ball">)";

    // The icon, one blank and the value: "<sprite name="Coin"> 250".
    static std::string Combine(std::string_view iconString, std::string_view valueString) {
        std::string text;
        text.reserve(iconString.size() + 1 + valueString.size());
        text.append(iconString).append(" ").append(valueString);
        return text;
    }
};

}  // namespace client_data::asset_links
