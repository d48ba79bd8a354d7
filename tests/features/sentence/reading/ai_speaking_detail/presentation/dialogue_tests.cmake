list(APPEND movra_scene_presentation_test_sources
  dialogue/scripted_scene_repository.h
  dialogue/reading_tab_controller_test.cpp
  dialogue/reading_tab_audio_session_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h)
list(APPEND movra_scene_presentation_window_test_sources
  dialogue/reading_tab_window_test.cpp)
