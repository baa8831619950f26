# Embeds the font files that the table in FontLibrary.cpp names, from the installed Debian packages.
set(font_table ${CMAKE_CURRENT_LIST_DIR}/FontLibrary.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${font_table})
file(READ ${font_table} font_source)
string(REGEX MATCHALL "[A-Za-z0-9_-]+\\.[ot]tf" font_files "${font_source}")
list(REMOVE_DUPLICATES font_files)
file(GLOB_RECURSE installed_fonts /usr/share/fonts/*.?tf /usr/share/texmf/fonts/opentype/*.otf)

set(font_entries "")
foreach(font IN LISTS font_files)
    set(found ${installed_fonts})
    list(FILTER found INCLUDE REGEX "/${font}$")
    if(NOT found)
        message(FATAL_ERROR "The font ${font} is not installed. Run scripts/setup.")
    endif()
    # Where two versions of a package are installed, the later one sorts last.
    list(GET found -1 path)
    string(APPEND font_entries "<file alias=\"${font}\">${path}</file>\n")
endforeach()

file(CONFIGURE OUTPUT fonts.qrc
     CONTENT "<RCC><qresource prefix=\"/fonts\">\n${font_entries}</qresource></RCC>\n")
qt_add_big_resources(font_objects ${CMAKE_CURRENT_BINARY_DIR}/fonts.qrc OPTIONS --no-compress)
target_sources(signage_graphics PRIVATE ${font_objects})
