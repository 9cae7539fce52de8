# Windows builds: the compiler's settings under MSVC, and the resources (icon and version
# information) that both programs carry, compiled by rc.exe or mingw-w64's windres.

if(MSVC)
    # Several source files hold UTF-8 literals; MSVC would read them in the system's code page.
    # /permissive- holds MSVC to the standard, as GCC and Clang are; /W4 matches -Wall -Wextra.
    add_compile_options(/utf-8 /W4 /permissive- /Zc:__cplusplus)
endif()

if(WIN32)
    enable_language(RC)
    set(KORVANE_ICON_FILE ${PROJECT_SOURCE_DIR}/resources/icons/korvane.ico)
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows/KorvaneVersion.rc.h.in
        ${PROJECT_BINARY_DIR}/generated/KorvaneVersion.rc.h @ONLY)
endif()

# Gives a program its .rc file (on Windows; elsewhere nothing).
function(korvane_windows_resources target rc_file)
    if(WIN32)
        target_sources(${target} PRIVATE ${rc_file})
        set_property(SOURCE ${rc_file} APPEND PROPERTY INCLUDE_DIRECTORIES
            ${PROJECT_BINARY_DIR}/generated ${PROJECT_SOURCE_DIR}/resources/windows)
        set_property(SOURCE ${rc_file} APPEND PROPERTY OBJECT_DEPENDS
            ${PROJECT_SOURCE_DIR}/resources/windows/KorvaneResources.rc
            ${PROJECT_BINARY_DIR}/generated/KorvaneVersion.rc.h
            ${PROJECT_SOURCE_DIR}/resources/icons/korvane.ico)
    endif()
endfunction()
