# Implementation helpers among the headers: built with the libraries, never installed. New internal
# headers go into a `detail/` folder or end in `_p.h` (both are left out by pattern, as are the Qt
# bridge files in `qt/`); this list names the older helpers that keep their paths. See docs/building.md.
set(LOMA_INTERNAL_HEADERS
    lomaunit/ModuleHooks.h
    lomaunit/containers/QuickSort.h
    lomaunit/containers/SortedPlace.h
    lomaunit/core/LomaTexts.h)
set(LOMA_INTERNAL_HEADER_PATTERN "(^|/)(detail|qt)/|_p\\.h$")

# loma_add_library(<name> DIR <source dir>)
# Builds one shared library of the project from every .cpp below DIR (new modules join without editing
# this file), gives it a soname, hidden visibility with an export macro, and install rules for the
# library and its public headers. The headers are installed under include/loma/ with their source
# paths (<prefix>/include/loma/platform/Platform.h), and the installed target adds include/loma to
# the consumer's include path, so sources and applications include them alike.
function(loma_add_library name)
  cmake_parse_arguments(ARG "" "DIR" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_library(${name} SHARED ${sources})
  add_library(Loma::${name} ALIAS ${name})
  set_target_properties(${name} PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}
    EXPORT_NAME ${name}
    # The libraries find each other beside themselves, in the build tree (one folder for all of them)
    # as when installed. The build tree uses the installed run path as it is: a build run path that
    # install rewrites would be padded with empty entries, and an empty entry makes the loader search
    # the current directory.
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib
    INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/loma>)
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_link_libraries(${name} PRIVATE $<BUILD_INTERFACE:loma_warnings>)
  # Unique symbols would keep a library loaded after dlclose, and its finalization would never run.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -fno-gnu-unique)
  endif()
  # The versioned library goes into the runtime package, its development link into the -dev one.
  install(TARGETS ${name} EXPORT LomaTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
  file(GLOB_RECURSE headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${ARG_DIR}/*.h)
  foreach(header ${headers})
    if(header IN_LIST LOMA_INTERNAL_HEADERS OR header MATCHES "${LOMA_INTERNAL_HEADER_PATTERN}")
      continue()
    endif()
    get_filename_component(dir ${header} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/loma/${dir}
      COMPONENT Development)
    # The API reference (docs/api) documents exactly these headers.
    set_property(GLOBAL APPEND PROPERTY LOMA_PUBLIC_HEADERS ${PROJECT_SOURCE_DIR}/${header})
  endforeach()
endfunction()
