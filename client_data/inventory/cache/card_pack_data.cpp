/*
 * Turns a cached card pack response into the container a screen shows, its card count range or its
 * raw rewards, and adds up the pack's coins and cash. The long path is Bodies::Container, which
 * awaits the pack, the account configuration, the converted currency, the team's look and the
 * team's skill in turn, and stops at the first failure with that step's status. The other two
 * reads need the pack response alone. SumCards serves both the container and the card range, so
 * their counts agree. The sums become key and value pairs that fill the translated name and
 * description.
 */
#include "client_data/inventory/cache/card_pack_data.h"

#include <string_view>
#include <vector>

#include "client_data/asset_links/asset_link_data_container.h"
#include "client_data/endpoint_cache/external_data.h"
#include "client_data/inventory/cache/inventory_item_routing.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/values/display_records.h"
#include "common/extensions/saturating.h"
#include "network/config/league/league_extensions.h"
#include "network/config/platform/account_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status_code.h"

namespace client_data::inventory {

namespace {

namespace I = ::Message::Services::InventoryItem;
using common::extensions::SaturateCast;
using network::core::status::RequestStatusCode;
using values::VKDRange;
using PackRequest = network::core::requests::RequestMany<std::shared_ptr<PackResponse>>;

// The routing wants a shared list, so the ids are copied out of the caller's vector.
std::shared_ptr<PackRequest> FetchPacks(const std::vector<std::string>& ids) {
    return detail::InventoryItemRouting()->GetPack(std::make_shared<std::vector<std::string>>(ids));
}

// What the pack's card groups add up to.
struct CardSums {
    // Every group's largest count, and the smallest of the groups without conditions.
    VKDRange range;
    // The rare and epic upgrades the groups without conditions guarantee.
    std::int32_t minRares = 0;
    std::int32_t minEpics = 0;
};

// An absent list and an empty one both mean unconditional. Card groups and currency resources are
// judged by this same test.
bool HasConditions(
    const ::common::reflection::Array<std::shared_ptr<::Message::Shared::GeneralCondition>>&
        conditions) {
    return conditions && !conditions->empty();
}

// Adds up what a pack holds at least and at most. With an unconditional group of 3 to 5 cards and
// a conditional one of 1 to 2, the maximum is 5 + 2 = 7 and the minimum stays 3. An absent list
// gives zeros throughout.
CardSums SumCards(const PackCardsList& cards) {
    std::int64_t min = 0;
    std::int64_t max = 0;
    std::int64_t rares = 0;
    std::int64_t epics = 0;
    if (cards) {
        for (const auto& group : *cards) {
            if (!group)
                continue;
            // The maximum is taken before the condition test, because a conditional group may
            // still be granted and then adds its cards.
            if (group->CardAmount)
                max += group->CardAmount->Max;
            // From here on the sums are guarantees, and a group that depends on conditions
            // guarantees nothing.
            if (HasConditions(group->Conditions))
                continue;
            if (group->CardAmount)
                min += group->CardAmount->Min;
            if (!group->RarityUpgrades)
                continue;
            // Entries of the same rarity add up: two RARE ones with minimums 1 and 2 give 3.
            // Rarities other than RARE and EPIC aren't counted.
            for (const auto& upgrade : *group->RarityUpgrades) {
                if (!upgrade)
                    continue;
                if (upgrade->Rarity == CardRarity::RARE)
                    rares += upgrade->Minimum;
                if (upgrade->Rarity == CardRarity::EPIC)
                    epics += upgrade->Minimum;
            }
        }
    }
    // The range keeps its 64-bit sums. The two upgrade counts are narrowed and stop at the 32-bit
    // limit instead of wrapping.
    return CardSums{VKDRange{min, max}, SaturateCast<std::int32_t>(rares),
                    SaturateCast<std::int32_t>(epics)};
}

// The link's text in the current language with `values` filled in; "" for
// an absent map, link or key.
std::string Translate(const player::containers::TranslationMap& translation,
                      const std::shared_ptr<::Message::Shared::TranslationLink>& link,
                      const DynamicValues& values) {
    if (!translation)
        return {};
    ::Config::TranslationMapDataResult::Key key;
    // Without a link or key text the lookup still runs, with a default-made key.
    if (link && link->Key)
        key = std::string_view(*link->Key);
    return translation->GetTextSafe(key, translation::TranslationSettings::CurrentLanguage(),
                                    values);
}

std::shared_ptr<::Message::Shared::StringKeyValue> Pair(std::string key, std::string value) {
    auto pair = std::make_shared<::Message::Shared::StringKeyValue>();
    pair->Key = std::move(key);
    pair->Value = std::move(value);
    return pair;
}

// What the pack shows of the user's team, from one read of its record.
struct TeamLook {
    std::shared_ptr<const ::Message::Services::Team::JerseyData> jersey;
    std::shared_ptr<const ::Message::Services::Team::EmblemData> emblem;
    ::Enum::Services::Player::Nationality nationality{};
    std::optional<std::string> currentLeagueId;
};

// Passed to the team record as a field selector, so jersey, emblem, nationality and league id all
// come from one response and can't mix two states of the team. No response gives an empty look.
TeamLook LookOf(const std::shared_ptr<team::data::TeamResponse>& team) {
    if (!team)
        return {};
    // A team without a league has no league id, which later leads to a league skill of 0.
    return TeamLook{team->Jersey, team->Emblem, team->Nationality,
                    team->League ? team->League->CurrentId : std::nullopt};
}

// The base skill of the league with this id. It is 0 when the document, its league list or a
// matching entry is absent, so a missing league doesn't fail the pack.
std::int32_t LeagueSkill(const player::containers::LeagueDocument& league,
                         const std::optional<std::string>& leagueId) {
    if (!league || !league->Leagues)
        return 0;
    const auto values = ::Config::LeagueExtensions::FindWithId(league->Leagues, leagueId);
    return values ? SaturateCast<std::int32_t>(values->BaseTeamSkill) : 0;
}

}  // namespace

// The coroutines are static and take the record as a shared pointer by value. The coroutine frame
// then keeps the record alive across each suspension, whatever happens to the caller's pointer.
struct CardPackData::Bodies {
    // The common early exit: the failure's status with a default-made container, which callers
    // must not take for a pack's data.
    static ContainerRead Unassigned(RequestStatus status) {
        return ContainerRead(std::move(status), CardPackDataContainer());
    }

    // Later steps use results of earlier ones: the currency conversion needs the account
    // configuration, and the league skill needs the league id from the team's look. Keep that
    // order when adding a step.
    static platform::async::Task<ContainerRead> Container(std::shared_ptr<CardPackData> self,
                                                          Configs configs,
                                                          bool includeDefaultCards) {
        platform::async::Task<Result> reading = self->GetSafeResponseAsync();
        const Result pack = co_await reading;
        if (pack.first.IsFail())
            co_return Unassigned(pack.first);
        // Refers into the response held by the local `pack`, which lives until the coroutine ends,
        // so the reference stays valid over the awaits below.
        const PackResponse& record = *pack.second;

        auto accountReading = network::core::requests::RequestFactory::Swizzle::Create(
            ::Config::AccountConfig::Request());
        const auto account = co_await accountReading;
        if (account.first.IsFail())
            co_return Unassigned(account.first);

        // The configs are read by position. Value3 is the league document, used again for the
        // league skill, and Value1 is the translation map, so reordering them affects several
        // places here.
        const network::rules::GameAccountUtils::ConversionConfig conversion{
            configs.Value3(), configs.Value2(), account.second.Value1()};
        platform::async::Task<CardPackUtils::CashCoin> converting =
            CardPackUtils::GetCashCoinRanges(conversion, record.Resources);
        const CardPackUtils::CashCoin currency = co_await converting;
        if (std::get<0>(currency).IsFail())
            co_return Unassigned(std::get<0>(currency));
        // In the tuple the coins come before the cash, despite the type's name. Each amount is a
        // single number, so it becomes a range with equal ends; 500 coins give 500 to 500.
        const VKDRange coins{std::int64_t{std::get<1>(currency)},
                             std::int64_t{std::get<1>(currency)}};
        const VKDRange cash{std::int64_t{std::get<2>(currency)},
                            std::int64_t{std::get<2>(currency)}};

        const CardSums sums = SumCards(record.Cards);

        const std::shared_ptr<team::data::TeamData> team = team::data::TeamManager::MyTeam();
        // Without a team there is no jersey, emblem or skill to show, so the read ends as
        // unauthorized even though the pack itself was read.
        if (!team)
            co_return Unassigned(RequestStatusCode::HttpUnauthorized);
        auto lookReading = team->GetSafeResponseFieldAsync(&LookOf);
        const auto look = co_await lookReading;
        if (look.first.IsFail())
            co_return Unassigned(look.first);
        auto skillReading = team->GetAverageSkill(
            team::data::TeamData::SkillConfigs{configs.Value2(), configs.Value4()});
        const auto skill = co_await skillReading;
        if (skill.first.IsFail())
            co_return Unassigned(skill.first);
        const std::int32_t leagueSkill = LeagueSkill(configs.Value3(), look.second.currentLeagueId);

        // Stands in for an absent design, so that the code below needs no null checks: its
        // default-made name and description translate to empty texts. It is made once and never
        // freed, so the reference can't dangle.
        static const auto* const noDesign = new I::PackDesign();
        const I::PackDesign& design = record.Design ? *record.Design : *noDesign;
        // An absent player list counts as 0 players.
        const std::int32_t players =
            record.Players ? SaturateCast<std::int32_t>(record.Players->size()) : 0;
        // Has to come before the two translations, which insert these values into the name and the
        // description.
        const DynamicValues dynamicValues =
            GetDynamicValues(coins, cash, sums.range, players, design.CopyParameters);
        const player::containers::TranslationMap& translation = configs.Value1();

        co_return ContainerRead(
            RequestStatus::SUCCESS,
            CardPackDataContainer(
                CardPackDataContainer::Configs{configs.Value5(), configs.Value2(), translation},
                record.Identifier.value_or(std::string()),
                Translate(translation, design.Name, dynamicValues),
                Translate(translation, design.Description, dynamicValues),
                asset_links::AssetLinkDataContainer(design.Icon2D),
                asset_links::AssetLinkDataContainer(design.Icon3D),
                asset_links::AssetLinkDataContainer(design.Front),
                values::RotatedGradient(design.BackgroundGradient),
                values::RotatedGradient(design.IconGradient), design.BackgroundPattern,
                design.DecorationType, design.DecorationColor, sums.minRares, sums.minEpics,
                record.Cards, cash, coins, look.second.jersey, look.second.emblem, record.Players,
                skill.second.AchievedSkill(), leagueSkill, look.second.nationality,
                includeDefaultCards,
                endpoint_cache::ExternalData{record.ExternalId, record.ExternalImage,
                                             record.ExternalName, record.ExternalDescription}));
    }

    static platform::async::Task<RangeRead> CardRange(std::shared_ptr<CardPackData> self) {
        platform::async::Task<Result> reading = self->GetSafeResponseAsync();
        const Result pack = co_await reading;
        if (pack.first.IsFail())
            co_return RangeRead(pack.first, VKDRange());
        // The status of the pack read is passed on as it is, and an absent card list gives the
        // range 0 to 0.
        co_return RangeRead(pack.first, SumCards(pack.second->Cards).range);
    }

    static platform::async::Task<Rewards> ResourceAndCardRewards(
        std::shared_ptr<CardPackData> self) {
        // Uses the plain response read, unlike the two reads above, so the response pointer is
        // tested and not the status. The status is handed on in both cases, and the caller has to
        // look at it.
        platform::async::Task<Result> reading = self->GetResponseAsync();
        const Result pack = co_await reading;
        if (!pack.second)
            co_return Rewards(pack.first, nullptr, nullptr);
        co_return Rewards(pack.first, pack.second->Resources, pack.second->Cards);
    }

    // The record must already be owned by a shared pointer, so this can't be used while it is
    // being constructed.
    static std::shared_ptr<CardPackData> Self(CardPackData& pack) {
        return std::static_pointer_cast<CardPackData>(pack.shared_from_this());
    }
};

CardPackData::CardPackData(const network::cache::entry::EntryConstruction& c,
                           std::optional<std::string> identifier, bool requestImmediately)
    : Base(c, std::move(identifier), requestImmediately) {}

// Starts from a response already at hand and passes the base an empty fetch description instead of
// a function of its own.
CardPackData::CardPackData(const network::cache::entry::EntryConstruction& c,
                           std::optional<std::string> identifier,
                           std::shared_ptr<PackResponse> initial)
    : Base(c, std::move(identifier), std::move(initial), GetResponseByRequestData()) {}

CardPackData::GetResponseByRequestData CardPackData::DefaultComm() const {
    return GetResponseByRequestData::Of(&FetchPacks);
}

platform::async::Task<CardPackData::ContainerRead> CardPackData::GetCardPackDataContainerAsync(
    Configs configs, bool includeDefaultCards) {
    return Bodies::Container(Bodies::Self(*this), std::move(configs), includeDefaultCards);
}

platform::async::Task<CardPackData::RangeRead> CardPackData::GetCardRange() {
    return Bodies::CardRange(Bodies::Self(*this));
}

platform::async::Task<CardPackData::Rewards> CardPackData::GetResourceAndCardRewards() {
    return Bodies::ResourceAndCardRewards(Bodies::Self(*this));
}

DynamicValues CardPackData::GetDynamicValues(const VKDRange& coin, const VKDRange& cash,
                                             const VKDRange& cards, std::int32_t players,
                                             const DynamicValues& customPairs) {
    DynamicValues values = GetDynamicValuesFromContents(coin, cash, cards, players);
    // The pack's own pairs go after the four built-in ones, and duplicates aren't removed: a
    // custom "num_cards" leaves two pairs with that key, the built-in one first. The list being
    // extended was made by the call above, so the caller's list stays untouched.
    if (customPairs && !customPairs->empty())
        values->insert(values->end(), customPairs->begin(), customPairs->end());
    return values;
}

// Texts show the lower end of each range, the amount that is certain: 3 to 7 cards give
// "num_cards" the value "3". The result is a new list and never null, which GetDynamicValues
// relies on when it appends.
DynamicValues CardPackData::GetDynamicValuesFromContents(const VKDRange& coin, const VKDRange& cash,
                                                         const VKDRange& cards,
                                                         std::int32_t players) {
    return std::make_shared<std::vector<std::shared_ptr<::Message::Shared::StringKeyValue>>>(
        std::vector<std::shared_ptr<::Message::Shared::StringKeyValue>>{
            Pair("num_coins", std::to_string(coin.Min)), Pair("num_cash", std::to_string(cash.Min)),
            Pair("num_cards", std::to_string(cards.Min)),
            Pair("num_players", std::to_string(players))});
}

// ---- currency ----

platform::async::Task<CardPackUtils::CashCoin> CardPackUtils::GetCashCoinRanges(
    network::rules::GameAccountUtils::ConversionConfig configs, PackResourcesList resources) {
    using PaymentCurrencyType = network::rules::GameAccountUtils::PaymentCurrencyType;
    using GameCurrencyType = network::rules::GameAccountUtils::GameCurrencyType;
    // A pack without resources is a valid pack worth nothing, so this is a success with zeros.
    if (!resources)
        co_return CashCoin(RequestStatus::SUCCESS, 0, 0);

    std::optional<std::string> leagueId;
    bool needsLeague = false;
    // Looks ahead for a resource paid in daily salaries. The team's league id is read for that
    // case alone, so other packs convert without a team and can't fail here for lack of one.
    for (const auto& resource : *resources) {
        if (resource && resource->Type == PaymentCurrencyType::CASH_DAILY_SALARIES)
            needsLeague = true;
    }
    if (needsLeague) {
        const std::shared_ptr<team::data::TeamData> team = team::data::TeamManager::MyTeam();
        if (!team)
            co_return CashCoin(RequestStatusCode::HttpUnauthorized, 0, 0);
        auto reading = team->GetCurrentLeagueId();
        auto league = co_await reading;
        if (league.first.IsFail())
            co_return CashCoin(league.first, 0, 0);
        // Stays empty when no resource is paid in daily salaries; the conversion below then gets
        // no league id.
        leagueId = std::move(league.second);
    }

    // The sums run in 64 bits and are cut at the end. Two amounts of 3000000000 add up to
    // 6000000000 and are returned as 4294967295, where a 32-bit sum would have wrapped to
    // 1705032704.
    std::uint64_t coins = 0;
    std::uint64_t cash = 0;
    for (const auto& resource : *resources) {
        // Resources with conditions are left out, in line with the minimum in SumCards: the
        // amounts shown are those the pack is sure to give.
        if (!resource || HasConditions(resource->Conditions))
            continue;
        const auto converted =
            network::rules::GameAccountUtils::ToGameCurrency(configs, leagueId, *resource);
        // An amount that converts to neither cash nor coins is dropped without a failure.
        if (converted.first == GameCurrencyType::CASH)
            cash += converted.second;
        if (converted.first == GameCurrencyType::COIN)
            coins += converted.second;
    }
    co_return CashCoin(RequestStatus::SUCCESS, SaturateCast<std::uint32_t>(coins),
                       SaturateCast<std::uint32_t>(cash));
}

}  // namespace client_data::inventory

KLD_CACHE_ID_DATA(, ::client_data::inventory::PackResponse);
