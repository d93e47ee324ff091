# The root of the source tree, for this project and for the fuzz targets' project, which builds
# the same libraries from their folders.
get_filename_component(HYGRO_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# hygro_export_headers(TARGET FOLDER): what TARGET's users may include is FOLDER alone, as
# "FOLDER/x.h". Their include root is a folder of the build tree that holds only a link to the
# sources of FOLDER, so an include from a library the user does not link fails to build.
function(hygro_export_headers target folder)
    set(root "${PROJECT_BINARY_DIR}/include/${target}")
    get_filename_component(parent "${root}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${root}/${folder}")
        file(CREATE_LINK "${HYGRO_SOURCE_ROOT}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "$<BUILD_INTERFACE:${root}>")
    else()
        target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${root}>")
    endif()
endfunction()
