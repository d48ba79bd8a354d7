# Sample videos made by ffmpeg at build time (tools/make-video-fixtures.sh),
# served by the stand-in from /static/video/. Included by whoever needs them.
include_guard(GLOBAL)
set(MOVRA_VIDEO_FIXTURES_DIR ${PROJECT_BINARY_DIR}/fixtures/video CACHE INTERNAL "Generated sample videos")
set(movra_video_fixture_files ${MOVRA_VIDEO_FIXTURES_DIR}/landscape.mp4 ${MOVRA_VIDEO_FIXTURES_DIR}/portrait.mp4)
add_custom_command(OUTPUT ${movra_video_fixture_files}
  COMMAND ${PROJECT_SOURCE_DIR}/tools/make-video-fixtures.sh ${MOVRA_VIDEO_FIXTURES_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make-video-fixtures.sh
  COMMENT "Making the sample videos")
add_custom_target(movra_video_fixtures DEPENDS ${movra_video_fixture_files})
