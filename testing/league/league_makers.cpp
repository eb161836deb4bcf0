/*
 * Builds ladder entries and league definitions as message objects for tests. The makers pass
 * messages::New a lambda that writes the fields, so whatever a lambda leaves out keeps the default
 * of its type. LeagueDefinition goes deepest: it nests a reward in the league, the curve of
 * PlacementCurve in the reward, and one bonus object for each sample.
 */
#include "testing/league/league_makers.h"

namespace test_kit::league {

std::shared_ptr<LMM::GroupLeagueTrackerValues> GroupEntry(const std::string& id,
                                                          std::uint32_t demotions,
                                                          std::uint32_t groups) {
    return messages::New<LMM::GroupLeagueTrackerValues>([&](auto& l) {
        l.LeagueIdentifier = id;
        l.DemotionAmount = demotions;
        l.GroupAmount = groups;
    });
}

std::shared_ptr<LMM::VoidLeagueTrackerValues> VoidEntry(const std::string& id,
                                                        std::uint32_t demotions,
                                                        std::uint32_t promotions) {
    return messages::New<LMM::VoidLeagueTrackerValues>([&](auto& l) {
        l.LeagueIdentifier = id;
        l.DemotionAmount = demotions;
        l.PromotionAmount = promotions;
    });
}

std::shared_ptr<LMM::QualificationLeagueTrackerValues> QualificationEntry(const std::string& id) {
    return messages::New<LMM::QualificationLeagueTrackerValues>(
        [&](auto& l) { l.LeagueIdentifier = id; });
}

// Nothing is sorted or checked here: the caller's order becomes the order of the ladder.
Ladder MakeLadder(std::vector<Tracker> entries) {
    return messages::Vec(std::move(entries));
}

std::shared_ptr<::Config::ConfigPolynomial> PlacementCurve() {
    return messages::New<::Config::ConfigPolynomial>([](auto& p) {
        // Only the upper end is written, so Min stays at its default.
        p.RangeX = messages::New<::Config::ConfigMinMaxFloat>([](auto& r) { r.Max = 1; });
        p.StartY = 1;
        p.Multiplier = 9;
        // One component of order 1 and weight 1 makes the curve a straight line: 1 at x = 0, 5.5
        // at x = 0.5 and 10 at x = 1.
        p.Components = messages::Vec<std::shared_ptr<::Config::ConfigPolynomialComponent>>(
            {messages::New<::Config::ConfigPolynomialComponent>([](auto& c) {
                c.Order = 1;
                c.Weight = 1;
            })});
    });
}

std::shared_ptr<::Config::LeagueValues> LeagueDefinition(const std::string& id,
                                                         const std::string& name,
                                                         std::uint32_t skill,
                                                         std::uint32_t startSalaries,
                                                         std::uint32_t firstPromotionBonus,
                                                         std::vector<BonusSample> bonuses) {
    return messages::New<::Config::LeagueValues>([&](auto& l) {
        l.Identifier = id;
        l.Name = name;
        // The six added digits guarantee six characters even for an empty id: "G1" gives "G11111"
        // here and "G12222" below. An id of six characters or more fills both colours alone, so
        // they come out equal.
        l.PrimaryColor = (id + "111111").substr(0, 6);
        l.SecondaryColor = (id + "222222").substr(0, 6);
        l.BaseTeamSkill = skill;
        l.Reward = messages::New<::Config::LeagueReward>([&](auto& r) {
            r.StartSalaries = startSalaries;
            r.FirstPromotionBonus = firstPromotionBonus;
            r.DemotionBonusSalaries = 2;
            r.PlacementBonusSalaries = PlacementCurve();
            // Without samples the field is left as it is, not set to an empty list.
            if (!bonuses.empty()) {
                r.BonusRewards = messages::Vec<std::shared_ptr<::Config::LeagueBonusReward>>({});
                for (const BonusSample& bonus : bonuses) {
                    r.BonusRewards->push_back(
                        messages::New<::Config::LeagueBonusReward>([&](auto& b) {
                            b.CoinReward = bonus.coins;
                            // Presence decides, not content: a key that is present but empty still
                            // gets a link.
                            if (bonus.descriptionKey) {
                                b.Description = messages::New<::Config::Shared::TranslationLink>(
                                    [&](auto& k) { k.Key = *bonus.descriptionKey; });
                            } else {
                                b.Description = nullptr;
                            }
                        }));
                }
            }
        });
    });
}

}  // namespace test_kit::league
