/*
 * Holds the request paths as shared constants, so a test can hand them to the fixture's Serve or
 * Refuse without spelling them out. A constant ending in "/" is a prefix: GET_SOCIAL_GROUP_PATH
 * with "g1" appended gives "/api/socialleague/getsocialgroup/g1". The others are complete as they
 * stand, so appending to them would name a different path.
 */
#pragma once
// The social and social-league services as the loopback double serves them:
// the paths the routings reach (ids follow the paths ending in "/").

#include <string>

namespace test_kit::social {

// The three lookups by user take the id of the user at the end.
inline const std::string GET_FRIEND_BY_USER_PATH = "/api/social/getfriendbyuser/";
inline const std::string GET_FRIEND_REQUEST_BY_USER_PATH = "/api/social/getfriendrequestbyuser/";
inline const std::string GET_FRIEND_MATCH_REQUEST_BY_USER_PATH = "/api/social/getfriendmatchrequestbyuser/";
inline const std::string CREATE_FRIEND_REQUEST_PATH = "/api/social/createfriendrequest";
inline const std::string CREATE_FRIEND_MATCH_REQUEST_PATH = "/api/social/createfriendmatchrequest";
inline const std::string RESPOND_TO_FRIEND_REQUEST_PATH = "/api/social/respondtofriendrequest";
inline const std::string RESPOND_TO_FRIEND_MATCH_REQUEST_PATH = "/api/social/respondtofriendmatchrequest";

// From here the paths belong to the social-league service, which has its own prefix.
inline const std::string GET_SOCIAL_GROUP_USER_PATH = "/api/socialleague/getsocialgroupuser/";
inline const std::string GET_SOCIAL_GROUP_PATH = "/api/socialleague/getsocialgroup/";
inline const std::string CREATE_SOCIAL_GROUP_PATH = "/api/socialleague/createsocialgroup";
inline const std::string PATCH_SOCIAL_GROUP_PATH = "/api/socialleague/patchsocialgroup";
inline const std::string JOIN_SOCIAL_GROUP_PATH = "/api/socialleague/joinsocialgroup";
inline const std::string REMOVE_USER_FROM_SOCIAL_GROUP_PATH = "/api/socialleague/removeuserfromsocialgroup";
inline const std::string SET_SOCIAL_GROUP_ADMIN_PATH = "/api/socialleague/setsocialgroupadmin";
// Unlike the changes listed just above it, this one ends in "/" and needs an id appended.
inline const std::string CLAIM_SOCIAL_LEAGUE_PACK_PATH = "/api/socialleague/claimsocialleaguepack/";
inline const std::string GET_SOCIAL_GROUP_INVITE_BY_USER_PATH = "/api/socialleague/getsocialgroupinvitebyuser/";
inline const std::string CREATE_SOCIAL_GROUP_INVITE_PATH = "/api/socialleague/createsocialgroupinvite";
inline const std::string RESPOND_TO_SOCIAL_GROUP_INVITE_PATH = "/api/socialleague/respondtosocialgroupinvite";
inline const std::string GET_SOCIAL_LEAGUE_SUMMARY_BY_GROUP_PATH = "/api/socialleague/getsocialleaguesummarybygroup/";

// Belongs to a third service, for maker accounts; MakerAccount builds a record for its answers.
inline const std::string GET_ACCOUNT_BY_GAME_ACCOUNT_PATH = "/api/vkdaccount/getvkdaccountbygameaccount/";

}  // namespace test_kit::social
