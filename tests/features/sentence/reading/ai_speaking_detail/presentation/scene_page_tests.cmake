list(APPEND movra_scene_presentation_test_sources
  providers/scene_scripted_api.h
  providers/ai_speaking_detail_controller_test.cpp
  pages/ai_speaking_detail_page_test.cpp)
list(APPEND movra_scene_presentation_window_test_sources
  providers/scene_scripted_api.h
  pages/ai_speaking_detail_window_test.cpp)

# The real movra on a scene book against the stand-in program under Xvfb:
# every tab visited, a chapter picked in the drawer.
movra_add_program_e2e(features.sentence.reading.ai_speaking_detail.scene_book.program_e2e
  LABEL features/sentence/reading/ai_speaking_detail/presentation SCRIPT pages/scene_book_program_e2e.py TIMEOUT 240)
