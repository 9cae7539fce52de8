# The files of a Linux desktop and of a Debian system beside the programs: the menu entry, the
# AppStream description, the icon in the hicolor theme, the manual pages and the package's
# documents under /usr/share/doc/korvane.
set(KORVANE_APPSTREAM_ID io.github.korvane.korvane)
set(korvane_icons ${PROJECT_SOURCE_DIR}/resources/icons)
# Debian keeps a package's documents under its own name, whatever the project is called.
set(korvane_docdir ${CMAKE_INSTALL_DATADIR}/doc/korvane)

if(KORVANE_BUILD_GUI)
    install(FILES korvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${KORVANE_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${korvane_icons}/korvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    foreach(size 16 22 24 32 48 64 128 256)
        install(FILES ${korvane_icons}/korvane-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME korvane.png)
    endforeach()
endif()

# Manual pages and changelogs are kept compressed, as Debian's policy asks; -n leaves the file's
# name and time out, so that two builds of one source give the same package.
find_program(KORVANE_GZIP gzip)
set(korvane_compressed)
function(korvane_install_compressed source name destination)
    if(KORVANE_GZIP)
        set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
        add_custom_command(OUTPUT ${output}
            COMMAND ${KORVANE_GZIP} -9nc ${source} > ${output}
            DEPENDS ${source}
            COMMENT "Compressing ${name}")
        install(FILES ${output} DESTINATION ${destination})
        set(korvane_compressed ${korvane_compressed} ${output} PARENT_SCOPE)
    else()
        install(FILES ${source} DESTINATION ${destination} RENAME ${name})
    endif()
endfunction()

set(korvane_mandir ${CMAKE_INSTALL_MANDIR}/man1)
korvane_install_compressed(${PROJECT_SOURCE_DIR}/docs/man/korvane-cli.1 korvane-cli.1
    ${korvane_mandir})
if(KORVANE_BUILD_GUI)
    korvane_install_compressed(${PROJECT_SOURCE_DIR}/docs/man/korvane.1 korvane.1
        ${korvane_mandir})
endif()
korvane_install_compressed(${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog ${korvane_docdir})
korvane_install_compressed(${CMAKE_CURRENT_SOURCE_DIR}/changelog.Debian changelog.Debian
    ${korvane_docdir})
install(FILES copyright DESTINATION ${korvane_docdir})
# The lintian tags that do not apply, each with the reason.
install(FILES lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME korvane)
add_custom_target(korvane_compressed_docs ALL DEPENDS ${korvane_compressed})
