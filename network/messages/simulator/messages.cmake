# The simulator registry: a simulator's registration and a simulator's address record.
list(APPEND message_schemas simulator/schema/simulator.json)
list(APPEND message_sources simulator/simulator_data.cpp)
list(APPEND message_tests simulator/simulator_messages_test.cpp)
