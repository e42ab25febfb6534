# Bitmap fonts: tools/fonts renders each name in manifest/fonts.txt (.fnt plus the page .png beside it) from
# DejaVu Sans Bold, at the point size given here and at the pictures' density.
set(PETHOUSE_FONT_FACE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
if(NOT EXISTS "${PETHOUSE_FONT_FACE}")
  message(FATAL_ERROR "${PETHOUSE_FONT_FACE} is missing: run scripts/setup (fonts-dejavu-core)")
endif()
set(font_point_sizes "BMfont/impact_42.fnt=42" "fonts/new_text.fnt=32")

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/manifest/fonts.txt")
file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/manifest/fonts.txt" font_assets)
set(font_outputs "")
foreach(asset ${font_assets})
  set(size "")
  foreach(entry ${font_point_sizes})
    if(entry MATCHES "^${asset}=([0-9]+)$")
      set(size "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(size STREQUAL "")
    message(FATAL_ERROR "assets/fonts.cmake gives no point size for ${asset}")
  endif()
  set(output "${PETHOUSE_ASSET_DIR}/${asset}")
  string(REGEX REPLACE "\\.fnt$" ".png" page "${output}")
  get_filename_component(output_dir "${output}" DIRECTORY)
  add_custom_command(
    OUTPUT "${output}" "${page}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_dir}"
    COMMAND pethouse_fonts "${PETHOUSE_FONT_FACE}" ${size} ${PETHOUSE_PICTURE_DENSITY} "${output}"
    DEPENDS pethouse_fonts "${PETHOUSE_FONT_FACE}"
    COMMENT "Rendering the font ${asset}"
    VERBATIM)
  list(APPEND font_outputs "${output}" "${page}")
endforeach()
list(APPEND PETHOUSE_ASSET_OUTPUTS ${font_outputs})
# Just the fonts: ninja font_assets.
add_custom_target(font_assets DEPENDS ${font_outputs})
