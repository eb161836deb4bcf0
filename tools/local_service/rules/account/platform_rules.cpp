/*
 * Registers one shared refusal for five account calls; it ignores its context, so it neither reads
 * the request nor touches the world.
 */
#include "tools/local_service/rules/account/platform_rules.h"

namespace tools::local_service::rules {

void AddPlatformRules(calls::RuleSet& rules) {
    const auto refuse = [](calls::CallContext&) { return calls::RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden); };
    for (const char* call : {"AddGameCenter", "AddPlayServices", "LoginWithGameCenter", "LoginWithPlayServices", "LinkOAuth"})
        rules.Add("VKDAccountRouting", call, refuse);
}

}  // namespace tools::local_service::rules
