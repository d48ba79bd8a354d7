# Spelling widgets and word text renderers: the coloured word and phonetic
# lines, the tip bubble, the spelling boxes, options and bar, the time
# read-out and the study phonetic pill.
set(movra_word_text_dir ${CMAKE_CURRENT_LIST_DIR}/presentation/widgets/word_text)
list(APPEND movra_wordbook_presentation_sources
  ${movra_word_text_dir}/word_pieces.h ${movra_word_text_dir}/word_pieces.cpp
  ${movra_word_text_dir}/word_piece_text.h ${movra_word_text_dir}/word_piece_text.cpp
  ${movra_word_text_dir}/blink_index_gate.h ${movra_word_text_dir}/blink_index_gate.cpp
  ${movra_word_text_dir}/word_text_metrics.h ${movra_word_text_dir}/word_text_metrics.cpp
  ${movra_word_text_dir}/centred_wrap.h ${movra_word_text_dir}/centred_wrap.cpp
  ${movra_word_text_dir}/spell_rules.h ${movra_word_text_dir}/spell_rules.cpp
  ${movra_word_text_dir}/spell_tip_state.h ${movra_word_text_dir}/spell_tip_state.cpp)
list(APPEND movra_word_kit_qml
  presentation/widgets/word_text/qml/LetterWordText.qml
  presentation/widgets/word_text/qml/PhoneticSymbolText.qml
  presentation/widgets/word_text/qml/WordTipBubble.qml
  presentation/widgets/word_text/qml/CentredWrap.qml
  presentation/widgets/word_text/qml/SpellBox.qml
  presentation/widgets/word_text/qml/SpellSpellBoxes.qml
  presentation/widgets/word_text/qml/SpellOption.qml
  presentation/widgets/word_text/qml/SpellOptions.qml
  presentation/widgets/word_text/qml/SpellBottomBar.qml
  presentation/widgets/word_text/qml/CandyTimeContent.qml
  presentation/widgets/word_text/qml/WordLearningStudyPhonetic.qml)
# The spelling bar's and the time read-out's pictures and the collect stars
# of word lists and cards (drawn by assets/make_word_kit_icons.sh).
list(APPEND movra_wordbook_presentation_resources
  assets/image/word-book/collect-active.png
  assets/image/word-book/collect-none.png
  assets/image/orange/confirm.png
  assets/image/word-book/candy-rush/image431.png)
# The generated type registration includes the headers by file name.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_features_wordbook_word_kit PRIVATE ${movra_word_text_dir})
