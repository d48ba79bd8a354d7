# The recordings tests hand to the recorder, made by espeak-ng and sox at
# build time (tools/make-recording-fixtures.sh) into
# ${PROJECT_BINARY_DIR}/fixtures/audio: spoken_apple.wav, spoken_banana.wav,
# spoken_orange.wav, silence.wav and short_200ms.wav (16 kHz mono 16-bit). Included by whoever
# needs them; depend on the target movra_recording_fixtures.
include_guard(GLOBAL)
set(movra_recording_fixtures_dir ${PROJECT_BINARY_DIR}/fixtures/audio)
set(movra_recording_fixture_files)
foreach(name spoken_apple spoken_banana spoken_orange silence short_200ms)
  list(APPEND movra_recording_fixture_files ${movra_recording_fixtures_dir}/${name}.wav)
endforeach()
add_custom_command(OUTPUT ${movra_recording_fixture_files}
  COMMAND ${PROJECT_SOURCE_DIR}/tools/make-recording-fixtures.sh ${movra_recording_fixtures_dir}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make-recording-fixtures.sh
  COMMENT "Speaking the test recordings")
add_custom_target(movra_recording_fixtures DEPENDS ${movra_recording_fixture_files})
