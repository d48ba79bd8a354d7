# The write step: its logic over the single-word spelling controller, the
# keyboard input session and the step's sounds, the page with the answer
# field and the keyboard panel, the sound button, the translations and the
# bar above the keys.
list(APPEND movra_word_learning_presentation_sources
  widgets/write_step/word_learning_write_step_model.h widgets/write_step/word_learning_write_step_model.cpp)
list(APPEND movra_word_learning_presentation_qml
  widgets/write_step/qml/WordLearningSpellSoundmark.qml
  widgets/write_step/qml/WordLearningSpellTranslate.qml
  widgets/write_step/qml/WordLearningWriteActionBar.qml
  widgets/write_step/qml/WordLearningWriteStep.qml)
list(APPEND movra_word_learning_presentation_public_libs movra_features_wordbook_single_word_spelling)
list(APPEND movra_word_learning_presentation_private_libs movra_core_keyboard movra_core_toast)
# The generated type registration includes the header by file name.
list(APPEND movra_word_learning_include_dirs ${CMAKE_CURRENT_LIST_DIR}/widgets/write_step)
