# The portable player, src/player/portable/ in the build tree: `zelba` and zelba-lib/ with
# the libraries, Qt plugins, SDL_mixer and the MIDI sound font a plain desktop lacks
# (scripts/make-portable-player). The editor copies it into every project folder; it is
# installed as <prefix>/lib/zelba/portable. Made with every build when patchelf is there.
find_program(PATCHELF_PROGRAM patchelf)
set(zelba_qt_plugin_dir ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
set(ZELBA_SOUND_FONT /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH
  "The General MIDI sound font the portable player brings along")
set(ZELBA_PORTABLE_DIR ${PROJECT_BINARY_DIR}/src/player/portable)

if(PATCHELF_PROGRAM)
  set(portable_all ALL)
else()
  message(STATUS "patchelf not found: the portable player is made only by its target")
  set(portable_all "")
endif()
add_custom_command(
  OUTPUT ${ZELBA_PORTABLE_DIR}/zelba
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/make-portable-player $<TARGET_FILE:zelba>
    ${zelba_qt_plugin_dir} ${SDL2_MIXER_LIBDIR}/libSDL2_mixer-2.0.so.0 ${ZELBA_SOUND_FONT}
    ${ZELBA_PORTABLE_DIR}
  DEPENDS zelba ${PROJECT_SOURCE_DIR}/scripts/make-portable-player
  COMMENT "Making the portable player in ${ZELBA_PORTABLE_DIR}"
  VERBATIM)
add_custom_target(portable_player ${portable_all} DEPENDS ${ZELBA_PORTABLE_DIR}/zelba)
