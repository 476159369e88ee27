# Runs `cmake --install` into a scratch prefix and checks that every piece lands where the desktop looks for it.
# Arguments: BUILD_DIR (the build tree), SCRATCH (a folder this script may empty).
file(REMOVE_RECURSE ${SCRATCH})
set(prefix ${SCRATCH}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

include(GNUInstallDirs)
set(expected
    ${CMAKE_INSTALL_DATADIR}/sorvat/sorvat.HLP
    ${CMAKE_INSTALL_DATADIR}/sorvat/sorvat_en.HLP
    ${CMAKE_INSTALL_DATADIR}/applications/sorvat.desktop
    ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps/sorvat.svg
    ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes/application-x-sorvat-settings.svg
    ${CMAKE_INSTALL_DATADIR}/mime/packages/sorvat.xml)
foreach(program sorvat sorvatgen)
    if(EXISTS ${BUILD_DIR}/app/${program} OR EXISTS ${BUILD_DIR}/cli/${program})
        list(APPEND expected ${CMAKE_INSTALL_BINDIR}/${program})
    endif()
endforeach()
foreach(f ${expected})
    if(NOT EXISTS ${prefix}/${f})
        message(FATAL_ERROR "not installed: ${f}")
    endif()
endforeach()
if(EXISTS ${prefix}/${CMAKE_INSTALL_BINDIR}/sorvat AND NOT EXISTS ${prefix}/${CMAKE_INSTALL_BINDIR}/../share/sorvat/sorvat.HLP)
    message(FATAL_ERROR "the installed sorvat would not find share/sorvat/sorvat.HLP beside its bin folder")
endif()

find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
    execute_process(COMMAND ${VALIDATE} ${prefix}/${CMAKE_INSTALL_DATADIR}/applications/sorvat.desktop
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR out MATCHES "error:" OR err MATCHES "error:")
        message(FATAL_ERROR "desktop-file-validate refuses the menu entry:\n${out}\n${err}")
    endif()
endif()
find_program(UPDATE_MIME update-mime-database)
if(UPDATE_MIME)
    # The MIME package must compile into a database that maps the glob to our type.
    execute_process(COMMAND ${UPDATE_MIME} ${prefix}/${CMAKE_INSTALL_DATADIR}/mime
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    file(READ ${prefix}/${CMAKE_INSTALL_DATADIR}/mime/globs2 globs)
    if(NOT rc EQUAL 0 OR NOT globs MATCHES "application/x-sorvat-settings:\\*\\.[Ss][Vv][Tt]")
        message(FATAL_ERROR "update-mime-database does not map *.SvT to our type:\n${out}\n${err}\n${globs}")
    endif()
endif()
message(STATUS "installed layout under ${prefix} is complete")
