# Time to show the activity feed with a long history; needs the widget library.
tidewren_benchmark(feed_bench feed_bench.cpp)
target_link_libraries(feed_bench PRIVATE tidewren_ui)
