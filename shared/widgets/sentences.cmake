# Sentence views and tappable words, words in centred lines, the filter
# menu, the cover switch and the operate bar.
set(movra_sentences_dir ${CMAKE_CURRENT_LIST_DIR}/sentences)
list(APPEND movra_widgets_sources
  ${movra_sentences_dir}/word_tap_handler.h ${movra_sentences_dir}/word_tap_handler.cpp
  ${movra_sentences_dir}/tap_word_gate.h ${movra_sentences_dir}/tap_word_gate.cpp
  ${movra_sentences_dir}/sentence_list_rules.h ${movra_sentences_dir}/sentence_list_rules.cpp
  ${movra_sentences_dir}/sentence_word_rows.h ${movra_sentences_dir}/sentence_word_rows.cpp
  ${movra_sentences_dir}/rule_html.h ${movra_sentences_dir}/rule_html.cpp
  ${movra_sentences_dir}/centred_wrap.h ${movra_sentences_dir}/centred_wrap.cpp
  ${movra_sentences_dir}/menu_pick_state.h ${movra_sentences_dir}/menu_pick_state.cpp
  ${movra_sentences_dir}/cover_mode_metrics.h ${movra_sentences_dir}/cover_mode_metrics.cpp)
list(APPEND movra_widgets_qml
  sentences/qml/TapWord.qml
  sentences/qml/SentenceWord.qml
  sentences/qml/SentenceItem.qml
  sentences/qml/SentenceList.qml
  sentences/qml/RuleRichText.qml
  sentences/qml/WordSelectMenu.qml
  sentences/qml/CoverModeButtons.qml
  sentences/qml/TopOperateBar.qml)
# Our own pictures (assets/make_sentence_pictures.sh), at qrc:/assets/image/.
list(APPEND movra_widgets_resources
  assets/image/word-book/index/grey-top-arrow.png
  assets/image/word-book/index/grey-bottom-arrow.png
  assets/image/word-book/index/select-bg.png)
# Sources of this family include each other by file name.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_shared_widgets PRIVATE ${movra_sentences_dir})
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_link_libraries movra_shared_widgets PRIVATE movra_platform_state movra_platform_async movra_core_logger
    movra_core_web)
