add_executable(bench_book book_bench.cpp)
target_link_libraries(bench_book PRIVATE zorvi_book benchmark::benchmark_main)
