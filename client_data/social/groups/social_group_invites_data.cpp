/*
 * Connects the social-league service's invitation calls to the friend-request base. The fetch,
 * create and answer functions below are handed to the base constructor as pointers, so reading,
 * sending and answering invitations all run through the base's code, and this class holds no logic
 * of its own.
 */
#include "client_data/social/groups/social_group_invites_data.h"

#include <utility>

#include "client_data/social/groups/social_league_calls.h"

namespace client_data::social::groups {

namespace {

namespace SocialLeague = ::Message::Services::SocialLeague;
using friends::Request;
using friends::RequestMany;

std::shared_ptr<RequestMany<std::shared_ptr<SocialLeague::SocialGroupInviteResponse>>> InvitesOf(const std::string& id) {
    // The two true flags ask for incoming and outgoing invitations, so the call for u1 carries
    // incomingrequests=true and outgoingrequests=true. With either one false, the record would
    // miss a direction.
    return detail::Routing()->GetSocialGroupInviteByUser(std::optional<std::string>(id), true, true);
}

std::shared_ptr<RequestMany<std::shared_ptr<SocialLeague::SocialGroupInviteResponse>>> CreateInvite(
    std::shared_ptr<SocialLeague::SocialGroupInviteCreateRequest> request) {
    return detail::Routing()->CreateSocialGroupInvite(std::move(request));
}

std::shared_ptr<Request<>> RespondToInvite(std::shared_ptr<::Message::Services::Social::FriendRequestDecisionRequest> decision) {
    return detail::Routing()->RespondToSocialGroupInvite(std::move(decision));
}

}  // namespace

SocialGroupInvitesData::SocialGroupInvitesData(const network::cache::entry::EntryConstruction& c,
                                               std::optional<std::string> identifier)
    : FriendRequestDataBase(c, std::move(identifier), FetchOf<&InvitesOf>(), &CreateInvite, &RespondToInvite) {}

}  // namespace client_data::social::groups

KLD_CACHE_ID_DATA(, ::client_data::social::friends::FriendDataBaseResponse<::Message::Services::SocialLeague::SocialGroupInviteResponse>);
