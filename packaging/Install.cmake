# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts where a desktop looks for a game: the programs, the
# menu entry, its icons, the software centre's metadata, the manual pages, the help
# file, and the changelog beside the package's copyright.

# Every folder the rules below install into: an install from the source notes which of them
# (and of their parents) it makes, so that its uninstall takes exactly those away again.
set(ZANDREL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(ZANDREL_INSTALL_FOLDERS ${ZANDREL_INSTALL_GAMESDIR} ${CMAKE_INSTALL_DATADIR}/applications
    ${CMAKE_INSTALL_DATADIR}/metainfo ${CMAKE_INSTALL_DATADIR}/zandrel ${CMAKE_INSTALL_MANDIR}/man6
    ${CMAKE_INSTALL_DATAROOTDIR}/doc/zandrel)
foreach(size ${ZANDREL_ICON_SIZES})
    list(APPEND ZANDREL_INSTALL_FOLDERS ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/SourceInstall.cmake)
zandrel_note_folders_before_install()

# The programs for players; a further one joins this list.
set(ZANDREL_PROGRAMS zandrel zandrel-advisor)
install(TARGETS ${ZANDREL_PROGRAMS} RUNTIME DESTINATION ${ZANDREL_INSTALL_GAMESDIR})
# A stripped install (the package's) also drops the compiler's note of itself, as Debian's own
# builds do.
foreach(program ${ZANDREL_PROGRAMS})
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZANDREL_INSTALL_GAMESDIR}/$<TARGET_FILE_NAME:${program}>\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endforeach()

install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ZANDREL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ZANDREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn for each size by resources/tools/MakeImages.cpp.
foreach(size ${ZANDREL_ICON_SIZES})
    install(FILES ${PROJECT_SOURCE_DIR}/resources/images/icon_${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZANDREL_APP_ID}.png)
endforeach()

# The help window looks here, as seen from the program (ZANDREL_DATA_DIR_FROM_PROGRAM).
install(FILES ${PROJECT_SOURCE_DIR}/resources/help/Zandrel.hlp DESTINATION ${CMAKE_INSTALL_DATADIR}/zandrel)

# The manual pages name the version they describe, and like the changelog are kept
# compressed, as the system's own are.
function(zandrel_compress source compressed)
    add_custom_command(OUTPUT ${compressed}
        COMMAND gzip -9 --no-name --stdout ${source} > ${compressed}
        DEPENDS ${source}
        COMMENT "Compressing ${source}")
endfunction()
set(ZANDREL_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.gz)
zandrel_compress(${CMAKE_CURRENT_LIST_DIR}/changelog ${ZANDREL_CHANGELOG})
set(ZANDREL_MANUALS)
foreach(program zandrel zandrel-advisor)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${program}.6.in ${PROJECT_BINARY_DIR}/${program}.6 @ONLY)
    zandrel_compress(${PROJECT_BINARY_DIR}/${program}.6 ${PROJECT_BINARY_DIR}/${program}.6.gz)
    list(APPEND ZANDREL_MANUALS ${PROJECT_BINARY_DIR}/${program}.6.gz)
endforeach()
add_custom_target(compressed_documents ALL DEPENDS ${ZANDREL_MANUALS} ${ZANDREL_CHANGELOG})
install(FILES ${ZANDREL_MANUALS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Debian's documentation folder is named after the package.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${ZANDREL_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zandrel)

zandrel_write_uninstall_list()
