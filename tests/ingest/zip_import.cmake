tidewren_test(zip_import_tests LABEL core
  SOURCES
    zip_builder.cpp
    zip_entry_name_test.cpp
    zip_import_test.cpp
  LIBS tidewren_ingest PkgConfig::LIBZIP
)
