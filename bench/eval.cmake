# Nanoseconds per static evaluation, pawn cache warm and cold.
add_executable(bench_eval ${CMAKE_CURRENT_LIST_DIR}/eval_bench.cpp)
target_link_libraries(bench_eval PRIVATE zorvi_eval benchmark::benchmark_main)
