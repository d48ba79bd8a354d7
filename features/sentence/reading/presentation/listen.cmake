# The listen tabs: the extracurricular chapter's and the course text's
# players with their loaders, the reading sleep timer, and the models the
# two tabs bind to.
list(APPEND movra_reading_presentation_sources
  reading_content_status.h
  outside_reading_session.h outside_reading_session.cpp
  course_text_reading_session.h course_text_reading_session.cpp
  listen_tab_support.h listen_tab_support.cpp
  outside_reading_tab_model.h outside_reading_tab_model.cpp
  course_text_tab_model.h course_text_tab_model.cpp)
list(APPEND movra_reading_presentation_public_libs movra_vanto_audio movra_core_video movra_core_network_api
  movra_router)
list(APPEND movra_reading_presentation_qml_files
  qml/OutsideReadingReadingTab.qml qml/OutsideReadingSentenceItem.qml qml/OutsideReadingTopImage.qml
  qml/ReadingMediaLandscapeLayout.qml qml/CourseTextReadingTab.qml)
# The page titles' lines (assets/make_reading_lesson_pictures.sh) and the
# picture area's close button.
list(APPEND movra_reading_presentation_resources
  assets/image/word-book/learn-sentences/line-left.png assets/image/word-book/learn-sentences/line-right.png
  assets/image/common/close.png)
