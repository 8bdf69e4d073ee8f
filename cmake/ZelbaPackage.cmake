# The Debian package (`cmake --build build --target package`, or `make package`): everything
# `cmake --install` lays out, under /usr. Its dependencies are worked out from the programs
# by dpkg-shlibdeps, plus what the player loads at run time and the portable player does
# not cover for the installed programs: the X11 platform plugin, the picture formats,
# SDL_mixer and a General MIDI sound font.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelba)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Packaged outside Debian's own archive: revision 1 of the release, with its
# changelog.Debian.gz (resources/package).
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Zelba developers <team@zelba.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "slide-show editor and player")
# Lines of the long description stay under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "ZelbaMaker lays out slide shows of pictures, timed texts and
a background sound; zelba plays them, and zlb lists, builds and checks show
archives. Every project folder holds a portable copy of the player, so a show
can be handed on.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The portable player's own libraries are not the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_CURRENT_BINARY_DIR}/src/player/portable/zelba-lib)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6gui6, qt6-image-formats-plugins, libsdl2-mixer-2.0-0, timgm6mb-soundfont | fluid-soundfont-gm, fonts-liberation2, shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
