list(APPEND movra_scene_presentation_test_sources
  ai_chat/fake_ai_practice.h
  ai_chat/ai_practice_tab_loader_test.cpp
  ai_chat/ai_practice_tab_controller_test.cpp)
