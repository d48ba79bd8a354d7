# The spell step: the screen over the word's spell session (pieces chosen
# by accent, the box sound on arrival after the next frame, wrong attempts
# and the completion as signals) with its word and phonetic-line views.
set(movra_word_learning_spell_dir widgets/spell_step)
list(APPEND movra_word_learning_presentation_sources
  ${movra_word_learning_spell_dir}/word_learning_spell_step_model.h
  ${movra_word_learning_spell_dir}/word_learning_spell_step_model.cpp)
list(APPEND movra_word_learning_presentation_qml
  ${movra_word_learning_spell_dir}/qml/SpellShowWord.qml
  ${movra_word_learning_spell_dir}/qml/SpellPhoneticChip.qml
  ${movra_word_learning_spell_dir}/qml/WordLearningSpellContent.qml
  ${movra_word_learning_spell_dir}/qml/WordLearningSpellStep.qml)
list(APPEND movra_word_learning_presentation_private_libs
  movra_vanto_audio movra_core_keyboard movra_features_wordbook_word_kit)
# The generated type registration includes the headers by file name.
list(APPEND movra_word_learning_include_dirs ${CMAKE_CURRENT_LIST_DIR}/${movra_word_learning_spell_dir})
