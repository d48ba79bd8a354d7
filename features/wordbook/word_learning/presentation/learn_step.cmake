# The learn step: its logic (automatic study, study-type choice, mode pager,
# layout rules), the sentence pager's playback and highlight rule, the two
# layouts and their controls, the scene view, and the mode selector's
# pictures of assets/make_mode_selector_pictures.sh.
list(APPEND movra_word_learning_presentation_sources
  widgets/learn_step/learn_step_layout_rules.h widgets/learn_step/learn_step_layout_rules.cpp
  widgets/learn_step/sentence_runs.h widgets/learn_step/sentence_runs.cpp
  widgets/learn_step/learn_step_navigation.h widgets/learn_step/learn_step_navigation.cpp
  widgets/learn_step/word_learning_sentence_playback.h widgets/learn_step/word_learning_sentence_playback.cpp
  widgets/learn_step/word_learning_learn_step_model.h widgets/learn_step/word_learning_learn_step_model.cpp)
list(APPEND movra_word_learning_presentation_qml
  widgets/learn_step/qml/LearnStepCardFrame.qml
  widgets/learn_step/qml/LearnStepStudySection.qml
  widgets/learn_step/qml/WordLearningAiStudyButton.qml
  widgets/learn_step/qml/WordLearningStudyHeader.qml
  widgets/learn_step/qml/WordLearningStudyTypeToggle.qml
  widgets/learn_step/qml/WordLearningModeSelector.qml
  widgets/learn_step/qml/WordLearningExampleCard.qml
  widgets/learn_step/qml/WordLearningExampleTitle.qml
  widgets/learn_step/qml/WordLearningScenario.qml
  widgets/learn_step/qml/WordLearningSentencePager.qml
  widgets/learn_step/qml/LearnStepSentenceCard.qml
  widgets/learn_step/qml/LearnStepModePager.qml
  widgets/learn_step/qml/WordLearningLearnPortraitLayout.qml
  widgets/learn_step/qml/WordLearningLearnLandscapeLayout.qml
  widgets/learn_step/qml/WordLearningLearnStep.qml)
# The mode selector's tabs, under their asset paths.
foreach(picture phone-sentence-select phone-video-select pad-sentence-select pad-video-select)
  set(movra_learn_step_picture ${movra_word_learning_assets_dir}/image/word-book/review/${picture}.png)
  set_source_files_properties(${movra_learn_step_picture} PROPERTIES
    QT_RESOURCE_ALIAS assets/image/word-book/review/${picture}.png)
  list(APPEND movra_word_learning_presentation_resources ${movra_learn_step_picture})
endforeach()
# The generated type registration includes the headers by file name; the
# step plays through the audio package, opens routes and the video dialog,
# and runs its frame steps through core::NextFrame.
list(APPEND movra_word_learning_include_dirs ${CMAKE_CURRENT_LIST_DIR}/widgets/learn_step)
list(APPEND movra_word_learning_presentation_private_libs
  movra_vanto_audio movra_router movra_platform_router movra_core_keyboard)
