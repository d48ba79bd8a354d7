# The practise step: its session (options shuffled once per word, one mark
# per option, the advance after a right answer) and the screen with the
# word and its answer cards.
set(movra_word_learning_practice_dir widgets/practice_step)
list(APPEND movra_word_learning_presentation_sources
  ${movra_word_learning_practice_dir}/word_learning_practice_session.h
  ${movra_word_learning_practice_dir}/word_learning_practice_session.cpp
  ${movra_word_learning_practice_dir}/word_learning_practice_step_model.h
  ${movra_word_learning_practice_dir}/word_learning_practice_step_model.cpp)
list(APPEND movra_word_learning_presentation_qml
  ${movra_word_learning_practice_dir}/qml/WordLearningPracticeContent.qml
  ${movra_word_learning_practice_dir}/qml/WordLearningPracticeStep.qml)
list(APPEND movra_word_learning_presentation_private_libs movra_vanto_audio movra_features_wordbook_word_kit)
# The generated type registration includes the headers by file name.
list(APPEND movra_word_learning_include_dirs ${CMAKE_CURRENT_LIST_DIR}/${movra_word_learning_practice_dir})
