/*
 * Paints a league's badge from its id, name and two colours. Setup first switches off everything
 * that only some leagues show, then turns on what this league needs, so one badge can be reused
 * for different leagues in any order.
 */
#include "game/views/league/league_emblem.h"

#include <string>

#include "game/views/team/jersey/view_colors.h"

namespace game::views::league {

using team::ReadViewColor;

void LeagueEmblem::Setup(const client_data::league::LeagueDataContainer& leagueData) {
    if (engine::Image* background = backgroundImage.Get())
        background->SetColor(ReadViewColor(leagueData.LeaguePrimaryColorHex()));
    const engine::Color secondary = ReadViewColor(leagueData.LeagueSecondaryColorHex());

    for (const auto& star : {oneStarImage, twoStarImage, threeStarImage})
        if (engine::Image* image = star.Get()) image->Object().SetActive(false);
    for (const auto& gradient : borderGradients)
        if (auto* effect = gradient.Get()) effect->SetEnabled(false);
    engine::TextLabel* name = nameText.Get();
    if (name != nullptr) name->SetVertexGradientEnabled(false);

    // A missing id becomes empty and shows no star; the emptiness checks below also keep back()
    // from being called on an empty string.
    const std::string id = leagueData.GUID().value_or("");
    engine::Color accent = secondary;
    engine::Image* shownStar = nullptr;
    if (id == ALL_STAR_LEAGUE_ID) {
        shownStar = threeStarImage.Get();
        for (const auto& gradient : borderGradients)
            if (auto* effect = gradient.Get()) effect->SetEnabled(true);
        if (name != nullptr) name->SetVertexGradientEnabled(true);
        accent = engine::Color{1.0F, 1.0F, 1.0F, 1.0F};
    } else if (!id.empty() && id.back() == '3') {
        // Only the last character counts: "gold3" and "gold13" both show three stars.
        shownStar = threeStarImage.Get();
    } else if (!id.empty() && id.back() == '2') {
        shownStar = twoStarImage.Get();
    }
    if (shownStar != nullptr) shownStar->Object().SetActive(true);

    // Hidden stars are tinted too, so their colour never lags behind the badge's accent.
    for (const auto& tinted : {borderImage, decorationImage, oneStarImage, twoStarImage, threeStarImage})
        if (engine::Image* image = tinted.Get()) image->SetColor(accent);
    if (name != nullptr) {
        name->SetColor(accent);
        name->SetText(leagueData.LeagueName().value_or(""));
    }
}

}  // namespace game::views::league
