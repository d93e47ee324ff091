# Debian's build flags, read from dpkg-buildflags at configure time with every hardening feature
# asked for (DEB_BUILD_MAINT_OPTIONS=hardening=+all): the stack protector, _FORTIFY_SOURCE, format
# checks, read-only relocations and immediate binding. They go into every target of the build, so
# the build the tests run is the build the Debian packages hold.
#
# The flags come first on each command line and the build type's own after them, so for Release
# the build type's -O3 wins over dpkg's -O2 (the compiler takes the last -O); a Debug build with
# these flags keeps dpkg's -O2, which _FORTIFY_SOURCE needs, so a Debug build goes without them
# unless asked. So does the sanitizer build: AddressSanitizer brings checks of its own and does not
# see into the checked glibc functions that _FORTIFY_SOURCE puts in place of the plain ones.
#
# The usual dpkg-buildflags variables (DEB_BUILD_MAINT_OPTIONS, DEB_CXXFLAGS_APPEND, ...) in the
# environment at configure time change the flags as they would in a Debian package build.
find_program(HYGRO_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(HYGRO_DPKG_BUILDFLAGS)
set(default OFF)
if(HYGRO_DPKG_BUILDFLAGS AND NOT HYGRO_SANITIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(default ON)
endif()
option(HYGRO_DEBIAN_BUILD_FLAGS "Build with the hardening flags dpkg-buildflags gives" ${default})

if(HYGRO_DEBIAN_BUILD_FLAGS)
    if(NOT HYGRO_DPKG_BUILDFLAGS)
        message(FATAL_ERROR "HYGRO_DEBIAN_BUILD_FLAGS needs dpkg-buildflags (Debian package dpkg-dev)")
    endif()
    set(maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
    if(NOT maint_options MATCHES "hardening=")
        string(STRIP "${maint_options} hardening=+all" maint_options)
    endif()
    foreach(variable CPPFLAGS CXXFLAGS LDFLAGS)
        # Run in the source folder, whose path the -ffile-prefix-map it gives maps to ".".
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}"
                    ${HYGRO_DPKG_BUILDFLAGS} --get ${variable}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE flags_${variable} OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    message(STATUS "Debian build flags: ${flags_CPPFLAGS} ${flags_CXXFLAGS}; link: ${flags_LDFLAGS}")
    string(PREPEND CMAKE_CXX_FLAGS "${flags_CPPFLAGS} ${flags_CXXFLAGS} ")
    foreach(kind EXE SHARED MODULE)
        string(PREPEND CMAKE_${kind}_LINKER_FLAGS "${flags_LDFLAGS} ")
    endforeach()
endif()
