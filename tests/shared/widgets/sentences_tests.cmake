# Sentence views, the pull-to-refresh list, the tab bar, the filter menu,
# the selection sheets and the dialogs of the family.
set(movra_sentences_test_dir ${CMAKE_CURRENT_LIST_DIR}/sentences)
movra_add_test(test_shared_widgets_sentences
  LABEL shared/widgets
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/widget_window.h
    ${movra_sentences_test_dir}/sentence_views_fixture.h
    ${movra_sentences_test_dir}/tap_word_test.cpp
    ${movra_sentences_test_dir}/sentence_list_test.cpp
    ${movra_sentences_test_dir}/sentence_item_test.cpp
    ${movra_sentences_test_dir}/rule_html_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/refresh/app_refresh_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tabs/tab_bar_test.cpp
    ${movra_sentences_test_dir}/filter_menu_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sheets/sheets_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogs/notice_dialogs_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogs/text_length_limit_test.cpp
  LIBS movra_shared_widgets movra_router movra_platform_router movra_core_auth movra_core_user movra_core_storage
    movra_core_database movra_platform_secure_store movra_core_network movra_core_theme movra_core_sizing
    movra_core_layout movra_core_toast movra_core_update movra_core_logger movra_core_web movra_platform_state
    movra_vanto_image Qt6::Quick)
target_include_directories(test_shared_widgets_sentences PRIVATE ${movra_sentences_test_dir})
target_compile_definitions(test_shared_widgets_sentences PRIVATE MOVRA_WIDGETS_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}")
