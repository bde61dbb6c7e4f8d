# FIT decoding on the real corpus; bench/run_fit.sh runs it beside the official JavaScript SDK.
tidewren_benchmark(fit_decode fit_decode.cpp)
