# The trainer: start-up to the first painted frame (Qt, offscreen), a whole
# frame at two window sizes, and the engine's reply at two levels.
if(TARGET zorvi_platform_qt AND TARGET zorvi_platform_fake)
  add_executable(bench_ui ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp)
  target_link_libraries(bench_ui PRIVATE zorvi_platform_qt zorvi_platform_fake zorvi_ui zorvi_endgame zorvi_eval
                        benchmark::benchmark_main)
endif()
