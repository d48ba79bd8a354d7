# Settings, step identity and the step sessions of word learning.
list(APPEND movra_word_learning_sources
  data/word_learning_step.h data/word_learning_step.cpp
  presentation/providers/word_learning_settings_controller.h presentation/providers/word_learning_settings_controller.cpp
  presentation/voice/word_learning_spell_session.h presentation/voice/word_learning_spell_session.cpp
  presentation/voice/word_learning_study_session.h presentation/voice/word_learning_study_session.cpp
  presentation/voice/word_learning_study_content.cpp)
list(APPEND movra_word_learning_public_libs movra_platform_state movra_vanto_audio)
list(APPEND movra_word_learning_private_libs movra_core_logger)

# The steps' own feedback sounds (the shared ones are vanto_audio's), the key click and the "man" and "woman" voice
# letter and symbol sounds, made by assets/make_study_sounds.sh at build
# time, as qrc:/assets/mp3/<name>.mp3, qrc:/assets/man/<name>.mp3 and
# qrc:/assets/woman/<name>.mp3. The library is
# made after this file is read, so its resources are added at the end of
# the folder.
set(movra_study_sounds_dir ${CMAKE_CURRENT_BINARY_DIR}/study_sounds)
set(movra_study_sounds)
foreach(name letter_failure ding failure press2)
  list(APPEND movra_study_sounds ${movra_study_sounds_dir}/assets/mp3/${name}.mp3)
endforeach()
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/assets/man_voice_sounds.txt movra_man_voice_lines REGEX "^[a-z]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/man_voice_sounds.txt)
foreach(line IN LISTS movra_man_voice_lines)
  string(REGEX REPLACE " .*" "" name "${line}")
  list(APPEND movra_study_sounds ${movra_study_sounds_dir}/assets/man/${name}.mp3
    ${movra_study_sounds_dir}/assets/woman/${name}.mp3)
endforeach()
add_custom_command(OUTPUT ${movra_study_sounds}
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/assets/make_study_sounds.sh ${movra_study_sounds_dir}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/make_study_sounds.sh ${CMAKE_CURRENT_SOURCE_DIR}/assets/man_voice_sounds.txt
  COMMENT "Making the word-learning feedback and letter sounds")
cmake_language(EVAL CODE "
  cmake_language(DEFER CALL qt_add_resources movra_features_wordbook_word_learning word_learning_study_sounds
    PREFIX / BASE [[${movra_study_sounds_dir}]] FILES ${movra_study_sounds})")
