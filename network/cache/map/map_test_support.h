#pragma once
// What the map tests share: an id-keyed entry that the default creator can
// build from (id) and from (id, shirt, note), whose comm is one plain
// function over the fixture's scripted source (so bulk reads group all its
// entries), and key-bound entries over a three-field and a two-field value
// key, filled from a local response.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/cache/dynamic_data/dynamic_data_test_support.h"
#include "network/cache/map/dynamic_data_map.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "testing/cache/recording_map_listener.h"

namespace network::cache::map::test {

using dynamic_data::test::IdFetch;
using dynamic_data::test::ResponsePtr;
using entry::EntryConstruction;
using test_kit::cache::TestResponse;

// The source every MapPlayer fetches through; set by the fixture.
inline IdFetch* playerSource = nullptr;
inline std::shared_ptr<IdFetch::RequestType> FetchPlayers(const std::vector<std::string>& ids) {
    return playerSource->Build(ids);
}

class MapPlayer final : public dynamic_data::DynamicDataId<TestResponse> {
public:
    MapPlayer(const EntryConstruction& c, std::optional<std::string> id) : DynamicDataId(c, std::move(id)) {}
    MapPlayer(const EntryConstruction& c, std::optional<std::string> id, int shirtNumber, std::string noteText)
        : DynamicDataId(c, std::move(id)), shirt(shirtNumber), note(std::move(noteText)) {}
    using DynamicDataId::State;

    int shirt = 0;
    std::string note;

protected:
    GetResponseByRequestData DefaultComm() const override { return GetResponseByRequestData::Of(&FetchPlayers); }
};

using PlayerMap = DynamicDataMap<MapPlayer, TestResponse>;
using ShirtMap = DynamicDataMap<MapPlayer, TestResponse, int, std::string>;
using PlayerMapListener = test_kit::cache::RecordingMapListener<PlayerMap::Listener>;

// A response that carries the fields of both keys.
class KeyedResponse : public network::core::message::NetworkResponse {
public:
    std::optional<std::string> text;
    std::uint32_t group = 0;
    std::int32_t season = 0;

    static std::shared_ptr<KeyedResponse> Make(std::optional<std::string> text, std::uint32_t group,
                                               std::int32_t season) {
        auto response = std::make_shared<KeyedResponse>();
        response->text = std::move(text);
        response->group = group;
        response->season = season;
        return response;
    }
};

class LeagueRequest : public network::core::message::NetworkRequest {};
class SummaryRequest : public network::core::message::NetworkDatabaseRequest {};

// Three fields, like a league group's key.
struct LeagueKey {
    std::optional<std::string> leagueId;
    std::uint32_t group = 0;
    std::int32_t season = 0;

    bool Valid() const { return leagueId && season > 0; }
    std::shared_ptr<LeagueRequest> ToRequest() const { return std::make_shared<LeagueRequest>(); }
    void FromResponse(const std::shared_ptr<KeyedResponse>& response) {
        leagueId = response->text;
        group = response->group;
        season = response->season;
    }
    bool operator==(const LeagueKey&) const = default;
};
// Two fields, like a season summary's key, compared by value.
struct SummaryKey {
    std::int32_t season = 0;
    std::optional<std::string> userId;

    bool Valid() const { return true; }
    std::shared_ptr<SummaryRequest> ToRequest() const {
        auto request = std::make_shared<SummaryRequest>();
        request->Identifier = userId;
        return request;
    }
    void FromResponse(const std::shared_ptr<KeyedResponse>& response) {
        season = response->season;
        userId = response->text;
    }
    bool operator==(const SummaryKey&) const = default;
};

}  // namespace network::cache::map::test

template <>
struct std::hash<network::cache::map::test::LeagueKey> {
    std::size_t operator()(const network::cache::map::test::LeagueKey& key) const noexcept {
        return std::hash<std::optional<std::string>>{}(key.leagueId) ^ (std::size_t{key.group} << 1) ^
               (static_cast<std::size_t>(key.season) << 7);
    }
};
template <>
struct std::hash<network::cache::map::test::SummaryKey> {
    std::size_t operator()(const network::cache::map::test::SummaryKey& key) const noexcept {
        return std::hash<std::optional<std::string>>{}(key.userId) ^ static_cast<std::size_t>(key.season);
    }
};

namespace network::cache::map::test {

// A key-bound entry that never fetches in these tests.
template <class TKey, class TRequest>
class KeyedEntry final : public dynamic_data::DynamicDataRequest<TRequest, KeyedResponse, TKey> {
    using Base = dynamic_data::DynamicDataRequest<TRequest, KeyedResponse, TKey>;

public:
    using typename Base::GetResponseByRequestData;
    KeyedEntry(const EntryConstruction& c, TKey key) : Base(c, std::move(key)) {}

protected:
    static std::shared_ptr<typename Base::RequestType> NoFetch(const std::vector<std::shared_ptr<TRequest>>&) {
        throw platform::errors::InvalidOperationError("no fetch in this test");
    }
    GetResponseByRequestData DefaultComm() const override { return GetResponseByRequestData::Of(&NoFetch); }
    bool RequestDataMatchesResponse(const std::shared_ptr<TRequest>&,
                                    const std::shared_ptr<KeyedResponse>&) const override {
        return true;
    }
};
using LeagueEntry = KeyedEntry<LeagueKey, LeagueRequest>;
using SummaryEntry = KeyedEntry<SummaryKey, SummaryRequest>;
using LeagueMap = DynamicDataKeyMap<LeagueEntry, KeyedResponse, LeagueRequest, LeagueKey>;
using SummaryMap = DynamicDataKeyMap<SummaryEntry, KeyedResponse, SummaryRequest, SummaryKey>;

}  // namespace network::cache::map::test
