#pragma once
// The records in which the screens receive chat messages: one record type per
// kind of message behind IChatMessageDataContainer, and the record of the
// team that sent a message.
//
// The message records are immutable values; lists hold them through the
// interface. A sender record is shared by every record of one sender in one
// history. Texts that came from another user (Text, ImageUrl, TeamName,
// SignedTeamName) are made valid UTF-8 when the record is built: the JSON
// reader keeps a peer's bytes as they arrive, and the screens' text renderer
// must never see malformed sequences.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/match/records/match_schedule_records.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/social/records/social_group_records.h"
#include "client_data/team/containers/team_emblem_data_container.h"
#include "client_data/team/containers/team_jersey_data_container.h"
#include "network/core/enums/social.h"
#include "platform/time/date_time.h"

namespace Message::Services::Team {
class JerseyData;
}

namespace client_data::social::chats {

using ChatMessageType = ::Enum::Services::Social::ChatMessageType;
using platform::time::DateTime;

class ChatSenderDataContainer {
public:
    // IsMyMessage compares `guid` with the signed-in team's id now.
    ChatSenderDataContainer(std::string guid, std::string teamName, team::containers::TeamEmblemDataContainer teamEmblem);

    const std::string& GUID() const noexcept { return guid_; }
    const std::string& TeamName() const noexcept { return teamName_; }
    const team::containers::TeamEmblemDataContainer& TeamEmblem() const noexcept { return teamEmblem_; }
    bool IsMyMessage() const noexcept { return isMyMessage_; }

private:
    std::string guid_;
    std::string teamName_;
    team::containers::TeamEmblemDataContainer teamEmblem_;
    bool isMyMessage_ = false;
};

using ChatSender = std::shared_ptr<const ChatSenderDataContainer>;

class IChatMessageDataContainer {
public:
    virtual ~IChatMessageDataContainer() = default;

    // Empty for a message the client made up.
    virtual const std::string& GUID() const = 0;
    virtual ChatMessageType Type() const = 0;
    // None when the message names no sender, the sender was not read, or the
    // message is unsupported.
    virtual const ChatSender& Sender() const = 0;
    // For display, on the device clock.
    virtual DateTime DateLocal() const = 0;
    // For ordering and comparison, on the server clock.
    virtual DateTime DateServer() const = 0;
};

using ChatMessage = std::shared_ptr<const IChatMessageDataContainer>;
using ChatMessages = std::shared_ptr<std::vector<ChatMessage>>;

// The part every record shares; DateLocal is DateServer without the server
// clock's offset.
class ChatMessageDataContainerBase : public IChatMessageDataContainer {
public:
    const std::string& GUID() const override { return guid_; }
    ChatMessageType Type() const override { return type_; }
    const ChatSender& Sender() const override { return sender_; }
    DateTime DateLocal() const override { return dateLocal_; }
    DateTime DateServer() const override { return dateServer_; }

protected:
    ChatMessageDataContainerBase(std::string guid, ChatMessageType type, ChatSender sender, DateTime dateServer);

private:
    std::string guid_;
    ChatMessageType type_;
    ChatSender sender_;
    DateTime dateLocal_;
    DateTime dateServer_;
};

class ChatMessageTextDataContainer final : public ChatMessageDataContainerBase {
public:
    ChatMessageTextDataContainer(std::string guid, ChatMessageType type, ChatSender sender, DateTime dateServer,
                                 const std::optional<std::string>& text, bool textIsModified);

    const std::string& Text() const noexcept { return text_; }
    // The service's flag; the client always sends false.
    bool TextIsModified() const noexcept { return textIsModified_; }

private:
    std::string text_;
    bool textIsModified_;
};

class ChatMessageImageDataContainer final : public ChatMessageDataContainerBase {
public:
    ChatMessageImageDataContainer(std::string guid, ChatMessageType type, ChatSender sender, DateTime dateServer,
                                  const std::optional<std::string>& imageUrl);

    const std::string& ImageUrl() const noexcept { return imageUrl_; }

private:
    std::string imageUrl_;
};

class ChatMessageTextEmoteContainer final : public ChatMessageDataContainerBase {
public:
    ChatMessageTextEmoteContainer(std::string guid, ChatMessageType type, ChatSender sender, DateTime dateServer,
                                  std::int32_t textEmoteType, bool ghostMessage);

    std::int32_t TextEmoteType() const noexcept { return textEmoteType_; }
    // True for an emote the client made up for a bot opponent.
    bool GhostMessage() const noexcept { return ghostMessage_; }

private:
    std::int32_t textEmoteType_;
    bool ghostMessage_;
};

class ChatMessagePlayerLoanDataContainer final : public ChatMessageDataContainerBase {
public:
    // No jersey gives the default jersey.
    ChatMessagePlayerLoanDataContainer(std::string guid, ChatMessageType type, ChatSender sender, DateTime dateServer,
                                       player::containers::PlayerDataContainer player,
                                       const std::shared_ptr<const ::Message::Services::Team::JerseyData>& jersey,
                                       const std::string& signedTeamName);

    // The team that owns the player now; empty when the player has no owner.
    const std::string& SignedTeamName() const noexcept { return signedTeamName_; }
    const player::containers::PlayerDataContainer& Player() const noexcept { return player_; }
    const team::containers::TeamJerseyDataContainer& Jersey() const noexcept { return jersey_; }

private:
    std::string signedTeamName_;
    player::containers::PlayerDataContainer player_;
    team::containers::TeamJerseyDataContainer jersey_;
};

class ChatMessageMatchResultDataContainer final : public ChatMessageDataContainerBase {
public:
    ChatMessageMatchResultDataContainer(std::string guid, ChatMessageType type, ChatSender sender, DateTime dateServer,
                                        match::records::MatchHistoryEntryDataContainer matchResult);

    const match::records::MatchHistoryEntryDataContainer& MatchResult() const noexcept { return matchResult_; }

private:
    match::records::MatchHistoryEntryDataContainer matchResult_;
};

class ChatMessageSocialLeagueTrophyDataContainer final : public ChatMessageDataContainerBase {
public:
    ChatMessageSocialLeagueTrophyDataContainer(std::string guid, ChatMessageType type, ChatSender sender,
                                               DateTime dateServer, records::SocialLeagueTrophyDataContainer trophy);

    const records::SocialLeagueTrophyDataContainer& Trophy() const noexcept { return trophy_; }

private:
    records::SocialLeagueTrophyDataContainer trophy_;
};

class ChatMessageSocialLeagueRecordDataContainer final : public ChatMessageDataContainerBase {
public:
    ChatMessageSocialLeagueRecordDataContainer(std::string guid, ChatMessageType type, ChatSender sender,
                                               DateTime dateServer, records::SocialLeagueRecordDataContainer record);

    const records::SocialLeagueRecordDataContainer& Record() const noexcept { return record_; }

private:
    records::SocialLeagueRecordDataContainer record_;
};

}  // namespace client_data::social::chats
