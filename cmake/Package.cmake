# `cpack` in the build folder makes a Debian package of what `cmake --install` installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME busway)
set(CPACK_PACKAGE_VENDOR "The Busway developers")
set(CPACK_PACKAGE_CONTACT "The Busway developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Drive a city bus through timed missions: stop in bus-stop bays while passengers board, hand "
  "the bus to a hotel valet, pull a traffic car over and fly through stunts. Finishing a level "
  "pays cash that buys new buses.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The linked libraries' packages are worked out by dpkg-shlibdeps; what the game opens only at
# run time is named here: the GL and EGL drivers (through libepoxy) and the UI's font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")

include(CPack)
