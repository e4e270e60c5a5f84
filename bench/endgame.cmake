add_executable(bench_endgame ${CMAKE_CURRENT_LIST_DIR}/endgame_bench.cpp)
target_link_libraries(bench_endgame PRIVATE zorvi_endgame benchmark::benchmark_main)
