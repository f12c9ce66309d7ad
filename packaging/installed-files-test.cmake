# Installs the build into a fresh PREFIX and checks what a desktop and a
# packager look for there: each hicolor PNG of SIZES, really SIDE x SIDE
# pixels, the scalable SVG, both manual pages and the doc files.
#   cmake -D BUILD_DIR=... -D PREFIX=... -D APP_ID=... -D SIZES=16;22;... -P installed-files-test.cmake
foreach(var BUILD_DIR PREFIX APP_ID SIZES)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "installed-files-test: ${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
    OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status})")
endif()

set(failures)
set(icons "${PREFIX}/share/icons/hicolor")
foreach(side IN LISTS SIZES)
    set(png "${icons}/${side}x${side}/apps/${APP_ID}.png")
    if(NOT EXISTS "${png}")
        list(APPEND failures "missing ${png}")
        continue()
    endif()
    # The PNG signature, then the IHDR chunk: width and height, 4 bytes each.
    file(READ "${png}" head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 0 32 signature)
    if(NOT signature STREQUAL "89504e470d0a1a0a0000000d49484452")
        list(APPEND failures "${png} is not a PNG")
        continue()
    endif()
    string(SUBSTRING "${head}" 32 8 width)
    string(SUBSTRING "${head}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT width EQUAL side OR NOT height EQUAL side)
        list(APPEND failures "${png} is ${width} x ${height}, not ${side} x ${side}")
    endif()
endforeach()

foreach(path
        "${icons}/scalable/apps/${APP_ID}.svg"
        "${PREFIX}/share/man/man1/falomir.1.gz"
        "${PREFIX}/share/man/pl/man1/falomir.1.gz"
        "${PREFIX}/share/doc/falomir/copyright"
        "${PREFIX}/share/doc/falomir/changelog.gz")
    if(NOT EXISTS "${path}")
        list(APPEND failures "missing ${path}")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "installed files:\n  ${text}")
endif()
list(LENGTH SIZES count)
message(STATUS "installed: ${count} icon sizes, the SVG, two manual pages, copyright, changelog.gz")
