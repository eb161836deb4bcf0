/*
 * Builds the immutable records that screens read, doing all conversion in the constructors so that
 * the accessors only return stored values. Each message record passes its id, type, sender and
 * server date to the common base, which derives the local date, and then stores its own content.
 * Strings from other users pass through the UTF-8 repair on the way in. Whether a sender is the
 * signed-in team is also settled here, so a record does not follow a later sign-in or sign-out.
 */
#include "client_data/social/chats/chat_message_records.h"

#include <utility>

#include "client_data/callbacks/my_identifier.h"
#include "network/core/time/server_time.h"
#include "network/messages/team/team_response.h"
#include "platform/text/utf.h"

namespace client_data::social::chats {

namespace {

// Absent and empty text both become an empty string, so screens need no null case. Malformed bytes
// are replaced, not dropped: "a", 0xFF, "b" becomes "a", U+FFFD, "b".
std::string Shown(const std::optional<std::string>& text) {
    return text ? platform::text::ToValidUtf8(*text) : std::string();
}

}  // namespace

ChatSenderDataContainer::ChatSenderDataContainer(std::string guid, std::string teamName,
                                                 team::containers::TeamEmblemDataContainer teamEmblem)
    : guid_(std::move(guid)),
      teamName_(platform::text::ToValidUtf8(teamName)),
      teamEmblem_(std::move(teamEmblem)) {
    // The signed-in id is read once, at construction. The comparison uses guid_, since the
    // parameter has already been moved from. With nobody signed in there is no value, and the
    // sender is not mine whatever its id.
    const std::optional<std::string> me = callbacks::MyIdentifier::Value();
    isMyMessage_ = me.has_value() && *me == guid_;
}

// Both dates come from one server date, and the clock offset is applied once, here. Ordering
// should use the server date, which doesn't depend on the offset.
ChatMessageDataContainerBase::ChatMessageDataContainerBase(std::string guid, ChatMessageType type, ChatSender sender,
                                                           DateTime dateServer)
    : guid_(std::move(guid)),
      type_(type),
      sender_(std::move(sender)),
      dateLocal_(network::core::time::ServerToLocalTimeUtc(dateServer)),
      dateServer_(dateServer) {}

ChatMessageTextDataContainer::ChatMessageTextDataContainer(std::string guid, ChatMessageType type, ChatSender sender,
                                                           DateTime dateServer, const std::optional<std::string>& text,
                                                           bool textIsModified)
    : ChatMessageDataContainerBase(std::move(guid), type, std::move(sender), dateServer),
      text_(Shown(text)),
      textIsModified_(textIsModified) {}

// Only the encoding of the address is repaired; whether it is a usable address is not checked.
ChatMessageImageDataContainer::ChatMessageImageDataContainer(std::string guid, ChatMessageType type, ChatSender sender,
                                                             DateTime dateServer,
                                                             const std::optional<std::string>& imageUrl)
    : ChatMessageDataContainerBase(std::move(guid), type, std::move(sender), dateServer), imageUrl_(Shown(imageUrl)) {}

// The emote number is stored as received, without a range check, so a screen must cope with
// numbers it has no emote for.
ChatMessageTextEmoteContainer::ChatMessageTextEmoteContainer(std::string guid, ChatMessageType type, ChatSender sender,
                                                             DateTime dateServer, std::int32_t textEmoteType,
                                                             bool ghostMessage)
    : ChatMessageDataContainerBase(std::move(guid), type, std::move(sender), dateServer),
      textEmoteType_(textEmoteType),
      ghostMessage_(ghostMessage) {}

// The jersey is converted to its own record here, and null gives the same value as a default-built
// one. The caller supplies the owner's name and jersey, as the sender may be a different team.
ChatMessagePlayerLoanDataContainer::ChatMessagePlayerLoanDataContainer(
    std::string guid, ChatMessageType type, ChatSender sender, DateTime dateServer,
    player::containers::PlayerDataContainer player,
    const std::shared_ptr<const ::Message::Services::Team::JerseyData>& jersey, const std::string& signedTeamName)
    : ChatMessageDataContainerBase(std::move(guid), type, std::move(sender), dateServer),
      signedTeamName_(platform::text::ToValidUtf8(signedTeamName)),
      player_(std::move(player)),
      jersey_(jersey) {}

// The result arrives as a finished record and is stored unchanged; the same holds for the trophy
// and record kinds below.
ChatMessageMatchResultDataContainer::ChatMessageMatchResultDataContainer(
    std::string guid, ChatMessageType type, ChatSender sender, DateTime dateServer,
    match::records::MatchHistoryEntryDataContainer matchResult)
    : ChatMessageDataContainerBase(std::move(guid), type, std::move(sender), dateServer),
      matchResult_(std::move(matchResult)) {}

ChatMessageSocialLeagueTrophyDataContainer::ChatMessageSocialLeagueTrophyDataContainer(
    std::string guid, ChatMessageType type, ChatSender sender, DateTime dateServer,
    records::SocialLeagueTrophyDataContainer trophy)
    : ChatMessageDataContainerBase(std::move(guid), type, std::move(sender), dateServer), trophy_(std::move(trophy)) {}

ChatMessageSocialLeagueRecordDataContainer::ChatMessageSocialLeagueRecordDataContainer(
    std::string guid, ChatMessageType type, ChatSender sender, DateTime dateServer,
    records::SocialLeagueRecordDataContainer record)
    : ChatMessageDataContainerBase(std::move(guid), type, std::move(sender), dateServer), record_(std::move(record)) {}

}  // namespace client_data::social::chats
