# The learned and mastered lists' beans and page loader.
list(APPEND movra_reading_data_test_sources vocabulary_progress_list_loader_test.cpp)
