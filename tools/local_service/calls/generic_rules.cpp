#include "tools/local_service/calls/generic_rules.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/message/patch_operation.h"
#include "tools/local_service/world/records.h"

namespace tools::local_service::calls {
namespace {

using common::reflection::ClassDesc;
using common::reflection::MemberDesc;
using world::RecordPtr;

constexpr std::string_view kBy = "By";

// Who a by-member call matches: the members it compares, each with the flag
// that narrows to it (empty: always compared).
struct ByMember {
    std::vector<std::pair<const MemberDesc*, std::string_view>> members;
};

// The <Member> of a name ending in "By<Member>"; empty for any other name,
// and for "ById" and "ByIds", which name the record's own id.
std::string_view ByMemberName(std::string_view name) {
    const std::size_t at = name.rfind(kBy);
    if (at == std::string_view::npos || at + kBy.size() >= name.size()) return {};
    const std::string_view member = name.substr(at + kBy.size());
    if (member == "Id" || member == "Ids" || member.front() < 'A' || member.front() > 'Z') return {};
    return member;
}

std::optional<ByMember> ByMemberOf(const ServedCall& call, const ClassDesc& type) {
    const std::string member(ByMemberName(call.name));
    ByMember by;
    if (member == "Owner") {
        if (const MemberDesc* owner = world::TextMember(type, "Owner")) by.members.push_back({owner, ""});
    } else if (member == "User") {
        const MemberDesc* user = world::TextMember(type, "UserId");
        const MemberDesc* owner = world::TextMember(type, "Owner");
        if (user && owner && call.HasOption("incomingrequests") && call.HasOption("outgoingrequests")) {
            by.members = {{user, "incomingrequests"}, {owner, "outgoingrequests"}};
        } else if (user || owner) {
            by.members.push_back({user ? user : owner, ""});
        }
    } else {
        const MemberDesc* found = world::TextMember(type, member);
        if (!found) found = world::TextMember(type, member + "Id");
        if (found) by.members.push_back({found, ""});
    }
    if (by.members.empty()) return std::nullopt;
    return by;
}

// The records of a read, narrowed by the call's options.
RuleAnswer Found(const CallContext& context, std::vector<RecordPtr> records) {
    const ServedCall& call = context.call;
    if (records.empty() && (call.result == ResultKind::One || call.Expects(RequestStatusCode::NotFound))) {
        return RuleAnswer::Fail(RequestStatusCode::NotFound);
    }
    if (call.result == ResultKind::One) records.resize(1);
    if (call.HasOption("includeseasonrecords") && !context.options.Flag("includeseasonrecords")) {
        for (const RecordPtr& record : records) {
            // Left out as an empty list: the class requires one.
            if (const MemberDesc* member = record->GetClassDesc().FindMember("SeasonRecords")) {
                if (member->type->IsArrayOrList()) {
                    member->type->list->renew(member->Of(*record).address, 0);
                } else {
                    member->type->reset(member->Of(*record).address);
                }
            }
        }
    }
    const std::int32_t maxCount = context.options.Integer("maxcount");
    if (call.HasOption("maxcount") && maxCount > 0 && records.size() > static_cast<std::size_t>(maxCount)) {
        records.resize(static_cast<std::size_t>(maxCount));
    }
    return RuleAnswer{RequestStatusCode::HttpOK, std::move(records)};
}

RuleAnswer StatusOnly(CallContext&) { return RuleAnswer{}; }

Rule ReadByMember(ByMember by) {
    return [by = std::move(by)](CallContext& context) {
        const ClassDesc& type = context.call.response->desc();
        bool narrowed = false;
        for (const auto& [member, flag] : by.members) narrowed = narrowed || (!flag.empty() && context.options.Flag(flag));
        std::vector<RecordPtr> found;
        const std::vector<RecordPtr> all = context.world ? context.world->All(type) : std::vector<RecordPtr>();
        for (const std::string& id : context.ids) {
            for (const RecordPtr& record : all) {
                const bool matches = std::any_of(by.members.begin(), by.members.end(), [&](const auto& m) {
                    if (narrowed && (m.second.empty() || !context.options.Flag(m.second))) return false;
                    return world::TextOf(*record, *m.first) == id;
                });
                if (matches && std::find(found.begin(), found.end(), record) == found.end()) found.push_back(record);
            }
        }
        return Found(context, std::move(found));
    };
}

RuleAnswer ReadByIds(CallContext& context) {
    const ClassDesc& type = context.call.response->desc();
    std::vector<RecordPtr> found;
    std::set<std::string_view> seen;
    if (context.world) {
        for (const std::string& id : context.ids) {
            if (!seen.insert(id).second) continue;
            if (RecordPtr record = context.world->Find(type, id)) found.push_back(std::move(record));
        }
    }
    return Found(context, std::move(found));
}

RuleAnswer Patch(CallContext& context) {
    if (!context.world) return RuleAnswer::Fail(RequestStatusCode::HttpUnauthorized);
    const ClassDesc& type = context.call.response->desc();
    std::vector<RecordPtr> changed;
    for (const RecordPtr& request : context.requests) {
        const std::optional<std::string> id = world::IdOf(*request);
        RecordPtr record = id ? context.world->Find(type, *id) : nullptr;
        if (!record) return RuleAnswer::Fail(RequestStatusCode::NotFound);
        if (!Owns(*context.account, *record)) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        const auto& operations = static_cast<const network::core::message::NetworkRequest&>(*request).PatchOperations;
        if (operations) {
            for (const auto& operation : *operations) {
                if (!operation || !operation->PerformOperation(request, record)) {
                    return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
                }
            }
        }
        // The change must leave a record its class accepts.
        if (!record->Validate()) return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
        context.world->Put(*record);
        changed.push_back(std::move(record));
    }
    if (context.call.result == ResultKind::One && changed.size() != 1) {
        return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
    }
    return RuleAnswer{RequestStatusCode::HttpOK, std::move(changed)};
}

bool IsRecordClass(const world::MessageClass* type, const world::WorldStore& store) {
    return type != nullptr && store.ClassNamed(type->Name()) == type;
}

}  // namespace

std::vector<const world::MessageClass*> RecordClasses(std::span<const ServedCall> calls) {
    std::vector<const world::MessageClass*> classes;
    for (const ServedCall& call : calls) {
        const world::MessageClass* type = call.response;
        if (type == nullptr ||
            !type->desc().IsSameOrDerivedFrom(network::core::message::NetworkDatabaseResponse::Desc())) {
            continue;
        }
        const bool known = std::any_of(classes.begin(), classes.end(),
                                       [&](const world::MessageClass* c) { return c->Name() == type->Name(); });
        if (!known) classes.push_back(type);
    }
    return classes;
}

bool Owns(std::string_view account, const world::Record& record) {
    if (const std::optional<std::string> owner = world::OwnerOf(record)) return *owner == account;
    return world::IdOf(record) == account;
}

std::optional<Rule> GenericRule(const ServedCall& call, const world::WorldStore& store) {
    if (call.result == ResultKind::Status) return Rule(&StatusOnly);
    if (!IsRecordClass(call.response, store)) return std::nullopt;
    const ClassDesc& type = call.response->desc();
    if (call.method == "GET" && (call.argument == ArgumentKind::Id || call.argument == ArgumentKind::Ids)) {
        if (!ByMemberName(call.name).empty()) {
            std::optional<ByMember> by = ByMemberOf(call, type);
            if (!by) return std::nullopt;
            return ReadByMember(std::move(*by));
        }
        if (call.argument == ArgumentKind::Ids && call.result == ResultKind::Many) return Rule(&ReadByIds);
        if (call.argument == ArgumentKind::Id && call.result == ResultKind::One) return Rule(&ReadByIds);
        return std::nullopt;
    }
    if (call.method == "PATCH" && call.request != nullptr &&
        (call.argument == ArgumentKind::Request || call.argument == ArgumentKind::Requests) &&
        call.request->desc().IsSameOrDerivedFrom(network::core::message::NetworkDatabaseRequest::Desc())) {
        return Rule(&Patch);
    }
    return std::nullopt;
}

}  // namespace tools::local_service::calls
