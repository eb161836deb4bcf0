#pragma once
// Social groups, one per user, their members being the account and bot users:
//
//   CreateSocialGroup           a group founded by the account, its admin, with
//                               the group's chat; the name checked as a club
//                               name is (711 too long, 710 a forbidden pattern,
//                               712 a listed word)
//                               and unused (706); 403 for a founder other than
//                               the account, 706 for a user in a group already
//   JoinSocialGroup             the account joins an open group, or a private
//                               one it is invited to; 403 in another's name, a
//                               private group without invitation or a full one
//   RemoveUserFromSocialGroup   the account leaves, or an admin removes a
//                               member; 403 for a member removing another
//   PatchSocialGroup            description and privacy changed by an admin
//   SetSocialGroupAdmin         a member's admin right set by an admin (403)
//   CreateSocialGroupInvite     a member of the group invites a bot user of no
//                               group; 403 in another's name or for a group of
//                               others, 706 for a member or one invited already
//   RespondToSocialGroupInvite  the account's invitation accepted (it joins) or
//                               declined; 403 for another's
//   RemoveSocialGroupInvite     an invitation the account sent or received
//                               removed; 403 for another's
//   ClaimSocialLeaguePack       the last of the account's unclaimed social-
//                               league packs given and opened, once (704 when
//                               none is left); 701 when its cards do not fit;
//                               403 for another user
//
// The clock has an invited bot answer after a seeded delay of seconds to a
// minute, mostly with yes.

#include <memory>

#include "network/config/card/card_document.h"
#include "network/config/club/club_document.h"
#include "network/config/platform/public_document.h"
#include "network/config/social/social_document.h"
#include "network/config/team/team_document.h"
#include "tools/local_service/calls/rules.h"
#include "tools/local_service/rules/clock/service_clock.h"

namespace tools::local_service::rules {

struct GroupDocuments {
    std::shared_ptr<const ::Config::SocialConfig> social;
    std::shared_ptr<const ::Config::PublicConfig> publicConfig;
    std::shared_ptr<const ::Config::TeamConfig> team;
    std::shared_ptr<const ::Config::CardConfig> cards;
    std::shared_ptr<const ::Config::ClubConfig> club;
};

void AddGroupRules(calls::RuleSet& rules, ServiceClock& clock, GroupDocuments documents);

}  // namespace tools::local_service::rules
