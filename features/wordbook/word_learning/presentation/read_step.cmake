# The read step: the voice session over the pronunciation session, the step
# model (arrival sound, recorder wiring, toasts), the score reading, the view
# rules, the screen with its record area and results (its feedback clips
# are vanto_audio's).
set(movra_read_step_dir widgets/read_step)
list(APPEND movra_word_learning_presentation_sources
  ${movra_read_step_dir}/word_learning_score_text.h ${movra_read_step_dir}/word_learning_score_text.cpp
  ${movra_read_step_dir}/word_learning_read_rules.h ${movra_read_step_dir}/word_learning_read_rules.cpp
  ${movra_read_step_dir}/word_learning_voice_state.h ${movra_read_step_dir}/word_learning_voice_state.cpp
  ${movra_read_step_dir}/word_learning_voice_session.h ${movra_read_step_dir}/word_learning_voice_session.cpp
  ${movra_read_step_dir}/word_learning_read_step_model.h ${movra_read_step_dir}/word_learning_read_step_model.cpp)
list(APPEND movra_word_learning_presentation_qml
  ${movra_read_step_dir}/qml/WordLearningReadScoreArea.qml
  ${movra_read_step_dir}/qml/WordLearningReadScoreBubble.qml
  ${movra_read_step_dir}/qml/WordLearningReadWordScoreCard.qml
  ${movra_read_step_dir}/qml/WordLearningReadResultArea.qml
  ${movra_read_step_dir}/qml/WordLearningReadRecordArea.qml
  ${movra_read_step_dir}/qml/WordLearningReadPortraitLayout.qml
  ${movra_read_step_dir}/qml/WordLearningReadLandscapeLayout.qml
  ${movra_read_step_dir}/qml/WordLearningReadStepView.qml
  ${movra_read_step_dir}/qml/WordLearningReadStep.qml)
list(APPEND movra_word_learning_presentation_private_libs
  movra_vanto_audio movra_core_keyboard movra_core_toast movra_features_wordbook_word_kit)

# The generated type registration includes the headers by file name.
list(APPEND movra_word_learning_include_dirs ${CMAKE_CURRENT_LIST_DIR}/${movra_read_step_dir})
