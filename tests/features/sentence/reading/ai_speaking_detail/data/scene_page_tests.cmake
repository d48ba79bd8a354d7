find_package(PkgConfig REQUIRED)
pkg_check_modules(MOVRA_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
list(APPEND movra_scene_data_test_sources
  models/scene_beans_test.cpp
  repositories/ai_speaking_detail_repository_test.cpp
  repositories/scene_stand_in_test.cpp)
list(APPEND movra_scene_data_test_libs movra_core_network movra_platform_http movra_platform_async
  movra_tools_api_stand_in PkgConfig::MOVRA_HTTPLIB)
