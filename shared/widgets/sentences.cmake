# Sentence views and tappable words, the pull-to-refresh list, the tab bar,
# the filter menu and cover switch, the speed and loop sheets, the text
# input dialog, the PDF address modal and the notice dialogs.
set(movra_sentences_dir ${CMAKE_CURRENT_LIST_DIR}/sentences)
list(APPEND movra_widgets_sources
  ${movra_sentences_dir}/word_tap_handler.h ${movra_sentences_dir}/word_tap_handler.cpp
  ${movra_sentences_dir}/js_promise_wait.h ${movra_sentences_dir}/js_promise_wait.cpp
  ${movra_sentences_dir}/tap_word_gate.h ${movra_sentences_dir}/tap_word_gate.cpp
  ${movra_sentences_dir}/sentence_list_rules.h ${movra_sentences_dir}/sentence_list_rules.cpp
  ${movra_sentences_dir}/rule_html.h ${movra_sentences_dir}/rule_html.cpp
  ${movra_sentences_dir}/centred_wrap.h ${movra_sentences_dir}/centred_wrap.cpp
  ${movra_sentences_dir}/app_refresh_controller.h ${movra_sentences_dir}/app_refresh_controller.cpp
  ${movra_sentences_dir}/tab_bar_metrics.h ${movra_sentences_dir}/tab_bar_metrics.cpp
  ${movra_sentences_dir}/menu_pick_state.h ${movra_sentences_dir}/menu_pick_state.cpp
  ${movra_sentences_dir}/cover_mode_metrics.h ${movra_sentences_dir}/cover_mode_metrics.cpp
  ${movra_sentences_dir}/current_dialog.h ${movra_sentences_dir}/current_dialog.cpp
  ${movra_sentences_dir}/selection_sheets.h ${movra_sentences_dir}/selection_sheets.cpp
  ${movra_sentences_dir}/app_text_input_dialog.h ${movra_sentences_dir}/app_text_input_dialog.cpp
  ${movra_sentences_dir}/pdf_url_modal.h ${movra_sentences_dir}/pdf_url_modal.cpp
  ${movra_sentences_dir}/contact_service_popup.h ${movra_sentences_dir}/contact_service_popup.cpp
  ${movra_sentences_dir}/ai_use_tips_dialog.h ${movra_sentences_dir}/ai_use_tips_dialog.cpp
  ${movra_sentences_dir}/app_update_dialog.h ${movra_sentences_dir}/app_update_dialog.cpp)
list(APPEND movra_widgets_qml
  qml/TapWord.qml
  qml/SentenceWord.qml
  qml/SentenceItem.qml
  qml/SentenceList.qml
  qml/RuleRichText.qml
  qml/AppRefresh.qml
  qml/AppRefreshIndicator.qml
  qml/CommonTabBar.qml
  qml/CommonTabLabel.qml
  qml/TabLabelStyles.qml
  qml/FixedWidthUnderlineIndicator.qml
  qml/CommonTabPageView.qml
  qml/WordSelectMenu.qml
  qml/CoverModeButtons.qml
  qml/TopOperateBar.qml
  qml/SpeedSelectSheet.qml
  qml/LoopSelectSheet.qml
  qml/SheetTitleRow.qml
  qml/AppTextInputDialog.qml
  qml/PdfUrlModal.qml
  qml/ContactServicePopup.qml
  qml/AiUseTipsDialog.qml
  qml/AppUpdateDialog.qml)
# Our own pictures (assets/make_sentence_pictures.sh), at qrc:/assets/image/.
list(APPEND movra_widgets_resources
  assets/image/word-book/index/grey-top-arrow.png
  assets/image/word-book/index/grey-bottom-arrow.png
  assets/image/word-book/index/select-bg.png
  assets/image/word-book/learn-sentences/block.png
  assets/image/activity/pay-fail-bg.png)
# Sources of this family include each other by file name; the dialogs use
# the toast, the update state, the web launcher and the clipboard copy.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_shared_widgets PRIVATE ${movra_sentences_dir})
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_link_libraries movra_shared_widgets PRIVATE movra_core_toast movra_core_update movra_core_web
    movra_core_network movra_platform_state movra_platform_async movra_platform_http)
