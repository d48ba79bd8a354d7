# The home tab's study cards (their shapes and tap surface), plan cards and
# exercise entries, with the pictures of assets/make_home_card_pictures.sh.
list(APPEND movra_wordbook_presentation_sources
  home_cards/study_card_shapes.h home_cards/study_card_shapes.cpp
  home_cards/study_card_tap_area.h home_cards/study_card_tap_area.cpp)
set_source_files_properties(home_cards/WordbookExercises.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
list(APPEND movra_wordbook_presentation_qml
  home_cards/StudyCard.qml
  home_cards/PhoneStudyCard.qml
  home_cards/WordbookStudySectionLandscape.qml
  home_cards/WordbookWordBookRow.qml
  home_cards/WordbookCourseStudy.qml
  home_cards/plan_figures.js
  home_cards/WordbookPlanNumCard.qml
  home_cards/WordbookPlanFigures.qml
  home_cards/WordbookPlanView.qml
  home_cards/WordbookPlanCardLandscape.qml
  home_cards/WordbookExercises.qml
  home_cards/WordbookExerciseTile.qml
  home_cards/WordbookExerciseSection.qml
  home_cards/GridTile.qml
  home_cards/WordbookExerciseGrid.qml)
list(APPEND movra_wordbook_presentation_resources
  assets/image/study-icons/study_course_art.png
  assets/image/study-icons/study_wordbook_art.png
  assets/image/study-icons/study_export_art.png
  assets/image/study-icons/phone_study_wordbook_art.png
  assets/image/study-icons/phone_study_export_art.png
  assets/image/word-book/study.png
  assets/image/plan/plan_icon.png
  assets/image/plan/right.png
  assets/image/common/arrow-right-2.png)
# The generated QML type registrations include the headers by file name.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_include_directories movra_features_wordbook_presentation PRIVATE ${CMAKE_CURRENT_LIST_DIR}/home_cards)
