# Cross-builds for 64-bit Windows with MinGW-w64 (POSIX threads) against the kit that
# scripts/windows-kit.sh makes. The kit's folder comes from TIDEWREN_WINDOWS_KIT (a cache
# variable or the environment); Qt's host tools (moc, rcc, uic) are the build machine's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_AR ${triple}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${triple}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT TIDEWREN_WINDOWS_KIT AND DEFINED ENV{TIDEWREN_WINDOWS_KIT})
  set(TIDEWREN_WINDOWS_KIT "$ENV{TIDEWREN_WINDOWS_KIT}")
endif()
# try_compile projects read this file again; they must see the same kit.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TIDEWREN_WINDOWS_KIT)

set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${TIDEWREN_WINDOWS_KIT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")

# pkg-config sees the kit's libraries only, never the build machine's.
if(TIDEWREN_WINDOWS_KIT)
  set(ENV{PKG_CONFIG_LIBDIR} "${TIDEWREN_WINDOWS_KIT}/lib/pkgconfig:${TIDEWREN_WINDOWS_KIT}/share/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
