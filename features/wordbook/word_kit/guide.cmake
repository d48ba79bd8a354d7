# The first-use guide: anchors and their scope, the wrapper that decides
# when to show it, the done flags, and the dialog with its card.
list(APPEND movra_wordbook_presentation_sources
  presentation/widgets/guide/guide_steps.h presentation/widgets/guide/guide_steps.cpp
  presentation/widgets/guide/guide_anchors.h presentation/widgets/guide/guide_anchors.cpp
  presentation/widgets/guide/guide_anchor_scope.h presentation/widgets/guide/guide_anchor_scope.cpp
  presentation/widgets/guide/wordbook_guide_anchor.h presentation/widgets/guide/wordbook_guide_anchor.cpp
  presentation/widgets/guide/first_use_guide_controller.h presentation/widgets/guide/first_use_guide_controller.cpp
  presentation/widgets/guide/first_use_guide.h presentation/widgets/guide/first_use_guide.cpp
  presentation/widgets/guide/guide_placement.h presentation/widgets/guide/guide_placement.cpp
  presentation/widgets/guide/guide_dialog_controller.h presentation/widgets/guide/guide_dialog_controller.cpp)
list(APPEND movra_word_kit_qml
  presentation/widgets/guide/qml/guide_texts.js
  presentation/widgets/guide/qml/SwipeHint.qml
  presentation/widgets/guide/qml/GuideContent.qml
  presentation/widgets/guide/qml/GuideDialog.qml)
# The audio scope of the page (its tasks stop under the guide) and the
# frame steps.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_link_libraries movra_features_wordbook_word_kit PRIVATE movra_vanto_audio movra_core_keyboard)
# The generated QML type registrations include the headers by file name.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_features_wordbook_word_kit PRIVATE ${CMAKE_CURRENT_LIST_DIR}/presentation/widgets/guide)
