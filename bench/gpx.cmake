# benchmarks of the gpx area come here
