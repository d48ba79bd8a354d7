# The listen tabs' players and the sleep timer.
list(APPEND movra_reading_presentation_test_sources
  listen_session_fixture.h
  outside_reading_session_test.cpp
  course_text_reading_session_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h)
# Both tabs in a host page against the in-process stand-in's media, on
# libmpv with the null output.
movra_add_test(test_features_sentence_reading_listen_window
  LABEL features/sentence/reading/presentation
  TIMEOUT 120
  SOURCES listen_tabs_window_test.cpp listen_session_fixture.h
  LIBS movra_features_sentence_reading_presentation movra_shared_widgets movra_test_quick_scene movra_core_theme
    movra_core_sizing movra_core_layout movra_vanto_image movra_tools_api_stand_in Qt6::Quick Qt6::Test)
target_compile_definitions(test_features_sentence_reading_listen_window PRIVATE
  MOVRA_LISTEN_SCREENSHOT_DIR="${PROJECT_BINARY_DIR}/screenshots"
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_AUDIO_FIXTURES_DIR="${PROJECT_BINARY_DIR}/fixtures/audio"
  MOVRA_VIDEO_FIXTURES_DIR="${PROJECT_BINARY_DIR}/fixtures/video"
  MOVRA_IMAGE_FIXTURES_DIR="${PROJECT_BINARY_DIR}/fixtures/image")
add_dependencies(test_features_sentence_reading_listen_window movra_audio_fixtures)
