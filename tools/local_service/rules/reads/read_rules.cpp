/*
 * Answers the client's read calls from the records of the local world, without changing what is
 * stored. Each group of rules registers handlers under a routing and a call name; a handler takes
 * its ids or typed requests from the call context, gathers records of one type, filters and sorts
 * them, and returns them in a RuleAnswer. Some answers are composed instead, such as auction
 * pages, chat history and leaderboards. Calls that find nothing differ: some answer NotFound,
 * others an empty list, and each handler decides this for itself.
 */
#include "tools/local_service/rules/reads/read_rules.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/core/messages/shared.h"
#include "network/messages/challenge_match_maker/challenges.h"
#include "network/messages/match/match_parts.h"
#include "network/messages/club/transfer.h"
#include "network/messages/game_account/currency_transaction_query.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/inbox/inbox.h"
#include "network/messages/leaderboard/leaderboard.h"
#include "network/messages/leaderboard/leaderboard_entry_response.h"
#include "network/rules/league/league_table.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match/match_requests.h"
#include "network/messages/match/match_response.h"
#include "network/messages/match/season.h"
#include "network/messages/player/academy_lists.h"
#include "network/messages/player/marketplace.h"
#include "network/messages/player/scouting.h"
#include "network/messages/social/chat.h"
#include "network/messages/social/friends.h"
#include "network/messages/social_league/social_groups.h"
#include "network/messages/team/team_response.h"
#include "network/messages/vkd_account/account.h"
#include "tools/local_service/world/match_sides.h"
#include "tools/local_service/world/records.h"

namespace tools::local_service::reads {
namespace {

using calls::CallContext;
using calls::RequestStatusCode;
using calls::RuleAnswer;
using platform::time::DateTime;
using world::RecordPtr;
namespace club = ::Message::Services::Club;
namespace match = ::Message::Services::Match;
namespace league = ::Message::Services::LeagueMatchMaker;
namespace social = ::Message::Services::Social;
namespace group = ::Message::Services::SocialLeague;

// ---- helpers ----

template <class T>
std::vector<std::shared_ptr<T>> AllOf(const CallContext& context) {
    // Without a world the list is empty, so handlers built on this need no world test of their
    // own. Records that are not of type T are dropped, which means the pointers returned are never
    // null.
    std::vector<std::shared_ptr<T>> all;
    if (!context.world) return all;
    for (RecordPtr& record : context.world->All(T::Desc())) {
        if (auto typed = std::dynamic_pointer_cast<T>(record)) all.push_back(std::move(typed));
    }
    return all;
}

// The cast is unchecked, so T must be the request type that belongs to the call being answered. A
// call with too few requests makes at() throw std::out_of_range.
template <class T>
const T& RequestAt(const CallContext& context, std::size_t i = 0) {
    return static_cast<const T&>(*context.requests.at(i));
}

// An empty list gives an answer without records, not a failure. Handlers that must report a miss
// test for it before they call this.
template <class T>
RuleAnswer Many(std::vector<std::shared_ptr<T>> records) {
    RuleAnswer answer;
    for (auto& record : records) answer.records.push_back(std::move(record));
    return answer;
}

// `records` cut to the call's "maxcount" when it is above 0.
template <class T>
void CutToMaxCount(const CallContext& context, std::vector<std::shared_ptr<T>>& records) {
    // Keeps the front of the list, so any sorting has to come first. With a limit of 20, 30
    // records become 20 and 12 stay 12.
    const std::int32_t maxCount = context.options.Integer("maxcount");
    if (maxCount > 0 && records.size() > static_cast<std::size_t>(maxCount)) records.resize(static_cast<std::size_t>(maxCount));
}

// The step through unsigned char is needed because std::tolower is undefined for negative values
// other than EOF, which a plain char above 127 can be. Folding goes byte by byte, so letters
// encoded in several bytes are not folded as letters.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A missing text contains nothing, while an empty `part` is found in any text that is present.
bool Contains(const std::optional<std::string>& text, std::string_view part) {
    return text && Lower(*text).find(Lower(part)) != std::string::npos;
}

bool SameIgnoringCase(const std::optional<std::string>& text, std::string_view other) {
    return text && Lower(*text) == Lower(other);
}

// Throws std::out_of_range when the call carries no id, so it suits only calls that name at least
// one.
const std::string& TheId(const CallContext& context) { return context.ids.at(0); }

// This and NotFound are plain functions so that calls with a fixed answer can be registered by
// address.
RuleAnswer Empty(CallContext&) { return RuleAnswer{}; }
RuleAnswer NotFound(CallContext&) { return RuleAnswer::Fail(RequestStatusCode::NotFound); }

// ---- team ----

void AddTeamRules(calls::RuleSet& rules) {
    using Team = ::Message::Services::Team::TeamResponse;
    rules.Add("TeamRouting", "GetTeamByName", [](CallContext& context) {
        for (auto& team : AllOf<Team>(context)) {
            // The name must match exactly, upper and lower case included, and the first team found
            // is the answer. SearchTeamByName is the lenient one: it ignores case and accepts a
            // part of the name.
            if (team->TeamName == TheId(context)) return Many<Team>({team});
        }
        return RuleAnswer::Fail(RequestStatusCode::NotFound);
    });
    rules.Add("TeamRouting", "SearchTeamByName", [](CallContext& context) {
        std::vector<std::shared_ptr<Team>> found;
        for (auto& team : AllOf<Team>(context)) {
            if (Contains(team->TeamName, TheId(context))) found.push_back(team);
        }
        CutToMaxCount(context, found);
        return Many(std::move(found));
    });
    // The status alone is the answer: success with no records means the name is free, NotFound
    // means it is taken. Case is ignored, so "Rovers" is taken as soon as some team has "rovers".
    rules.Add("TeamRouting", "UniqueNameVacant", [](CallContext& context) {
        for (auto& team : AllOf<Team>(context)) {
            if (SameIgnoringCase(team->UniqueName, TheId(context))) return RuleAnswer::Fail(RequestStatusCode::NotFound);
        }
        return RuleAnswer{};
    });
}

// ---- club: the transfer market ----

using Auction = club::PlayerTransferAuctionResponse;

// Before the first bid the starting price stands in for the current one.
std::uint32_t CurrentPrice(const Auction& auction) {
    return auction.LastBid ? auction.LastBid->BidAmount : auction.StartingPrice;
}

std::size_t BidCount(const Auction& auction) { return auction.BidHistory ? auction.BidHistory->size() : 0; }

// Both bounds are inclusive and work apart from each other: Min 20 with Max -1 accepts 20 and
// everything above. A Min of 0 is a real bound, since only negative values switch one off.
bool InRange(double value, const std::shared_ptr<::Message::Shared::RangeInt>& range) {
    // A negative bound is no bound.
    if (!range) return true;
    if (range->Min >= 0 && value < range->Min) return false;
    if (range->Max >= 0 && value > range->Max) return false;
    return true;
}

// An auction that ends exactly now is already out. Refusing auctions without a player is also what
// allows SortKey to read the player untested, so only auctions that passed here may be sorted with
// it.
bool Matches(const club::TransferFilterRequest& filter, const Auction& auction, DateTime now) {
    if (auction.Finished || auction.EndTime <= now || !auction.Player) return false;
    const auto& player = *auction.Player;
    using Filter = ::Enum::Services::Club::TransferTypeFilter;
    using Type = ::Enum::Services::Club::TransferAuctionType;
    // Each of the two filter values excludes the other kind of auction. Any other filter value
    // lets both kinds through.
    if (filter.Type == Filter::BID && auction.Type != Type::BID) return false;
    if (filter.Type == Filter::BUY_NOW && auction.Type != Type::BUY_NOW) return false;
    if (!InRange(player.AverageSkill, filter.AverageSkillRange)) return false;
    if (!InRange(player.Age, filter.AgeRange)) return false;
    if (filter.PlayingPositions && !filter.PlayingPositions->empty()) {
        const auto& wanted = *filter.PlayingPositions;
        // One position in common is enough. A player with no listed positions fails as soon as the
        // filter names one, while an empty filter list asks for nothing.
        const bool any = player.GoodPlayingPositions &&
                         std::any_of(player.GoodPlayingPositions->begin(), player.GoodPlayingPositions->end(),
                                     [&](auto position) {
                                         return std::find(wanted.begin(), wanted.end(), position) != wanted.end();
                                     });
        if (!any) return false;
    }
    if (filter.Skills) {
        // Every bound must hold, not just one. A skill the player does not list counts as 0, so a
        // Min of 1 rejects the player and a Min of 0 does not.
        for (const auto& bound : *filter.Skills) {
            if (!bound) continue;
            double value = 0;
            if (player.Skills) {
                for (const auto& skill : *player.Skills) {
                    if (skill && skill->SkillType == bound->Skill) value = skill->Value;
                }
            }
            if (!InRange(value, bound->Range)) return false;
        }
    }
    return true;
}

// Turns each sorting into one number so that a single comparison serves them all. A sorting
// outside the listed ones gives 0 for every auction, which leaves a stable sort with the order it
// was given.
double SortKey(const Auction& auction, ::Enum::Services::Club::TransferSorting sort) {
    using Sort = ::Enum::Services::Club::TransferSorting;
    const auto& player = *auction.Player;
    switch (sort) {
        case Sort::LAST_BID_PRICE: return CurrentPrice(auction);
        case Sort::BID_COUNT: return static_cast<double>(BidCount(auction));
        case Sort::END_TIME: return static_cast<double>(auction.EndTime.Ticks());
        case Sort::AVERAGE_SKILL: return player.AverageSkill;
        case Sort::POTENTIAL_SKILL: return player.PotentialSkill ? player.PotentialSkill->Max : 0;
        case Sort::AGE: return player.Age;
        case Sort::PLAYING_POSITION: return player.PlayingPositionSorting;
    }
    return 0;
}

RuleAnswer AuctionsByFilter(CallContext& context) {
    const auto& filter = RequestAt<club::TransferFilterRequest>(context);
    std::vector<std::shared_ptr<Auction>> found;
    for (auto& auction : AllOf<Auction>(context)) {
        if (Matches(filter, *auction, context.now)) found.push_back(auction);
    }
    // Equal keys keep the id order, so pages do not overlap.
    std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
        const double left = SortKey(*a, filter.Sort);
        const double right = SortKey(*b, filter.Sort);
        // Descending order swaps the comparison instead of reversing the sorted list, so auctions
        // with equal keys stay in the same order both ways. It has to remain a strict comparison,
        // as the sort requires.
        return filter.Ascending ? left < right : left > right;
    });
    auto answer = std::make_shared<club::TransferFilterResponse>();
    // Counted before the page is cut out, so the client sees the number of all matches and not
    // that of the page.
    answer->TotalAuctionCount = static_cast<std::uint32_t>(found.size());
    answer->Page = std::make_shared<::Message::Shared::ContentPage>();
    // Without a page, or with a count of 0 or less, the page size becomes the number of auctions
    // found, and page 0 then holds them all. A negative page number is read as 0.
    const std::int32_t count = filter.Page && filter.Page->Count > 0 ? filter.Page->Count : static_cast<std::int32_t>(found.size());
    const std::int32_t page = filter.Page ? std::max(0, filter.Page->Page) : 0;
    answer->Page->Count = count;
    answer->Page->Page = page;
    answer->Auctions = std::make_shared<std::vector<std::shared_ptr<Auction>>>();
    // With 25 auctions and a count of 10, page 2 starts at index 20 and holds the last 5. Page 3
    // would start at 30, so the loop does not run and the page is empty, which is not an error.
    const std::size_t start = static_cast<std::size_t>(page) * static_cast<std::size_t>(count);
    for (std::size_t i = start; i < found.size() && i < start + static_cast<std::size_t>(count); ++i) {
        answer->Auctions->push_back(found[i]);
    }
    return RuleAnswer{RequestStatusCode::HttpOK, {std::move(answer)}};
}

void AddClubRules(calls::RuleSet& rules) {
    rules.Add("ClubRouting", "GetPlayerAuctionByFilter", &AuctionsByFilter);
    rules.Add("ClubRouting", "GetPlayerAuctionByOwner", [](CallContext& context) {
        std::vector<std::shared_ptr<Auction>> found;
        for (auto& auction : AllOf<Auction>(context)) {
            // The ids of the call are owners, and an auction belongs to the owner of the player on
            // sale. Auctions without a player or an owner are left out.
            const bool owned = auction->Player && auction->Player->Owner &&
                               std::find(context.ids.begin(), context.ids.end(), *auction->Player->Owner) != context.ids.end();
            if (owned) found.push_back(auction);
        }
        return Many(std::move(found));
    });
    rules.Add("ClubRouting", "GetPlayerAuctionByBidder", [](CallContext& context) {
        std::vector<std::shared_ptr<Auction>> found;
        for (auto& auction : AllOf<Auction>(context)) {
            if (!auction->BidHistory) continue;
            // Looks through the whole bid history and not just the last bid, so a bidder who has
            // been outbid still finds the auction. An id may match either the bid's Owner or its
            // UserId. The auction is added once, however many of its bids match.
            const bool bid = std::any_of(auction->BidHistory->begin(), auction->BidHistory->end(), [&](const auto& b) {
                if (!b) return false;
                for (const auto& id : context.ids) {
                    if (b->Owner == id || b->UserId == id) return true;
                }
                return false;
            });
            if (bid) found.push_back(auction);
        }
        return Many(std::move(found));
    });
}

// ---- match ----

using Match = match::MatchResponse;

using world::Plays;

// Only a stored result finishes a match here; the state is not looked at. Unfinished matches and
// match history test the same function, so a match cannot be in both.
bool Finished(const Match& m) { return m.MatchResult != nullptr; }

std::vector<std::shared_ptr<Match>> MatchesOf(const CallContext& context, std::string_view team) {
    std::vector<std::shared_ptr<Match>> found;
    for (auto& m : AllOf<Match>(context)) {
        if (Plays(*m, team)) found.push_back(m);
    }
    return found;
}

// The sort is stable, so matches with the same start time keep the order in which the world lists
// them.
void ByStart(std::vector<std::shared_ptr<Match>>& matches, bool newestFirst) {
    std::stable_sort(matches.begin(), matches.end(), [&](const auto& a, const auto& b) {
        return newestFirst ? a->StartTime > b->StartTime : a->StartTime < b->StartTime;
    });
}

void AddMatchRules(calls::RuleSet& rules) {
    rules.Add("MatchRouting", "GetUnfinishedMatches", [](CallContext& context) {
        std::vector<std::shared_ptr<Match>> found;
        for (auto& m : MatchesOf(context, TheId(context))) {
            if (!Finished(*m)) found.push_back(m);
        }
        // No unfinished match is reported as NotFound, whereas an empty history or season below is
        // a success without records.
        if (found.empty()) return RuleAnswer::Fail(RequestStatusCode::NotFound);
        ByStart(found, false);
        return Many(std::move(found));
    });
    rules.Add("MatchRouting", "GetMatchHistory", [](CallContext& context) {
        const auto& request = RequestAt<match::MatchHistoryRequest>(context);
        std::vector<std::shared_ptr<Match>> found;
        // A request without an identifier is about the account itself. If there is no account
        // either, the empty text is used as the team.
        for (auto& m : MatchesOf(context, request.Identifier.value_or(context.account.value_or("")))) {
            if (!Finished(*m)) continue;
            // The type and the earliest start time count only when their Use flag is set;
            // otherwise the value in the request is ignored. A match that started exactly at
            // MinStartTime is kept.
            if (request.UseMatchType && m->Type != request.MatchType) continue;
            if (request.UseMinStartTime && m->StartTime < request.MinStartTime) continue;
            found.push_back(m);
        }
        ByStart(found, true);
        // Cut after sorting, so the newest matches remain. With the flag set a MaxCount of 0
        // returns no matches, unlike CutToMaxCount, where 0 means no limit.
        if (request.UseMaxCount && request.MaxCount >= 0 && found.size() > static_cast<std::size_t>(request.MaxCount)) {
            found.resize(static_cast<std::size_t>(request.MaxCount));
        }
        return Many(std::move(found));
    });
    rules.Add("MatchRouting", "GetSeasonMatches", [](CallContext& context) {
        const auto& request = RequestAt<match::SeasonMatchesRequest>(context);
        std::vector<std::shared_ptr<Match>> found;
        for (auto& m : MatchesOf(context, request.Identifier.value_or(context.account.value_or("")))) {
            if (m->CurrentSeason == static_cast<std::int32_t>(request.Season)) found.push_back(m);
        }
        ByStart(found, false);
        return Many(std::move(found));
    });
    rules.Add("MatchRouting", "GetLatestFinishedLeagueMatch", [](CallContext& context) {
        std::vector<std::shared_ptr<Match>> found;
        for (auto& m : MatchesOf(context, TheId(context))) {
            if (Finished(*m) && m->Type == ::Enum::Services::Match::MatchType::LEAGUE) found.push_back(m);
        }
        // This test must come before resize(1), which would otherwise grow an empty list by a null
        // pointer and answer with it.
        if (found.empty()) return RuleAnswer::Fail(RequestStatusCode::NotFound);
        ByStart(found, true);
        found.resize(1);
        return Many(std::move(found));
    });
    rules.Add("MatchRouting", "GetSeasonSummary", [](CallContext& context) {
        RuleAnswer answer;
        // One call can ask for several summaries. Each is looked up by an id made of identifier
        // and season, so "t1" and season 4 look for "t1-4". Those not found are skipped, and the
        // call fails only if none was found.
        for (const RecordPtr& request : context.requests) {
            const auto& season = static_cast<const match::SeasonMatchesRequest&>(*request);
            const std::string id = season.Identifier.value_or("") + "-" + std::to_string(season.Season);
            if (context.world) {
                if (RecordPtr found = context.world->Find(match::SeasonSummaryResponse::Desc(), id)) {
                    answer.records.push_back(std::move(found));
                }
            }
        }
        if (answer.records.empty()) return RuleAnswer::Fail(RequestStatusCode::NotFound);
        return answer;
    });
}

// ---- league ----

std::shared_ptr<league::LeagueTrackerResponse> CurrentTracker(const CallContext& context) {
    // The unfinished tracker with the highest season: of season 4 finished, 5 open and 6 open, it
    // is 6. Null when all trackers are finished or there is none.
    std::shared_ptr<league::LeagueTrackerResponse> current;
    for (auto& tracker : AllOf<league::LeagueTrackerResponse>(context)) {
        if (tracker->Finished) continue;
        if (!current || tracker->Season > current->Season) current = tracker;
    }
    return current;
}

void AddLeagueRules(calls::RuleSet& rules) {
    rules.Add("LeagueMatchMakerRouting", "GetCurrentLeagueTracker", [](CallContext& context) {
        auto current = CurrentTracker(context);
        if (!current) return RuleAnswer::Fail(RequestStatusCode::NotFound);
        return Many<league::LeagueTrackerResponse>({current});
    });
    rules.Add("LeagueMatchMakerRouting", "GetLeagueTracker", [](CallContext& context) {
        std::vector<std::shared_ptr<league::LeagueTrackerResponse>> found;
        for (const RecordPtr& request : context.requests) {
            const auto season = static_cast<const league::LeagueTrackerGetRequest&>(*request).Season;
            // The requests are answered one after another, so the records follow the order of the
            // requests, and a season asked for twice is returned twice.
            for (auto& tracker : AllOf<league::LeagueTrackerResponse>(context)) {
                if (tracker->Season == season) found.push_back(tracker);
            }
        }
        return Many(std::move(found));
    });
    rules.Add("LeagueMatchMakerRouting", "GetTrackedGroupLeague", [](CallContext& context) {
        const auto current = CurrentTracker(context);
        std::vector<std::shared_ptr<league::TrackedGroupLeagueResponse>> found;
        for (const RecordPtr& request : context.requests) {
            const auto& wanted = static_cast<const league::TrackedGroupLeagueGetGroupRequest&>(*request);
            // A negative season stands for the current one. With a current tracker of season 5, a
            // request for -1 looks for season 5; without a tracker the negative number is compared
            // as it is.
            const std::int32_t season =
                wanted.Season < 0 && current ? static_cast<std::int32_t>(current->Season) : wanted.Season;
            for (auto& tracked : AllOf<league::TrackedGroupLeagueResponse>(context)) {
                if (tracked->Season == season && tracked->LeagueIdentifier == wanted.LeagueIdentifier &&
                    tracked->GroupIndex == wanted.GroupIndex) {
                    found.push_back(tracked);
                }
            }
        }
        return Many(std::move(found));
    });
    rules.Add("LeagueMatchMakerRouting", "GetTrackedVoidLeague", [](CallContext& context) {
        const auto current = CurrentTracker(context);
        std::vector<std::shared_ptr<league::TrackedVoidLeagueResponse>> found;
        for (const RecordPtr& request : context.requests) {
            const auto& wanted = static_cast<const league::TrackedVoidLeagueGetVoidRequest&>(*request);
            // The same rule for a negative season as for group leagues. The league is then found
            // by its owner instead of by league and group index.
            const std::int32_t season =
                wanted.Season < 0 && current ? static_cast<std::int32_t>(current->Season) : wanted.Season;
            for (auto& tracked : AllOf<league::TrackedVoidLeagueResponse>(context)) {
                if (tracked->Season == season && tracked->Owner == wanted.Owner) found.push_back(tracked);
            }
        }
        return Many(std::move(found));
    });
}

// ---- leaderboards ----

using LeagueRecord = ::network::rules::ITrackedLeagueResponseExtensions::LeagueRecord;

// The table of the tracked group league of that id by the shared league-table
// rule (every user, bots too, with the results of its fixtures so far); a
// leaderboard of no league is empty.
std::vector<std::shared_ptr<::Message::Services::Leaderboard::LeaderboardEntryResponse>> BoardOf(
    const CallContext& context, const LeagueRecord& config, const std::optional<std::string>& board) {
    using Entry = ::Message::Services::Leaderboard::LeaderboardEntryResponse;
    std::vector<std::shared_ptr<Entry>> entries;
    // A missing board id, world or league configuration gives an empty board, so callers need not
    // tell these cases apart.
    if (!board || !context.world || !config.Value1()) return entries;
    const auto tracked = std::dynamic_pointer_cast<league::TrackedGroupLeagueResponse>(
        context.world->Find(league::TrackedGroupLeagueResponse::Desc(), *board));
    if (!tracked || !tracked->Users) return entries;
    auto teams = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>>>();
    for (const auto& user : *tracked->Users) {
        if (!user || !user->Identifier) continue;
        // The table rule gets the team records next to the league. A user whose team is not stored
        // is left out of `teams` but remains in the tracked league that is passed on.
        if (auto team = std::dynamic_pointer_cast<::Message::Services::Team::TeamResponse>(
                context.world->Find(::Message::Services::Team::TeamResponse::Desc(), *user->Identifier))) {
            teams->push_back(std::move(team));
        }
    }
    const Entry::Entries table =
        ::network::rules::ITrackedLeagueResponseExtensions::LeaderboardEntries(tracked, config, false, true, teams);
    // The table may come back null, in which case the board stays empty. The assignment copies
    // pointers, so the time set on the next line is written into the entries of the table
    // themselves.
    if (table) entries.assign(table->begin(), table->end());
    for (auto& entry : entries) entry->Timestamp = context.now;
    return entries;
}

void AddLeaderboardRules(calls::RuleSet& rules, const LeagueRecord& config) {
    namespace board = ::Message::Services::Leaderboard;
    // Each handler captures its own copy of `config`, because the handlers are called after this
    // function has returned and its reference parameter is gone.
    rules.Add("LeaderboardRouting", "GetLeaderboard", [config](CallContext& context) {
        RuleAnswer answer;
        for (const RecordPtr& request : context.requests) {
            const auto& wanted = static_cast<const board::TopLeaderboardRequest&>(*request);
            auto top = std::make_shared<board::TopLeaderboardResponse>();
            top->Identifier = wanted.Identifier;
            top->Timestamp = context.now;
            top->Type = wanted.Type;
            top->Group = wanted.Group;
            auto entries = BoardOf(context, config, wanted.Identifier);
            // Taken before the cut below: a board of 14 teams asked for its top 3 returns 3
            // entries and a total of 14.
            top->TotalEntryCount = static_cast<std::uint32_t>(entries.size());
            // Here 0 is a real limit and gives an empty list, and a negative count returns the
            // whole board.
            if (wanted.TopEntriesCount >= 0 && entries.size() > static_cast<std::size_t>(wanted.TopEntriesCount)) {
                entries.resize(static_cast<std::size_t>(wanted.TopEntriesCount));
            }
            top->TopEntries = std::make_shared<std::vector<std::shared_ptr<board::LeaderboardEntryResponse>>>(std::move(entries));
            answer.records.push_back(std::move(top));
        }
        return answer;
    });
    // Builds the full board for each request and picks out the user's row, since a place in the
    // table exists only in relation to the other teams. A user who is not on the board adds
    // nothing, and the call still succeeds.
    rules.Add("LeaderboardRouting", "GetLeaderboardEntry", [config](CallContext& context) {
        RuleAnswer answer;
        for (const RecordPtr& request : context.requests) {
            const auto& wanted = static_cast<const board::UserLeaderboardRequest&>(*request);
            for (auto& entry : BoardOf(context, config, wanted.Identifier)) {
                if (entry->Identifier == wanted.UserId) answer.records.push_back(std::move(entry));
            }
        }
        return answer;
    });
}

// ---- player ----

void AddPlayerRules(calls::RuleSet& rules) {
    using List = ::Message::Services::Player::RecruitableAcademyPlayerListResponse;
    rules.Add("PlayerRouting", "GetRecruitableAcademyPlayerListsByOwner", [](CallContext& context) {
        std::vector<std::shared_ptr<List>> found;
        for (auto& list : AllOf<List>(context)) {
            const bool owned = std::any_of(context.ids.begin(), context.ids.end(), [&](const std::string& owner) {
                // The owner is read from the list's id, which has the form owner, "-academy-",
                // index. Including "-academy-" in the prefix keeps owner "u1" from also matching
                // "u10-academy-0".
                return list->Identifier && list->Identifier->starts_with(owner + "-academy-");
            });
            if (owned) found.push_back(list);
        }
        return Many(std::move(found));
    });
    // A scout's results are the players reserved for the scout's owner.
    rules.Add("PlayerRouting", "GetScoutResultsByOwner", [](CallContext& context) {
        using Scouted = ::Message::Services::Player::ScoutablePlayerResponse;
        std::vector<std::shared_ptr<Scouted>> found;
        for (auto& scouted : AllOf<Scouted>(context)) {
            if (scouted->Reservation && scouted->Reservation->UserId == TheId(context)) found.push_back(scouted);
        }
        return Many(std::move(found));
    });
    rules.Add("PlayerRouting", "GetSignedScoutResultsByOwner", [](CallContext& context) {
        using Signed = ::Message::Services::Player::SignedScoutResultResponse;
        std::vector<std::shared_ptr<Signed>> found;
        for (auto& result : AllOf<Signed>(context)) {
            // Ownership is that of the player as kept in the result's snapshot, not of a player
            // record looked up now.
            if (result->PlayerSnapshot && result->PlayerSnapshot->Owner == TheId(context)) found.push_back(result);
        }
        return Many(std::move(found));
    });
    rules.Add("PlayerRouting", "GetRecruitableAcademyPlayerList", [](CallContext& context) {
        RuleAnswer answer;
        for (const RecordPtr& request : context.requests) {
            const auto& wanted = static_cast<const ::Message::Services::Player::RecruitableAcademyPlayerListRequest&>(*request);
            const std::string owner = wanted.Identifier.value_or(context.account.value_or(""));
            // Must build the same id form that the search by owner relies on: owner "u1" and index
            // 2 give "u1-academy-2". A list that is not stored is passed over without an error.
            const std::string id = owner + "-academy-" + std::to_string(wanted.ListIndex);
            if (context.world) {
                if (RecordPtr list = context.world->Find(List::Desc(), id)) answer.records.push_back(std::move(list));
            }
        }
        return answer;
    });
    rules.Add("PlayerRouting", "GetMarketplacePlayers", &Empty);
    rules.Add("PlayerRouting", "GetPlayerNameAlias", [](CallContext& context) {
        const auto& request = RequestAt<::Message::Services::Player::PlayerNameAliasRequest>(context);
        auto answer = std::make_shared<::Message::Services::Player::PlayerNameAliasResponse>();
        answer->Nationality = request.Nationality;
        answer->NameType = request.NameType;
        // The names come back unchanged as their own aliases, in the same order. A request without
        // names gets an empty list, so Aliases is never null.
        answer->Aliases = request.Names ? std::make_shared<std::vector<std::optional<std::string>>>(*request.Names)
                                        : std::make_shared<std::vector<std::optional<std::string>>>();
        answer->Timestamp = context.now;
        return RuleAnswer{RequestStatusCode::HttpOK, {std::move(answer)}};
    });
}

// ---- social ----

void AddSocialRules(calls::RuleSet& rules) {
    // A user's friends are the friend records the user owns; their "userid" is the friend.
    rules.Add("SocialRouting", "GetFriendByUser", [](CallContext& context) {
        std::vector<std::shared_ptr<social::FriendResponse>> found;
        for (auto& entry : AllOf<social::FriendResponse>(context)) {
            if (entry->Owner && std::find(context.ids.begin(), context.ids.end(), *entry->Owner) != context.ids.end()) {
                found.push_back(entry);
            }
        }
        return Many(std::move(found));
    });
    using Message = social::ChatMessageResponse;
    rules.Add("SocialRouting", "GetChatHistory", [](CallContext& context) {
        const auto& request = RequestAt<social::ChatHistoryRequest>(context);
        std::vector<std::shared_ptr<Message>> messages;
        for (auto& message : AllOf<Message>(context)) {
            if (message->ChatId == request.ChatId) messages.push_back(message);
        }
        // Newest first. Both the oldest time and the cut below depend on this order.
        std::stable_sort(messages.begin(), messages.end(), [](const auto& a, const auto& b) { return a->Date > b->Date; });
        auto answer = std::make_shared<social::ChatHistoryResponse>();
        answer->Identifier = request.ChatId;
        answer->Timestamp = context.now;
        // Taken from the whole chat before paging, so it can be earlier than the last message
        // returned. It is left unset for a chat without messages.
        if (!messages.empty()) answer->OldestMessageTime = messages.back()->Date;
        answer->Messages = std::make_shared<std::vector<std::shared_ptr<Message>>>();
        // A start time of 0 ticks asks for the newest messages. Any other is an exclusive upper
        // limit: with dates 5, 4, 3, 2, 1, a start of 4 and a maximum of 2, the answer holds 3 and
        // 2.
        const bool fromNewest = request.StartTime.Ticks() == 0;
        for (auto& message : messages) {
            // Tested before each message is added, so the limit is not exceeded. A maximum of 0 or
            // less means no limit.
            if (request.MaxMessageCount > 0 && answer->Messages->size() >= static_cast<std::size_t>(request.MaxMessageCount)) break;
            if (fromNewest || message->Date < request.StartTime) answer->Messages->push_back(message);
        }
        return RuleAnswer{RequestStatusCode::HttpOK, {std::move(answer)}};
    });

    using Group = group::SocialGroupResponse;
    // A group's finished social-league seasons: the local world plays none yet.
    rules.Add("SocialLeagueRouting", "GetSocialLeagueSummaryByGroup", &Empty);
    rules.Add("SocialLeagueRouting", "GetSocialGroupByUser", [](CallContext& context) {
        std::vector<std::shared_ptr<Group>> found;
        for (const std::string& user : context.ids) {
            // Two lookups lead to the group: the membership is stored under the user's id, and it
            // names the group. Without a world the membership is null and the loop moves on, which
            // is why the second lookup can use the world untested.
            const auto membership = context.world ? std::dynamic_pointer_cast<group::SocialGroupUserResponse>(
                                                        context.world->Find(group::SocialGroupUserResponse::Desc(), user))
                                                  : nullptr;
            if (!membership || !membership->Group || !membership->Group->SocialGroupId) continue;
            if (auto found_group = std::dynamic_pointer_cast<Group>(
                    context.world->Find(Group::Desc(), *membership->Group->SocialGroupId))) {
                found.push_back(std::move(found_group));
            }
        }
        if (found.empty()) return RuleAnswer::Fail(RequestStatusCode::NotFound);
        return Many(std::move(found));
    });
    rules.Add("SocialLeagueRouting", "GetSocialGroupRecommendByUser", [](CallContext& context) {
        std::vector<std::shared_ptr<Group>> found;
        for (auto& candidate : AllOf<Group>(context)) {
            if (candidate->Private) continue;
            // A group is dropped if any of the given users is already a member. One without a
            // member list has no members and is recommended, provided it is not private.
            const bool member = candidate->Members &&
                                std::any_of(candidate->Members->begin(), candidate->Members->end(), [&](const auto& m) {
                                    return m && std::find(context.ids.begin(), context.ids.end(),
                                                          m->Identifier.value_or("")) != context.ids.end();
                                });
            if (!member) found.push_back(candidate);
        }
        CutToMaxCount(context, found);
        return Many(std::move(found));
    });
    rules.Add("SocialLeagueRouting", "SearchSocialGroupByName", [](CallContext& context) {
        std::vector<std::shared_ptr<Group>> found;
        for (auto& candidate : AllOf<Group>(context)) {
            // Private groups are found by name too; only the recommendations above leave them out.
            if (Contains(candidate->Name, TheId(context))) found.push_back(candidate);
        }
        CutToMaxCount(context, found);
        return Many(std::move(found));
    });
}

// ---- account ----

void AddAccountRules(calls::RuleSet& rules) {
    using Inbox = ::Message::Services::Inbox::InboxMessageResponse;
    rules.Add("InboxRouting", "GetInboxMessageByUser", [](CallContext& context) {
        using Target = ::Enum::Services::Inbox::InboxMessageTarget;
        std::vector<std::shared_ptr<Inbox>> found;
        for (auto& message : AllOf<Inbox>(context)) {
            // Global messages reach every user, and personal ones only the user named by TargetId.
            // Messages with another kind of target are not returned.
            if (message->Target == Target::GLOBAL || (message->Target == Target::USER && message->TargetId == TheId(context))) {
                found.push_back(message);
            }
        }
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->Date > b->Date; });
        return Many(std::move(found));
    });
    using Transaction = ::Message::Services::GameAccount::CurrencyTransactionResponse;
    rules.Add("GameAccountRouting", "QueryCurrencyTransactions", [](CallContext& context) {
        const auto& query = RequestAt<::Message::Services::GameAccount::CurrencyTransactionQuery>(context);
        // A missing or empty list means the query does not restrict that property, so a query
        // without lists accepts all types, currencies and labels.
        const auto holds = [](const auto& list, auto value) {
            return !list || list->empty() || std::find(list->begin(), list->end(), value) != list->end();
        };
        std::vector<std::shared_ptr<Transaction>> found;
        for (auto& transaction : AllOf<Transaction>(context)) {
            // The user is taken from the call's account and not from the query, so a query cannot
            // ask for the transactions of another user.
            if (transaction->UserId != context.account) continue;
            if (!holds(query.TransactionTypes, transaction->TransactionType) ||
                !holds(query.CurrencyTypes, transaction->CurrencyType) || !holds(query.Labels, transaction->Label)) {
                continue;
            }
            // The flag chooses which of the two dates is held against the window. Both ends of the
            // window are inclusive.
            const DateTime when = query.UseCreationDate ? transaction->CreationDate : transaction->Date;
            // The client's queries leave the use-date flags unset and count
            // on the window all the same; unset dates span every time.
            if (when < query.StartDate || when > query.EndDate) continue;
            found.push_back(transaction);
        }
        // The order goes by Date whichever date was tested above. Sorting before the cut makes
        // MaxCount keep the latest transactions.
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->Date > b->Date; });
        if (query.MaxCount > 0 && found.size() > static_cast<std::size_t>(query.MaxCount)) {
            found.resize(static_cast<std::size_t>(query.MaxCount));
        }
        return Many(std::move(found));
    });
    rules.Add("VKDAccountRouting", "GetExternalItems", &Empty);
    rules.Add("VKDAccountRouting", "GetExternalShopItems", &Empty);
    rules.Add("VKDAccountRouting", "GetVKDAccountByGameAccount", &NotFound);
    rules.Add("VKDAccountRouting", "GetTotalVKDAccountAmount", [](CallContext&) {
        return RuleAnswer{RequestStatusCode::HttpOK, {std::make_shared<::Message::Services::VKDAccount::Int>()}};
    });
    rules.Add("AssetStorageRouting", "GetAssetList", &Empty);
    rules.Add("AssetStorageRouting", "GetAsset", &Empty);
    rules.Add("AssetStorageRouting", "GetAssetInFolder", &Empty);
}

// ---- challenge ----

void AddChallengeRules(calls::RuleSet& rules) {
    using Tracker = ::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse;
    // Returns all stored trackers without looking at the ids of the call.
    const auto stored = [](CallContext& context) { return Many(AllOf<Tracker>(context)); };
    rules.Add("ChallengeMatchMakerRouting", "GetChallengeTrackersByUser", stored);
    rules.Add("ChallengeMatchMakerRouting", "GetUpcomingChallengeTrackersByUser", [](CallContext& context) {
        std::vector<std::shared_ptr<Tracker>> found;
        for (auto& tracker : AllOf<Tracker>(context)) {
            // Strictly later than now, while the active trackers below include the present
            // instant, so a tracker is never upcoming and active at once.
            if (tracker->JoinableTime > context.now) found.push_back(tracker);
        }
        return Many(std::move(found));
    });
    rules.Add("ChallengeMatchMakerRouting", "GetAllActiveTrackers", [](CallContext& context) {
        std::vector<std::shared_ptr<Tracker>> found;
        for (auto& tracker : AllOf<Tracker>(context)) {
            // A finish time of 0 ticks means that no end is set, and such a tracker stays active
            // from its joinable time on. One that finishes exactly now is no longer active.
            if (tracker->JoinableTime <= context.now && (tracker->FinishTime.Ticks() == 0 || tracker->FinishTime > context.now)) {
                found.push_back(tracker);
            }
        }
        return Many(std::move(found));
    });
    // The queue of every tracker open to join; nobody else waits in a local world.
    rules.Add("ChallengeMatchMakerRouting", "GetAllChallengeQueues", [](CallContext& context) {
        using namespace ::Message::Services::ChallengeMatchMaker;
        RuleAnswer answer;
        for (auto& tracker : AllOf<Tracker>(context)) {
            // Goes by the stored state and not by the times, so this list can differ from that of
            // the active trackers.
            if (tracker->State != ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState::JOINABLE) continue;
            auto info = std::make_shared<ChallengeQueueInfoResponse>();
            info->Timestamp = context.now;
            info->QueueData = std::make_shared<ChallengeQueueData>();
            info->QueueData->Challenge = tracker->Challenge;
            info->QueueData->TrackerId = tracker->Identifier;
            answer.records.push_back(std::move(info));
        }
        return answer;
    });
    rules.Add("ChallengeMatchMakerRouting", "GetBotTeamsBySkill", [](CallContext& context) {
        using Team = ::Message::Services::Team::TeamResponse;
        const auto& request = RequestAt<::Message::Services::ChallengeMatchMaker::SkillRangeRequest>(context);
        std::vector<std::shared_ptr<Team>> found;
        for (auto& team : AllOf<Team>(context)) {
            // Having a Bot part is what makes a team a bot team here. A request without a range
            // accepts them all, and a negative bound is open on that side.
            if (team->Bot && InRange(team->Bot->AverageSkill, request.SkillRange)) found.push_back(team);
        }
        return Many(std::move(found));
    });
}

}  // namespace

// The configuration is needed for the leaderboards alone. The shared pointer is moved into the
// record that the leaderboard handlers copy, which keeps it alive as long as those handlers.
void AddReadRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::LeagueConfig> leagueConfig) {
    AddTeamRules(rules);
    AddClubRules(rules);
    AddMatchRules(rules);
    AddLeagueRules(rules);
    AddLeaderboardRules(rules, LeagueRecord(std::move(leagueConfig)));
    AddPlayerRules(rules);
    AddSocialRules(rules);
    AddAccountRules(rules);
    AddChallengeRules(rules);
}

}  // namespace tools::local_service::reads
