# Run by cpack after the packages' files are staged and before they are packed
# (CPACK_PRE_BUILD_SCRIPTS): takes out of every ELF file and static library what Debian's
# dh_strip takes out. CPack's own stripping (CPACK_STRIP_FILES) runs a bare `strip` on the
# executables, which keeps the compiler's .comment section, and leaves static libraries as
# built, with their debug information.
find_program(STRIP strip REQUIRED)
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS staged)
    if(IS_SYMLINK "${file}")
        continue()
    endif()
    file(READ "${file}" magic LIMIT 8 HEX)
    if(magic MATCHES "^7f454c46")
        set(how)
    elseif(magic STREQUAL "213c617263683e0a")
        set(how --strip-debug --enable-deterministic-archives)
    else()
        continue()
    endif()
    execute_process(COMMAND ${STRIP} ${how} --remove-section=.comment --remove-section=.note
                            "${file}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
