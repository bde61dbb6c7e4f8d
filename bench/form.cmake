# The form curve over ten years of daily activities (no widgets).
tidewren_benchmark(form_bench form_bench.cpp)
target_link_libraries(form_bench PRIVATE tidewren_training)
