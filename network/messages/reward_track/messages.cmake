# The reward-track service's messages: the track record with its levels, triggers and changes,
# the track requests, the manager-level records and the season-pass colours; rewards, claims,
# the reward spinner and spins.
list(APPEND message_schemas reward_track/schema/reward_track.json reward_track/schema/trigger_result.json
  reward_track/schema/rewards.json reward_track/schema/reward_answers.json)
list(APPEND message_sources reward_track/reward_track_response.cpp reward_track/reward_track_trigger.cpp
  reward_track/reward_response.cpp)
list(APPEND message_tests reward_track/reward_track_messages_test.cpp reward_track/rewards_test.cpp
  reward_track/reward_rules_test.cpp)
