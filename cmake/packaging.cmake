# The Debian package. `cpack -G DEB` in the build folder packs exactly what `cmake --install`
# lays out (the program, the desktop file, the icon, the metainfo, the manual page) under /usr.
set(TORVANE_PACKAGE_MAINTAINER "${TORVANE_DEVELOPER_NAME} <${TORVANE_AUTHOR_EMAIL}>" CACHE STRING
    "Maintainer field of the Debian package")
if(NOT TORVANE_PACKAGE_MAINTAINER MATCHES "^[^ ].* <[^@ ]+@[^> ]+>$")
  message(FATAL_ERROR "TORVANE_PACKAGE_MAINTAINER \"${TORVANE_PACKAGE_MAINTAINER}\" is not of the form \"Name <address>\"")
endif()

# The program links only system libraries, found through the system's own search path; the
# $ORIGIN run path that the Qt project set-up gives installed programs would only make the
# loader look in /usr/bin and /usr/lib first.
if(TARGET torvane)
  set_target_properties(torvane PROPERTIES INSTALL_RPATH "")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvane)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${TORVANE_DEVELOPER_NAME}")
set(CPACK_PACKAGE_CONTACT "${TORVANE_AUTHOR_EMAIL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wheel cypher on a cylinder of lettered wheels")
# One line per line of the package's long description; CPack indents them for the control file.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Torvane simulates a wheel cypher on the desktop: 24 numbered wheels, each"
  "carrying the letters A to Z in an order of its own, threaded on a spindle in"
  "any order. Set a message of up to 24 letters along one row of the cylinder,"
  "step to any other row, and that row is the encrypted text; the receiver sets"
  "the same wheel order and steps back to the clear text.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TORVANE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TORVANE_WEBSITE_URL}")
# The Qt and C++ libraries come from dpkg-shlibdeps (dpkg-dev); the fonts are not linked but the
# printed pages are laid out with Helvetica and Courier metrics, which these fonts provide.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The discs a kit is built from are lettered in DejaVu Sans Bold, read from its file.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-urw-base35, fonts-dejavu-core")

include(CPack)
