# Boost::headers for Boost.Beast and Boost.Asio, which are headers only. A cross build for
# Windows takes the build machine's (Debian's libboost1.81-dev) from a folder that holds
# nothing else of /usr/include; every other build finds its own Boost.
if(TARGET Boost::headers)
  return()
endif()
if(CMAKE_CROSSCOMPILING)
  find_path(TIDEWREN_HOST_BOOST boost/beast.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(boost_dir ${CMAKE_BINARY_DIR}/host-boost)
  file(MAKE_DIRECTORY ${boost_dir})
  file(CREATE_LINK ${TIDEWREN_HOST_BOOST}/boost ${boost_dir}/boost SYMBOLIC)
  add_library(Boost::headers INTERFACE IMPORTED)
  target_include_directories(Boost::headers SYSTEM INTERFACE ${boost_dir})
else()
  find_package(Boost 1.81 REQUIRED)
endif()
