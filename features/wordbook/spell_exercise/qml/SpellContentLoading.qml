import QtQuick

// The content's loading picture, 60 by 60, centred.
Item {
    objectName: "spellContentLoading"
    AnimatedImage {
        anchors.centerIn: parent
        width: 60
        height: 60
        source: "qrc:/assets/gif/page-plan-loading.gif"
    }
}
