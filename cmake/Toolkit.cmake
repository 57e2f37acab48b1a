# wxWidgets for the GUI, as one interface target, orvanta_wx, whose headers are
# system headers so that our warning level applies to our own code only.
#
# Two ways to find it, from the same build:
#   CONFIG  wxWidgets' own CMake package (wxWidgetsConfig.cmake), as its CMake
#           build installs it: the static wxMSW of scripts/build-wxmsw.sh,
#           vcpkg and MSYS2. Point at it with wxWidgets_DIR or CMAKE_PREFIX_PATH.
#   MODULE  CMake's classic FindwxWidgets, which asks wx-config (Debian's
#           libwxgtk3.2-dev).
# AUTO (the default) tries the package first and falls back to wx-config; a
# cross build uses the package only, since wx-config describes the build
# machine's toolkit.
set(ORVANTA_WX_FIND AUTO CACHE STRING "How to find wxWidgets: AUTO, CONFIG or MODULE")
set_property(CACHE ORVANTA_WX_FIND PROPERTY STRINGS AUTO CONFIG MODULE)

set(orvanta_wx_components html core base)
add_library(orvanta_wx INTERFACE)

if(ORVANTA_WX_FIND STREQUAL "CONFIG" OR (ORVANTA_WX_FIND STREQUAL "AUTO" AND CMAKE_CROSSCOMPILING))
  find_package(wxWidgets 3.2 CONFIG REQUIRED COMPONENTS ${orvanta_wx_components})
elseif(ORVANTA_WX_FIND STREQUAL "AUTO")
  find_package(wxWidgets 3.2 CONFIG QUIET COMPONENTS ${orvanta_wx_components})
endif()

if(wxWidgets_FOUND AND TARGET wx::core)
  # Imported targets: their include folders are system headers already.
  message(STATUS "wxWidgets ${wxWidgets_VERSION} from its CMake package: ${wxWidgets_DIR}")
  target_link_libraries(orvanta_wx INTERFACE ${wxWidgets_LIBRARIES})
else()
  if(ORVANTA_WX_FIND STREQUAL "CONFIG")
    message(FATAL_ERROR "wxWidgets' CMake package was not found (set wxWidgets_DIR)")
  endif()
  find_package(wxWidgets 3.2 MODULE REQUIRED COMPONENTS ${orvanta_wx_components})
  message(STATUS "wxWidgets ${wxWidgets_VERSION_STRING} through wx-config: ${wxWidgets_CONFIG_EXECUTABLE}")
  target_include_directories(orvanta_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(orvanta_wx INTERFACE ${wxWidgets_DEFINITIONS})
  separate_arguments(orvanta_wx_cxx_flags UNIX_COMMAND "${wxWidgets_CXX_FLAGS}")
  target_compile_options(orvanta_wx INTERFACE ${orvanta_wx_cxx_flags})
  target_link_libraries(orvanta_wx INTERFACE ${wxWidgets_LIBRARIES})
endif()

# Where the toolkit is wxGTK, the few views that draw with Pango and cairo
# themselves get GTK's headers and libraries through orvanta_gtk (system
# headers too), and ORVANTA_WX_GTK says so.
set(ORVANTA_WX_GTK OFF)
if(NOT WIN32 AND "${wxWidgets_DEFINITIONS};${wxWidgets_CXX_FLAGS}" MATCHES "__WXGTK__")
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(orvanta_gtk3 REQUIRED gtk+-3.0)
  add_library(orvanta_gtk INTERFACE)
  target_include_directories(orvanta_gtk SYSTEM INTERFACE ${orvanta_gtk3_INCLUDE_DIRS})
  target_link_libraries(orvanta_gtk INTERFACE ${orvanta_gtk3_LINK_LIBRARIES})
  set(ORVANTA_WX_GTK ON)
endif()
