# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack` in a release build makes the Debian package zandrel_<version>_<arch>.deb
# from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zandrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The Zandrel developers <zandrel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice game for one to four players at one machine")
set(CPACK_PACKAGE_DESCRIPTION [=[
Players take turns throwing five dice, up to three throws a turn, holding
the dice they want to keep between throws, and enter each turn in one box
of a thirteen-row score sheet. Each player fills one, two or three columns,
which count once, twice and three times.

The best grand totals of each mode go into a hall of fame, and a game in
progress can be saved and taken up again. Every game played to its end is
remembered, with statistics for each player and a review of any game
against best play. Started from the desktop's menu, the game keeps its
files in the player's own data folder.]=])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links are found by dpkg-shlibdeps; what it loads at run
# time cannot be: the toolkit's window-system plugins, the SQLite driver of the history
# of games, and the font it draws with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
