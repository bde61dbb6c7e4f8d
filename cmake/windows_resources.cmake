# tidewren_windows_resources(<target> <description>): the icon and version details of a Windows
# program. Nothing elsewhere.
function(tidewren_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  set(TW_RC_NAME ${target})
  set(TW_RC_DESCRIPTION "${description}")
  set(TW_RC_ICON ${PROJECT_SOURCE_DIR}/packaging/windows/tidewren.ico)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
