# Painting the tile map with a long route; needs the widget library.
tidewren_benchmark(map_bench map_bench.cpp)
target_link_libraries(map_bench PRIVATE tidewren_ui)
