# The Debian package of the install tree (cmake/Install.cmake): `cpack -G DEB`
# in a product build (tools/package.sh). The libraries the program links
# give their packages through dpkg-shlibdeps; what it loads only at run time
# is named here: the QML modules its views import, the web engine's helper
# process, the picture format plug-ins, libmpv and libcrypto (opened on
# first use) and the system fonts it draws with.
set(CPACK_PACKAGE_NAME movra)
set(CPACK_PACKAGE_VENDOR "Movra")
set(CPACK_PACKAGE_CONTACT "${MOVRA_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "English vocabulary in step with the school textbooks")
set(CPACK_PACKAGE_DESCRIPTION
  "Movra helps primary and secondary school pupils learn the English words of
their textbooks, unit by unit: learning, reading, practice, spelling and
dictation of each word, word games, study plans and reviews.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${MOVRA_BUILD_NUMBER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MOVRA_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(movra_runtime_packages
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-shapes qml6-module-qtquick-window
  qml6-module-qtquick-dialogs qml6-module-qtwebengine qml6-module-qtmultimedia
  libqt6webenginecore6-bin qt6-image-formats-plugins libmpv2 libssl3
  fonts-inter fonts-noto-cjk)
list(JOIN movra_runtime_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_GENERATOR DEB)
include(CPack)
