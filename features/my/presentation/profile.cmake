# The profile editing: the avatar processor, the crop dialog with its
# editor, the name and avatar flows of MyTabService and their dialogs and
# sheets (QML in qml/, toolbar icons from assets/make_profile_pictures.sh).
list(APPEND movra_my_presentation_sources
  avatar_crop_processor.h avatar_crop_processor.cpp
  avatar_crop_editor.h avatar_crop_editor.cpp
  avatar_crop_dialog.h avatar_crop_dialog.cpp
  profile_dialogs.h profile_dialogs.cpp
  my_tab_profile.cpp
  my_qml.h my_qml.cpp)
list(APPEND movra_my_presentation_qml_files
  qml/AvatarCropDialog.qml
  qml/EditNicknameModal.qml
  qml/AvatarActionSheet.qml
  qml/UpdateAvatarModal.qml)
list(APPEND movra_my_presentation_resources
  assets/image/my/crop/close.png
  assets/image/my/crop/reset.png
  assets/image/my/crop/rotate-left.png
  assets/image/my/crop/check.png)
list(APPEND movra_my_presentation_public_libs Qt6::Quick Qt6::Qml)
list(APPEND movra_my_presentation_private_libs PNG::PNG movra_core_theme movra_vanto_image)
