# The social-league service's messages: trophies, records, season summaries and the counters of
# teams and players; the social groups with their members and invitations.
list(APPEND message_schemas social_league/schema/social_league.json social_league/schema/social_groups.json)
list(APPEND message_sources social_league/social_league_data.cpp)
list(APPEND message_tests social_league/social_league_messages_test.cpp social_league/social_league_rules_test.cpp)
