# List bars, exercise bars and buttons, banners and the sub-section tabs.
set(movra_wordbook_bars_dir ${CMAKE_CURRENT_LIST_DIR}/presentation/widgets/bars)
list(APPEND movra_wordbook_presentation_sources
  ${movra_wordbook_bars_dir}/spell_left_nav_item.h
  ${movra_wordbook_bars_dir}/choice_option_rules.h ${movra_wordbook_bars_dir}/choice_option_rules.cpp
  ${movra_wordbook_bars_dir}/subsection_tabs_state.h ${movra_wordbook_bars_dir}/subsection_tabs_state.cpp)
list(APPEND movra_word_kit_qml
  presentation/widgets/bars/qml/WordbookBanner.qml
  presentation/widgets/bars/qml/WordbookBannerTitle.qml
  presentation/widgets/bars/qml/BottomOperateBar.qml
  presentation/widgets/bars/qml/UnitStudyActionButton.qml
  presentation/widgets/bars/qml/UnitStudyStudyButton.qml
  presentation/widgets/bars/qml/StudyBottomBar.qml
  presentation/widgets/bars/qml/LearnRecordBottomBar.qml
  presentation/widgets/bars/qml/ChoiceOptionCard.qml
  presentation/widgets/bars/qml/IconTextRow.qml
  presentation/widgets/bars/qml/MoveUpIconButton.qml
  presentation/widgets/bars/qml/MoveDownIconButton.qml
  presentation/widgets/bars/qml/WordGradientButton.qml
  presentation/widgets/bars/qml/WordNavTextAction.qml
  presentation/widgets/bars/qml/WordbookNavSubmitButton.qml
  presentation/widgets/bars/qml/SubsectionTabsBar.qml
  presentation/widgets/bars/qml/LeftPlayWordsList.qml
  presentation/widgets/bars/qml/LeftListDrawer.qml
  presentation/widgets/bars/qml/PlayWordsDrawer.qml
  presentation/widgets/bars/qml/PlayBottomBar.qml
  presentation/widgets/bars/qml/SelectionBottomBar.qml
  presentation/widgets/bars/qml/WordBottomCheckBar.qml
  presentation/widgets/bars/qml/WordBottomBar.qml
  presentation/widgets/bars/qml/WordBookBottomOperateBar.qml
  presentation/widgets/bars/qml/WordBookTopOperateSection.qml)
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
  CALL target_include_directories movra_features_wordbook_word_kit PRIVATE ${movra_wordbook_bars_dir})
