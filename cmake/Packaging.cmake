# The Debian package of the installed files, packed by `cpack -G DEB` from the release build in
# the debian_package test (tests/install), which scripts/package runs too. Its run-time
# dependencies come from dpkg-shlibdeps on the packed programs, plus the libraries the framework
# opens itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Morvane Editor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "patch editor for the Morvane synthesizer")
# Lines of the long description stay within 80 columns in the control file.
set(CPACK_PACKAGE_DESCRIPTION "Edits the live patch and manages the 200-patch bank of a Morvane
synthesizer over MIDI SysEx, moves patches and banks to and from files, and
offers a built-in simulated synthesizer for editing without the hardware.
morvane-patch shows, compares, converts, splits and merges patch and bank
files; morvane-synth-sim offers the simulated synthesizer on ALSA MIDI ports.")

# The maintainer comes from cmake/Maintainer.cmake; without one cpack stops and says it is missing.
if(MORVANE_MAINTAINER)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MORVANE_MAINTAINER})
endif()

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The framework opens the X libraries with dlopen at run time, where dpkg-shlibdeps cannot see
# them; without them the editor cannot open its window. libX11 is linked, so dpkg-shlibdeps adds it
# with the rest; the debian_package test checks that every library the editor names is covered.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libxext6, libxcursor1, libxinerama1, libxrandr2, libxss1")
if(MORVANE_HOMEPAGE_URL)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MORVANE_HOMEPAGE_URL})
endif()
include(CPack)
