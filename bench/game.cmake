add_executable(bench_game journal_bench.cpp)
target_link_libraries(bench_game PRIVATE zorvi_game benchmark::benchmark_main)
