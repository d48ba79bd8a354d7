# The reading lessons' shared views: the settings sheet (its rules and the
# object its view reads), the listen tabs' top bar, the chapter drawer with
# its rows and the grammar legend; the grammar toggle's picture.
list(APPEND movra_reading_presentation_sources
  reading_setting_sheet_model.h reading_setting_sheet_model.cpp
  reading_setting_sheet.h reading_setting_sheet.cpp
  outside_reading_chapter_drawer_model.h outside_reading_chapter_drawer_model.cpp)
list(APPEND movra_reading_presentation_public_libs movra_shared_widgets movra_shared_models
  movra_features_sentence_reading_ai_speaking_detail_presentation)
list(APPEND movra_reading_presentation_qml_files
  qml/ReadingSettingSheet.qml qml/ReadingSettingOption.qml qml/ReadingTopBar.qml
  qml/OutsideReadingChapterDrawer.qml qml/OutsideReadingChapterItem.qml qml/GrammarLegend.qml)
list(APPEND movra_reading_presentation_resources
  assets/image/word-book/learn-sentences/btn10.png)
