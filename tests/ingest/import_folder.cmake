tidewren_test(import_folder_tests LABEL core
  SOURCES
    catalogue_test.cpp
    import_folder_test.cpp
  LIBS tidewren_ingest PkgConfig::LIBZIP
)
