# Runs `cmake --install` into a scratch prefix and checks that every piece lands where the desktop looks for it,
# once. Arguments: BUILD_DIR (the build tree), SCRATCH (a folder this script may empty), APP_ID (the desktop
# entry's name), COMPLETIONS_DIR (the completion folder under the prefix), CHROMIUM_HOSTS_DIR and MOZILLA_HOSTS_DIR
# (the folders of the browser host's manifests under the prefix).
file(REMOVE_RECURSE ${SCRATCH})
set(prefix ${SCRATCH}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

include(GNUInstallDirs)
set(expected
    ${CMAKE_INSTALL_BINDIR}/sorvat
    ${CMAKE_INSTALL_BINDIR}/sorvatgen
    ${CMAKE_INSTALL_DATADIR}/sorvat/sorvat.HLP
    ${CMAKE_INSTALL_DATADIR}/sorvat/sorvat_en.HLP
    ${CMAKE_INSTALL_DATADIR}/applications/${APP_ID}.desktop
    ${CMAKE_INSTALL_DATADIR}/metainfo/${APP_ID}.metainfo.xml
    ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps/sorvat.svg
    ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes/application-x-sorvat-settings.svg
    ${CMAKE_INSTALL_DATADIR}/mime/packages/sorvat.xml
    ${CMAKE_INSTALL_MANDIR}/man1/sorvat.1.gz
    ${CMAKE_INSTALL_MANDIR}/man1/sorvatgen.1.gz
    ${COMPLETIONS_DIR}/sorvatgen
    ${CMAKE_INSTALL_DATADIR}/doc/sorvatgen/copyright
    ${CMAKE_INSTALL_DATADIR}/doc/sorvatgen/changelog.gz
    ${CMAKE_INSTALL_DATADIR}/doc/sorvatgen/README.Debian
    ${CMAKE_INSTALL_DATADIR}/doc/sorvat/copyright
    ${CMAKE_INSTALL_DATADIR}/doc/sorvat/changelog.gz
    ${CMAKE_INSTALL_DATADIR}/doc/webext-sorvat/copyright
    ${CMAKE_INSTALL_DATADIR}/doc/webext-sorvat/changelog.gz
    lib/sorvat/sorvat-host
    ${CHROMIUM_HOSTS_DIR}/org.sorvat.host.json
    ${MOZILLA_HOSTS_DIR}/org.sorvat.host.json
    ${CMAKE_INSTALL_DATADIR}/chromium/extensions/sorvat
    ${CMAKE_INSTALL_DATADIR}/webext/sorvat/manifest.json)
# The browser extension's two copies: Chromium's, which Chromium reaches through a link, and Firefox's, a real folder.
set(webext_dir ${CMAKE_INSTALL_DATADIR}/webext/sorvat)
set(firefox_dir
    "${CMAKE_INSTALL_DATADIR}/mozilla/extensions/{ec8030f7-c20a-464f-9b0e-13a3a9e97384}/sorvat@tarvix.example")
foreach(f ${expected})
    if(NOT EXISTS ${prefix}/${f})
        message(FATAL_ERROR "not installed: ${f}")
    endif()
endforeach()

# Exactly these files, each installed by one rule only; the extension's copies are checked as trees below.
file(STRINGS ${BUILD_DIR}/install_manifest.txt manifest)
list(FILTER manifest EXCLUDE REGEX "/(webext/sorvat|mozilla/extensions)/")
list(APPEND manifest ${prefix}/${webext_dir}/manifest.json)
list(LENGTH manifest installs)
list(REMOVE_DUPLICATES manifest)
list(LENGTH manifest files)
list(LENGTH expected wanted)
if(NOT installs EQUAL files OR NOT files EQUAL wanted)
    message(FATAL_ERROR "${installs} installs of ${files} files, ${wanted} expected:\n${manifest}")
endif()

file(GLOB_RECURSE chromium_copy RELATIVE ${prefix}/${webext_dir} ${prefix}/${webext_dir}/*)
file(GLOB_RECURSE firefox_copy RELATIVE ${prefix}/${firefox_dir} ${prefix}/${firefox_dir}/*)
list(SORT chromium_copy)
list(SORT firefox_copy)
list(FIND firefox_copy manifest.json manifest_at)
if(NOT chromium_copy STREQUAL firefox_copy OR manifest_at LESS 0)
    message(FATAL_ERROR "the extension's two copies differ:\n${chromium_copy}\n${firefox_copy}")
endif()
if(IS_SYMLINK ${prefix}/${firefox_dir} OR NOT IS_DIRECTORY ${prefix}/${firefox_dir})
    message(FATAL_ERROR "Firefox's copy is no real folder: ${firefox_dir}")
endif()
file(REAL_PATH ${prefix}/${CMAKE_INSTALL_DATADIR}/chromium/extensions/sorvat chromium_link)
file(REAL_PATH ${prefix}/${webext_dir} webext_real)
if(NOT IS_SYMLINK ${prefix}/${CMAKE_INSTALL_DATADIR}/chromium/extensions/sorvat OR NOT chromium_link STREQUAL webext_real)
    message(FATAL_ERROR "share/chromium/extensions/sorvat is no link to ${webext_dir}")
endif()

if(NOT EXISTS ${prefix}/${CMAKE_INSTALL_BINDIR}/../share/sorvat/sorvat.HLP)
    message(FATAL_ERROR "the installed sorvat would not find share/sorvat/sorvat.HLP beside its bin folder")
endif()

# The browsers start the host by the absolute path its manifests name.
foreach(manifest ${CHROMIUM_HOSTS_DIR}/org.sorvat.host.json ${MOZILLA_HOSTS_DIR}/org.sorvat.host.json)
    file(READ ${prefix}/${manifest} text)
    if(NOT text MATCHES "\"path\": \"/[^\"]*/lib/sorvat/sorvat-host\"")
        message(FATAL_ERROR "${manifest} does not name the installed host by its absolute path:\n${text}")
    endif()
endforeach()

find_program(VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND ${VALIDATE} ${prefix}/${CMAKE_INSTALL_DATADIR}/applications/${APP_ID}.desktop
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR out MATCHES "error:" OR err MATCHES "error:")
    message(FATAL_ERROR "desktop-file-validate refuses the menu entry:\n${out}\n${err}")
endif()

# The metainfo and the menu entry it names, as a software centre reads them from the installed tree.
find_program(APPSTREAMCLI appstreamcli REQUIRED)
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${prefix}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR out MATCHES "(^|\n) *[EW]: ")
    message(FATAL_ERROR "appstreamcli validate-tree refuses the installed tree:\n${out}\n${err}")
endif()

# The MIME package must compile into a database that maps the glob to our type.
find_program(UPDATE_MIME update-mime-database REQUIRED)
execute_process(COMMAND ${UPDATE_MIME} ${prefix}/${CMAKE_INSTALL_DATADIR}/mime
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${prefix}/${CMAKE_INSTALL_DATADIR}/mime/globs2 globs)
if(NOT rc EQUAL 0 OR NOT globs MATCHES "application/x-sorvat-settings:\\*\\.[Ss][Vv][Tt]")
    message(FATAL_ERROR "update-mime-database does not map *.SvT to our type:\n${out}\n${err}\n${globs}")
endif()
message(STATUS "installed layout under ${prefix} is complete")
