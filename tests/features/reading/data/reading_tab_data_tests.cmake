# The reading tab's beans, panel cache, loader and book opening.
list(APPEND movra_reading_data_test_sources
  models/reading_beans_test.cpp
  stores/sqlite_reading_cache_store_test.cpp
  reading_tab_loader_test.cpp
  open_book_contents_test.cpp
  repositories/reading_stand_in_test.cpp)
list(APPEND movra_reading_data_test_libs movra_core_database movra_core_storage movra_core_user movra_core_toast
  movra_router movra_platform_router movra_tools_api_stand_in movra_platform_state movra_platform_async movra_platform_prefs Qt6::Test)
list(APPEND movra_reading_data_test_definitions
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_STAND_IN_AUDIO_DIR="${PROJECT_BINARY_DIR}/fixtures/audio")
list(APPEND movra_reading_data_test_depends movra_audio_fixtures)
