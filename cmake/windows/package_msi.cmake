# Run by cpack after it has made the zip (CPACK_POST_BUILD_SCRIPTS): the MSI package, from the
# same folder of files, by wixl (Debian's msitools) from cmake/windows/quantaro.wxs.in. Each file
# is a component of its own whose GUID is derived from its path, so that every version names the
# same file by the same component; the product code is derived from the version, the package
# code from the version and the files' contents: the same files give the same codes. wixl writes
# the time of the build into the package's summary; it runs under faketime at SOURCE_DATE_EPOCH,
# when that is set, so that the time is the source's.
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
    return()
endif()
find_program(wixl_program wixl REQUIRED)
set(staged "${CPACK_TEMPORARY_DIRECTORY}")
# wixl reads the files by paths relative to the folder it runs in, cpack's work folder.
cmake_path(GET staged PARENT_PATH work)
cmake_path(GET staged FILENAME top)
# Quantaro's own namespace for the GUIDs derived from names.
set(namespace 5c3f8a52-6a0e-4c61-9d0b-2f4e3b1c7a90)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${staged}" "${staged}/*")
list(SORT files)

# An identifier MSI accepts for a path.
function(msi_id out prefix path)
    string(MAKE_C_IDENTIFIER "${path}" id)
    set(${out} "${prefix}_${id}" PARENT_SCOPE)
endfunction()

set(component_refs "")
set(contents "")
# The files of each folder, then its subfolders, as nested Directory elements.
function(msi_folder out folder indent)
    set(xml "")
    foreach(file IN LISTS files)
        cmake_path(GET file PARENT_PATH parent)
        if(NOT parent STREQUAL folder)
            continue()
        endif()
        cmake_path(GET file FILENAME name)
        msi_id(id f "${file}")
        string(UUID guid NAMESPACE ${namespace} NAME "component ${file}" TYPE SHA1 UPPER)
        string(REPLACE "/" "\\" windows_file "${file}")
        string(APPEND xml "${indent}<Component Id=\"${id}\" Guid=\"${guid}\" Win64=\"yes\">\n")
        string(APPEND xml "${indent}  <File Id=\"${id}\" Name=\"${name}\" KeyPath=\"yes\" "
                          "Source=\"${top}/${file}\"/>\n")
        string(APPEND xml "${indent}</Component>\n")
        set_property(GLOBAL APPEND_STRING PROPERTY msi_component_refs
                     "      <ComponentRef Id=\"${id}\"/>\n")
    endforeach()
    set(subfolders "")
    foreach(file IN LISTS files)
        cmake_path(GET file PARENT_PATH parent)
        while(NOT parent STREQUAL "")
            cmake_path(GET parent PARENT_PATH above)
            if(above STREQUAL folder)
                list(APPEND subfolders "${parent}")
                break()
            endif()
            set(parent "${above}")
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES subfolders)
    foreach(subfolder IN LISTS subfolders)
        cmake_path(GET subfolder FILENAME name)
        msi_id(id d "${subfolder}")
        string(APPEND xml "${indent}<Directory Id=\"${id}\" Name=\"${name}\">\n")
        msi_folder(inner "${subfolder}" "${indent}  ")
        string(APPEND xml "${inner}${indent}</Directory>\n")
    endforeach()
    set(${out} "${xml}" PARENT_SCOPE)
endfunction()
msi_folder(msi_directories "" "          ")
get_property(msi_component_refs GLOBAL PROPERTY msi_component_refs)

set(content_hashes "")
foreach(file IN LISTS files)
    file(SHA256 "${staged}/${file}" hash)
    string(APPEND content_hashes "${hash} ${file}\n")
endforeach()
string(SHA256 content_hash "${content_hashes}")

# 1.04 is 1.4.0: Windows Installer compares the first three numbers.
string(REGEX REPLACE "\\.0$" "" msi_version "${CPACK_QUANTARO_VERSION_NUMBERS}")
set(msi_display_version "${CPACK_PACKAGE_VERSION}")
set(msi_upgrade_code 8D6F3E2A-4B71-4C0E-9A35-7E1D2C9B6F04)
string(UUID msi_product_code NAMESPACE ${namespace} NAME "product ${CPACK_PACKAGE_VERSION}"
       TYPE SHA1 UPPER)
string(UUID msi_package_code NAMESPACE ${namespace}
       NAME "package ${CPACK_PACKAGE_VERSION} ${content_hash}" TYPE SHA1 UPPER)
set(msi_name "${CPACK_NSIS_DISPLAY_NAME}")
set(msi_vendor "${CPACK_PACKAGE_VENDOR}")
file(COPY_FILE "${CPACK_NSIS_MUI_ICON}" "${work}/quantaro.ico")
set(msi_icon quantaro.ico)
string(UUID msi_start_menu_guid NAMESPACE ${namespace} NAME "component start menu" TYPE SHA1 UPPER)
set(msi_program "${CPACK_QUANTARO_NSIS_PROGRAM}")
set(msi_program_link "${CPACK_QUANTARO_NSIS_PROGRAM_LINK}")
set(msi_url "${CPACK_NSIS_URL_INFO_ABOUT}")
set(msi_contact "${CPACK_NSIS_CONTACT}")

set(wxs "${work}/quantaro.wxs")
configure_file("${CPACK_QUANTARO_MSI_TEMPLATE}" "${wxs}" @ONLY)
set(msi "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi")
set(at_source_time "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    find_program(faketime_program faketime REQUIRED)
    # The time SOURCE_DATE_EPOCH names (string(TIMESTAMP) reads it), with the clock stopped:
    # -f takes it as libfaketime's absolute time. Without -f, faketime starts the clock there
    # and it runs, and the cabinet's file times were the seconds wixl took.
    string(TIMESTAMP source_time "%Y-%m-%d %H:%M:%S" UTC)
    set(at_source_time ${CMAKE_COMMAND} -E env TZ=UTC ${faketime_program} -f "${source_time}")
endif()
execute_process(COMMAND ${at_source_time} ${wixl_program} --arch x64 --output "${msi}" "${wxs}"
                WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
# What wixl cannot write is set by msibuild (msitools) afterwards:
#   - the package code: wixl gives every package a random one (the summary's revision number);
#   - Japanese in the summary's platform and languages, where wixl names English;
#   - the texts in Japanese: wixl leaves the database's code page unset and drops every text it
#     cannot write in it, so the template has ASCII stand-ins (Quantaro) and the texts are set
#     after the code page, Japanese (932), is.
find_program(msibuild_program msibuild REQUIRED)
file(WRITE "${work}/_ForceCodepage.idt" "\r\n\r\n932\t_ForceCodepage\r\n")
set(queries
    "UPDATE `Property` SET `Value` = '${msi_name}' WHERE `Property` = 'ProductName'"
    "UPDATE `Shortcut` SET `Name` = 'Quantaro|${msi_program_link}' WHERE `Shortcut` = 'start_menu_link'"
    "UPDATE `Feature` SET `Title` = '${msi_name}' WHERE `Feature` = 'Quantaro'"
    "UPDATE `LaunchCondition` SET `Description` = 'より新しいバージョンの ${msi_name} がインストールされています。' WHERE `Condition` = 'NOT WIX_DOWNGRADE_DETECTED'")
# One change a run: msibuild takes one option.
execute_process(COMMAND ${at_source_time} ${msibuild_program} "${msi}"
                        -s "${msi_name} ${msi_display_version}" "${msi_vendor}" "x64;1041"
                        "{${msi_package_code}}"
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${at_source_time} ${msibuild_program} "${msi}"
                        -i "${work}/_ForceCodepage.idt"
                COMMAND_ERROR_IS_FATAL ANY)
foreach(query IN LISTS queries)
    execute_process(COMMAND ${at_source_time} ${msibuild_program} "${msi}" -q "${query}"
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
message(STATUS "- package: ${msi} generated.")
