/*
 * Sets up and clears the state that tests share around each test, and answers questions about
 * recorded requests by filtering the double's list afresh on every call.
 */
#include "testing/player_data/service_fixture.h"

#include "client_data/team/aliases/team_alias_collection_data.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/default_routing_service.h"

namespace test_kit::player_data {

namespace {

// Without a '?' find returns npos and substr keeps the whole target; "/a/b?x=1" becomes "/a/b".
std::string PathOf(const std::string& target) { return target.substr(0, target.find('?')); }

}  // namespace

http::ServiceDouble& ServiceTest::Service() { return routing::DefaultRoutingService(); }

void ServiceTest::SetUp() {
    logging::LogCapture::Instance().Clear();
    // The source is kept in the fixture because TearDown needs it to unbind.
    token = routing::FakeAccessTokenSource::Bind();
    ::client_data::team::aliases::TeamAliasCollectionData::SetCurrent(nullptr);
}

void ServiceTest::TearDown() {
    ::client_data::team::aliases::TeamAliasCollectionData::SetCurrent(nullptr);
    token->Unbind();
}

std::size_t ServiceTest::Calls(const std::string& path) const { return Bodies(path).size(); }

std::vector<std::string> ServiceTest::Bodies(const std::string& path) const {
    std::vector<std::string> bodies;
    for (const auto& request : service.Requests()) {
        if (PathOf(request.target) == path) bodies.push_back(request.body);
    }
    return bodies;
}

}  // namespace test_kit::player_data
