# Image and video pickers: the source sheets, the picker service with the
# file dialog and the camera still, the re-encoding of picked pictures and
# the permission flow, and the develop builds' stand-in photo.
list(APPEND movra_widgets_sources
  ${CMAKE_CURRENT_LIST_DIR}/pickers/permission_service.h ${CMAKE_CURRENT_LIST_DIR}/pickers/permission_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pickers/permission_request.h ${CMAKE_CURRENT_LIST_DIR}/pickers/permission_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pickers/media_source_sheets.h ${CMAKE_CURRENT_LIST_DIR}/pickers/media_source_sheets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pickers/picked_image_encoder.h ${CMAKE_CURRENT_LIST_DIR}/pickers/picked_image_encoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pickers/camera_still_source.h ${CMAKE_CURRENT_LIST_DIR}/pickers/camera_still_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pickers/local_file_chooser.h ${CMAKE_CURRENT_LIST_DIR}/pickers/local_file_chooser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pickers/media_picker_service.h ${CMAKE_CURRENT_LIST_DIR}/pickers/media_picker_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pickers/app_image_picker.h ${CMAKE_CURRENT_LIST_DIR}/pickers/app_image_picker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pickers/test_picked_photo.h ${CMAKE_CURRENT_LIST_DIR}/pickers/test_picked_photo.cpp)
list(APPEND movra_widgets_qml
  qml/MediaSourceSheet.qml
  qml/FileChooserDialog.qml
  qml/CameraCaptureView.qml)
# Our own source icons at qrc:/assets/image/picker/.
list(APPEND movra_widgets_resources
  assets/image/picker/camera.svg
  assets/image/picker/photo-library.svg
  assets/image/picker/video-camera.svg
  assets/image/picker/video-library.svg)
# Toasts, the camera list and capture.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  CALL target_link_libraries movra_shared_widgets PRIVATE movra_core_toast movra_core_config movra_platform_async
    Qt6::Multimedia)
