// The world maker and the committed seed: the committed seed number writes
// exactly the committed files, every record reads and validates with its
// class, and every reference between records resolves.

#include "tools/local_service/world_maker/world_maker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "common/reflection/type_info.h"

#include "network/config/card/card_document.h"
#include "network/config/card/card.h"
#include "network/config/economy/promo_code.h"
#include "network/config/reward_track/manager_level.h"
#include "network/config/reward_track/reward_track_definitions.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/reward_track/season_pass.h"
#include "network/config/reward_track/spinner.h"
#include "network/link/protocol/guid.h"
#include "network/messages/club/club_response.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "network/messages/reward_track/reward_response.h"
#include "network/messages/shop/shop.h"
#include "network/messages/club/transfer.h"
#include "network/messages/league_match_maker/league_rounds.h"
#include "network/messages/league_match_maker/leagues.h"
#include "network/messages/match/match_response.h"
#include "network/messages/player/marketplace.h"
#include "network/messages/player/player_response.h"
#include "network/messages/social/chat.h"
#include "network/messages/social/friends.h"
#include "network/messages/social_league/social_groups.h"
#include "network/messages/team/team_response.h"
#include "network/rules/league/match_utils.h"
#include "testing/fs/temporary_folder.h"
#include "tools/local_service/calls/generic_rules.h"
#include "tools/local_service/calls/served_calls.h"
#include "tools/local_service/local_service.h"
#include "tools/local_service/world/records.h"
#include "tools/local_service/world/seed.h"

namespace tools::local_service::world_maker {
namespace {

namespace fs = std::filesystem;
using world::RecordPtr;
namespace player = ::Message::Services::Player;

// Binary mode keeps the bytes as they are on disk, with no line-end translation, so a comparison
// of two results is exact. A file that does not open reads as an empty string rather than an
// error.
std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The bare names, not the paths, so that two folders can be compared with each other. The set
// sorts them, because a directory iterator promises no order. Subfolders are named but not
// entered.
std::set<std::string> FilesOf(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.insert(entry.path().filename().string());
    return files;
}

// The translation keys (TranslationLink's "key") of `object` at every depth.
void CollectKeys(const common::reflection::Described& object, std::set<std::string>& keys);

// One step of the walk that CollectKeys starts: a record goes back to CollectKeys, and a list
// whose elements are records is taken element by element through this same function. Slots of
// other kinds hold no link this walk looks for and are passed over.
void CollectSlot(common::reflection::ConstSlot slot, std::set<std::string>& keys) {
    using common::reflection::TypeKind;
    if (slot.type->kind == TypeKind::Record) {
        // A record member may be unset; peek then gives null and the branch of the walk ends here.
        if (const auto* inner = slot.type->record->peek(slot.address)) CollectKeys(*inner, keys);
    } else if (slot.type->IsArrayOrList() && slot.type->element->kind == TypeKind::Record) {
        common::reflection::ForEachElement(slot, [&](std::size_t, common::reflection::ConstSlot item) { CollectSlot(item, keys); });
    }
}

// Calls CollectSlot on each member, and CollectSlot calls back for nested records, so the depth of
// the walk is the depth of the object. Keys are added to the caller's set, which lets several
// objects share one result and drops repeats.
void CollectKeys(const common::reflection::Described& object, std::set<std::string>& keys) {
    const common::reflection::ClassDesc& type = object.GetClassDesc();
    if (type.Name() == "TranslationLink") {
        if (const auto* key = world::TextMember(type, "Key")) {
            // The cast is unchecked: it relies on the class named TranslationLink being a
            // world::Record, which the name test above stands for. An unset or empty key is left
            // out, since it names no text.
            const auto text = world::TextOf(static_cast<const world::Record&>(object), *key);
            if (text && !text->empty()) keys.insert(*text);
        }
        // A link ends the walk; its own members are not searched for further links.
        return;
    }
    for (const common::reflection::MemberDesc* member : type.Members()) CollectSlot(member->Of(object), keys);
}

// Loads the committed seed through the classes of the served calls. GoogleTest builds a new
// fixture for each test, so every test starts from its own store and a fresh load, and a load that
// throws fails the test before its body runs.
class CommittedSeed : public ::testing::Test {
protected:
    CommittedSeed()
        : classes(calls::RecordClasses(calls::ServedCalls())),
          store(std::nullopt, classes),
          seed(world::Seed::Load(DefaultSeedFolder(), store)) {}

    // The seed files records under their class name, so T's described name picks the list. The
    // cast gives null for a record that is not a T, and the tests use the pointers without asking,
    // so the name and the C++ type must agree.
    template <class T>
    std::vector<std::shared_ptr<T>> All() const {
        std::vector<std::shared_ptr<T>> all;
        for (const RecordPtr& record : seed.Of(T::Desc().Name())) all.push_back(std::dynamic_pointer_cast<T>(record));
        return all;
    }
    // The ids of one class for membership tests. The id is dereferenced without a check, so a
    // record of this class must have one. Duplicate ids fold into one entry and do not show here.
    std::set<std::string> Ids(std::string_view type) const {
        std::set<std::string> ids;
        for (const RecordPtr& record : seed.Of(type)) ids.insert(*world::IdOf(*record));
        return ids;
    }

    // The order of these three members matters: they are initialised as declared, the store is
    // built from the classes, and the seed is loaded with the store. Moving one up would hand an
    // unbuilt object to another's constructor.
    std::vector<const world::MessageClass*> classes;
    world::WorldStore store;
    world::Seed seed;
};

// Draws the world again into a temporary folder and compares it with the committed one, first the
// file names, then the bytes. A change in the maker, the samples or the name lists that alters the
// output therefore needs the seed written again.
TEST_F(CommittedSeed, TheCommittedSeedNumberWritesExactlyTheCommittedFiles) {
    test_kit::fs::TemporaryFolder out;
    const auto records = MakeWorld(LoadSamples(DefaultSamplesFolder()), DefaultNamesFile(), DEFAULT_SEED);
    world::Seed::Write(out.Path(), records, classes);
    // An assertion, not an expectation: the loop below walks only the new folder's names, so an
    // extra committed file would go unnoticed without this.
    ASSERT_EQ(FilesOf(out.Path()), FilesOf(DefaultSeedFolder()));
    for (const std::string& file : FilesOf(out.Path())) {
        EXPECT_EQ(ReadAll(out.Path() / file), ReadAll(DefaultSeedFolder() / file))
            << file << " differs: run kld_local_world_maker --out tools/local_service/seed";
    }
    // Another seed number draws another world.
    const auto other = MakeWorld(LoadSamples(DefaultSamplesFolder()), DefaultNamesFile(), DEFAULT_SEED + 1);
    // Joins the JSON of the records in their order, so a difference in any one record, or in the
    // order, makes the texts differ.
    const auto text = [](const std::vector<RecordPtr>& all) {
        std::string joined;
        for (const RecordPtr& record : all) joined += common::json::Serializer::Serialize(*record);
        return joined;
    };
    EXPECT_NE(text(other), text(records));
}

TEST_F(CommittedSeed, TheUsersSquadFillsTheFormationWithABenchAndReserves) {
    using FormationSlot = ::Enum::Services::Player::FormationSlot;
    std::set<FormationSlot> slots;
    int bench = 0, reserves = 0, squad = 0;
    std::set<int> numbers;
    for (const auto& p : All<player::PlayerResponse>()) {
        // Players of bots and players without an owner are skipped; an unset owner compares
        // unequal to the account.
        if (p->Owner != world::SEED_ACCOUNT) continue;
        ++squad;
        EXPECT_GE(p->Age, 17);
        EXPECT_LE(p->Age, 34);
        EXPECT_TRUE(p->Contract && p->Contract->Owner == world::SEED_ACCOUNT);
        EXPECT_GT(p->DailySalary, 0);
        // insert reports false in second when the number is already there, which is how a shirt
        // number worn twice is caught.
        EXPECT_TRUE(numbers.insert(p->JerseyNumber).second) << "number " << p->JerseyNumber << " twice";
        // Three cases: BENCH, NONE for a reserve, and any other value for a place on the pitch. A
        // starter's slot must be new to the set, so with the size check below there are exactly
        // eleven starters in eleven different places.
        if (p->FormationSlot == FormationSlot::BENCH) {
            ++bench;
        } else if (p->FormationSlot == FormationSlot::NONE) {
            ++reserves;
        } else {
            EXPECT_TRUE(slots.insert(p->FormationSlot).second);
        }
    }
    // With eleven starters, a squad of 22 to 25 leaves 11 to 14 players to share between bench and
    // reserves; the checks below ask for at least one of each.
    EXPECT_GE(squad, 22);
    EXPECT_LE(squad, 25);
    EXPECT_EQ(slots.size(), 11u);
    EXPECT_GT(bench, 0);
    EXPECT_GT(reserves, 0);
}

// The live match names a player by the protocol's id, so every seeded player
// has one of that form that comes back unchanged from it, of his own.
TEST_F(CommittedSeed, EveryPlayerHasAnIdTheLiveMatchNamesHimBy) {
    std::set<std::string> named;
    for (const auto& p : All<player::PlayerResponse>()) {
        const std::string& id = *p->Identifier;
        // MatchesRegex must match the whole text, so a longer id or one with upper-case digits
        // fails.
        EXPECT_THAT(id, ::testing::MatchesRegex("[0-9a-f]{24}"));
        // Parsing the id and writing it out again must give the same text; otherwise the id a live
        // match reports would not find the seeded player.
        EXPECT_EQ(::KLDMatchProtocol::Guid(id).ToString(), id);
        EXPECT_TRUE(named.insert(::KLDMatchProtocol::Guid(id).ToString()).second) << id << " twice";
    }
    EXPECT_EQ(named.size(), All<player::PlayerResponse>().size());
    // These three tie PlayerId to the committed files: the ids it computes for the user's first
    // player, the 18th of a bot team and the third scouted player must be among those loaded.
    EXPECT_TRUE(named.count(PlayerId(DEFAULT_SEED, world::SEED_ACCOUNT, 1)));
    EXPECT_TRUE(named.count(PlayerId(DEFAULT_SEED, "bot-team-07", 18)));
    EXPECT_TRUE(named.count(PlayerId(DEFAULT_SEED, "scouted", 3)));
}

TEST(PlayerIdTest, TheSeedGroupAndNumberMakeTheId) {
    EXPECT_EQ(PlayerId(DEFAULT_SEED, "market", 2), PlayerId(DEFAULT_SEED, "market", 2));
    EXPECT_NE(PlayerId(DEFAULT_SEED + 1, "market", 2), PlayerId(DEFAULT_SEED, "market", 2));
    EXPECT_NE(PlayerId(DEFAULT_SEED, "academy", 2), PlayerId(DEFAULT_SEED, "market", 2));
    // The ids are compared as text. Numbers 9 and 10 are the telling pair: written in plain
    // decimal, "10" would sort before "9", while fixed-width hexadecimal keeps the order.
    EXPECT_LT(PlayerId(DEFAULT_SEED, "bot-team-01", 9), PlayerId(DEFAULT_SEED, "bot-team-01", 10)) << "the numbers' order";
    // One row for each way to be refused: a team number of one digit, a team number below and one
    // above the range, an unknown group, and a player number below 1 or past 65535, the largest
    // that fits sixteen bits.
    const struct {
        const char* group;
        int number;
    } refused[] = {{"bot-team-1", 1}, {"bot-team-00", 1}, {"bot-team-16", 1}, {"someone", 1}, {"market", 0}, {"market", 65536}};
    for (const auto& row : refused) EXPECT_THROW(PlayerId(DEFAULT_SEED, row.group, row.number), MakerError) << row.group;
}

TEST_F(CommittedSeed, EveryReferenceResolves) {
    const std::set<std::string> teams = Ids("TeamResponse");
    const std::set<std::string> players = Ids("PlayerResponse");
    const std::set<std::string> matches = Ids("MatchResponse");
    const std::set<std::string> clubs = Ids("ClubResponse");
    // A club carries the same id as its team, and the user's account id is a team id as well. That
    // is why owners, chat users, senders, group members and friends are all looked up in teams
    // below.
    EXPECT_EQ(teams, clubs) << "every team has its club";
    for (const auto& p : All<player::PlayerResponse>()) {
        // A player may be without an owner; only an owner that is set has to resolve.
        if (p->Owner) {
            EXPECT_TRUE(teams.count(*p->Owner)) << *p->Identifier;
        }
    }
    for (const auto& m : All<::Message::Services::Match::MatchResponse>()) {
        // Here and below, a missing id is looked up as an empty string, so a reference that must
        // be set fails like one that points nowhere.
        EXPECT_TRUE(teams.count(m->TeamHome->Identifier.value_or(""))) << *m->Identifier;
        EXPECT_TRUE(teams.count(m->TeamAway->Identifier.value_or(""))) << *m->Identifier;
    }
    for (const auto& a : All<::Message::Services::Club::PlayerTransferAuctionResponse>()) {
        ASSERT_TRUE(players.count(a->Player->Identifier.value_or(""))) << *a->Identifier;
        // Stricter than the owner check above: a player on the market must have an owner, because
        // somebody is selling him.
        EXPECT_TRUE(teams.count(a->Player->Owner.value_or(""))) << *a->Identifier;
        // An auction without bids may have no history at all.
        if (a->BidHistory) {
            for (const auto& bid : *a->BidHistory) EXPECT_TRUE(teams.count(bid->Owner.value_or(""))) << *a->Identifier;
        }
    }
    for (const auto& league : All<::Message::Services::LeagueMatchMaker::TrackedGroupLeagueResponse>()) {
        for (const auto& user : *league->Users) EXPECT_TRUE(teams.count(user->Identifier.value_or("")));
        for (const auto& round : *league->DeterministicRounds) {
            for (const auto& matchup : *round->Matchups) {
                const std::string id = matchup->MatchId.value_or("");
                // Either a stored match or a placeholder id will do; the bots' fixtures have no
                // match record of their own.
                EXPECT_TRUE(matches.count(id) || ::network::rules::FakeLeagueMatchIdentifier::IsFakeMatchIdentifier(id)) << id;
            }
        }
    }
    for (const auto& chat : All<::Message::Services::Social::ChatResponse>()) {
        for (const auto& user : *chat->Users) EXPECT_TRUE(teams.count(user->Identifier.value_or("")));
    }
    const std::set<std::string> chats = Ids("ChatResponse");
    for (const auto& message : All<::Message::Services::Social::ChatMessageResponse>()) {
        EXPECT_TRUE(chats.count(message->ChatId.value_or("")));
        EXPECT_TRUE(teams.count(message->SenderId.value_or("")));
    }
    for (const auto& group : All<::Message::Services::SocialLeague::SocialGroupResponse>()) {
        EXPECT_TRUE(chats.count(group->ChatId.value_or("")));
        for (const auto& member : *group->Members) EXPECT_TRUE(teams.count(member->Identifier.value_or("")));
    }
    // The shop sells packs the inventory service defines (packs without an owner).
    std::set<std::string> definitions;
    for (const auto& pack : All<::Message::Services::InventoryItem::PackResponse>()) {
        // A pack with an owner is one somebody holds; only those without an owner count as
        // definitions that the shop and the documents may name.
        if (!pack->Owner) definitions.insert(pack->Identifier.value_or(""));
    }
    for (const auto& shop : All<::Message::Services::Shop::ShopResponse>()) {
        for (const auto& pack : *shop->Packs) EXPECT_TRUE(definitions.count(pack->PackId.value_or("")));
        for (const auto& deal : *shop->Deals) EXPECT_TRUE(definitions.count(deal->PackId.value_or("")));
        for (const auto& offer : *shop->Offers) EXPECT_TRUE(definitions.count(offer->PackId.value_or("")));
        EXPECT_TRUE(definitions.count(shop->SpecialOffer->PackId.value_or("")));
    }
    // Every track follows a definition of the reward-track document.
    const auto samples = LoadSamples(DefaultSamplesFolder());
    std::set<std::string> trackDefinitions;
    std::set<std::string> spinnerDefinitions;
    std::set<std::string> documentPacks;
    for (const DocumentSample& document : samples.documents) {
        if (document.name != "RewardTrackConfig") continue;
        // A cast to a reference throws std::bad_cast on a mismatch, so a document filed under the
        // wrong name fails the test instead of being skipped.
        const auto& config = dynamic_cast<const ::Config::RewardTrackConfigResponse&>(*document.content);
        trackDefinitions.insert(config.Definitions->ManagerLevelTrack->Identifier.value_or(""));
        if (config.Definitions->RewardTracks) {
            for (const auto& track : *config.Definitions->RewardTracks) trackDefinitions.insert(track->Identifier.value_or(""));
        }
        // A generic lambda, so it takes whatever list type the levels have. A pass without levels
        // adds nothing, and a reward without a pack is some other kind of reward and is left out.
        const auto rewardPacks = [&](const auto& levels) {
            if (!levels) return;
            for (const auto& level : *levels) {
                for (const auto& reward : *level->Rewards) {
                    if (!reward->Pack.value_or("").empty()) documentPacks.insert(*reward->Pack);
                }
            }
        };
        if (config.Definitions->SeasonPasses) {
            for (const auto& pass : *config.Definitions->SeasonPasses) {
                trackDefinitions.insert(pass->Identifier.value_or(""));
                rewardPacks(pass->Levels);
            }
        }
        if (config.Definitions->Spinners) {
            for (const auto& spinner : *config.Definitions->Spinners) {
                spinnerDefinitions.insert(spinner->Identifier.value_or(""));
                for (const auto& prize : *spinner->SegmentDefinitions) {
                    if (!prize->PackId.value_or("").empty()) documentPacks.insert(*prize->PackId);
                }
            }
        }
    }
    for (const DocumentSample& document : samples.documents) {
        if (document.name == "PromoCodeConfig") {
            const auto& config = dynamic_cast<const ::Config::PromoCodeConfigResponse&>(*document.content);
            // Unlike the rewards and prizes above, a code's pack is added even when unset, so a
            // promo code without a pack shows up as an undefined one. The start pack below is
            // treated the same way.
            for (const auto& code : *config.Definitions) documentPacks.insert(code->RewardPack.value_or(""));
        } else if (document.name == "CardConfig") {
            const auto& config = dynamic_cast<const ::Config::CardConfigResponse&>(*document.content);
            documentPacks.insert(config.StartCards->StartPack.value_or(""));
        }
    }
    for (const auto& track : All<::Message::Services::RewardTrack::RewardTrackResponse>()) {
        EXPECT_TRUE(trackDefinitions.count(track->DefinitionId.value_or(""))) << *track->Identifier;
        EXPECT_TRUE(teams.count(track->Owner.value_or("")));
    }
    for (const auto& spinner : All<::Message::Services::RewardTrack::RewardSpinnerResponse>()) {
        EXPECT_TRUE(spinnerDefinitions.count(spinner->DefinitionId.value_or(""))) << *spinner->Identifier;
        EXPECT_TRUE(teams.count(spinner->Owner.value_or("")));
    }
    // The loop above passes on an empty list, so this makes sure there was a spinner to check.
    EXPECT_FALSE(All<::Message::Services::RewardTrack::RewardSpinnerResponse>().empty());
    // Packs the documents hand out are defined.
    for (const std::string& pack : documentPacks) EXPECT_TRUE(definitions.count(pack)) << pack;
    for (const auto& f : All<::Message::Services::Social::FriendResponse>()) {
        EXPECT_TRUE(teams.count(f->Owner.value_or("")) && teams.count(f->UserId.value_or("")));
    }
}

// The client names a round's teams from the group's users by the shared
// pairing: the user's stored fixtures must be the ones it shows, in every
// round, and a placeholder must name its own round and place.
TEST_F(CommittedSeed, TheLeagueFixturesAreTheOnesTheClientShowsInEveryRound) {
    namespace LMM = ::Message::Services::LeagueMatchMaker;
    std::map<std::string, std::shared_ptr<::Message::Services::Match::MatchResponse>> matches;
    for (const auto& m : All<::Message::Services::Match::MatchResponse>()) matches[m->Identifier.value_or("")] = m;
    const auto leagues = All<LMM::TrackedGroupLeagueResponse>();
    ASSERT_FALSE(leagues.empty());
    for (const auto& league : leagues) {
        ASSERT_TRUE(league->Users && league->DeterministicRounds);
        // For each opponent, the number of matches the user plays at home (first) and away
        // (second), gathered over all rounds of one league.
        std::map<std::string, std::pair<int, int>> homeAndAway;
        for (std::size_t r = 0; r < league->DeterministicRounds->size(); ++r) {
            const auto& matchups = *league->DeterministicRounds->at(r)->Matchups;
            int stored = 0;
            for (std::size_t k = 0; k < matchups.size(); ++k) {
                const std::string id = matchups[k]->MatchId.value_or("");
                if (::network::rules::FakeLeagueMatchIdentifier::IsFakeMatchIdentifier(id)) {
                    std::int32_t roundNr = 0;
                    std::int32_t index = 0;
                    ASSERT_TRUE(::network::rules::FakeLeagueMatchIdentifier::Deconstruct(id, roundNr, index)) << id;
                    // A placeholder counts rounds from 1 but places from 0: the third matchup of
                    // the first round (r = 0, k = 2) must carry the pair 1 and 2.
                    EXPECT_EQ(std::make_pair(roundNr, index), std::make_pair(static_cast<std::int32_t>(r) + 1,
                                                                             static_cast<std::int32_t>(k)));
                    continue;
                }
                ASSERT_TRUE(matches.count(id)) << id;
                const auto& match = *matches.at(id);
                ++stored;
                // Builds the matchup from the users' order, the round and the place, both counted
                // from 0 here. Reordering the league's users without redrawing the fixtures would
                // change the teams it shows and break the two checks below.
                const LMM::LeagueGroupMatchup shown(matchups[k], league->Users, static_cast<std::int32_t>(r),
                                                    static_cast<std::int32_t>(k));
                EXPECT_EQ(shown.Home, match.TeamHome->Identifier) << "round " << r + 1 << ", " << id;
                EXPECT_EQ(shown.Away, match.TeamAway->Identifier) << "round " << r + 1 << ", " << id;
                ASSERT_TRUE(match.League) << id;
                // RoundInSeason counts from 0, unlike the round in a placeholder id: the third
                // round is 2 here and 3 there.
                EXPECT_EQ(static_cast<std::size_t>(match.League->RoundInSeason), r) << id;
                // The side that is not a bot is taken to be the user's, so a stored match is
                // expected to have the user on one side and a bot on the other.
                const bool home = !match.TeamHome->IsBot;
                const std::string opponent = (home ? match.TeamAway : match.TeamHome)->Identifier.value_or("");
                ++(home ? homeAndAway[opponent].first : homeAndAway[opponent].second);
            }
            EXPECT_EQ(stored, 1) << "the user plays once in round " << r + 1;
        }
        // The map holds opponents only, hence the one added for the user: seven bot teams and the
        // user make a group of eight, with 14 rounds in a double round robin.
        EXPECT_EQ(homeAndAway.size() + 1, league->Users->size()) << "the user meets every other team";
        for (const auto& [opponent, sides] : homeAndAway)
            EXPECT_EQ(sides, std::make_pair(1, 1)) << "once at home and once away against " << opponent;
    }
}

// Checks one direction only: each key in use must have an entry, while an entry that nothing uses
// is accepted.
TEST_F(CommittedSeed, TheTranslationEntriesNameEveryTextOfTheWorldAndTheDocuments) {
    const SampleSet samples = LoadSamples(DefaultSamplesFolder());
    std::set<std::string> entries;
    for (const auto& entry : samples.translations) entries.insert(entry->Identifier.value_or(""));
    std::set<std::string> keys;
    for (const auto& [type, records] : seed.Classes()) {
        for (const RecordPtr& record : records) CollectKeys(*record, keys);
    }
    for (const DocumentSample& document : samples.documents) CollectKeys(*document.content, keys);
    // Without any key the loop below would pass without checking anything, for instance if the
    // walk no longer recognised the link class by its name.
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) EXPECT_TRUE(entries.count(key)) << key << " has no translation entry";
}

}  // namespace
}  // namespace tools::local_service::world_maker
