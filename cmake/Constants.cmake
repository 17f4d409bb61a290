# Build constants shared by the editor, the simulator and the tests.
set(MORVANE_MANUFACTURER_ID "0x00 0x21 0x7F" CACHE STRING "Three-byte SysEx manufacturer identifier")
set(MORVANE_HOMEPAGE_URL "" CACHE STRING "Web address of the maker, named in the version mismatch message and as the package's home page; empty: none")
string(REPLACE " " ", " MORVANE_MANUFACTURER_ID_LIST "${MORVANE_MANUFACTURER_ID}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_constants.h.in ${CMAKE_BINARY_DIR}/generated/build_constants.h @ONLY)
