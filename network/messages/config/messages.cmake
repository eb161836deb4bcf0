# Configuration service: diagnostics events, settings environment, translations.
list(APPEND message_schemas config/schema/config_service.json)
list(APPEND message_sources config/diagnostics_time_interval_node.cpp)
list(APPEND message_tests
  config/config_service_test.cpp
  config/diagnostics_time_interval_node_test.cpp)
