# Run by cpack after it has made a package (CPACK_POST_BUILD_SCRIPTS): the zip is made again by
# zip(1) from the same folder, its entries in the order of their names, with no extra fields
# (Unix owners, a second set of times) and the times in UTC, so that the same files give the
# same bytes. cpack's own zip lists the entries in the order the file system gives them.
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
    return()
endif()
find_program(zip_program zip REQUIRED)
# cpack's folder of files is the zip's top folder (CPACK_INCLUDE_TOPLEVEL_DIRECTORY).
cmake_path(GET CPACK_TEMPORARY_DIRECTORY PARENT_PATH parent)
cmake_path(GET CPACK_TEMPORARY_DIRECTORY FILENAME top)
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${parent}" "${parent}/${top}/*")
list(APPEND entries "${top}")
list(SORT entries)
list(JOIN entries "\n" entry_lines)
file(WRITE "${parent}/zip-entries.txt" "${entry_lines}\n")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(REMOVE "${package}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                            ${zip_program} -q -X -9 "${package}" -@
                    WORKING_DIRECTORY "${parent}" INPUT_FILE "${parent}/zip-entries.txt"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
