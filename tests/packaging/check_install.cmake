# Installs the build into a scratch prefix and checks what a user's system receives: the
# program, the launcher, the icons, the manual page (which must render without a warning), the
# licence, the desktop files and the modules.
#   cmake -DBUILD=<build dir> -DLIBDIR=<library folder> -DSCRATCH=<empty dir> -P check_install.cmake
if(NOT BUILD OR NOT LIBDIR OR NOT SCRATCH)
    message(FATAL_ERROR "BUILD, LIBDIR and SCRATCH are needed")
endif()
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${SCRATCH}/usr
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
set(id org.plushkeep.Plushkeep)
set(expected
    bin/plushkeep bin/plushkeep-launch
    share/applications/${id}.desktop share/metainfo/${id}.metainfo.xml
    share/icons/hicolor/scalable/apps/${id}.svg
    share/man/man1/plushkeep.1.gz share/man/man1/plushkeep-launch.1.gz
    share/doc/plushkeep/copyright share/doc/plushkeep/changelog.gz
    share/plushkeep/tyheart.bmp
    ${LIBDIR}/plushkeep/libplushkeep-window.so ${LIBDIR}/plushkeep/libplushkeep-print.so
    ${LIBDIR}/plushkeep/libplushkeep-details.so ${LIBDIR}/plushkeep/libplushkeep-heif.so)
foreach(size 16 24 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
foreach(path IN LISTS expected)
    if(NOT EXISTS ${SCRATCH}/usr/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
# Installed under a prefix it was not built for, the program never loads the modules beside
# itself: only those of the folder it was built to be installed in (or, as this copy lies in
# the build tree, the tree's own).
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files QT_QPA_PLATFORM=offscreen
                        ${SCRATCH}/usr/bin/plushkeep --export-pdf ${SCRATCH}/out.pdf ${SCRATCH}/no-collection
                ERROR_VARIABLE loaded OUTPUT_QUIET RESULT_VARIABLE ignored)
string(FIND "${loaded}" "file=${SCRATCH}/usr/${LIBDIR}/plushkeep/libplushkeep-window.so" found)
if(NOT found EQUAL -1)
    message(FATAL_ERROR "the program loaded a module from beside itself, not from where it was built to be installed")
endif()
file(READ ${SCRATCH}/usr/share/doc/plushkeep/copyright copyright)
if(NOT copyright MATCHES "Copyright: 2026 the Plushkeep authors" OR NOT copyright MATCHES "License: Expat")
    message(FATAL_ERROR "the copyright file does not give the MIT licence")
endif()
file(READ ${SCRATCH}/usr/share/metainfo/${id}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<project_license>MIT</project_license>" OR NOT metainfo MATCHES "<releases>")
    message(FATAL_ERROR "the metainfo lacks its licence or releases")
endif()
file(READ ${SCRATCH}/usr/share/applications/${id}.desktop desktop)
if(NOT desktop MATCHES "StartupWMClass=Plushkeep")
    message(FATAL_ERROR "the desktop entry lacks StartupWMClass")
endif()
# The 256-pixel icon is a PNG of that size with a transparent ground.
file(READ ${SCRATCH}/usr/share/icons/hicolor/256x256/apps/${id}.png png LIMIT 26 HEX)
if(NOT png MATCHES "^89504e470d0a1a0a0000000d4948445200000100000001000806")
    message(FATAL_ERROR "the 256-pixel icon is no 256 x 256 PNG with an alpha channel: ${png}")
endif()
execute_process(COMMAND sh -c "gzip -dc '${SCRATCH}/usr/share/man/man1/plushkeep.1.gz' | groff -man -ww -z 2>&1"
                OUTPUT_VARIABLE warnings RESULT_VARIABLE rendered)
if(NOT rendered EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "the manual page does not render cleanly: ${warnings}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
message(STATUS "install tree ok")
