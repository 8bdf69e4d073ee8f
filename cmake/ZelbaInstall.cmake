# Installing Zelba as a desktop program (`cmake --install build`, DESTDIR honoured):
#   bin/                       zelbamaker, zelba, zlb
#   share/zelba/help/          the editor's help pages (found from <prefix>/bin)
#   share/zelba/demo/          the demo show, ZELBA.ZLB
#   share/applications/        the editor's and the player's desktop entries
#   share/mime/packages/       the show archive's type (glob *.zlb and its first bytes)
#   share/icons/hicolor/       both programs' and the archive's icons, SVG and PNG
#   share/metainfo/            the editor's AppStream description
#   share/man/man1/            the three programs' manual pages
#   lib/zelba/portable/        the portable player the editor copies into project folders
#   share/doc/zelba/           copyright (also of the portable player's libraries), changelog
#   share/lintian/overrides/   why the package carries libraries of its own
include(GNUInstallDirs)

set(desktop_dir ${PROJECT_SOURCE_DIR}/resources/desktop)
set(zelba_data_dir ${CMAKE_INSTALL_DATADIR}/zelba)

install(TARGETS zelbamaker zelba zlb RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# USE_SOURCE_PERMISSIONS keeps the player executable; the libraries stay as the script made them.
install(DIRECTORY ${ZELBA_PORTABLE_DIR}/ DESTINATION lib/zelba/portable
  USE_SOURCE_PERMISSIONS)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/help/ DESTINATION ${zelba_data_dir}/help)
install(FILES ${PROJECT_BINARY_DIR}/demo/ZELBA.ZLB DESTINATION ${zelba_data_dir}/demo)

install(FILES ${desktop_dir}/org.zelba.ZelbaMaker.desktop ${desktop_dir}/org.zelba.Zelba.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/zelba-show.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

configure_file(${desktop_dir}/org.zelba.ZelbaMaker.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/desktop/org.zelba.ZelbaMaker.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/desktop/org.zelba.ZelbaMaker.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(icon org.zelba.ZelbaMaker org.zelba.Zelba application-x-zelba-show)
  if(icon MATCHES "^application-")
    set(context mimetypes)
  else()
    set(context apps)
  endif()
  install(FILES ${desktop_dir}/icons/${icon}.svg DESTINATION ${hicolor}/scalable/${context})
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${desktop_dir}/icons/${size}x${size}/${icon}.png
      DESTINATION ${hicolor}/${size}x${size}/${context})
  endforeach()
endforeach()

# Debian keeps a package's copyright file and its changelog, compressed, in share/doc.
set(package_dir ${PROJECT_SOURCE_DIR}/resources/package)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/zelba)
install(FILES ${package_dir}/copyright DESTINATION ${doc_dir})
install(FILES ${package_dir}/zelba.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME zelba)

# Manual pages carry the version and are compressed, as Debian keeps them.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(man_pages "")
foreach(page zelba zelbamaker zlb)
  set(text ${PROJECT_BINARY_DIR}/man/${page}.1)
  configure_file(${PROJECT_SOURCE_DIR}/resources/man/${page}.1 ${text} @ONLY)
  add_custom_command(OUTPUT ${text}.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${text}
    DEPENDS ${text}
    COMMENT "Compressing the manual page ${page}.1"
    VERBATIM)
  list(APPEND man_pages ${text}.gz)
endforeach()
set(changelog ${PROJECT_BINARY_DIR}/package/changelog.Debian)
configure_file(${package_dir}/changelog.Debian.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${GZIP_PROGRAM} -9nkf ${changelog}
  DEPENDS ${changelog}
  COMMENT "Compressing the package changelog"
  VERBATIM)
add_custom_target(man_pages ALL DEPENDS ${man_pages} ${changelog}.gz)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${changelog}.gz DESTINATION ${doc_dir})
