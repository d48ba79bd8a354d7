list(APPEND movra_sentence_data_test_sources
  textbook_sent_case.h
  models/textbook_beans_test.cpp
  repositories/textbook_text_requests_test.cpp
  repositories/textbook_stand_in_test.cpp
  stores/sentence_setting_storage_test.cpp
  lecture_text_details_loader_test.cpp)
list(APPEND movra_sentence_data_test_libs movra_core_storage movra_platform_prefs movra_tools_api_stand_in)
