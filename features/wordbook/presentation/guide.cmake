# The first-use guide: anchors and their scope, the wrapper that decides
# when to show it, the done flags, and the dialog with its card.
list(APPEND movra_wordbook_presentation_sources
  guide/guide_steps.h guide/guide_steps.cpp
  guide/guide_anchors.h guide/guide_anchors.cpp
  guide/guide_anchor_scope.h guide/guide_anchor_scope.cpp
  guide/wordbook_guide_anchor.h guide/wordbook_guide_anchor.cpp
  guide/first_use_guide_controller.h guide/first_use_guide_controller.cpp
  guide/first_use_guide.h guide/first_use_guide.cpp
  guide/guide_placement.h guide/guide_placement.cpp
  guide/guide_dialog_controller.h guide/guide_dialog_controller.cpp)
list(APPEND movra_wordbook_presentation_qml
  guide/guide_texts.js
  guide/SwipeHint.qml
  guide/GuideContent.qml
  guide/GuideDialog.qml)
# The audio scope of the page (its tasks stop under the guide) and the
# frame steps.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_link_libraries movra_features_wordbook_presentation PRIVATE movra_vanto_audio movra_core_keyboard)
# The generated QML type registrations include the headers by file name.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_features_wordbook_presentation PRIVATE ${CMAKE_CURRENT_LIST_DIR}/guide)
