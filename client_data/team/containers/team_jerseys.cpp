/*
 * Picks the away jersey by trying candidates in a fixed order and comparing each with the home
 * jersey. A jersey comparison is built from one to three colour comparisons, and each of those
 * turns two hexadecimal texts into channels and measures a weighted distance between them. Nothing
 * is kept between calls; the only side effect is the log.
 */
#include "client_data/team/containers/team_jerseys.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "common/logging/logger.h"
#include "platform/text/format.h"

namespace client_data::team::containers {

namespace {

using ::common::logging::Logger;

// The channel at `pair` (0 red, 1 green, 2 blue) of a colour text; 0 when the
// text does not carry two hexadecimal digits there.
std::int32_t Channel(const std::optional<std::string>& color, std::size_t pair) {
    // Gives 0 to 15 for a digit of either case and -1 for anything else, so a bad digit stays
    // distinct from a real 0.
    const auto digit = [](char c) -> std::int32_t {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Each pair takes two characters from index 0 on, so pair 2 needs a size of at least 6. In
    // "FF8000" pair 1 reads '8' and '0', which gives 8 * 16 + 0 = 128.
    if (!color || color->size() < 2 * pair + 2) return 0;
    const std::int32_t high = digit((*color)[2 * pair]);
    const std::int32_t low = digit((*color)[2 * pair + 1]);
    return high < 0 || low < 0 ? 0 : high * 16 + low;
}

// Keeps the pattern and puts one colour in all three places.
TeamJerseyDataContainer Plain(const TeamJerseyDataContainer& jersey, const std::string& color) {
    return TeamJerseyDataContainer(jersey.JerseyPattern, color, color, color);
}

}  // namespace

TeamJerseyDataContainer TeamJerseys::GetAwayTeamJersey(const TeamJerseyDataContainer& homeTeamJersey,
                                                       const TeamJerseyDataContainer& awayTeamJersey) {
    if (!AreJerseysSimilar(homeTeamJersey, awayTeamJersey)) {
        Logger::LogInfo("Live Match Jersey - Away team jersey color did not change");
        return awayTeamJersey;
    }
    Logger::LogInfo("Live Match Jersey - Home team jersey and Away team jersey are too similar");
    // Primary and tertiary change places while the secondary stays, so the next check compares the
    // home primary with the away side's former tertiary.
    const TeamJerseyDataContainer alternative(awayTeamJersey.JerseyPattern, awayTeamJersey.TertiaryColor,
                                              awayTeamJersey.SecondaryColor, awayTeamJersey.PrimaryColor);
    if (!AreJerseysSimilar(homeTeamJersey, alternative)) {
        Logger::LogInfo("Live Match Jersey - Away team jersey switch to alternative jersey");
        return alternative;
    }
    Logger::LogInfo("Live Match Jersey - Home team jersey and Away team alternative jersey are too similar");
    const TeamJerseyDataContainer white = Plain(awayTeamJersey, "ffffff");
    if (!AreJerseysSimilar(homeTeamJersey, white)) {
        Logger::LogInfo("Live Match Jersey - Away team jersey switched to white reserve jersey");
        return white;
    }
    Logger::LogInfo("Live Match Jersey - Home team jersey and white reserve jersey are too similar");
    Logger::LogInfo("Live Match Jersey - Away team jersey switched to black reserve jersey");
    // Black is the last resort and is returned without a comparison of its own.
    return Plain(awayTeamJersey, "000000");
}

bool TeamJerseys::AreJerseysSimilar(const TeamJerseyDataContainer& home, const TeamJerseyDataContainer& away) {
    // Close primaries are enough for a clash, and the return here spares the two crosswise
    // comparisons and their log entries.
    if (AreColorsSimilar(home.PrimaryColor, "HomePrimary", away.PrimaryColor, " AwayPrimary")) return true;
    // Both crosswise pairs must be close: red with white secondary against white with red
    // secondary clashes, though the primaries are far apart.
    return AreColorsSimilar(home.SecondaryColor, "HomeSecondary", away.PrimaryColor, "AwayPrimary") &&
           AreColorsSimilar(home.PrimaryColor, "HomePrimary", away.SecondaryColor, "AwaySecondary");
}

bool TeamJerseys::AreColorsSimilar(const std::optional<std::string>& color1, const std::string& info1,
                                   const std::optional<std::string>& color2, const std::string& info2) {
    const std::int32_t r1 = Channel(color1, 0), g1 = Channel(color1, 1), b1 = Channel(color1, 2);
    const std::int32_t r2 = Channel(color2, 0), g2 = Channel(color2, 1), b2 = Channel(color2, 2);
    const std::int32_t dR = r1 - r2, dG = g1 - g2, dB = b1 - b2;
    const std::int32_t redMean = (r1 + r2) / 2;
    // The mean red level shifts weight between red and blue, while green always counts four times.
    // Channels are at most 255, so the products fit 32 bits. For "808080" against "b0b0b0" each
    // difference is 48 and the mean 152: 5976 + 9216 + 5535 = 20727.
    const std::int32_t sum = ((dR * dR * (redMean + 512)) >> 8) + 4 * dG * dG + ((dB * (767 - redMean) * dB) >> 8);
    // The cast drops the fraction, so the root of 20727 becomes 143, which is below the limit; a
    // distance of exactly 150 is not similar.
    const auto distance = static_cast<std::int32_t>(std::sqrt(static_cast<double>(sum)));
    const bool similar = distance < COLOR_SIMILARITY_LIMIT;
    using platform::text::Format;
    Logger::LogInfo(
        Format("Live Match Jersey - Comparing {0} R{1} G{2} B{3} with {4} R{5} G{6} B{7}\n", info1, r1, g1, b1, info2,
               r2, g2, b2) +
        Format("Color difference: {0} : ", distance) +
        (similar ? "Colors are too similar\n" : "Colors are NOT too similar\n") + Format("Red mean: {0}\n", redMean) +
        Format("Channel Difference: R {0} G {1} B {2}", std::abs(dR), std::abs(dG), std::abs(dB)));
    return similar;
}

}  // namespace client_data::team::containers
