# The learned and mastered lists' controller.
list(APPEND movra_reading_presentation_test_sources
  vocabulary_progress_list/vocabulary_progress_list_controller_test.cpp)
