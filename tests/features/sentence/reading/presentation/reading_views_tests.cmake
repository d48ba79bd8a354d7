list(APPEND movra_reading_presentation_test_sources reading_setting_sheet_model_test.cpp
  outside_reading_chapter_drawer_model_test.cpp)
# The views in a window, with their screenshots.
list(APPEND movra_reading_presentation_window_test_sources reading_views_window_test.cpp)
