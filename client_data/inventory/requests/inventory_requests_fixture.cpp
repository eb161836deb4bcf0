// The bodies of the inventory request fixtures, compiled once for the test
// program rather than in each of its test files.

#include "client_data/inventory/requests/inventory_requests_fixture.h"

namespace client_data::inventory {

InventoryRequestsTest::InventoryRequestsTest() = default;
InventoryRequestsTest::~InventoryRequestsTest() = default;

// The configuration answers are in place before SignIn, which comes last, so everything the
// signed-in manager starts can already find them. The documents are cleared first as well as in
// TearDown, because they are static and would otherwise carry over from whatever test ran before.
void InventoryRequestsTest::SetUp() {
    InventoryTest::SetUp();
    ClearDocuments();
    test_kit::player_data::ServeEmptyTranslationMap(service, config);
    config.Answer<::Config::PlayerConfig>(
        ::Config::PlayerConfig::GetResponseFromValue(test_kit::player_data::ContainerPlayerConfig()));
    auto cards = std::make_shared<::Config::CardConfigResponse>();
    cards->SellCashValue = 25;
    cards->InventoryMaxOverflow = true;
    cards->TrainingCards = std::make_shared<::Config::TrainingCardValues>();
    cards->TrainingCards->BasicTrainingCard = "basic-training";
    // A team boost card is worth 0.25 of a resource, twice that for the need.
    cards->BoosterCards = std::make_shared<::Config::BoosterCardValues>();
    // The loop walks over the addresses of the two shared pointers, so the assignment fills the
    // configuration's own fields. Each kind gets an object of its own, and changing one leaves the
    // other alone.
    for (auto* values : {&cards->BoosterCards->ResourceTeamBoost, &cards->BoosterCards->HealingTeamBoost}) {
        *values = std::make_shared<::Config::TeamBoostValues>();
        (*values)->CardBaseValue = 0.25;
        (*values)->ValueEffectiveness = 2;
    }
    config.Answer<::Config::CardConfig>(cards);
    manager = SignIn();
}

// The aliases set by UseAliases live in a static of TeamManager and would outlast the test. They
// are dropped here whether or not the test used them, before the base takes down its part.
void InventoryRequestsTest::TearDown() {
    team::data::TeamManager::SetAliases(nullptr);
    ClearDocuments();
    InventoryTest::TearDown();
}

void InventoryRequestsTest::ClearDocuments() {
    test_kit::player_data::ClearTranslationMap();
    ::Config::PlayerConfig::Clear();
    ::Config::CardConfig::Clear();
}

std::shared_ptr<CardResponse> InventoryRequestsTest::Energy(std::string id, CardRarity rarity) {
    return Owned(kit::BoosterCard(Id(id), rarity, BoosterCardType::ENERGY, BoosterCardTargetType::PLAYER, 0.5));
}

std::shared_ptr<CardResponse> InventoryRequestsTest::Healing(std::string id, CardRarity rarity) {
    return Owned(kit::BoosterCard(Id(id), rarity, BoosterCardType::HEALING, BoosterCardTargetType::PLAYER, 2));
}

std::shared_ptr<CardResponse> InventoryRequestsTest::Match(std::string id, CardRarity rarity, MatchCardType type) {
    return Owned(kit::MatchCard(Id(id), rarity, type));
}

// The kinds are interleaved and the rarities unsorted, so filtering, counting and order all show.
// By kind there are three energy boosters, two match cards, one healing booster and one draft
// card, seven in all, with no morale booster. The first owned energy booster is e1, while asking
// for a GOLAZO match card of rarity RARE has to pass over m1 (EPIC) and find m2.
CardList InventoryRequestsTest::Mixed() {
    return {Energy("e1", CardRarity::RARE),     Energy("e2", CardRarity::COMMON),
            Match("m1", CardRarity::EPIC, MatchCardType::GOLAZO), Healing("h1", CardRarity::EPIC),
            Energy("e3", CardRarity::COMMON),   Match("m2", CardRarity::RARE, MatchCardType::GOLAZO),
            Owned(kit::DraftCard(Id("d1"), CardRarity::COMMON))};
}

// For requests that answer a status and nothing else: runs the loop until the answer is there and
// gives its number, such as 704 for a booster the user doesn't own.
int InventoryRequestsTest::Status(const std::function<void(R::StatusCallback)>& request) {
    return Code(std::get<0>(AnswerOf<RequestStatus>(loop, request)));
}

// Reads only what the player map already holds. The result is null when the map has no entry for
// the id, and NameOf accepts that null.
std::shared_ptr<player::data::PlayerResponse> InventoryRequestsTest::HeldPlayer(const std::string& id) {
    std::shared_ptr<player::data::PlayerData> player;
    std::shared_ptr<player::data::PlayerResponse> held;
    if (PlayerManager::Players()->TryGet(id, player)) player->TryGetCachedResponse(held);
    return held;
}

// Both routes are registered before the collection is made, so a fetch it starts finds its answer.
// First and last name share one path, which is why that route holds a list of replies, Jean before
// Dupont.
void InventoryRequestsTest::UseAliases() {
    service.Route(test_kit::player_data::GetTeamAliasPath(Me()),
                  test_kit::player_data::TeamAliasAnswer(
                      Me(), {test_kit::player_data::Alias(Me(), std::nullopt, ::Enum::Services::Player::Nationality::FRANCE)}));
    service.Route(test_kit::player_data::GET_PLAYER_NAME_ALIAS_PATH,
                  std::vector<Reply>{test_kit::player_data::NameAliasAnswer({"Jean"}),
                                     test_kit::player_data::NameAliasAnswer({"Dupont"})});
    team::data::TeamManager::SetAliases(std::make_shared<team::aliases::TeamAliasCollectionData>(Me()));
}

// One line that a test can compare whole: "Jean Dupont FRANCE" for an aliased player, "- Dupont
// other" when the first name is missing and the nationality is anything but FRANCE.
std::string InventoryRequestsTest::NameOf(const std::shared_ptr<player::data::PlayerResponse>& player) {
    if (!player) return "<none>";
    return player->FirstName.value_or("-") + " " + player->LastName.value_or("-") +
           (player->Nationality == ::Enum::Services::Player::Nationality::FRANCE ? " FRANCE" : " other");
}

// Asks for the card amount only to have the owned cards read; the number itself is ignored.
// ASSERT_EQ needs a void function, and a failure leaves just Load, so the calling test still runs
// on.
void InventoryRequestsTest::Load() {
    const auto amount = AnswerOf<RequestStatus, std::int32_t>(loop, [](auto callback) { R::RequestGetCardAmount(callback); });
    ASSERT_EQ(Code(std::get<0>(amount)), 200);
}

PackRequestsTest::PackRequestsTest() = default;
PackRequestsTest::~PackRequestsTest() = default;

// The base has already signed the user in when these answers are set. ClearDocuments covers the
// player and card configuration only, so the three documents added here are cleared here and again
// in TearDown.
void PackRequestsTest::SetUp() {
    InventoryRequestsTest::SetUp();
    ::Config::AccountConfig::Clear();
    ::Config::TeamConfig::Clear();
    ::Config::PackConfig::Clear();
    test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
    config.Answer<::Config::AccountConfig>(test_kit::rules::AccountRounding(2, 1)->ToResponse());
    auto team = std::make_shared<::Config::TeamConfigResponse>();
    team->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
    team->AverageSkill->BestPlayers = 1;
    config.Answer<::Config::TeamConfig>(team);
    // An empty pack configuration still counts as an answer, so requests that wait for it reach
    // their bodies.
    config.Answer<::Config::PackConfig>(std::make_shared<::Config::PackConfigResponse>());
    test_kit::player_data::ServeSquad(service, Me(), {{}}, false, {}, [](::Message::Services::Team::TeamResponse& team) {
        team.League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
        team.League->CurrentId = "gold";
    });
}

void PackRequestsTest::TearDown() {
    ::Config::AccountConfig::Clear();
    ::Config::TeamConfig::Clear();
    ::Config::PackConfig::Clear();
    InventoryRequestsTest::TearDown();
}

// The route fits the path of this single id and answers a list of one, so each further pack needs
// its own call.
std::shared_ptr<kit::PackResponse> PackRequestsTest::ServePack(const std::string& id) {
    auto pack = OwnedPack(id);
    service.Route(kit::GetPackPath({Id(id)}), Answer(kit::PackList{pack}));
    return pack;
}

std::shared_ptr<::Message::Services::Player::PlayerResponse> PackRequestsTest::OpenedPlayer(std::string_view id) {
    auto player = Player(id, Me());
    test_kit::player_data::GiveSkills(*player, 61.5);
    return player;
}

// Keeps order and duplicates, since the order of the packs is part of what RequestGetCardPacks
// promises.
std::vector<std::string> PackRequestsTest::PackGuids(const std::vector<CardPackDataContainer>& packs) {
    std::vector<std::string> ids;
    for (const auto& pack : packs) ids.push_back(pack.GUID());
    return ids;
}

// The id goes to the request unchanged, whereas ServePack passes its own through Id. Capturing it
// by reference is enough, as AnswerOf returns only once it has the answer.
PackRequestsTest::Opened PackRequestsTest::Open(const std::string& id) {
    return AnswerOf<RequestStatus, R::CardList, CardPackDataContainer>(
        loop, [&id](R::OpenCallback callback) { R::RequestOpenCardPack(id, callback); });
}

// Turns an opening's cards into comparable text, one line each and in their order, for example
// "card c1", "cash 500", "coins 20", "player p1". Any currency other than CASH reads as coins, and
// a card that is neither currency nor player falls through to its own id.
std::vector<std::string> PackRequestsTest::Shown(const R::CardList& cards) {
    std::vector<std::string> lines;
    for (const R::Card& card : cards) {
        if (const auto* currency = dynamic_cast<const CurrencyCardDataContainer*>(card.get())) {
            lines.push_back((currency->CurrencyCardType() == GameCurrencyType::CASH ? "cash " : "coins ") +
                            std::to_string(currency->Amount()));
        } else if (dynamic_cast<const PlayerCardDataContainer*>(card.get())) {
            // The id shown is that of the player inside the card, not the card's own.
            lines.push_back("player " + dynamic_cast<const PlayerCardDataContainer*>(card.get())->Player().GUID());
        } else {
            lines.push_back("card " + card->GUID());
        }
    }
    return lines;
}

}  // namespace client_data::inventory
