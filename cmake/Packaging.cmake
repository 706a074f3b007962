# Debian packages of the three libraries, made by CPack from the install rules (scripts/package.sh):
#   libloma<major>.<minor>  the shared libraries (Runtime component), named after their soname version;
#   libloma-dev             headers, development links, CMake package and pkg-config file (Development).
# Included last from the top-level CMakeLists.txt, after every install rule.
set(LOMA_PACKAGE_MAINTAINER "Loma developers <loma@localhost>"
  CACHE STRING "Maintainer field of the Debian packages (name <address>)")
set(LOMA_PACKAGE_HOMEPAGE "" CACHE STRING "Homepage field of the Debian packages (left out when empty)")

set(loma_soversion ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(loma_runtime_package libloma${loma_soversion})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME loma)
set(CPACK_PACKAGE_VENDOR "Loma developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${LOMA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
# Only the libraries: the demo and the tests have no install rules, and the Unspecified component
# (anything without one) is left out rather than packaged by accident.
set(CPACK_COMPONENTS_ALL Runtime Development)
set(CPACK_DEB_COMPONENT_INSTALL ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LOMA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(LOMA_PACKAGE_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LOMA_PACKAGE_HOMEPAGE})
endif()
# The architecture comes from dpkg (amd64, arm64, ...), the dependencies from dpkg-shlibdeps; the
# runtime package carries a shlibs file, so packages built against it depend on it in turn.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${loma_runtime_package})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# The loader cache is refreshed by dpkg's ldconfig trigger (CPack's own maintainer scripts call
# ldconfig as well, which does no harm).
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)
# Each description: the synopsis line, then the text (CPack indents it for the control file).
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
  "Loma class libraries for engineering desktop applications
The shared libraries of Loma: lomaplatform (the platform layer over
Qt 6 Widgets), lomaunit (the non-visual runtime: containers, object
streams, data files, reports) and lomacomp (the visual components).")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libloma-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The headers and links fit only the libraries of the same build.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${loma_runtime_package} (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
  "Loma class libraries for engineering desktop applications (development files)
Headers (under /usr/include/loma), development links, the CMake package
(find_package(Loma)) and the pkg-config file (loma) for building applications
with the Loma libraries.")

# Each package carries the project's copyright notice as /usr/share/doc/<package>/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/COPYRIGHT DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${loma_runtime_package}
  RENAME copyright COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/COPYRIGHT DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libloma-dev
  RENAME copyright COMPONENT Development)

include(CPack)
