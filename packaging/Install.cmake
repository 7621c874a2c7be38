# What `cmake --install` puts where a desktop looks for a game: the programs, the
# menu entry, its icons, the software centre's metadata, the manual page, the help
# file, and the licence beside the package's copyright.

# The programs for players; a further one joins this list.
install(TARGETS zandrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ZANDREL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ZANDREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn for each size by resources/tools/MakeImages.cpp.
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/images/icon_${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZANDREL_APP_ID}.png)
endforeach()

# The help window looks here, as seen from the program (ZANDREL_DATA_DIR_FROM_PROGRAM).
install(FILES ${PROJECT_SOURCE_DIR}/resources/help/Zandrel.hlp DESTINATION ${CMAKE_INSTALL_DATADIR}/zandrel)

# Manual pages are kept compressed, as the system's own are.
set(ZANDREL_MANUAL ${PROJECT_BINARY_DIR}/zandrel.6.gz)
add_custom_command(OUTPUT ${ZANDREL_MANUAL}
    COMMAND gzip -9 --no-name --stdout ${CMAKE_CURRENT_LIST_DIR}/zandrel.6 > ${ZANDREL_MANUAL}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/zandrel.6
    COMMENT "Compressing the manual page")
add_custom_target(manual ALL DEPENDS ${ZANDREL_MANUAL})
install(FILES ${ZANDREL_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Debian's documentation folder is named after the package.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zandrel)
