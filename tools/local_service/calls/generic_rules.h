#pragma once
// The rules of the standard call shapes, which need no code of their own:
//
//   status only                     200 without content
//   GET, id or ids, "...By<Member>" the records whose <Member> holds one of the
//                                   ids: Owner for ByOwner; UserId, else Owner,
//                                   for ByUser (UserId for incoming and Owner
//                                   for outgoing requests when the call has
//                                   those options); else <Member> or <Member>Id
//   GET, ids, many                  the records with those ids, in order; unknown
//                                   ids left out ("...ById" and "...ByIds" name
//                                   the records' own ids)
//   GET, id, one                    the record with that id
//   PATCH of database requests      each request's patch operations applied to
//                                   the stored record of its id; the changed
//                                   records answered; a record the user does not
//                                   own gives 403
//
// A read that finds nothing answers 704 when the call expects NotFound (one:
// always). The records are those of the response class. Narrowing options are
// honoured: without "includeseasonrecords" the season records are left out,
// "maxcount" above 0 cuts the list; "nomodifications" changes nothing.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tools/local_service/calls/rules.h"

namespace tools::local_service::calls {

// The rule of the call's shape; none when the call needs a named one (its
// shape is another, or a by-member call whose class has no such member).
std::optional<Rule> GenericRule(const ServedCall& call, const world::WorldStore& store);

// The classes a world keeps: the response classes of `calls` that are
// database records (NetworkDatabaseResponse), each once.
std::vector<const world::MessageClass*> RecordClasses(std::span<const ServedCall> calls);

// Whether `account` owns `record`: its owner (world::OwnerOf) is the account,
// or, for a class without owner, its id is.
bool Owns(std::string_view account, const world::Record& record);

}  // namespace tools::local_service::calls
