# The UCI protocol of zorvi-engine, as a library the engine and the tests link.
# Included from apps/zorvi-engine/CMakeLists.txt.
add_library(zorvi_uci STATIC
  ${CMAKE_CURRENT_LIST_DIR}/uci_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uci_elo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uci_extras.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uci_go.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uci_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uci_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uci_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uci_perft.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uci_position.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uci_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uci_session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uci_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uci_think.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uci_time.cpp)
target_link_libraries(zorvi_uci PUBLIC zorvi_game zorvi_book zorvi_search zorvi_eval zorvi_endgame
  zorvi_core zorvi_version zorvi_measured_levels Threads::Threads)
