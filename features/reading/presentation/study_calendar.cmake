# The study calendar ("/reading/calendar"): the controller of a route
# record, the page object, its QML and our own pictures
# (study_calendar/assets/make_study_calendar_pictures.sh).
list(APPEND movra_reading_presentation_sources
  study_calendar/study_calendar_state.h study_calendar/study_calendar_state.cpp
  study_calendar/study_calendar_controller.h study_calendar/study_calendar_controller.cpp
  study_calendar/study_calendar_page.h study_calendar/study_calendar_page.cpp
  study_calendar/study_calendar_qml.h study_calendar/study_calendar_qml.cpp)
list(APPEND movra_reading_presentation_private_libs movra_features_wordbook movra_router movra_platform_router
  movra_core_network movra_core_toast)
list(APPEND movra_reading_presentation_include_dirs ${CMAKE_CURRENT_SOURCE_DIR}/study_calendar)
list(APPEND movra_reading_presentation_qml_files
  study_calendar/qml/StudyCalendarPage.qml
  study_calendar/qml/MonthCalendar.qml
  study_calendar/qml/CalendarHeaderTitle.qml
  study_calendar/qml/CalendarDayCell.qml
  study_calendar/qml/CalendarDateTab.qml
  study_calendar/qml/CalendarWordList.qml
  study_calendar/qml/WordCell.qml)
foreach(picture calendar-learn-icon.png calendar-review-icon.png calendar-study-empty.png)
  set(path study_calendar/assets/image/${picture})
  set_source_files_properties(${path} PROPERTIES QT_RESOURCE_ALIAS image/${picture})
  list(APPEND movra_reading_presentation_pictures ${path})
endforeach()
