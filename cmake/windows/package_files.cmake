# Run by cpack after it has put the files together, before it packs them
# (CPACK_PRE_BUILD_SCRIPTS), so that the same source gives the same bytes:
#   - every file and folder gets the time SOURCE_DATE_EPOCH names (scripts/package-windows sets
#     it to the commit's), which the zip and the installer store; without it the times stay;
#     and the permissions the umask does not decide (the zip stores them);
#   - the installer's script gets its list of files to install and to remove in the order of
#     their names (CPACK_QUANTARO_NSIS_INSTALL_FILES, CPACK_QUANTARO_NSIS_DELETE_FILES), where
#     cpack's own follows the order the file system lists a folder in.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(NOT IS_DIRECTORY "${staged}")
    message(FATAL_ERROR "cpack gave no folder of files (CPACK_TEMPORARY_INSTALL_DIRECTORY)")
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND find "${staged}" -exec
                            touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} {} +
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND chmod -R u=rwX,go=rX "${staged}" COMMAND_ERROR_IS_FATAL ANY)

if(CPACK_GENERATOR STREQUAL "NSIS")
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${staged}" "${staged}/*")
    list(SORT files)
    set(install "")
    set(delete "")
    set(folders "")
    set(current_folder "-")
    foreach(file IN LISTS files)
        cmake_path(GET file PARENT_PATH folder)
        string(REPLACE "/" "\\" windows_file "${file}")
        string(REPLACE "/" "\\" windows_folder "${folder}")
        if(NOT folder STREQUAL current_folder)
            set(current_folder "${folder}")
            if(folder STREQUAL "")
                string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
            else()
                string(APPEND install "  SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
            endif()
            # The folder and those above it, for the uninstaller to remove.
            while(NOT folder STREQUAL "")
                string(REPLACE "/" "\\" windows_folder "${folder}")
                list(APPEND folders "${windows_folder}")
                cmake_path(GET folder PARENT_PATH folder)
            endwhile()
        endif()
        string(APPEND install "  File \"\${INST_DIR}\\${windows_file}\"\n")
        string(APPEND delete "  Delete \"$INSTDIR\\${windows_file}\"\n")
    endforeach()
    # A folder after those in it.
    list(REMOVE_DUPLICATES folders)
    list(SORT folders ORDER DESCENDING)
    foreach(folder IN LISTS folders)
        string(APPEND delete "  RMDir \"$INSTDIR\\${folder}\"\n")
    endforeach()
    set(CPACK_QUANTARO_NSIS_INSTALL_FILES "${install}")
    set(CPACK_QUANTARO_NSIS_DELETE_FILES "${delete}")
endif()
