# Adaptive layout, buttons and small icons, text and progress bars, the
# slidable row, the clock-driven scroll of a list, the word on its
# writing-guide frame (WordWithBg) and the accessibility hints that views
# read.
list(APPEND movra_widgets_sources
  ${CMAKE_CURRENT_LIST_DIR}/accessibility_hints.h ${CMAKE_CURRENT_LIST_DIR}/accessibility_hints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/study_glyph.h ${CMAKE_CURRENT_LIST_DIR}/study_glyph.cpp
  ${CMAKE_CURRENT_LIST_DIR}/study_glyph_item.h ${CMAKE_CURRENT_LIST_DIR}/study_glyph_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collect_star_item.h ${CMAKE_CURRENT_LIST_DIR}/collect_star_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/box_decoration_item.h ${CMAKE_CURRENT_LIST_DIR}/box_decoration_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ink_ripple_item.h ${CMAKE_CURRENT_LIST_DIR}/ink_ripple_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/en_text_style.h ${CMAKE_CURRENT_LIST_DIR}/en_text_style.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gradient_text_item.h ${CMAKE_CURRENT_LIST_DIR}/gradient_text_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/word_guide_frame_item.h ${CMAKE_CURRENT_LIST_DIR}/word_guide_frame_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/word_with_bg_metrics.h ${CMAKE_CURRENT_LIST_DIR}/word_with_bg_metrics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content_scroll_animation.h ${CMAKE_CURRENT_LIST_DIR}/content_scroll_animation.cpp)
list(APPEND movra_widgets_qml
  qml/AdaptiveOrientationTransition.qml
  qml/AdaptiveStructural.qml
  qml/AdaptiveGrid.qml
  qml/AdaptiveLayoutSlots.qml
  qml/AdaptiveSlot.qml
  qml/DecoratedBox.qml
  qml/WordWithBgFrame.qml
  qml/WordWithBg.qml
  qml/InkTapFeedback.qml
  qml/TintTapFeedback.qml
  qml/SettingsSwitch.qml
  qml/SettingsButton.qml
  qml/AssetIconButton.qml
  qml/DialogCloseButton.qml
  qml/PopupCloseButton.qml
  qml/PanelCloseButton.qml
  qml/StoreCloseButton.qml
  qml/ChapterMenuButton.qml
  qml/UndoIconButton.qml
  qml/NextSentenceButton.qml
  qml/PreviousSentenceButton.qml
  qml/CollectStarIcon.qml
  qml/StudyIcon.qml
  qml/SpeedIcon.qml
  qml/EnText.qml
  qml/LineProgress.qml
  qml/StudyControlBar.qml
  qml/StudyControlButton.qml
  qml/FadeSwitcher.qml
  qml/SlidableRow.qml)
# The study glyphs (assets/make_study_icons.py) and the button pictures
# (assets/make_button_icons.py), the page arrows of pagination rows
# (assets/make_page_arrows.sh), at qrc:/assets/image/.
file(GLOB movra_study_glyph_files RELATIVE ${CMAKE_CURRENT_LIST_DIR}
  ${CMAKE_CURRENT_LIST_DIR}/assets/image/study-icons/*.svg)
list(APPEND movra_widgets_resources
  ${movra_study_glyph_files}
  assets/image/word-book/dictation/cancel.png
  assets/image/common/cancel-1.png
  assets/image/common/close-1.png
  assets/image/common/close-5.png
  assets/image/common/menu.png
  assets/image/common/arrow-left-1.png
  assets/image/common/arrow-right-8.png
  assets/image/sentence-reading/bottom-control/undo.png
  assets/image/sentence-reading/next.png
  assets/image/sentence-reading/pre.png
  assets/image/my/setting.png)
# Asset buttons show their pictures through AppImage (Movra.VantoImage).
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_link_libraries movra_shared_widgets PRIVATE Qt6::Svg movra_vanto_image)
