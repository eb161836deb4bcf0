/*
 * Keeps friendships and friend requests as records in the account's world and has bots act on
 * them. Four call handlers create, answer and remove these records; AddFriendRules registers them
 * and gives the clock a source that works out, from the stored requests alone, when a bot should
 * answer or ask. Handlers and clock work share the world transaction, and an accepted request
 * becomes two friendship records, one per side, through Decide on either path. Planned work
 * carries only a string key, so it looks the world up again when it runs.
 */
#include "tools/local_service/rules/social/friend_rules.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/messages/social/friends.h"
#include "network/messages/team/team_response.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/rules/social/social_records.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RequestStatusCode;
using calls::RuleAnswer;
using platform::time::DateTime;
using social::Find;
using social::Forbidden;
using social::RequestAt;
namespace msg = ::Message::Services::Social;
using State = ::Enum::Services::Social::FriendRequestState;
using FriendRequest = msg::FriendRequestResponse;

// A friendship record stands for one direction: Owner's list holds UserId. This scan therefore
// finds one side only, and a record without an Owner matches nobody. The result is a separate
// vector, so callers may remove records from the world while they loop over it.
std::vector<std::shared_ptr<msg::FriendResponse>> FriendshipsOf(const world::Transaction& world, const std::string& owner) {
    std::vector<std::shared_ptr<msg::FriendResponse>> found;
    for (auto& record : world.All(msg::FriendResponse::Desc())) {
        auto friendship = std::static_pointer_cast<msg::FriendResponse>(record);
        if (friendship->Owner == owner) found.push_back(std::move(friendship));
    }
    return found;
}

// Looks only at a's list. The answer holds for both directions as long as friendships are added
// and removed in pairs, as Decide and RemoveFriend do.
bool Friends(const world::Transaction& world, const std::string& a, const std::string& b) {
    for (const auto& friendship : FriendshipsOf(world, a))
        if (friendship->UserId == b) return true;
    return false;
}

// Direction does not matter here: a pending request from A to B also blocks a new one from B to A.
// Answered requests are skipped, so after a decline the same two users may have a new request.
bool OpenBetween(const world::Transaction& world, const std::string& a, const std::string& b) {
    for (const auto& record : world.All(FriendRequest::Desc())) {
        const auto& request = static_cast<const FriendRequest&>(*record);
        if (request.State != State::PENDING) continue;
        if ((request.Owner == a && request.UserId == b) || (request.Owner == b && request.UserId == a)) return true;
    }
    return false;
}

// `owner`'s friend list gains `friendId`, unless it holds it already.
void AddFriendship(world::Transaction& world, const std::string& owner, const std::string& friendId) {
    if (Friends(world, owner, friendId)) return;
    msg::FriendResponse friendship;
    friendship.Identifier = world::FreeId(world, msg::FriendResponse::Desc(), "friend");
    friendship.Owner = owner;
    friendship.UserId = friendId;
    friendship.Outcomes = std::make_shared<std::vector<std::shared_ptr<msg::OutcomeCount>>>();
    world.Put(friendship);
}

// Both ways of answering, Respond for the account and BotAnswer for a bot, end here. Accepting a
// request from A to B adds B to A's list and A to B's; AddFriendship skips a side that is there
// already. Owner and UserId are dereferenced on acceptance, so the caller must have made sure that
// both are set.
void Decide(world::Transaction& world, FriendRequest& request, bool accept) {
    request.State = accept ? State::ACCEPTED : State::DECLINED;
    world.Put(request);
    if (!accept) return;
    AddFriendship(world, *request.Owner, *request.UserId);
    AddFriendship(world, *request.UserId, *request.Owner);
}

RuleAnswer Create(CallContext& context) {
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    std::vector<world::RecordPtr> made;
    for (std::size_t i = 0; i < context.requests.size(); ++i) {
        const auto& request = RequestAt<msg::FriendRequestCreateRequest>(context, i);
        // An absent Owner compares unequal to the account and is refused too. The next check
        // dereferences UserId, so it has to come after IsBot has passed it.
        if (request.Owner != account || !social::IsBot(world, request.UserId)) return Forbidden();
        if (Friends(world, account, *request.UserId) || OpenBetween(world, account, *request.UserId))
            return social::Fail(RequestStatusCode::AlreadyExists);
        auto stored = std::make_shared<FriendRequest>();
        stored->Identifier = world::FreeId(world, FriendRequest::Desc(), "friend-request");
        stored->Owner = account;
        stored->UserId = request.UserId;
        stored->Date = context.now;
        stored->State = State::PENDING;
        world.Put(*stored);
        made.push_back(std::move(stored));
    }
    return RuleAnswer{RequestStatusCode::HttpOK, std::move(made)};
}

// Only the receiver may answer, and only while the request is pending. The order of the checks
// decides the status: a missing request is reported before a foreign one, and a foreign one before
// an answered one.
RuleAnswer Respond(CallContext& context) {
    world::Transaction& world = *context.world;
    const auto& decision = RequestAt<msg::FriendRequestDecisionRequest>(context);
    const auto request = Find<FriendRequest>(world, decision.Identifier);
    if (!request) return social::Fail(RequestStatusCode::NotFound);
    // Owner is tested as well because Decide dereferences it to add the friendships.
    if (request->UserId != context.account || !request->Owner) return Forbidden();
    if (request->State != State::PENDING) return social::Fail(RequestStatusCode::AlreadyExists);
    Decide(world, *request, decision.Accept);
    return RuleAnswer{};
}

// Sender and receiver may both remove a request, whatever its state. Removing an accepted one
// leaves the friendship records alone, and it lets Stranger draw a bot again that only this
// request had ruled out.
RuleAnswer RemoveRequest(CallContext& context) {
    world::Transaction& world = *context.world;
    for (const std::string& id : context.ids) {
        const auto request = Find<FriendRequest>(world, id);
        if (!request) return social::Fail(RequestStatusCode::NotFound);
        if (request->Owner != context.account && request->UserId != context.account) return Forbidden();
        world.Remove(FriendRequest::Desc(), id);
    }
    return RuleAnswer{};
}

// The ids are those of friendship records on the account's own list, not of users. The mirrored
// record is found by its users, since the two sides have separate ids. The request that led to the
// friendship stays, so its bot still counts as known to Stranger.
RuleAnswer RemoveFriend(CallContext& context) {
    world::Transaction& world = *context.world;
    for (const std::string& id : context.ids) {
        const auto friendship = Find<msg::FriendResponse>(world, id);
        if (!friendship) return social::Fail(RequestStatusCode::NotFound);
        if (friendship->Owner != context.account) return Forbidden();
        world.Remove(msg::FriendResponse::Desc(), id);
        if (!friendship->UserId) continue;
        for (const auto& other : FriendshipsOf(world, *friendship->UserId))
            if (other->UserId == context.account) world.Remove(msg::FriendResponse::Desc(), *other->Identifier);
    }
    return RuleAnswer{};
}

void BotAnswer(world::Transaction& world, const std::string& id) {
    const auto request = Find<FriendRequest>(world, id);
    // The work was planned earlier and holds only the id. The request may have been removed or
    // answered since then, so the conditions of the clock source are tested again, and a stale
    // event ends without a change or a push.
    if (!request || request->State != State::PENDING || request->Owner != world.Account() || !social::IsBot(world, request->UserId))
        return;
    // Decided before the push is queued, so that the queued record carries the new state.
    Decide(world, *request, social::BotSaysYes(world, "friend-request/" + id));
    push::Outbox::QueueRecord(world, network::core::push::PushType::PushFriendRequestRespond, request);
}

// A bot that is neither a friend of the account nor in a request with it,
// drawn for `what`; none when every bot is.
std::optional<std::string> Stranger(const world::Transaction& world, const std::string& what) {
    std::vector<std::optional<std::string>> known{world.Account()};
    for (const auto& friendship : FriendshipsOf(world, world.Account())) known.push_back(friendship->UserId);
    // Requests count in every state, so a bot that was declined does not ask again while that
    // request is stored.
    for (const auto& record : world.All(FriendRequest::Desc())) {
        const auto& request = static_cast<const FriendRequest&>(*record);
        if (request.Owner == world.Account()) known.push_back(request.UserId);
        if (request.UserId == world.Account()) known.push_back(request.Owner);
    }
    return BotTeam(world, known, what);
}

void BotAsks(world::Transaction& world, const std::string& what, DateTime time) {
    // Drawn anew when the work runs, because friendships and requests may have changed since it
    // was planned. If no bot is left by then, nothing is stored or pushed.
    const auto bot = Stranger(world, what);
    if (!bot) return;
    auto request = std::make_shared<FriendRequest>();
    request->Identifier = world::FreeId(world, FriendRequest::Desc(), "friend-request");
    request->Owner = bot;
    request->UserId = world.Account();
    request->Date = time;
    request->State = State::PENDING;
    world.Put(*request);
    push::Outbox::QueueRecord(world, network::core::push::PushType::PushFriendRequestCreated, request);
}

}  // namespace

void AddFriendRules(calls::RuleSet& rules, ServiceClock& clock) {
    rules.Add("SocialRouting", "CreateFriendRequest", &Create);
    rules.Add("SocialRouting", "RespondToFriendRequest", &Respond);
    rules.Add("SocialRouting", "RemoveFriendRequest", &RemoveRequest);
    rules.Add("SocialRouting", "RemoveFriend", &RemoveFriend);

    // The source only reads the world and returns what is due and when; the changes happen in the
    // lambdas it hands over. These capture ids and keys by value, since the records and locals
    // here are gone when they run.
    clock.AddSource([](const world::Transaction& world) {
        std::vector<DueWork> work;
        for (const auto& record : world.All(FriendRequest::Desc())) {
            const auto& request = static_cast<const FriendRequest&>(*record);
            if (!request.Identifier || request.State != State::PENDING || request.Owner != world.Account() ||
                !social::IsBot(world, request.UserId))
                continue;
            const std::string id = *request.Identifier;
            // The key names the request, so several open requests are answered independently. Time
            // and answer are both drawn under the same "friend-request/" string, which BotAnswer
            // builds again from the id.
            work.push_back({"friend-answer/" + id, social::BotAnswerTime(world, "friend-request/" + id, request.Date),
                            [id](world::Transaction& w, DateTime) { BotAnswer(w, id); }});
        }
        // With no bot's request open, another bot asks a while after the
        // latest request changed: one at a time, until every bot is a friend.
        std::optional<DateTime> latest;
        for (const auto& record : world.All(FriendRequest::Desc())) {
            const auto& request = static_cast<const FriendRequest&>(*record);
            if (request.UserId != world.Account() && request.Owner != world.Account()) continue;
            // Returns the answers gathered above and plans no new question. A pending request that
            // the account sent does not stop here; it only counts towards the latest change.
            if (request.UserId == world.Account() && request.State == State::PENDING) return work;
            // Its last change: when it was made or answered.
            const DateTime changed = world.Stamp(FriendRequest::Desc(), *request.Identifier).value_or(request.Date);
            // With requests changed at 10:00 and 10:05, latest ends as 10:05, and the next
            // question is timed from there.
            if (!latest || changed > *latest) latest = changed;
        }
        // Without any request of the account there is no moment to count from, so no bot asks.
        if (!latest) return work;
        // The ticks make the key new whenever a later change moves latest, which gives the next
        // question its own time and its own draw of a bot.
        const std::string what = "friend-ask/" + std::to_string(latest->Ticks());
        if (!Stranger(world, what)) return work;
        work.push_back({what, social::BotAnswerTime(world, what, *latest),
                        [what](world::Transaction& w, DateTime time) { BotAsks(w, what, time); }});
        return work;
    });
}

}  // namespace tools::local_service::rules
