# The "/wordbook" page with its header, book card and content layout, the
# page's selections and actions for QML, and the pictures of
# assets/make_home_page_pictures.sh.
list(APPEND movra_wordbook_presentation_sources
  home/book_progress.h home/book_progress.cpp
  home/home_header_rules.h home/home_header_rules.cpp
  home/wordbook_home_context.h home/wordbook_home_context.cpp
  home/wordbook_tab_actions.h home/wordbook_tab_actions.cpp
  home/wordbook_home_model.h home/wordbook_home_model.cpp
  home/wordbook_header_model.h home/wordbook_header_model.cpp
  home/wordbook_card_painter.h home/wordbook_card_painter.cpp
  home/wordbook_home_rules.h home/wordbook_home_rules.cpp
  home/wordbook_home_qml.h home/wordbook_home_qml.cpp)
list(APPEND movra_wordbook_presentation_qml
  home/qml/book_metrics.js
  home/qml/WordbookDropdownTriangle.qml
  home/qml/HeaderUserEntry.qml
  home/qml/HeaderSearchEntry.qml
  home/qml/WordbookHomeHeader.qml
  home/qml/WordbookCardFrame.qml
  home/qml/BookProgress.qml
  home/qml/BookActions.qml
  home/qml/BookProgressPanel.qml
  home/qml/BookCover.qml
  home/qml/BookTitleText.qml
  home/qml/UnitLearningButtons.qml
  home/qml/BookViewInputs.qml
  home/qml/WordbookBookViewPhone.qml
  home/qml/WordbookBookViewPad.qml
  home/qml/WordbookBookViewPadPortrait.qml
  home/qml/WordbookBookViewPadLandscape.qml
  home/qml/WordbookBookView.qml
  home/qml/WordbookSectionGate.qml
  home/qml/WordbookHomeSectionSkeleton.qml
  home/qml/WordbookBookSection.qml
  home/qml/WordbookHomeSelectBookCard.qml
  home/qml/WordbookGameBanner.qml
  home/qml/BookNamePopup.qml
  home/qml/WordbookPlanSection.qml
  home/qml/WordbookLandscapeStudySection.qml
  home/qml/WordbookCourseStudySection.qml
  home/qml/WordbookHomePortraitContent.qml
  home/qml/WordbookHomeLandscapeContent.qml
  home/qml/WordbookTabPage.qml)
list(APPEND movra_wordbook_presentation_resources
  assets/image/word-book/home-bg.png
  assets/image/word-book/landscape_bk.png
  assets/image/word-book/home_logo.png
  assets/image/word-book/phone_home_game.png
  assets/image/word-book/home_game.png
  assets/image/word-book/landscape_game.png
  assets/image/word-book/home_book.png
  assets/image/word-book/index/check-heat-map.png
  assets/image/word-book/index/learning-record.png
  assets/image/word-book/index/clear-record.png
  assets/image/word-book/search2.png
  assets/image/my/default-head.png)
# The generated type registration includes the headers by file name.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_features_wordbook_presentation PRIVATE ${CMAKE_CURRENT_LIST_DIR}/home)
