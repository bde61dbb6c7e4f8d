# benchmarks of the fit area come here
