# The team service's messages: the team record, tactics and feature unlocks, and the remaining
# team-service requests.
list(APPEND message_schemas team/schema/tactics.json team/schema/team.json team/schema/team_requests.json)
list(APPEND message_sources team/tactics_data.cpp team/team_records.cpp team/trophy_data.cpp
  team/team_response.cpp)
list(APPEND message_tests team/team_messages_test.cpp team/team_rules_test.cpp)
