/*
 * Lets a test script the service's answers, drive one ChatData, and read back the requests it
 * sent. Makers build messages, histories and teams in the service's own response types; the Serve
 * methods turn them into replies on a path, and Fetches and Sent decode the bodies that arrived on
 * the same paths. The documents are served to the client and also kept as members, so the configs
 * passed straight to a chat agree with what a request would fetch. Answers must be routed before
 * the call that needs them. Tear-down empties the process-wide maps that the next test would
 * otherwise inherit.
 */
#pragma once
// What the chat tests share: the social fixture with the social, player and
// league documents and an empty translation map served, the chat paths of
// the social service, makers of messages and histories, and the teams and
// players the records read (one bulk team read per call).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/match/cache/match_manager.h"
#include "client_data/social/chats/chat_data.h"
#include "client_data/social/manager/social_manager.h"
#include "common/json/json_reader.h"
#include "network/core/message/network_message.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/config/social/social_document.h"
#include "network/messages/team/team.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/translation_map.h"
#include "testing/social/social_fixture.h"
#include "testing/social/social_makers.h"

namespace client_data::social::chats::test {

namespace Social = ::Message::Services::Social;
namespace kit = test_kit::player_data;
using platform::time::DateTime;
using platform::time::TimeSpan;
using MessagePtr = std::shared_ptr<ChatMessageResponse>;

// Both paths serve as the key for routing replies and for looking up the calls and bodies
// received, so the two sides can't drift apart.
inline const std::string GET_CHAT_HISTORY_PATH = "/api/social/getchathistory";
inline const std::string SEND_CHAT_MESSAGE_PATH = "/api/social/sendchatmessage";

// A server date some minutes after the loop's start.
inline DateTime At(double minutes) { return test_kit::social::kStart + TimeSpan::FromMinutes(minutes); }

// ---- messages ----

inline MessagePtr Message(std::string id, ChatMessageType type, std::optional<std::string> sender, DateTime date) {
    // The common part of each maker, with no data block set. Used directly, it gives a message
    // whose type has no content. The chat id is fixed to the default id of Chat() and Fetches().
    auto message = std::make_shared<ChatMessageResponse>();
    message->Identifier = std::move(id);
    message->ChatId = "chat";
    message->Type = type;
    message->SenderId = std::move(sender);
    message->Date = date;
    return message;
}
// Null as the sender gives a message from nobody, which the records show with a null sender.
inline MessagePtr Text(std::string id, std::optional<std::string> sender, DateTime date, std::string text,
                       bool modified = false) {
    auto message = Message(std::move(id), ChatMessageType::TEXT, std::move(sender), date);
    message->DataText = std::make_shared<Social::ChatMessageTextData>();
    message->DataText->Text = std::move(text);
    message->DataText->IsModified = modified;
    return message;
}
inline MessagePtr Image(std::string id, std::optional<std::string> sender, DateTime date, std::string url) {
    auto message = Message(std::move(id), ChatMessageType::IMAGE, std::move(sender), date);
    message->DataImage = std::make_shared<Social::ChatMessageImageData>();
    message->DataImage->ImageUrl = std::move(url);
    return message;
}
inline MessagePtr Emote(std::string id, std::optional<std::string> sender, DateTime date, std::int32_t emote,
                        bool ghost = false) {
    auto message = Message(std::move(id), ChatMessageType::EMOTE_TEXT, std::move(sender), date);
    message->DataTextEmote = std::make_shared<Social::ChatMessageTextEmoteData>();
    message->DataTextEmote->textEmote = emote;
    // The ghost flag belongs to the message itself, unlike the emote number, which sits in the
    // data block.
    message->GhostMessage = ghost;
    return message;
}
// Both ids are optional so that a test can tell an absent id from an empty one. An offer lacking
// its loan id builds no record, yet its player id still reaches the store hook.
inline MessagePtr LoanOffer(std::string id, std::optional<std::string> sender, DateTime date,
                            std::optional<std::string> playerId, std::optional<std::string> loanId) {
    auto message = Message(std::move(id), ChatMessageType::PLAYER_LOAN_OFFER, std::move(sender), date);
    message->DataPlayerLoanOffer = std::make_shared<Social::ChatMessagePlayerLoanOfferData>();
    message->DataPlayerLoanOffer->PlayerId = std::move(playerId);
    message->DataPlayerLoanOffer->LoanId = std::move(loanId);
    return message;
}

// The history of `chatId`, newest message first.
inline std::shared_ptr<ChatHistoryResponse> History(std::string chatId, std::vector<MessagePtr> messages) {
    // The messages are kept in the order given and not sorted, so callers list them from the
    // latest date down. The list is always set, even when empty; a test that needs a null list
    // resets it afterwards.
    auto history = std::make_shared<ChatHistoryResponse>();
    history->Identifier = std::move(chatId);
    history->Messages = std::make_shared<std::vector<MessagePtr>>(std::move(messages));
    return history;
}

// ---- teams ----

inline std::shared_ptr<::Message::Services::Team::EmblemData> Emblem(std::string mainColor) {
    // Only the main colour varies between emblems, so comparing two of them tells whose team it
    // is.
    auto emblem = std::make_shared<::Message::Services::Team::EmblemData>();
    emblem->Shape = ::Enum::Services::Team::EmblemShape::SHAPE_2;
    emblem->Symbol = ::Enum::Services::Team::EmblemSymbol::SYMBOL_1;
    emblem->MainColor = std::move(mainColor);
    emblem->BorderColor = "#000000";
    return emblem;
}
// Team `id` named "Team <id>" with its own emblem colour.
inline std::shared_ptr<::Message::Services::Team::TeamResponse> ChatTeam(const std::string& id) {
    auto team = kit::Team(id, "Team " + id);
    // The colour is a marker made from the id, such as "#a" for team a, and need not be a real
    // colour.
    team->Emblem = Emblem("#" + id);
    return team;
}

// The message in a sent request body; a body without one fails the test.
template <class T>
std::shared_ptr<T> ContentIn(const std::string& body) {
    const auto envelope = common::json::Deserializer::Deserialize<network::core::message::NetworkMessage<T>>(body);
    std::shared_ptr<T> content;
    // Checks in turn that the envelope parsed, that it yields a content, and that the content is
    // not null. EXPECT is used because the fatal assertions only work in functions returning void.
    EXPECT_TRUE(envelope && envelope->TryGetContent(content) && content) << body;
    // An empty message stands in after a failure, so callers can read its fields without a null
    // check and the test goes on to report its other mismatches.
    return content ? content : std::make_shared<T>();
}

// Base for tests that work on chats through the social manager's shared map.
class ChatTest : public test_kit::social::SocialTest {
protected:
    // The base set-up comes first, because the document answers and the translation map are then
    // registered on its config and service.
    void SetUp() override {
        SocialTest::SetUp();
        socialDocument = test_kit::social::SocialDocument();
        socialDocument->Chat->ClientChatHistoryLength = 25;
        config.Answer<::Config::SocialConfig>(socialDocument);
        config.Answer<::Config::PlayerConfig>(::Config::PlayerConfig::GetResponseFromValue(kit::SquadPlayerConfig()));
        leagueDocument = kit::LeagueWithSeasons({test_kit::social::kStart});
        config.Answer<::Config::LeagueConfig>(leagueDocument);
        kit::ServeEmptyTranslationMap(service, config);
    }
    // The match map, the translation map and the player config are static and outlive the fixture,
    // so they are emptied here to keep one test's data out of the next.
    void TearDown() override {
        SocialTest::TearDown();
        kit::EmptyMap(match::cache::MatchManager::Matches());
        kit::ClearTranslationMap();
        ::Config::PlayerConfig::Clear();
    }

    // The documents as the requests fetch them, built here.
    ChatConfigs Configs() const {
        // Built anew on each call from the member documents, so a change a test makes to
        // socialDocument or leagueDocument shows in the next call.
        return ChatConfigs(test_kit::social::EnglishTexts({}), test_kit::social::SocialValue(socialDocument),
                           kit::SquadPlayerConfig(), ::Config::LeagueConfig::FromResponse(*leagueDocument));
    }
    // While the map holds the id, each call gives the same chat, and with it the cached history. A
    // test can therefore call this repeatedly instead of keeping a pointer.
    static std::shared_ptr<ChatData> Chat(const std::string& id = "chat") {
        return manager::SocialManager::Chats()->GetOrCreate(id);
    }

    // Serves the histories in turn (the last for every later fetch).
    void ServeHistories(const std::vector<std::shared_ptr<ChatHistoryResponse>>& histories) {
        std::vector<test_kit::http::Reply> replies;
        // The service answers with lists, so each history is wrapped in a list of one. With a
        // single history, every fetch gets that same answer.
        for (const auto& history : histories) replies.push_back(kit::Answer(std::vector{history}));
        service.Route(GET_CHAT_HISTORY_PATH, std::move(replies));
    }
    // Serves `ids`' teams in one read.
    void ServeTeams(const std::vector<std::string>& ids) {
        // The path is made from the whole id list, so serving {"a", "b"} answers the joint read of
        // both and not a read of a alone.
        std::vector<std::shared_ptr<::Message::Services::Team::TeamResponse>> teams;
        for (const std::string& id : ids) teams.push_back(ChatTeam(id));
        service.Route(kit::GetTeamPath(ids), kit::Answer(teams));
    }

    // The history fetches sent: (start time, count) of each.
    std::vector<std::pair<DateTime, std::int32_t>> Fetches(const std::string& chatId = "chat") const {
        std::vector<std::pair<DateTime, std::int32_t>> fetches;
        for (const std::string& body : Bodies(GET_CHAT_HISTORY_PATH)) {
            const auto request = ContentIn<::Message::Services::Social::ChatHistoryRequest>(body);
            // Also checks the chat id of each request, so a fetch for another chat fails the test
            // instead of being counted silently.
            EXPECT_EQ(request->ChatId, chatId) << body;
            fetches.emplace_back(request->StartTime, request->MaxMessageCount);
        }
        return fetches;
    }
    // The messages sent, in order.
    std::vector<std::shared_ptr<ChatMessageCreateRequest>> Sent() const {
        std::vector<std::shared_ptr<ChatMessageCreateRequest>> sent;
        for (const std::string& body : Bodies(SEND_CHAT_MESSAGE_PATH)) {
            sent.push_back(ContentIn<ChatMessageCreateRequest>(body));
        }
        return sent;
    }

    // Shared with the config answers registered in SetUp and read again by Configs().
    std::shared_ptr<::Config::SocialConfigResponse> socialDocument;
    std::shared_ptr<::Config::LeagueConfigResponse> leagueDocument;
};

}  // namespace client_data::social::chats::test
