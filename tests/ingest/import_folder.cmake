tidewren_test(import_folder_tests LABEL core
  SOURCES
    catalogue_test.cpp
    import_folder_test.cpp
  LIBS tidewren_ingest PkgConfig::LIBZIP
)

# The command-line companion, run as a process on real files.
tidewren_test(inspect_tests LABEL core SOURCES inspect_test.cpp)
add_dependencies(inspect_tests tidewren-inspect)
target_compile_definitions(inspect_tests PRIVATE TIDEWREN_INSPECT="$<TARGET_FILE:tidewren-inspect>")
