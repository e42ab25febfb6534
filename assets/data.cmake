# Catalogue files and particle descriptions are written by hand; the build copies them into the runtime tree.
set(PETHOUSE_DATA_SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}/data")
file(GLOB_RECURSE PETHOUSE_DATA_SOURCES CONFIGURE_DEPENDS "${PETHOUSE_DATA_SOURCE_DIR}/*.json"
     "${PETHOUSE_DATA_SOURCE_DIR}/*.plist")
foreach(source ${PETHOUSE_DATA_SOURCES})
  file(RELATIVE_PATH asset "${PETHOUSE_DATA_SOURCE_DIR}" "${source}")
  set(output "${PETHOUSE_ASSET_DIR}/${asset}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${output}"
    DEPENDS "${source}"
    COMMENT "Copying ${asset}"
    VERBATIM)
  list(APPEND PETHOUSE_ASSET_OUTPUTS "${output}")
endforeach()
