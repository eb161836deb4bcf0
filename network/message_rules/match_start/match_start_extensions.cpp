/*
 * Assembles the two sides of a match before its simulation. SetupAsync works in two rounds of
 * requests: the first fetches teams, players and, for teams that are not bots, clubs, accounts and
 * cards; Create then builds each side from these answers and puts further requests into a second
 * group, sent once for both sides. Callbacks on that round fill in earnings and the recent-results
 * modifier, so a side is complete only after the group has been awaited. Failed teams or players
 * end the setup, while other failed answers leave parts of a side unset.
 */
#include "network/message_rules/match_start/match_start_extensions.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <utility>
#include <vector>

#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "network/config/club/arena_values.h"
#include "network/config/match/match_maker.h"
#include "network/config/match/match_sections.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_extensions.h"
#include "network/config/values/shared_values.h"
#include "network/core/message_extensions/pair_extensions.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/repeating_time_interval.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/club/facility_rules.h"
#include "network/message_rules/club/training_rules.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/messages/inventory_item/card_effects.h"
#include "network/routing/services/club_routing.h"
#include "network/routing/services/game_account_routing.h"
#include "network/routing/services/inventory_item_routing.h"
#include "network/routing/services/player_routing.h"
#include "network/routing/services/team_routing.h"
#include "network/rules/inventory/match_card_utils.h"
#include "platform/errors/errors.h"

namespace Message::Services::Match {

namespace {

using ::common::logging::Logger;
using ::Enum::Services::InventoryItem::MatchCardType;
using ::Enum::Services::Match::MatchIncomeType;
using ::Enum::Services::Match::MatchType;
using ::Enum::Services::Player::SkillType;
using ::Message::Services::Club::ClubResponse;
using ::Message::Services::Club::MatchEarnings;
using ::Message::Services::Player::PlayerResponse;
using ::Message::Services::Team::TeamResponse;
using ::network::core::requests::Request;
using ::network::core::requests::RequestGroup;
using ::network::core::status::RequestStatus;
using ::network::core::status::RequestStatusCode;
using ::network::rules::MatchCardUtils;
using ::platform::async::Task;
using ::platform::time::DateTime;
using IdArray = ::common::reflection::Array<std::optional<std::string>>;
using EarningsRequest = Request<std::shared_ptr<MatchEarnings>>;
using EffectsRequest = RequestManyOf<::Message::Services::InventoryItem::MatchCardEffectResponse>;

// Gives a reference into the object behind the pointer, not a share of it, so something else has
// to keep the object alive. Callers therefore hold a config document in a local first; a reference
// into a temporary document could dangle once the statement ends. A null pointer raises
// ArgumentNullError with the given name.
template <class T>
const T& Need(const std::shared_ptr<T>& value, std::string_view name) {
    if (!value) throw ::platform::errors::MakeArgumentNullError(name);
    return *value;
}

// For messages only: an absent id reads as empty text, while lookups compare the optional itself.
std::string Text(const std::optional<std::string>& id) { return id.value_or(std::string()); }

// The shared instance of a routing, which the service sets up at start.
template <class R>
std::shared_ptr<R> Routing() {
    auto routing = R::Default();
    if (!routing) {
        throw ::platform::errors::InvalidOperationError(std::string(R::kClassName) + " is not set up");
    }
    return routing;
}

// The responses of a request that succeeded; none otherwise.
template <class R>
auto SucceededResponses(const R& request) -> decltype(request->Responses()) {
    // A null request is normal here: accounts and cards are not asked for when both teams are
    // bots.
    if (!request) return nullptr;
    auto [status, responses] = request->CodeAndResponses();
    return status.IsSuccess() ? responses : nullptr;
}

// The first present element whose Identifier is `id`.
template <class T>
std::shared_ptr<T> FindById(const ::common::reflection::Array<std::shared_ptr<T>>& list,
                            const std::optional<std::string>& id) {
    if (!list) return nullptr;
    for (const auto& element : *list) {
        // Optionals are compared, so an absent id finds an element whose Identifier is absent too,
        // but not one with an empty text.
        if (element && element->Identifier == id) return element;
    }
    return nullptr;
}

// The value of a count answer, or none when it failed or holds none.
template <class T>
std::optional<T> CountOf(const CountRequest<T>& request) {
    // Expects a request to be there; a caller whose request is optional, as partial is in
    // EarningsAsync, tests it first.
    auto [status, value] = request->CodeAndResponse();
    if (!status.IsSuccess() || !value) return std::nullopt;
    return value->Value();
}

// The reference points into the config, so the document has to be held while the modifiers are in
// use.
const ::Config::TeamSkillModifiers& Modifiers(const ::Config::MatchConfig& config) {
    return Need(config.TeamSkillModifiers, "MatchConfig.TeamSkillModifiers");
}

// ---- trophy bonuses ----

// The largest value per skill type of one trophy's effects on one player;
// a type an effect reaches starts at 0, so negative values never lower.
template <class Effect>
void CollectBonuses(const std::vector<std::shared_ptr<Effect>>& effects, const std::shared_ptr<PlayerResponse>& player,
                    const MatchStartConfig2& config2, std::map<SkillType, double>& table) {
    // Filled by the first effect that asks for a position and reused by later ones, so the
    // positions are worked out at most once per call.
    std::optional<std::vector<::Enum::Services::Player::SidedPlayingPosition>> positions;
    for (const auto& effect : effects) {
        // A value of 0 could not raise a maximum that starts at 0.
        if (!effect || effect->Value == 0) continue;
        if (effect->UsePosition) {
            if (!positions) {
                positions = Player::PlayerResponseExtensions::GetSidedPlayingPositions(
                    player, config2, ::Enum::Services::Player::ComfortLevel::GOOD);
            }
            if (std::find(positions->begin(), positions->end(), effect->Position) == positions->end()) continue;
        }
        // An effect that sets both flags needs the position and the nationality to match.
        if (effect->UseNationality && player->Nationality != effect->Nationality) continue;
        std::vector<SkillType> types;
        // Types are taken from the player's own skills, so the table never names a skill the
        // player lacks, and a player without a Skills list leaves it empty. ApplyTrophyBonuses
        // relies on this when it reads Skills.
        if (player->Skills) {
            for (const auto& skill : *player->Skills) {
                if (skill && (effect->AllSkills || skill->SkillType == effect->SkillType)) {
                    types.push_back(skill->SkillType);
                }
            }
        }
        for (const SkillType type : types) {
            // An entry made by an earlier effect is kept. Values 2, 5 and -3 on one type take it
            // from 0 to 2, to 5, and leave it at 5; -3 alone leaves 0.
            auto [entry, added] = table.try_emplace(type, 0.0);
            entry->second = std::max(effect->Value, entry->second);
        }
    }
}

// Raises the players' skills in place. Effects of one trophy on the same skill do not add up,
// since CollectBonuses keeps the largest, but separate trophies do, as each has its own table: a
// trophy with effects of 2 and 5 followed by one with 3 raises a skill by 5 + 3 = 8.
void ApplyTrophyBonuses(const TeamResponse& team, const std::vector<std::shared_ptr<PlayerResponse>>& players,
                        const MatchStartConfig& config, const MatchStartConfig2& config2) {
    if (!team.Trophies) return;
    for (const auto& trophy : *team.Trophies) {
        if (!trophy) continue;
        const auto held = ::Config::TeamConfigExtensions::TeamConfig(config);
        const auto& document = Need(held, "TeamConfig");
        const auto definition = FindById(Need(document.Trophy, "TeamConfig.Trophy").Trophies, trophy->Identifier);
        // A trophy that the config does not list is left out even when it carries overrides.
        if (!definition) continue;
        // Overrides replace the definition's effects as a whole; an empty list counts as none and
        // falls back to the definition.
        const bool overridden = trophy->EffectOverrides && !trophy->EffectOverrides->empty();
        for (const auto& player : players) {
            std::map<SkillType, double> table;
            if (overridden) {
                CollectBonuses(*trophy->EffectOverrides, player, config2, table);
            } else if (definition->Effects) {
                CollectBonuses(*definition->Effects, player, config2, table);
            }
            for (const auto& [type, bonus] : table) {
                // Skills needs no null check: without it the table would be empty and this loop
                // would not be reached. The break limits the bonus to the first skill of the type.
                for (const auto& skill : *player->Skills) {
                    if (skill && skill->SkillType == type) {
                        skill->Value += bonus;
                        break;
                    }
                }
            }
        }
    }
}

// ---- modifiers ----

// The curve over the senior-team trainings of the club's current cycle.
float TrainingSkillModifier(const ClubResponse& club, const MatchStartConfig& config,
                            const ::Config::TeamSkillModifiers& modifiers) {
    const auto sessions =
        ::Message::Services::Club::TrainingFacilityDataExtensions::GetSessionsInCurrentCycle(club.TrainingFacility, config);
    // Sessions with another target do not count: 3 for the seniors and 2 for others put the curve
    // at 3.
    const auto seniors = std::count_if(sessions->begin(), sessions->end(), [](const auto& session) {
        return session->TargetType == ::Enum::Services::InventoryItem::TrainingCardTargetType::TEAM_SENIORS;
    });
    return ::Config::SharedExtensions::Evaluate(
        Need(modifiers.SkillModifierFromTrainingSessions, "TeamSkillModifiers.SkillModifierFromTrainingSessions"),
        static_cast<float>(seniors));
}

// ---- earnings ----

Task<EarningsRequest::Result> EarningsAsync(EarningsConfig config, MatchIncomeType income,
                                            std::shared_ptr<const TeamResponse> team,
                                            std::shared_ptr<const ClubResponse> club,
                                            GetRecentCompletedMatches getRecentCompletedMatches,
                                            GetPartialIncomeMatches getPartialIncomeMatches) {
    const auto clubDocument = ::Config::ClubConfigExtensions::ClubConfig(config);
    const auto& clubConfig = Need(clubDocument, "ClubConfig");
    const auto& happiness =
        Need(Need(clubConfig.ArenaFacility, "ClubConfig.ArenaFacility").Happiness, "ArenaFacility.Happiness");
    // At least 1, because the win count is divided by it below.
    const std::uint32_t winMatchCount = happiness.MatchCount == 0 ? 1 : happiness.MatchCount;

    // A group of this request's own, nested in the one that sends the earnings; wins and partial
    // hold answers only after it has been awaited.
    auto group = std::make_shared<RequestGroup>();
    // A MatchCount beyond the signed 32-bit range is limited to its maximum, 2,147,483,647, and
    // does not turn negative.
    const auto wins = group->Add(getRecentCompletedMatches(
        team->Identifier, ::common::extensions::SaturateCast<std::int32_t>(winMatchCount)));
    std::shared_ptr<const ::Config::ExponentialMatchCountInterval> partialIncome;
    CountRequest<std::int64_t> partial;
    // Only this income type asks for a second count, over the current interval. Otherwise partial
    // stays null, and the code after the send leaves incomeMultiplier at 1.
    if (income == MatchIncomeType::PARTIAL_INCOME) {
        const auto matchDocument = ::Config::MatchConfigExtensions::MatchConfig(config);
        const auto& finish = Need(Need(matchDocument, "MatchConfig").MatchFinish, "MatchConfig.MatchFinish");
        partialIncome = finish.PartialIncome;
        // Called for its check alone, before IntervalMinutes is read.
        Need(partialIncome, "MatchFinish.PartialIncome");
        const auto interval = ::network::core::time::RepeatingTimeInterval::FromMinutes(partialIncome->IntervalMinutes);
        partial = group->Add(getPartialIncomeMatches(team->Identifier, interval.CurrentIntervalStart(),
                                                     interval.CurrentIntervalEnd()));
    }
    co_await group->SendAsync();

    // Without a usable count the team is taken to win half of its matches; 7 wins out of 10 give
    // 0.7.
    double winRate = 0.5;
    if (const auto count = CountOf(wins)) winRate = static_cast<double>(*count) / static_cast<double>(winMatchCount);
    double incomeMultiplier = 1;
    if (partial) {
        // A missing count is replaced by half of the maximum. With a maximum of 10 that is 5, so a
        // base of 1 and an exponent of 2 give a multiplier of 0.25.
        const std::int64_t count = CountOf(partial).value_or(partialIncome->MatchCountMax / 2);
        incomeMultiplier =
            MatchStartTeamExtensions::CalculateExponentialMatchCountIntervalMultiplier(*partialIncome, count);
    }
    const std::optional<std::string> leagueId = team->League ? team->League->CurrentId : std::nullopt;
    auto earnings = ::Message::Services::Club::ArenaFacilityDataExtensions::GetMatchIncomeBreakdown(
        club->ArenaFacility, config, leagueId, winRate, true, incomeMultiplier);
    // The full breakdown is computed first and then reduced: three ticket figures go into a new
    // MatchEarnings, whose other fields stay as CreateInitialized sets them.
    if (income == MatchIncomeType::ATTENDANCE_ONLY) {
        auto tickets = MatchEarnings::CreateInitialized();
        tickets->TotalTicketsSold = earnings->TotalTicketsSold;
        tickets->TotalTicketsMax = earnings->TotalTicketsMax;
        tickets->TicketsSold = earnings->TicketsSold;
        earnings = std::move(tickets);
    }
    co_return EarningsRequest::Result(RequestStatus::SUCCESS, std::move(earnings));
}

// The send of an earnings request: an error of the computation (a zero
// interval, an absent section) fails this request only.
Task<EarningsRequest::Result> SendEarningsAsync(EarningsConfig config, MatchIncomeType income,
                                                std::shared_ptr<const TeamResponse> team,
                                                std::shared_ptr<const ClubResponse> club,
                                                GetRecentCompletedMatches getRecentCompletedMatches,
                                                GetPartialIncomeMatches getPartialIncomeMatches) {
    try {
        // Awaiting inside the try block makes errors raised after the inner send reach the handler
        // too, not just those before it.
        co_return co_await EarningsAsync(std::move(config), income, std::move(team), std::move(club),
                                         std::move(getRecentCompletedMatches), std::move(getPartialIncomeMatches));
    } catch (...) {
        Logger::LogException(std::current_exception(), {}, ::common::logging::LogLevel::ERROR,
                             "CalculateMatchEarnings");
    }
    co_return EarningsRequest::Result(RequestStatus::FAIL, nullptr);
}

// ---- match cards ----

EffectsRequest EffectsFor(
    const std::array<std::vector<MatchCardUtils::MatchCardSelection>, 2>& selections, RequestGroup& group) {
    auto requests = std::make_shared<std::vector<std::shared_ptr<::Message::Services::InventoryItem::MatchCardEffectRequest>>>();
    std::vector<MatchCardType> types;
    for (const auto& list : selections) {
        for (const auto& selection : list) {
            // One request per card type, whatever the rarity or side: home cards of two types and
            // away cards of one of these plus a third make three requests. SelectedCards later
            // picks the rarity from the shared answer.
            if (std::find(types.begin(), types.end(), selection.Type) != types.end()) continue;
            types.push_back(selection.Type);
            auto request = std::make_shared<::Message::Services::InventoryItem::MatchCardEffectRequest>();
            request->Type = selection.Type;
            requests->push_back(std::move(request));
        }
    }
    // Without cards nothing joins the group and the result is null; SelectedCards returns before
    // it looks at it.
    if (requests->empty()) return nullptr;
    return group.Add(Routing<::network::routing::InventoryItemRouting>()->GetMatchCardEffect(requests));
}

::common::reflection::Array<std::shared_ptr<SelectedMatchCard>> SelectedCards(
    const std::vector<MatchCardUtils::MatchCardSelection>& selections, const EffectsRequest& effects) {
    // An empty list, not null, stands for no cards, also when the loop below drops every one.
    auto cards = std::make_shared<std::vector<std::shared_ptr<SelectedMatchCard>>>();
    if (selections.empty()) return cards;
    // A failed effect request costs the side its selected cards, with a warning for each, but does
    // not stop the match.
    const bool failed = !effects || !effects->Success();
    const auto responses = failed ? nullptr : effects->Responses();
    for (const auto& selection : selections) {
        if (failed) {
            Logger::LogWarning("Can't apply selected match card {0} because effect request failed", selection.ToString());
            continue;
        }
        // The answer can also cover card types of the other side, so it is searched by type and
        // rarity. A card without an entry is dropped.
        const auto rarity = responses ? ::Message::Services::InventoryItem::FindMatchCardEffect(*responses, selection.Type,
                                                                                              selection.Rarity)
                                      : nullptr;
        if (!rarity) {
            Logger::LogError("Couldn't find effect for selected match card {0}", selection.ToString());
            continue;
        }
        auto card = std::make_shared<SelectedMatchCard>();
        card->Identifier = selection.Id;
        card->Effect = std::make_shared<::Message::Services::InventoryItem::MatchCardEffectSingleRarityResponse>();
        card->Effect->Type = selection.Type;
        card->Effect->Rarity = rarity;
        cards->push_back(std::move(card));
    }
    return cards;
}

// Keeps the order of first appearance and treats two absent ids as equal.
void AddOnce(IdArray& ids, const std::optional<std::string>& id) {
    if (std::find(ids->begin(), ids->end(), id) == ids->end()) ids->push_back(id);
}

// A failed request or an unknown account counts as not frozen, so missing data does not make a
// match predetermined.
bool IsFrozen(const AccountsRequest& accounts, const std::optional<std::string>& id) {
    const auto account = FindById(SucceededResponses(accounts), id);
    return account && account->IsFrozen;
}

}  // namespace

namespace MatchStartExtensions {

// start is held by reference across both awaits, so the caller has to keep it alive until the task
// ends. A failure status comes back only when teams or players cannot be fetched, and start is
// untouched then; an absent config section or a missing team raises through the task instead.
Task<RequestStatus> SetupAsync(MatchStart& start, MatchStartConfig config, MatchStartConfig2 config2, MatchType matchType,
                               GetRecentCompletedMatches getRecentCompletedMatches,
                               GetPartialIncomeMatches getPartialIncomeMatches,
                               GetRecentChallengeResults getRecentChallengeResults,
                               std::array<std::shared_ptr<const TeamInfo>, 2> teamInfos) {
    // Checked up front, since both entries are dereferenced from here on.
    for (const auto& info : teamInfos) {
        if (!info) throw ::platform::errors::MakeArgumentNullError("teamInfos");
    }
    // Teams and players are asked for by the first list; clubs, accounts and cards by the second,
    // which leaves out bots. An id shared by both sides is asked for once.
    auto uniqueIds = std::make_shared<std::vector<std::optional<std::string>>>();
    auto uniqueNonBotIds = std::make_shared<std::vector<std::optional<std::string>>>();
    for (const auto& info : teamInfos) {
        AddOnce(uniqueIds, info->Identifier);
        if (!info->IsBot) AddOnce(uniqueNonBotIds, info->Identifier);
    }
    if (uniqueIds->size() == 1) Logger::LogWarning("Team {0} is starting match against itself", Text((*uniqueIds)[0]));

    auto fetch = std::make_shared<RequestGroup>();
    const TeamsRequest teams = fetch->Add(Routing<::network::routing::TeamRouting>()->GetTeam(uniqueIds, false));
    const PlayersRequest players =
        fetch->Add(Routing<::network::routing::PlayerRouting>()->GetPlayerByOwner(uniqueIds, false, false));
    // These three stay null when both teams are bots, so later code has to allow for a null
    // request.
    ClubsRequest clubs;
    AccountsRequest accounts;
    RequestManyOf<::Message::Services::InventoryItem::CardResponse> cards;
    if (!uniqueNonBotIds->empty()) {
        clubs = fetch->Add(Routing<::network::routing::ClubRouting>()->GetClub(uniqueNonBotIds, false));
        accounts =
            fetch->Add(Routing<::network::routing::GameAccountRouting>()->GetGameAccount(uniqueNonBotIds, false));
        cards = fetch->Add(Routing<::network::routing::InventoryItemRouting>()->GetCardByOwner(uniqueNonBotIds));
    }
    co_await fetch->SendAsync();

    // Clubs, accounts and cards are not required: if they fail, the setup goes on without what
    // depends on them.
    if (!teams->Success() || !players->Success()) {
        Logger::LogError("Can't get teams and players when starting match simulation");
        co_return RequestStatus(RequestStatusCode::InternalCommunicationFailed);
    }

    const auto matchDocument = ::Config::MatchConfigExtensions::MatchConfig(config);
    const auto& matchConfig = Need(matchDocument, "MatchConfig");
    // Needs the config switch and, on each side, a bot or a frozen account. IsBot is tested first,
    // so the accounts are not consulted for a bot.
    start.PredeterminedMatch = Need(matchConfig.MatchBegin, "MatchConfig.MatchBegin").PredeterminedMatchesEnabled &&
                               std::all_of(teamInfos.begin(), teamInfos.end(), [&](const auto& info) {
                                   return info->IsBot || IsFrozen(accounts, info->Identifier);
                               });

    // Inactivity counts to one server time for both sides.
    const DateTime now = ::network::core::time::ServerTime::UtcNow();
    // Collects the requests of both Create calls and of EffectsFor, so that one send covers them.
    auto additional = std::make_shared<RequestGroup>();
    std::array<std::vector<MatchCardUtils::MatchCardSelection>, 2> selections;
    const auto ownedCards = SucceededResponses(cards);
    // 1 - side is the opponent: side 0 looks at 1 and side 1 at 0.
    for (std::size_t side = 0; side < 2; ++side) {
        auto team = MatchStartTeamExtensions::Create(
            config, config2, side == 0, *teamInfos[side], *teamInfos[1 - side], matchType, teams, players, clubs,
            accounts, *additional, getRecentCompletedMatches, getPartialIncomeMatches, getRecentChallengeResults, now);
        // Create raises when the team is missing, so Team can be dereferenced here. The cards have
        // to be chosen before the second send, because they determine which effects are requested.
        selections[side] = MatchCardUtils::SelectMatchCards(*team->Team, ownedCards, false);
        (side == 0 ? start.TeamHome : start.TeamAway) = std::move(team);
    }
    const auto effects = EffectsFor(selections, *additional);

    // Before this await finishes, the earnings and recent-results modifiers of the sides are not
    // filled in and effects holds no answer.
    co_await additional->SendAsync();
    // Logged without stopping the setup: the parts concerned keep their defaults, and
    // SelectedCards handles failed effects itself.
    if (const RequestStatus status = additional->Code(); !status.IsSuccess()) {
        Logger::LogWarning("All additional match start requests didn't finish successfully: {0}", status);
    }
    start.TeamHome->SelectedMatchCards = SelectedCards(selections[0], effects);
    start.TeamAway->SelectedMatchCards = SelectedCards(selections[1], effects);
    co_return RequestStatus::SUCCESS;
}

}  // namespace MatchStartExtensions

namespace MatchStartTeamExtensions {

// Builds one side from the first round's answers and adds its follow-up requests to
// additionalRequestGroup without sending them; the caller has to send the group and wait. What
// needs only the fetched answers is set on return: players, trophy bonuses and the bot, training
// and inactivity modifiers. A team absent from the responses raises InvalidOperationError.
std::shared_ptr<MatchStartTeam> Create(const MatchStartConfig& config, const MatchStartConfig2& config2, bool home,
                                       const TeamInfo& teamInfo, const TeamInfo& otherTeamInfo, MatchType matchType,
                                       const TeamsRequest& teamsRequest, const PlayersRequest& playersRequest,
                                       const ClubsRequest& clubsRequest, const AccountsRequest& accountsRequest,
                                       RequestGroup& additionalRequestGroup,
                                       const GetRecentCompletedMatches& getRecentCompletedMatches,
                                       const GetPartialIncomeMatches& getPartialIncomeMatches,
                                       const GetRecentChallengeResults& getRecentChallengeResults,
                                       std::optional<DateTime> now) {
    const std::string id = Text(teamInfo.Identifier);
    auto side = std::make_shared<MatchStartTeam>();
    side->Team = FindById(Need(teamsRequest, "teamsRequest").Responses(), teamInfo.Identifier);
    if (!side->Team) {
        throw ::platform::errors::InvalidOperationError("Team " + id + " is missing from the team responses");
    }
    const auto& team = side->Team;

    side->Players = std::make_shared<std::vector<std::shared_ptr<PlayerResponse>>>();
    if (const auto fetched = Need(playersRequest, "playersRequest").Responses()) {
        for (const auto& player : *fetched) {
            if (!player || player->Owner != teamInfo.Identifier) continue;
            // A player with an absent or empty ExternalId is kept whatever its MatchesLeft; one
            // with an ExternalId is left out at 0.
            const bool ownPlayer = !player->ExternalId || player->ExternalId->empty();
            if (ownPlayer || player->MatchesLeft > 0) side->Players->push_back(player);
        }
    }
    // Has to follow the filter: the list now holds no null entries, which the bonus code expects.
    // The entries are the response's own objects, so the raised skills show there too.
    ApplyTrophyBonuses(*team, *side->Players, config, config2);

    const auto matchDocument = ::Config::MatchConfigExtensions::MatchConfig(config);
    const auto& matchConfig = Need(matchDocument, "MatchConfig");
    if (clubsRequest && clubsRequest->Success()) {
        // A bot's id is not part of the club request, so its side's income is worked out with the
        // opponent's club.
        const auto& clubId = teamInfo.IsBot ? otherTeamInfo.Identifier : teamInfo.Identifier;
        const std::shared_ptr<const ClubResponse> club = FindById(clubsRequest->Responses(), clubId);
        // A club that was not found goes in as null and leads to a success without earnings.
        auto earnings = CalculateMatchEarnings(config, home, team, club, matchType, getRecentCompletedMatches,
                                               getPartialIncomeMatches);
        // side and id are captured by value because the callback can run after this function has
        // returned. A success may carry null earnings, as for a match type without income.
        earnings->Then([side, id](const std::shared_ptr<EarningsRequest>& request) {
            auto [status, result] = request->CodeAndResponse();
            if (status.IsSuccess()) {
                side->Earnings = std::move(result);
            } else {
                Logger::LogError("Failed to calculate match earnings for team '{0}': {1}", id, status);
            }
        });
        additionalRequestGroup.Add(std::move(earnings));
        // The training modifier needs the team's own club. For a bot, club is the opponent's, so
        // it gets neither a modifier nor a warning.
        if (!teamInfo.IsBot && club) {
            side->TrainingSkillModifier = TrainingSkillModifier(*club, config, Modifiers(matchConfig));
        } else if (!teamInfo.IsBot) {
            Logger::LogWarning("Club of team {0} is missing when starting match simulation", id);
        }
    }

    // Recent results matter only to a non-bot team that challenges a bot. If the count fails, the
    // modifier keeps its default and a warning is logged.
    if (matchType == MatchType::CHALLENGE && !teamInfo.IsBot && otherTeamInfo.IsBot) {
        const auto& modifiers = Modifiers(matchConfig);
        // A share of the curve itself, so the callback does not depend on the config document
        // staying alive.
        const std::shared_ptr<const ::Config::ConfigSegmentedLinear> curve = modifiers.SkillModifierFromRecentMatchResults;
        Need(curve, "TeamSkillModifiers.SkillModifierFromRecentMatchResults");
        auto results = getRecentChallengeResults(teamInfo.Identifier, modifiers.RecentMatchResultsCount);
        Need(results, "getRecentChallengeResults");
        results->Then([side, id, curve](const std::shared_ptr<CountRequest<float>::element_type>& request) {
                if (const auto value = CountOf(request)) {
                    side->RecentMatchResultsSkillModifier = ::Config::SharedExtensions::Evaluate(*curve, *value);
                } else {
                    Logger::LogWarning("Couldn't get recent challenge results for " + id);
                }
            });
        additionalRequestGroup.Add(std::move(results));
    }

    if (teamInfo.IsBot) {
        const auto matchMaker = ::Config::MatchMakerConfigExtensions::MatchMakerConfig(config);
        const auto& bots = Need(Need(matchMaker, "MatchMakerConfig").Bots, "MatchMakerConfig.Bots");
        const auto& energy = Need(bots.PlayerStartEnergy, "Bots.PlayerStartEnergy");
        const auto& morale = Need(bots.PlayerStartMorale, "Bots.PlayerStartMorale");
        // Two separate draws for each player replace the energy and morale that came with the
        // response.
        for (const auto& player : *side->Players) {
            player->Energy = static_cast<float>(::network::core::message_extensions::RandomInRange<double>(energy));
            player->Morale = static_cast<float>(::network::core::message_extensions::RandomInRange<double>(morale));
        }
        // Added to the field's starting value, which other teams keep.
        side->BotSkillModifier += static_cast<float>(Modifiers(matchConfig).BotSkillModifier);
    } else if (const auto account = FindById(SucceededResponses(accountsRequest), teamInfo.Identifier)) {
        // Reached only with an account at hand. A failed request or missing account leaves the
        // inactivity modifier and SimulatorClusterId at their defaults, without a log entry.
        const auto& curve = Need(Modifiers(matchConfig).SkillModifierFromInactiveDays,
                                 "TeamSkillModifiers.SkillModifierFromInactiveDays");
        // Fractions of a day count: 36 hours since LastActivity put the curve at 1.5.
        const double days = (now.value_or(::network::core::time::ServerTime::UtcNow()) - account->LastActivity).TotalDays();
        side->InactiveUserSkillModifier += static_cast<float>(::Config::SharedExtensions::Evaluate(curve, days));
        side->SimulatorClusterId = account->PreferredSimulatorClusterId;
    }
    return side;
}

// Settles the income type at once but leaves the computation to the send of the returned request.
// An absent MatchConfig or MatchFinish therefore raises here, in the caller, whereas errors during
// the send become FAIL in SendEarningsAsync.
RequestOf<std::shared_ptr<MatchEarnings>> CalculateMatchEarnings(
    const EarningsConfig& config, bool home, const std::shared_ptr<const TeamResponse>& team,
    const std::shared_ptr<const ClubResponse>& club, MatchType matchType,
    const GetRecentCompletedMatches& getRecentCompletedMatches, const GetPartialIncomeMatches& getPartialIncomeMatches) {
    const auto matchDocument = ::Config::MatchConfigExtensions::MatchConfig(config);
    const auto& finish = Need(Need(matchDocument, "MatchConfig").MatchFinish, "MatchConfig.MatchFinish");
    MatchIncomeType income = MatchIncomeType::NONE;
    if (finish.Income) {
        for (const auto& entry : *finish.Income) {
            // The first entry for the match type decides, even if it says NONE; without an entry
            // income stays NONE.
            if (entry && entry->Type == matchType) {
                income = home ? entry->Home : entry->Away;
                break;
            }
        }
    }
    // No income is a success with null earnings, so it does not fail the group it is added to.
    if (income == MatchIncomeType::NONE || !team || !club) {
        return EarningsRequest::ToResult(RequestStatus::SUCCESS, nullptr);
    }
    // The lambda holds copies and SendEarningsAsync takes its parameters by value, so the
    // coroutine does not refer to this function's arguments after it has returned.
    return std::make_shared<EarningsRequest>(
        [config, income, team, club, getRecentCompletedMatches, getPartialIncomeMatches] {
            return SendEarningsAsync(config, income, team, club, getRecentCompletedMatches, getPartialIncomeMatches);
        });
}

// Gives ExpFuncBase * (1 - count / maximum) ^ ExpFuncExp, which for a positive base and exponent
// falls as matches add up. With base 1, exponent 2 and a maximum of 10, 0 matches give 1, 5 give
// 0.25, and 10 or more give 0.
double CalculateExponentialMatchCountIntervalMultiplier(const ::Config::ExponentialMatchCountInterval& config,
                                                        std::int64_t matchCount) {
    // A count above the maximum would make 1 - share negative, and pow of a negative base with a
    // fractional exponent is NaN.
    const std::int64_t limited = std::clamp<std::int64_t>(matchCount, 0, config.MatchCountMax);
    // A maximum of 0 counts as used up, with a share of 1, which also avoids dividing 0 by 0.
    const double share =
        config.MatchCountMax == 0 ? 1.0 : static_cast<double>(limited) / static_cast<double>(config.MatchCountMax);
    return config.ExpFuncBase * std::pow(1.0 - share, config.ExpFuncExp);
}

}  // namespace MatchStartTeamExtensions

}  // namespace Message::Services::Match
