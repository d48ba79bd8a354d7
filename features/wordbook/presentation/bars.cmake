# List bars, exercise bars and buttons, banners and the sub-section tabs.
set(movra_wordbook_bars_dir ${CMAKE_CURRENT_LIST_DIR}/bars)
list(APPEND movra_wordbook_presentation_sources
  ${movra_wordbook_bars_dir}/spell_left_nav_item.h
  ${movra_wordbook_bars_dir}/choice_option_rules.h ${movra_wordbook_bars_dir}/choice_option_rules.cpp
  ${movra_wordbook_bars_dir}/subsection_tabs_state.h ${movra_wordbook_bars_dir}/subsection_tabs_state.cpp)
list(APPEND movra_wordbook_presentation_qml
  bars/WordbookBanner.qml
  bars/WordbookBannerTitle.qml
  bars/BottomOperateBar.qml
  bars/UnitStudyActionButton.qml
  bars/UnitStudyStudyButton.qml
  bars/StudyBottomBar.qml
  bars/LearnRecordBottomBar.qml
  bars/ChoiceOptionCard.qml
  bars/IconTextRow.qml
  bars/MoveUpIconButton.qml
  bars/MoveDownIconButton.qml
  bars/WordGradientButton.qml
  bars/WordNavTextAction.qml
  bars/WordbookNavSubmitButton.qml
  bars/SubsectionTabsBar.qml
  bars/LeftPlayWordsList.qml
  bars/LeftListDrawer.qml
  bars/PlayWordsDrawer.qml
  bars/PlayBottomBar.qml
  bars/SelectionBottomBar.qml
  bars/WordBottomCheckBar.qml
  bars/WordBottomBar.qml
  bars/WordBookBottomOperateBar.qml
  bars/WordBookTopOperateSection.qml)
# The bars' and buttons' pictures (drawn by assets/make_word_kit_icons.sh).
list(APPEND movra_wordbook_presentation_resources
  assets/image/word-book/walkman/1.png
  assets/image/word-book/walkman/2.png
  assets/image/word-book/walkman/3.png
  assets/image/word-book/walkman/4.png
  assets/image/word-book/walkman/5.png
  assets/image/word-book/walkman/6.png
  assets/image/word-book/walkman/7.png
  assets/image/word-book/walkman/play.png
  assets/image/word-book/index/specialized-training.png
  assets/image/word-book/index/article.png
  assets/image/word-book/detail/select-success.png
  assets/image/word-book/detail/select-error.png
  assets/image/word-book/nextTop.png
  assets/image/word-book/oneTop.png
  assets/image/word-book/next.png
  assets/image/word-book/oneNext.png
  assets/image/common/tips-1.png)
# The generated type registration includes the headers by file name.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_features_wordbook_presentation PRIVATE ${movra_wordbook_bars_dir})
