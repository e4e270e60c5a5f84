# The UCI engine's wall-clock figures through pipes (not a google-benchmark
# program: scripts/run-bench runs it by name).
if(TARGET zorvi-engine)
  add_executable(uci_timing ${CMAKE_CURRENT_LIST_DIR}/uci_timing.cpp ${PROJECT_SOURCE_DIR}/tests/uci/engine_pipe.cpp)
  target_include_directories(uci_timing PRIVATE ${PROJECT_SOURCE_DIR}/tests/uci)
  target_compile_definitions(uci_timing PRIVATE ZORVI_ENGINE_PATH="$<TARGET_FILE:zorvi-engine>")
  add_dependencies(uci_timing zorvi-engine)
endif()
