# The read step: the voice session over the pronunciation session, the step
# model (arrival sound, recorder wiring, toasts), the score reading, the view
# rules, the screen with its record area and results, and the feedback clips
# of assets/make_read_feedback_sounds.sh.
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

# The feedback clips by score band, as qrc:/assets/mp3/<name>.mp3.
set(movra_read_feedback_dir ${CMAKE_CURRENT_BINARY_DIR}/read_feedback_sounds)
set(movra_read_feedback_sounds)
foreach(name greate good try_again)
  set(movra_read_feedback_sound ${movra_read_feedback_dir}/assets/mp3/${name}.mp3)
  set_source_files_properties(${movra_read_feedback_sound} PROPERTIES
    GENERATED TRUE QT_RESOURCE_ALIAS assets/mp3/${name}.mp3)
  list(APPEND movra_read_feedback_sounds ${movra_read_feedback_sound})
endforeach()
add_custom_command(OUTPUT ${movra_read_feedback_sounds}
  COMMAND ${movra_word_learning_assets_dir}/make_read_feedback_sounds.sh ${movra_read_feedback_dir}
  DEPENDS ${movra_word_learning_assets_dir}/make_read_feedback_sounds.sh
  COMMENT "Speaking the read step's feedback clips")
list(APPEND movra_word_learning_presentation_resources ${movra_read_feedback_sounds})

# The generated type registration includes the headers by file name.
list(APPEND movra_word_learning_include_dirs ${CMAKE_CURRENT_LIST_DIR}/${movra_read_step_dir})
