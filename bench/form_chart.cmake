# Painting the form chart over ten years; needs the widget library.
tidewren_benchmark(form_chart_bench form_chart_bench.cpp)
target_link_libraries(form_chart_bench PRIVATE tidewren_ui)
