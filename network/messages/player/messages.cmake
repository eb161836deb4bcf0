# The player service's messages.
list(APPEND message_schemas
  player/schema/record_parts.json player/schema/ability_kinds.json
  player/schema/formation_status.json player/schema/analysis.json player/schema/academy.json
  player/schema/skills.json player/schema/contracts.json player/schema/records.json
  player/schema/player_record.json player/schema/creation.json player/schema/marketplace.json
  player/schema/scouting.json player/schema/player_request.json player/schema/academy_lists.json)
list(APPEND message_sources player/skill.cpp player/ability_slot_data.cpp player/player_contract.cpp
  player/player_records.cpp player/player_response.cpp
  player/record_counting.cpp)
list(APPEND message_tests player/player_messages_test.cpp player/skill_test.cpp
  player/player_messages_ii_test.cpp player/player_rules_test.cpp player/record_counting_test.cpp)
list(APPEND message_benchmarks player/player_response_bench.cpp)
