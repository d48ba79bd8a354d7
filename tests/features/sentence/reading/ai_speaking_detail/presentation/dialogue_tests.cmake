list(APPEND movra_scene_presentation_test_sources
  dialogue/scripted_scene_repository.h
  dialogue/reading_tab_controller_test.cpp
  dialogue/reading_tab_audio_session_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/vanto_audio/fake_media_player.h)
list(APPEND movra_scene_presentation_window_test_sources
  dialogue/reading_tab_window_test.cpp)

# The real movra's dialogue tab against the stand-in program under Xvfb,
# with a null sink of its own: the lit word, pause and resume, the speed,
# the loop's toasts and the one report at the end of the book.
movra_add_program_e2e(features.sentence.reading.ai_speaking_detail.dialogue_tab.program_e2e
  LABEL features/sentence/reading/ai_speaking_detail/presentation SCRIPT dialogue/dialogue_tab_program_e2e.py TIMEOUT 240)
