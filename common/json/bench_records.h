#pragma once
// The ten-member record and the 10,000-record list that the writer's and the
// reader's benchmarks both run on, so their figures speak of the same data.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/reflection/class_desc.h"
#include "common/reflection/described.h"
#include "platform/time/date_time.h"

namespace common::json::bench_records {

enum class Position : std::int32_t { Goalkeeper = 0, Defender, Midfielder, Forward };

struct Player : reflection::Described {
    std::optional<std::string> Name;
    std::optional<std::string> Club;
    std::int32_t Id = 0;
    std::int32_t Age = 0;
    std::int64_t Value = 0;
    double Rating = 0;
    float Energy = 0;
    bool Active = false;
    platform::time::DateTime Joined;
    Position Role = Position::Goalkeeper;

    static const reflection::ClassDesc& Desc();
    const reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

inline const reflection::ClassDesc& Player::Desc() {
    static const reflection::ClassDesc& d = *new reflection::ClassDesc(reflection::ClassBuilder<Player>("Player")
                                               .DataContract()
                                               .Member<&Player::Name>("Name", "name")
                                               .Member<&Player::Club>("Club", "club")
                                               .Member<&Player::Id>("Id", "id")
                                               .Member<&Player::Age>("Age", "age")
                                               .Member<&Player::Value>("Value", "value")
                                               .Member<&Player::Rating>("Rating", "rating")
                                               .Member<&Player::Energy>("Energy", "energy")
                                               .Member<&Player::Active>("Active", "active")
                                               .Member<&Player::Joined>("Joined", "joined")
                                               .Member<&Player::Role>("Role", "role")
                                               .Build());
    return d;
}

// 10,000 players from a fixed seed; `P` is Player or a class derived from it.
template <class P>
reflection::Array<std::shared_ptr<P>> MakePlayers() {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> small(16, 40), big(0, 1'000'000);
    std::uniform_real_distribution<double> unit(0, 1);
    static const char* kClubs[] = {"Red \"Lions\"", "Blue Stars", "M\xc3\xbcnchen", "Tab\tCity"};
    auto list = std::make_shared<std::vector<std::shared_ptr<P>>>();
    for (int i = 0; i < 10'000; ++i) {
        auto p = std::make_shared<P>();
        p->Name = "Player " + std::to_string(big(rng));
        p->Club = kClubs[i % 4];
        p->Id = i;
        p->Age = small(rng);
        p->Value = std::int64_t(big(rng)) * 1000;
        p->Rating = unit(rng) * 100;
        p->Energy = static_cast<float>(unit(rng));
        p->Active = i % 3 != 0;
        p->Joined = platform::time::DateTime::FromCivil(2020 + i % 5, 1 + i % 12, 1 + i % 28,
                                                        i % 24, i % 60, i % 60, i % 1000,
                                                        platform::time::DateTimeKind::Utc);
        p->Role = static_cast<Position>(i % 4);
        list->push_back(std::move(p));
    }
    return list;
}

}  // namespace common::json::bench_records
