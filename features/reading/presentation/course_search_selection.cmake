# The course search ("/reading/search-course") and the course selection
# with the bookshelf ("/reading/select-course"): their controllers, page
# objects and views.
list(APPEND movra_reading_presentation_sources
  reading_bean_rows.h
  search_course_controller.h search_course_controller.cpp
  search_course_page.h search_course_page.cpp
  select_course_controller.h select_course_controller.cpp
  select_course_page.h select_course_page.cpp)
list(APPEND movra_reading_presentation_qml_files
  qml/SearchCoursePage.qml
  qml/SearchCourseNavBar.qml
  qml/SearchCategoryTabs.qml
  qml/SearchBookGrid.qml
  qml/SearchBookItem.qml
  qml/SelectCoursePage.qml
  qml/SelectCourseNavBar.qml
  qml/CoursePanel.qml
  qml/ShelfPanel.qml
  qml/ShelfBookItem.qml)
