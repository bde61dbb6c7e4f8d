# Route analysis on the largest route the importer gives: 50,000 track points.
tidewren_benchmark(routes_bench routes_bench.cpp)
target_link_libraries(routes_bench PRIVATE tidewren_routes)
