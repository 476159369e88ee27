# What a Windows user gets: the installed folder, as a per-user installer (NSIS) and as a portable zip. Both hold the
# three programs, the icon library, the help, the host's manifests, the browser extension and the licences.
set(windows_programs sorvat sorvatgen sorvat-host sorvicon)

# The libraries inside the programs, by the copyright files of the Debian packages built from the same sources.
set(licences_dir ${PROJECT_BINARY_DIR}/licences)
file(MAKE_DIRECTORY ${licences_dir})
foreach(pair "libsodium23:libsodium" "libcrypt-dev:libxcrypt" "libqt6core6:qt6-base")
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 package)
    list(GET pair 1 name)
    file(COPY_FILE /usr/share/doc/${package}/copyright ${licences_dir}/${name}-copyright.txt ONLY_IF_DIFFERENT)
endforeach()

set(folder_files
    $<TARGET_FILE:sorvat> $<TARGET_FILE:sorvatgen> $<TARGET_FILE:sorvat-host> $<TARGET_FILE:sorvicon>
    ${PROJECT_BINARY_DIR}/sorvat.HLP ${PROJECT_BINARY_DIR}/sorvat_en.HLP
    ${PROJECT_BINARY_DIR}/org.sorvat.host.chromium.json ${PROJECT_BINARY_DIR}/org.sorvat.host.firefox.json
    ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/resources/data/NOTICES.txt
    ${PROJECT_SOURCE_DIR}/resources/windows/THIRD-PARTY.txt)

set(portable_name sorvat-${PROJECT_VERSION}-windows-x64)
set(portable_dir ${PROJECT_BINARY_DIR}/${portable_name})
add_custom_target(portable
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${portable_dir} ${portable_dir}.zip
    COMMAND ${CMAKE_COMMAND} -E make_directory ${portable_dir}/extension
    COMMAND ${CMAKE_COMMAND} -E copy ${folder_files} ${portable_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${licences_dir} ${portable_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_BINARY_DIR}/webext/chromium ${portable_dir}/extension/chromium
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_BINARY_DIR}/webext/firefox ${portable_dir}/extension/firefox
    COMMAND ${CMAKE_COMMAND} -E tar cf ${portable_dir}.zip --format=zip ${portable_name}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DEPENDS ${windows_programs} sorvat_help webext_chromium webext_firefox
    COMMENT "Making ${portable_name}.zip"
    VERBATIM)

find_program(SORVAT_MAKENSIS makensis REQUIRED)
set(SORVAT_SETUP ${PROJECT_BINARY_DIR}/sorvat-${PROJECT_VERSION}-setup.exe)
add_custom_target(installer
    COMMAND ${SORVAT_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DBUILD=${PROJECT_BINARY_DIR}
            -DSOURCE=${PROJECT_SOURCE_DIR} -DOUTFILE=${SORVAT_SETUP} ${PROJECT_SOURCE_DIR}/dist/windows/sorvat.nsi
    DEPENDS ${windows_programs} sorvat_help webext_chromium webext_firefox
    COMMENT "Making sorvat-${PROJECT_VERSION}-setup.exe"
    VERBATIM)
