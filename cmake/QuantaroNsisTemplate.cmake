# The installer's NSIS script: CPack's own template with three changes, written into the build
# tree for CPack to find before its own (CPACK_MODULE_PATH). Each change names the text it
# replaces, and configure stops when a newer CMake's template no longer has it, rather than
# build an installer that silently lost the change.
#   - A 64-bit Unicode installer (Target amd64-unicode): the names and texts are Japanese, which
#     an ANSI installer cannot hold; the program it installs is 64-bit, so the installer may be
#     too, and then it writes the 64-bit registry view, where a 64-bit program's uninstall entry
#     belongs, and runs under a 64-bit-only Wine (CPack's is a 32-bit ANSI one).
#   - Japanese only: the window speaks Japanese in every locale, and so does its installer
#     (CPack's lists some 60 languages and picks the user's, English first).
#   - The Start-menu link to the uninstaller named in Japanese.

function(quantaro_nsis_replace text_var old new)
    string(FIND "${${text_var}}" "${old}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "CPack's NSIS template (${CMAKE_ROOT}) has no '${old}' any more: "
                            "update cmake/QuantaroNsisTemplate.cmake")
    endif()
    string(REPLACE "${old}" "${new}" replaced "${${text_var}}")
    set(${text_var} "${replaced}" PARENT_SCOPE)
endfunction()

function(quantaro_write_nsis_template dir)
    set(source ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
    file(READ ${source} text)
    # The template begins with a UTF-8 byte order mark, which tells makensis the script's
    # encoding; the target must come before any instruction.
    quantaro_nsis_replace(text "; CPack install script designed for a nmake build"
        "; CPack install script designed for a nmake build\n  Target amd64-unicode")

    string(REGEX MATCHALL "!insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n" languages "${text}")
    list(LENGTH languages language_count)
    if(language_count LESS 2)
        message(FATAL_ERROR "CPack's NSIS template (${source}) has no list of languages any more")
    endif()
    string(REGEX REPLACE "(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n)+"
                         "  !insertmacro MUI_LANGUAGE \"Japanese\"\n" text "${text}")

    quantaro_nsis_replace(text "\\Uninstall.lnk\"" "\\アンインストール.lnk\"")

    file(WRITE ${dir}/NSIS.template.in "${text}")
endfunction()
