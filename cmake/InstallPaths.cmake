# Where an installed game lives: the program under games/, its files under share/games/NAME/.
include(GNUInstallDirs)
set(GAME_PACKAGE_NAME dragon-rescue)
set(GAME_INSTALL_BINDIR games)
set(GAME_INSTALL_RESOURCEDIR ${CMAKE_INSTALL_DATAROOTDIR}/games/${GAME_PACKAGE_NAME})
# The program finds its files from its own place, so DESTDIR and a moved prefix both work.
file(RELATIVE_PATH GAME_INSTALLED_RESOURCES /prefix/${GAME_INSTALL_BINDIR} /prefix/${GAME_INSTALL_RESOURCEDIR})
