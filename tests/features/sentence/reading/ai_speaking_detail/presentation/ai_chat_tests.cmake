list(APPEND movra_scene_presentation_test_sources
  ai_chat/fake_ai_practice.h
  ai_chat/ai_practice_tab_loader_test.cpp
  ai_chat/ai_practice_tab_controller_test.cpp)
list(APPEND movra_scene_presentation_window_test_sources
  ai_chat/ai_practice_tab_window_test.cpp)
# The sentence voice the stand-in streams is a spoken dialogue line.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
  CALL target_compile_definitions test_features_sentence_reading_ai_speaking_detail_presentation_window PRIVATE
    MOVRA_STAND_IN_AUDIO_DIR="${PROJECT_BINARY_DIR}/fixtures/audio")
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
  CALL add_dependencies test_features_sentence_reading_ai_speaking_detail_presentation_window movra_scene_sounds)
