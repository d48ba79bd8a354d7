# The word-learning page of "/wordbook/detail": its model of the
# controller's state, the coordinator of the steps with their audio scopes,
# the steps host with its six sessions, the loaded content and the
# skeleton, the step slots, and the plain step page of a step not built
# yet.
list(APPEND movra_word_learning_presentation_sources
  pages/word_learning_tab_controller.h pages/word_learning_tab_controller.cpp
  pages/word_learning_page_coordinator.h pages/word_learning_page_coordinator.cpp
  pages/word_learning_page_model.h pages/word_learning_page_model.cpp
  pages/word_learning_step_sessions.h pages/word_learning_step_sessions.cpp
  pages/word_learning_step_scope_host.h pages/word_learning_step_scope_host.cpp
  pages/word_learning_step_builds.h pages/word_learning_step_builds.cpp
  pages/word_learning_page_qml.h pages/word_learning_page_qml.cpp
  pages/word_learning_qml.h pages/word_learning_qml.cpp)
list(APPEND movra_word_learning_presentation_qml
  pages/qml/WordLearningStepPager.qml
  pages/qml/WordLearningLearnSlot.qml
  pages/qml/WordLearningReadSlot.qml
  pages/qml/WordLearningPracticeSlot.qml
  pages/qml/WordLearningSpellSlot.qml
  pages/qml/WordLearningWriteSlot.qml
  pages/qml/WordLearningStepsHost.qml
  pages/qml/WordLearningLoadedContent.qml
  pages/qml/WordLearningSkeleton.qml
  pages/qml/WordLearningPage.qml)
list(APPEND movra_word_learning_presentation_public_libs movra_vanto_audio movra_router)
list(APPEND movra_word_learning_presentation_private_libs movra_core_keyboard movra_platform_router
  movra_shared_selection movra_features_wordbook_word_kit)
# The generated QML type registrations include the headers by file name.
list(APPEND movra_word_learning_include_dirs ${CMAKE_CURRENT_LIST_DIR}/pages)
