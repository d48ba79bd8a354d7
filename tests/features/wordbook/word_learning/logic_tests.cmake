# Word beans, parameters, loader and controller.
movra_add_test(test_features_wordbook_word_learning_logic
  LABEL features/wordbook/word_learning
  SOURCES
    data/word_beans_test.cpp
    data/word_learning_params_test.cpp
    presentation/providers/word_learning_loader_test.cpp
    presentation/providers/scripted_learning_repository.h
    presentation/providers/word_learning_controller_test.cpp
  LIBS movra_features_wordbook_word_learning movra_features_wordbook_word_kit movra_features_wordbook_data movra_tools_api_stand_in movra_router
    movra_platform_router movra_platform_state movra_platform_async movra_platform_json movra_core_toast
    movra_core_network movra_core_storage movra_core_config movra_platform_prefs Qt6::Test)
target_compile_definitions(test_features_wordbook_word_learning_logic PRIVATE
  MOVRA_STAND_IN_DATA_DIR="${PROJECT_SOURCE_DIR}/tools/api_stand_in/data"
  MOVRA_STAND_IN_AUDIO_DIR="${PROJECT_BINARY_DIR}/fixtures/audio")
add_dependencies(test_features_wordbook_word_learning_logic movra_audio_fixtures)
