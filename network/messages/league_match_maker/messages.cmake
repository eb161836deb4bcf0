# The league match-maker's messages: tracker values of every league kind, the season's tracker,
# tracked leagues with their users and schedule, rounds and matchups, reports, results and
# statistics.
list(APPEND message_schemas league_match_maker/schema/leagues.json
  league_match_maker/schema/league_kinds.json)
list(APPEND message_sources league_match_maker/league_tracker_values.cpp
  league_match_maker/league_kind_values.cpp league_match_maker/league_rounds.cpp)
list(APPEND message_tests league_match_maker/league_match_maker_messages_test.cpp league_match_maker/league_rounds_test.cpp)
