tidewren_test(xml_reader_tests LABEL core
  SOURCES
    gpx_route_test.cpp
    tcx_activity_test.cpp
    xml_numbers_test.cpp
  LIBS tidewren_ingest
)
