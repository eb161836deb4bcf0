# The player service's messages.
list(APPEND message_schemas
  player/schema/record_parts.json player/schema/special_abilities.json
  player/schema/formation_status.json player/schema/analysis.json player/schema/academy.json
  player/schema/skills.json)
list(APPEND message_sources player/skill.cpp player/special_ability_data.cpp)
list(APPEND message_tests player/player_messages_test.cpp player/skill_test.cpp)
