# The Debian package of the installed files (scripts/package runs `cpack -G DEB`). Its run-time
# dependencies come from dpkg-shlibdeps on the packed programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Morvane Editor developers")
set(CPACK_PACKAGE_CONTACT "Morvane Editor developers <editor@morvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "patch editor for the Morvane synthesizer")
set(CPACK_PACKAGE_DESCRIPTION "Edits the live patch and manages the 200-patch bank of a Morvane
synthesizer over MIDI SysEx, moves patches and banks to and from files, and
offers a built-in simulated synthesizer for editing without the hardware.
morvane-patch shows, compares, converts, splits and merges patch and bank files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MORVANE_WEBSITE_URL})
include(CPack)
