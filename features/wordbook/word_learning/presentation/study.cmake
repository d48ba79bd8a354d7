# The learn step's study views, shared with other exercise screens: the
# study word and its font-size rule, the content selector with the
# whole-word, syllable split and phonics studies, the phonics detail and its
# link bracket (which the phonics linkage board draws too), the
# exercises' SpellSoundmark (over the word kit's phonetic pill), the symbol
# chips and the translations, with the rules they
# compute, the flicker on the process clock, the sequencer of a view given
# none, and the pictures of assets/make_study_pictures.sh.
set(movra_word_learning_study_dir ${CMAKE_CURRENT_LIST_DIR}/widgets/study)
list(APPEND movra_word_learning_presentation_sources
  widgets/study/study_view_rules.h widgets/study/study_view_rules.cpp
  widgets/study/word_learning_study_rules.h widgets/study/word_learning_study_rules.cpp
  widgets/study/study_flicker.h widgets/study/study_flicker.cpp
  widgets/study/word_learning_study_player.h widgets/study/word_learning_study_player.cpp)
list(APPEND movra_word_learning_presentation_qml
  widgets/study/study_lists.js
  widgets/study/WordLearningStudyWord.qml
  widgets/study/SpellSoundmark.qml
  widgets/study/WordLearningSyllables.qml
  widgets/study/WordLearningStudyTranslations.qml
  widgets/study/WordLearningWholeWordStudy.qml
  widgets/study/WordLearningSyllableSplitStudy.qml
  widgets/study/WordLearningPhonicsBracket.qml
  widgets/study/WordLearningPhonicsDetail.qml
  widgets/study/WordLearningPhonicsStudy.qml
  widgets/study/WordLearningStudyContent.qml)
foreach(picture link.gif word-book-audio-icon.png word-book-audio-icon-gray.png)
  set(movra_word_learning_study_picture ${movra_word_learning_assets_dir}/image/orange/${picture})
  set_source_files_properties(${movra_word_learning_study_picture} PROPERTIES
    QT_RESOURCE_ALIAS assets/image/orange/${picture})
  list(APPEND movra_word_learning_presentation_resources ${movra_word_learning_study_picture})
endforeach()
list(APPEND movra_word_learning_presentation_private_libs
  movra_core_theme movra_core_sizing movra_core_layout movra_vanto_audio movra_features_wordbook_word_kit)
# The generated type registration includes the headers by file name.
list(APPEND movra_word_learning_include_dirs ${movra_word_learning_study_dir})
