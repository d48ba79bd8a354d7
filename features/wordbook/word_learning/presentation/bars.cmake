# The word-learning page's bars: top bar, word tabs, word card and its
# decoration, step selector, score colour and stars, bottom actions with
# the split line, bottom navigation and the settings sheet, with the rules
# they share and the pictures of assets/make_bars_pictures.sh.
set(movra_word_learning_bars_dir widgets/bars)
list(APPEND movra_word_learning_presentation_sources
  ${movra_word_learning_bars_dir}/word_learning_score_rules.h ${movra_word_learning_bars_dir}/word_learning_score_rules.cpp
  ${movra_word_learning_bars_dir}/word_learning_bar_rules.h ${movra_word_learning_bars_dir}/word_learning_bar_rules.cpp
  ${movra_word_learning_bars_dir}/word_learning_bar_rules_qml.h ${movra_word_learning_bars_dir}/word_learning_bar_rules_qml.cpp
  ${movra_word_learning_bars_dir}/word_learning_settings_model.h ${movra_word_learning_bars_dir}/word_learning_settings_model.cpp
  ${movra_word_learning_bars_dir}/word_learning_settings_sheet.h ${movra_word_learning_bars_dir}/word_learning_settings_sheet.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/${movra_word_learning_bars_dir}/qml/WordLearningScore.qml
  PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND movra_word_learning_presentation_qml
  ${movra_word_learning_bars_dir}/qml/WordLearningScore.qml
  ${movra_word_learning_bars_dir}/qml/WordLearningStarShape.qml
  ${movra_word_learning_bars_dir}/qml/WordLearningStarRow.qml
  ${movra_word_learning_bars_dir}/qml/WordLearningTopBar.qml
  ${movra_word_learning_bars_dir}/qml/WordLearningWordTabs.qml
  ${movra_word_learning_bars_dir}/qml/WordLearningStepItem.qml
  ${movra_word_learning_bars_dir}/qml/WordLearningStepSelector.qml
  ${movra_word_learning_bars_dir}/qml/WordLearningCardDecoration.qml
  ${movra_word_learning_bars_dir}/qml/WordLearningStepCard.qml
  ${movra_word_learning_bars_dir}/qml/WordLearningCardSplitLine.qml
  ${movra_word_learning_bars_dir}/qml/WordLearningBottomActionItem.qml
  ${movra_word_learning_bars_dir}/qml/WordLearningBottomActions.qml
  ${movra_word_learning_bars_dir}/qml/WordLearningNavButton.qml
  ${movra_word_learning_bars_dir}/qml/WordLearningBottomNav.qml
  ${movra_word_learning_bars_dir}/qml/WordLearningSettingSwitch.qml
  ${movra_word_learning_bars_dir}/qml/WordLearningSettingsSheet.qml)
# Our own pictures at qrc:/assets/image/ (the collect and master tiles come
# with the wordbook's word list).
foreach(picture word-book/eyes-hide.png word-book/bottom-detail/explain.png common/previous-1.png common/next-1.png)
  set(movra_word_learning_bars_picture ${movra_word_learning_assets_dir}/image/${picture})
  set_source_files_properties(${movra_word_learning_bars_picture} PROPERTIES QT_RESOURCE_ALIAS assets/image/${picture})
  list(APPEND movra_word_learning_presentation_resources ${movra_word_learning_bars_picture})
endforeach()
list(APPEND movra_word_learning_presentation_private_libs movra_core_logger movra_features_wordbook_word_kit)
# The generated QML type registrations include the headers by file name.
list(APPEND movra_word_learning_include_dirs ${CMAKE_CURRENT_LIST_DIR}/${movra_word_learning_bars_dir})
