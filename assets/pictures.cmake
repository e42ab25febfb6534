# Pictures: every pictures/<dir>/<name>.svg renders to <dir>/<name>.png, and <name>.jpg.svg to <name>.jpg.
# Files and folders whose name starts with "_" are fragments that sources include; they are not outputs.
# Each is drawn at PETHOUSE_PICTURE_DENSITY pixels per point.
find_program(PETHOUSE_XMLLINT xmllint REQUIRED)
find_program(PETHOUSE_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PETHOUSE_FFMPEG ffmpeg REQUIRED)
set(PETHOUSE_PICTURE_SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}/pictures")
set(PETHOUSE_PICTURE_RENDERER "${CMAKE_SOURCE_DIR}/tools/pictures/render_picture.sh")
file(GLOB_RECURSE picture_files CONFIGURE_DEPENDS "${PETHOUSE_PICTURE_SOURCE_DIR}/*.svg")

set(picture_fragments "")
set(picture_sources "")
foreach(file ${picture_files})
  file(RELATIVE_PATH relative "${PETHOUSE_PICTURE_SOURCE_DIR}" "${file}")
  if(relative MATCHES "(^|/)_")
    list(APPEND picture_fragments "${file}")
  else()
    list(APPEND picture_sources "${file}")
  endif()
endforeach()

# Any fragment may be included by any source, so a changed fragment re-renders every picture.
set(PETHOUSE_PICTURE_OUTPUTS "")
foreach(source ${picture_sources})
  file(RELATIVE_PATH relative "${PETHOUSE_PICTURE_SOURCE_DIR}" "${source}")
  string(REGEX REPLACE "\\.svg$" "" asset "${relative}")
  if(NOT asset MATCHES "\\.jpg$")
    string(APPEND asset ".png")
  endif()
  set(output "${PETHOUSE_ASSET_DIR}/${asset}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E env "XMLLINT=${PETHOUSE_XMLLINT}" "RSVG_CONVERT=${PETHOUSE_RSVG_CONVERT}"
            "FFMPEG=${PETHOUSE_FFMPEG}" sh "${PETHOUSE_PICTURE_RENDERER}" "${source}" "${output}"
            ${PETHOUSE_PICTURE_DENSITY}
    DEPENDS "${source}" ${picture_fragments} "${PETHOUSE_PICTURE_RENDERER}"
    COMMENT "Drawing ${asset}"
    VERBATIM)
  list(APPEND PETHOUSE_PICTURE_OUTPUTS "${output}")
endforeach()
list(APPEND PETHOUSE_ASSET_OUTPUTS ${PETHOUSE_PICTURE_OUTPUTS})

# One sheet of every picture on a checkerboard, for review: ninja contact_sheet.
set(contact_sheet "${CMAKE_BINARY_DIR}/contact_sheet.png")
set(contact_sheet_list "${CMAKE_BINARY_DIR}/contact_sheet.txt")
list(JOIN PETHOUSE_PICTURE_OUTPUTS "\n" contact_sheet_lines)
file(GENERATE OUTPUT "${contact_sheet_list}" CONTENT "${contact_sheet_lines}\n")
add_custom_command(
  OUTPUT "${contact_sheet}"
  COMMAND "${CMAKE_COMMAND}" "-DASSET_DIR=${PETHOUSE_ASSET_DIR}" "-DLIST=${contact_sheet_list}"
          "-DSHEET=${CMAKE_BINARY_DIR}/contact_sheet.svg" -P "${CMAKE_SOURCE_DIR}/tools/pictures/contact_sheet.cmake"
  COMMAND "${PETHOUSE_RSVG_CONVERT}" --output "${contact_sheet}" "${CMAKE_BINARY_DIR}/contact_sheet.svg"
  DEPENDS ${PETHOUSE_PICTURE_OUTPUTS} "${contact_sheet_list}" "${CMAKE_SOURCE_DIR}/tools/pictures/contact_sheet.cmake"
  COMMENT "Tiling every picture into contact_sheet.png"
  VERBATIM)
add_custom_target(contact_sheet DEPENDS "${contact_sheet}")
