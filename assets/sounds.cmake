# Sounds: tools/sounds synthesises each name in manifest/sounds.txt to WAV (the recipe is the file's stem);
# the FFmpeg CLI encodes it to MP3 (LAME) or, for .m4a, to AAC.
find_program(PETHOUSE_FFMPEG ffmpeg REQUIRED)
set(sound_work_dir "${CMAKE_CURRENT_BINARY_DIR}/sounds")
file(MAKE_DIRECTORY "${sound_work_dir}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/manifest/sounds.txt")
file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/manifest/sounds.txt" sound_assets)
foreach(asset ${sound_assets})
  get_filename_component(recipe "${asset}" NAME_WLE)
  get_filename_component(format "${asset}" LAST_EXT)
  if(format STREQUAL ".m4a")
    set(codec -codec:a aac -b:a 96k)
  else()
    set(codec -codec:a libmp3lame -q:a 4)
  endif()
  set(wav "${sound_work_dir}/${recipe}.wav")
  set(output "${PETHOUSE_ASSET_DIR}/${asset}")
  get_filename_component(output_dir "${output}" DIRECTORY)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_dir}"
    COMMAND pethouse_sounds "${recipe}" "${wav}"
    COMMAND "${PETHOUSE_FFMPEG}" -nostdin -loglevel error -y -i "${wav}" ${codec} "${output}"
    DEPENDS pethouse_sounds
    COMMENT "Synthesising ${asset}"
    VERBATIM)
  list(APPEND PETHOUSE_ASSET_OUTPUTS "${output}")
endforeach()
list(TRANSFORM sound_assets PREPEND "${PETHOUSE_ASSET_DIR}/" OUTPUT_VARIABLE sound_outputs)
# Just the sounds, for working on the synthesiser: ninja sound_assets.
add_custom_target(sound_assets DEPENDS ${sound_outputs})
