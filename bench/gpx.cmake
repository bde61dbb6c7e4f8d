# Reading a 20 MB GPX track; bench/run_gpx.sh runs it beside `xmllint --stream`.
tidewren_benchmark(gpx_bench gpx_route_bench.cpp)
