# The reading settings sheet: its working values, options and taps.
list(APPEND movra_reading_presentation_sources
  reading_setting_sheet_model.h reading_setting_sheet_model.cpp)
