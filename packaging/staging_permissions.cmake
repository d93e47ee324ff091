# Run by CPack once it has staged the packages' files, before it packs them
# (CPACK_PRE_BUILD_SCRIPTS): every folder of the packages open to everyone to read, whatever the
# umask of the one who packages. CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS names that mode, but the umask still
# takes bits from the folders as they are made, and under 077 the package would hold folders
# that only root can enter.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
set(folders "${CPACK_TEMPORARY_DIRECTORY}")
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
        list(APPEND folders "${entry}")
    endif()
endforeach()
file(CHMOD ${folders} DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
