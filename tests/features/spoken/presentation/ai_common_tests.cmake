list(APPEND movra_spoken_presentation_test_sources chat_voice_error_test.cpp)
# The clear button and the tips dialog in a window, with their screenshots.
list(APPEND movra_spoken_presentation_window_test_sources ai_common_window_test.cpp)
