/*
 * Builds club configuration documents in memory and hands them to tests as a response, as a parsed
 * document or as an answer of the configuration service. The facility document keeps two layers
 * apart: each level stores positions, and the facility's own arrays hold the values at those
 * positions. A level row and its arrays therefore have to be changed together. Description links
 * get keys made by FacilityDescriptionKey, so tests can form the same keys without copying texts.
 */
#include "testing/player_data/club_config.h"

#include "network/config/values/shared_values.h"

namespace test_kit::player_data {

std::shared_ptr<::Config::ClubConfigResponse> ClubWithRecruitLists(
    const std::vector<RecruitListTiming>& lists) {
    // Everything except the recruit lists stays as a new response has it.
    auto club = std::make_shared<::Config::ClubConfigResponse>();
    for (const RecruitListTiming& timing : lists) {
        auto list = std::make_shared<::Config::AcademyFacilityRecruitList>();
        list->StartTime = timing.startTime;
        list->RefreshIntervalHours = timing.refreshIntervalHours;
        club->AcademyFacility->RecruitLists->push_back(std::move(list));
    }
    return club;
}

void AnswerRecruitLists(config::ConfigServiceDouble& config,
                        const std::vector<RecruitListTiming>& lists) {
    config.Answer<::Config::ClubConfig>(ClubWithRecruitLists(lists));
}

std::string FacilityDescriptionKey(const std::string& section, const std::string& member) {
    // For example, "training/team" and "freeslots" give "training/team/freeslots".
    return section + "/" + member;
}

std::shared_ptr<::Config::ClubConfigResponse> ClubWithFacilityValues() {
    const auto link = [](std::shared_ptr<::Config::Shared::TranslationLink>& target,
                         const std::string& section, const std::string& member) {
        // A new link object each time, so no two descriptions share one key.
        target = std::make_shared<::Config::Shared::TranslationLink>();
        target->Key = FacilityDescriptionKey(section, member);
    };
    // The element type comes from the literals, and must match the field: 1.0 makes doubles, 1u
    // unsigned values and 5 plain ints. Mixing them in one call does not compile.
    const auto array = []<class E>(std::initializer_list<E> values) {
        return std::make_shared<std::vector<E>>(values);
    };
    auto club = std::make_shared<::Config::ClubConfigResponse>();

    auto& training = *club->TrainingFacility;
    // Levels a new response may already hold are removed, so that the first row below is level 1.
    training.FacilityLevels->clear();
    // One row per level, each number a position. Row three picks efficiency 1.5, team slots 3 free
    // and 4 at most, academy slots 1 and 2, individual slots 2 and 5. The first row spells out its
    // type because the loop cannot deduce one from bare braces.
    for (const std::initializer_list<std::uint32_t> positions :
         {std::initializer_list<std::uint32_t>{0, 0, 0, 0, 0, 0, 0},
          {1, 1, 0, 0, 0, 0, 0},
          {2, 2, 1, 1, 1, 1, 1}}) {
        auto level = std::make_shared<::Config::TrainingFacilityLevels>();
        // Read by index without a length check, so a row needs all seven numbers in exactly this
        // order.
        const auto* p = positions.begin();
        level->Efficiency = p[0];
        level->TeamFreeSlots = p[1];
        level->TeamMaxSlots = p[2];
        level->AcademyFreeSlots = p[3];
        level->AcademyMaxSlots = p[4];
        level->IndividualFreeSlots = p[5];
        level->IndividualMaxSlots = p[6];
        training.FacilityLevels->push_back(std::move(level));
    }
    // Three entries, as the rows use positions 0 to 2; the maximum team slots below need only two,
    // since no row goes past position 1 there.
    training.Efficiency = array({1.0, 1.25, 1.5});
    link(training.EfficiencyDescription, "training", "efficiency");
    training.Team->FreeSlots = array({1u, 2u, 3u});
    training.Team->MaxSlots = array({2u, 4u});
    training.Academy->FreeSlots = array({0u, 1u});
    training.Academy->MaxSlots = array({1u, 2u});
    training.Individual->FreeSlots = array({1u, 2u});
    training.Individual->MaxSlots = array({3u, 5u});
    // The pairs copy shared pointers, not categories, so the links are set on the club's own
    // objects.
    for (const auto& [category, name] :
         {std::pair{training.Team, "team"}, std::pair{training.Academy, "academy"},
          std::pair{training.Individual, "individual"}}) {
        link(category->FreeSlotsDescription, std::string("training/") + name, "freeslots");
        link(category->MaxSlotsDescription, std::string("training/") + name, "maxslots");
    }

    auto& academy = *club->AcademyFacility;
    academy.FacilityLevels->clear();
    // Five positions per level. Row two, {1, 0, 1, 2, 0}, means 8 players, 1 pick, the second set
    // of unlocked lists, recruit quality position 2 and a list size of 10.
    for (const std::initializer_list<std::uint32_t> positions :
         {std::initializer_list<std::uint32_t>{0, 0, 0, 0, 0}, {1, 0, 1, 2, 0}, {2, 1, 2, 2, 1}}) {
        auto level = std::make_shared<::Config::AcademyFacilityLevels>();
        const auto* p = positions.begin();
        level->MaxAcademyPlayers = p[0];
        level->MaxAcademyPlayerPicks = p[1];
        level->UnlockedRecruitLists = p[2];
        level->RecruitQuality = p[3];
        level->RecruitsListSize = p[4];
        academy.FacilityLevels->push_back(std::move(level));
    }
    // Positions 1 and 2 both hold 8, so going from level 2 to level 3 moves the position without
    // changing the value.
    academy.MaxAcademyPlayers = array({5, 8, 8});
    academy.MaxAcademyPlayerPicks = array({1, 2});
    academy.RecruitsListSize = array({10u, 15u});
    // Each entry is the full set of lists open at that position, not an addition to the one
    // before: position 2 opens lists 0 and 2 but not 1.
    for (const std::initializer_list<std::uint32_t> indices :
         {std::initializer_list<std::uint32_t>{0}, {0, 1}, {0, 2}}) {
        auto lists = std::make_shared<::Config::AcademyFacilityUnlockedLists>();
        lists->UnlockedListIndices = std::make_shared<std::vector<std::uint32_t>>(indices);
        academy.UnlockedListUpgrades->push_back(std::move(lists));
    }
    link(academy.MaxAcademyPlayersDescription, "academy", "maxacademyplayers");
    link(academy.RecruitQualityDescription, "academy", "recruitquality");
    link(academy.RecruitsListSizeDescription, "academy", "recruitslistsize");
    link(academy.UnlockedListDescription, "academy", "unlockedlist");

    auto& boardroom = *club->BoardroomFacility;
    boardroom.FacilityLevels->clear();
    // Both members share one position here: level 1 gives a boost of 0.0 and 50 cards, level 2
    // gives 0.1 and 75.
    for (const std::uint32_t position : {0u, 1u}) {
        auto level = std::make_shared<::Config::BoardroomFacilityLevels>();
        level->DailySpinnerCashBoost = position;
        level->InventoryCardsMax = position;
        boardroom.FacilityLevels->push_back(std::move(level));
    }
    boardroom.DailySpinnerCashBoost = array({0.0, 0.1});
    boardroom.InventoryCardsMax = array({50u, 75u});
    link(boardroom.DailySpinnerCashBoostDescription, "boardroom", "dailyspinnercashboost");
    link(boardroom.InventoryCardsMaxDescription, "boardroom", "inventorycardsmax");

    auto& transfer = *club->TransferFacility;
    transfer.FacilityLevels->clear();
    // Level 2 raises the auctions from 3 to 5 and leaves the buy-now cost at 20; level 3 keeps 5
    // auctions and lowers the cost to 15. Each level thus changes one of the two figures, while
    // the feature position moves every time.
    for (const std::initializer_list<std::uint32_t> positions :
         {std::initializer_list<std::uint32_t>{0, 0, 0}, {1, 0, 1}, {1, 1, 2}}) {
        auto level = std::make_shared<::Config::TransferFacilityLevels>();
        const auto* p = positions.begin();
        level->NumberOfAuctionsMax = p[0];
        level->BuyNowCoinCost = p[1];
        level->UpgradeFeatures = p[2];
        transfer.FacilityLevels->push_back(std::move(level));
    }
    auto& auction = *transfer.Auction;
    auction.NumberOfAuctionsMax = array({3u, 5u});
    auction.BuyNowCoinCost = array({20u, 15u});
    using Feature = ::Enum::Services::Club::TransferUpgradeFeature;
    // One feature per position, in level order: level 1 points at the age filter, level 3 at the
    // special player listings.
    auction.UpgradeFeatures = array({Feature::ENABLE_AGE_FILTER, Feature::ENABLE_BUY_NOW_FILTER,
                                     Feature::ENABLE_SPECIAL_PLAYER_LISTINGS});
    link(auction.NumberOfAuctionsMaxDescription, "transfer", "numberofauctionsmax");
    link(auction.BuyNowCoinCostDescription, "transfer", "buynowcoincost");
    return club;
}

std::shared_ptr<const ::Config::ClubConfig> ClubDocument(
    const std::shared_ptr<::Config::ClubConfigResponse>& club) {
    // Converts directly, without the configuration service, for tests that need only the parsed
    // document.
    return ::Config::ClubConfig::FromResponse(*club);
}

void AnswerClub(config::ConfigServiceDouble& config,
                std::shared_ptr<::Config::ClubConfigResponse> club) {
    config.Answer<::Config::ClubConfig>(std::move(club));
}

}  // namespace test_kit::player_data
