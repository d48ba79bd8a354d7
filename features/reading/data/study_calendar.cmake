# The study calendar's data: the request bodies and result beans of the
# month marks and the day words (the calls are ReadingRepository's).
list(APPEND movra_reading_data_sources
  models/study_calendar_beans.h models/study_calendar_beans.cpp)
list(APPEND movra_reading_data_public_libs movra_features_plan_data)
