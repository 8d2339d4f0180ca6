# Where an installed game lives: the program under games/, its files under share/games/NAME/,
# the desktop's menu entry, icons, metadata and manual where desktops look for them.
include(${CMAKE_CURRENT_LIST_DIR}/InstallPaths.cmake)
set(GAME_SHARE_DIR ${PROJECT_SOURCE_DIR}/platform/desktop/share)
# The package's changelog holds the one version number.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog)
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog changelog_top LIMIT_COUNT 1)
string(REGEX REPLACE "^[^(]*\\(([^)]+)\\).*" "\\1" GAME_VERSION "${changelog_top}")
# Placeholders until the project has a public home: the metadata's links and its id follow it.
set(GAME_HOMEPAGE "https://dragon-rescue.example/" CACHE STRING "The project's home page, where docs/ is published")
set(GAME_APPSTREAM_ID example.dragon_rescue.DragonRescue CACHE STRING "The metadata's reverse-DNS id")
set(GAME_METAINFO ${CMAKE_BINARY_DIR}/${GAME_APPSTREAM_ID}.metainfo.xml)
configure_file(${GAME_SHARE_DIR}/${GAME_PACKAGE_NAME}.metainfo.xml.in ${GAME_METAINFO} @ONLY)

install(PROGRAMS $<TARGET_FILE:game> DESTINATION ${GAME_INSTALL_BINDIR} RENAME ${GAME_PACKAGE_NAME})
install(FILES ${GAME_SHARE_DIR}/${GAME_PACKAGE_NAME}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${GAME_METAINFO} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${GAME_SHARE_DIR}/${GAME_PACKAGE_NAME}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The manual page points at these for the driver's script language and the level editor.
install(FILES ${PROJECT_SOURCE_DIR}/docs/driver.md ${PROJECT_SOURCE_DIR}/docs/editor.md
              ${PROJECT_SOURCE_DIR}/docs/editor.png
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${GAME_PACKAGE_NAME})

# The assets and the icons come from the generator; a build without it installs only the program.
if(GAME_TOOLS)
  install(DIRECTORY ${GAME_RESOURCE_DIR}/ DESTINATION ${GAME_INSTALL_RESOURCEDIR} PATTERN .stamp EXCLUDE)
  set(icon_dir ${CMAKE_BINARY_DIR}/icons)
  add_custom_command(OUTPUT ${icon_dir}/.stamp
    COMMAND assetgen --icons ${icon_dir} ${GAME_PACKAGE_NAME}
    COMMAND ${CMAKE_COMMAND} -E touch ${icon_dir}/.stamp
    DEPENDS assetgen
    COMMENT "Drawing the program's icons")
  add_custom_target(icons ALL DEPENDS ${icon_dir}/.stamp)
  install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons PATTERN .stamp EXCLUDE)
endif()
