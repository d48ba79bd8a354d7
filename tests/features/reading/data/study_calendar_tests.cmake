# The study calendar's bodies, beans and calls.
list(APPEND movra_reading_data_test_sources models/study_calendar_beans_test.cpp
  repositories/study_calendar_stand_in_test.cpp)
