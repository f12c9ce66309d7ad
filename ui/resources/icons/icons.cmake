# The program icon's pictures, drawn once at build time: the program embeds
# the sizes it offers the window manager (and its largest, for the About
# window's picture), the package installs every size of the icon theme.
# 32 x 32 is the hand-drawn XPM as it is; every other size is drawn from the
# SVG, so the program itself needs no SVG renderer. Included by
# ui/CMakeLists.txt; the packaging reads the global properties set below.
find_package(Qt6 REQUIRED COMPONENTS Gui Svg)
add_executable(falomir-icon-png "${CMAKE_CURRENT_LIST_DIR}/icon-png.cpp")
target_link_libraries(falomir-icon-png PRIVATE Qt6::Gui Qt6::Svg)
falomir_target_defaults(falomir-icon-png)

set(icon_svg "${CMAKE_CURRENT_LIST_DIR}/falomir.svg")
set(icon_xpm "${CMAKE_CURRENT_LIST_DIR}/falomir.xpm")
set(icon_png_dir "${CMAKE_CURRENT_BINARY_DIR}/icons")
set(icon_sizes 16 22 24 32 48 64 128 256)
set(icon_pngs)
foreach(side IN LISTS icon_sizes)
    if(side EQUAL 32)
        set(source "${icon_xpm}")
    else()
        set(source "${icon_svg}")
    endif()
    set(png "${icon_png_dir}/falomir-${side}.png")
    add_custom_command(OUTPUT "${png}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${icon_png_dir}"
        COMMAND falomir-icon-png "${source}" ${side} "${png}"
        DEPENDS falomir-icon-png "${source}"
        COMMENT "Icon: ${side} x ${side} PNG"
        VERBATIM)
    list(APPEND icon_pngs "${png}")
endforeach()
add_custom_target(falomir-icon-pngs ALL DEPENDS ${icon_pngs})

# For the package: every size's PNG is ${FALOMIR_ICON_PNG_DIR}/falomir-SIDE.png
# once falomir-icon-pngs is built, and the scalable picture.
set_property(GLOBAL PROPERTY FALOMIR_ICON_SIZES ${icon_sizes})
set_property(GLOBAL PROPERTY FALOMIR_ICON_PNG_DIR "${icon_png_dir}")
set_property(GLOBAL PROPERTY FALOMIR_ICON_SVG "${icon_svg}")
