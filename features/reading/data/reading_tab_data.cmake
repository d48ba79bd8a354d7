# The reading tab's data: home, grade and catalogue beans, the preferences,
# the timed panel cache with its payloads, the tab's state and loader, and
# the opening of a book's contents.
list(APPEND movra_reading_data_sources
  models/reading_home_beans.h models/reading_home_beans.cpp
  models/reading_catalogue_beans.h models/reading_catalogue_beans.cpp
  models/reading_tab_state.h models/reading_tab_state.cpp
  stores/reading_storage.h stores/reading_storage.cpp
  stores/reading_cache_store.h
  stores/sqlite_reading_cache_store.h stores/sqlite_reading_cache_store.cpp
  stores/reading_panel_payloads.h stores/reading_panel_payloads.cpp
  textbook_module_payload.h textbook_module_payload.cpp
  reading_tab_loader.h reading_tab_loader.cpp
  open_book_contents.h open_book_contents.cpp)
list(APPEND movra_reading_data_public_libs movra_core_database movra_platform_async)
list(APPEND movra_reading_data_private_libs movra_core_storage movra_core_user movra_core_toast movra_router
  movra_features_wordbook_data)
