# The reading lessons' data: the extracurricular books' and the course
# center's beans and repository, the sentence conversions, the chapter's
# preparation for the player and the reading settings record.
list(APPEND movra_sentence_data_sources
  models/outside_reading_beans.h models/outside_reading_beans.cpp
  models/outside_reading_session_state.h
  models/reading_loop_icon.h
  models/reading_setting_data.h models/reading_setting_data.cpp
  repositories/outside_reading_repository.h repositories/outside_reading_repository.cpp
  sentence_convert.h sentence_convert.cpp
  outside_reading_load.h outside_reading_load.cpp)
list(APPEND movra_sentence_data_public_libs movra_features_sentence_reading_ai_speaking_detail_data)
