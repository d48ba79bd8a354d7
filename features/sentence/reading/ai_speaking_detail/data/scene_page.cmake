# The scene book page's data: the scene's replies and the repository of
# every scene path.
list(APPEND movra_scene_data_sources
  models/scene_detail_beans.h models/scene_detail_beans.cpp
  repositories/ai_speaking_detail_repository.h repositories/ai_speaking_detail_repository.cpp)
list(APPEND movra_scene_data_public_libs
  QCoro6::Core movra_features_wordbook_data movra_platform_http movra_platform_state movra_core_network
  movra_core_network_api movra_shared_ai movra_shared_asr movra_shared_evaluation)
list(APPEND movra_scene_data_private_libs movra_shared_chat_audio)
