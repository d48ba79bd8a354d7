list(APPEND movra_scene_presentation_test_sources
  providers/scene_scripted_api.h
  providers/ai_speaking_detail_controller_test.cpp)
list(APPEND movra_scene_presentation_window_test_sources
  providers/scene_scripted_api.h
  pages/ai_speaking_detail_window_test.cpp)
