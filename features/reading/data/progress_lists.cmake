# The learned and mastered word lists' data: the word and page beans and
# the page loader over the reading repository's two list calls.
list(APPEND movra_reading_data_sources
  models/vocabulary_progress_beans.h models/vocabulary_progress_beans.cpp
  vocabulary_progress_list_loader.h vocabulary_progress_list_loader.cpp)
list(APPEND movra_reading_data_public_libs movra_router)
