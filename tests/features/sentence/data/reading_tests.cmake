list(APPEND movra_sentence_data_test_sources
  repositories/outside_reading_repository_test.cpp
  repositories/outside_reading_stand_in_test.cpp
  sentence_convert_test.cpp
  models/reading_setting_data_test.cpp)
