/*
 * Puts players at chosen positions in three steps: a changed player document, changed stored
 * records and then one fresh read by the client.
 */
#include "testing/local_service/squad_positions.h"

#include <array>
#include <memory>

#include <gtest/gtest.h>

#include "network/messages/player/player_response.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/stored_records.h"
#include "testing/player_data/player_config.h"

namespace test_kit::local_service {

void PlacePlayers(LocalWorld& world, const std::map<std::string, ::Enum::Services::Player::PlayingPosition>& positions) {
    using ::Message::Services::Player::PlayerResponse;
    world.ServeDocument("PlayerConfig", "\"comfortlevelskilldifferencethresholds\":[{\"maxdistance\"",
                        "\"comfortlevelskilldifferencethresholds\":[{\"maxpositions\":1,\"maxdistance\"");
    Change(world, [&](tools::local_service::world::Transaction& transaction) {
        for (const auto& [guid, position] : positions) {
            auto stored = std::dynamic_pointer_cast<PlayerResponse>(transaction.Find(PlayerResponse::Desc(), guid));
            ASSERT_TRUE(stored) << guid;
            std::array<double, 10> averages{};
            // Positions count from 1, so position 3 fills slot 2; a value outside 1 to 10 would
            // miss the array.
            averages[static_cast<std::size_t>(position) - 1] = 80.0;
            player_data::GiveSkills(*stored, averages, position);
            transaction.Put(*stored);
        }
    });
    // Comes last, since the client takes the new document and the committed records at this read.
    world.ReadAnew();
}

}  // namespace test_kit::local_service
