# SPDX-License-Identifier: GPL-3.0-or-later
# An install from the source keeps its own list of what it put where, in the prefix beside
# the help file, with the script that takes it all away again:
#   cmake -P PREFIX/share/zandrel/uninstall.cmake
# The list holds every file the install wrote and every folder it made, relative to the
# prefix, so no later build, package or install elsewhere changes what the uninstall removes.
# Both belong to the install from the source alone: the package leaves them out, since
# dpkg keeps its own list.
set(ZANDREL_UNINSTALL_COMPONENT source-install)
set(ZANDREL_UNINSTALL_LIST ${CMAKE_INSTALL_DATADIR}/zandrel/installed-files)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")

# The install folders and all their parents up to the prefix, deepest first.
function(zandrel_folders_and_parents result)
    set(folders)
    foreach(folder ${ZANDREL_INSTALL_FOLDERS})
        while(folder AND NOT folder STREQUAL ".")
            list(APPEND folders ${folder})
            get_filename_component(folder ${folder} DIRECTORY)
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    list(SORT folders ORDER DESCENDING)
    set(${result} ${folders} PARENT_SCOPE)
endfunction()

# The first rule of the install: which of those folders are there before it.
function(zandrel_note_folders_before_install)
    zandrel_folders_and_parents(folders)
    install(CODE "
        set(ZANDREL_FOLDERS_BEFORE)
        foreach(folder ${folders})
            if(IS_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${folder}\")
                list(APPEND ZANDREL_FOLDERS_BEFORE \${folder})
            endif()
        endforeach()
        # folders an earlier install from the source made are still its to take away
        set(earlier \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZANDREL_UNINSTALL_LIST}\")
        if(EXISTS \"\${earlier}\")
            file(STRINGS \"\${earlier}\" earlierEntries REGEX \"^folder \")
            foreach(entry \${earlierEntries})
                string(REGEX REPLACE \"^folder \" \"\" made \"\${entry}\")
                list(REMOVE_ITEM ZANDREL_FOLDERS_BEFORE \${made})
            endforeach()
        endif()"
        COMPONENT ${ZANDREL_UNINSTALL_COMPONENT})
endfunction()

# The last rule of the install: the list, then the script that reads it.
function(zandrel_write_uninstall_list)
    zandrel_folders_and_parents(folders)
    install(FILES ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/uninstall.cmake DESTINATION ${CMAKE_INSTALL_DATADIR}/zandrel
            COMPONENT ${ZANDREL_UNINSTALL_COMPONENT})
    install(CODE "
        set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\")
        set(list \"\${root}${ZANDREL_UNINSTALL_LIST}\")
        set(entries \"file ${ZANDREL_UNINSTALL_LIST}\\n\")
        # the manifest names the files under the prefix, without the staging root
        foreach(written \${CMAKE_INSTALL_MANIFEST_FILES})
            file(RELATIVE_PATH relative \"\${CMAKE_INSTALL_PREFIX}\" \"\${written}\")
            if(relative MATCHES \"^[.][.]/\")
                message(FATAL_ERROR \"\${written} lies outside the prefix: the uninstall could not find it\")
            endif()
            string(APPEND entries \"file \${relative}\\n\")
        endforeach()
        foreach(folder ${folders})
            list(FIND ZANDREL_FOLDERS_BEFORE \${folder} before)
            if(before EQUAL -1 AND IS_DIRECTORY \"\${root}\${folder}\")
                string(APPEND entries \"folder \${folder}\\n\")
            endif()
        endforeach()
        file(WRITE \"\${list}\" \"\${entries}\")
        message(STATUS \"Uninstall list: \${list}\")"
        COMPONENT ${ZANDREL_UNINSTALL_COMPONENT})
endfunction()
