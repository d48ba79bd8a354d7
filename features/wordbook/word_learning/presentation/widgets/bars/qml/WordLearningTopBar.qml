import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The word-learning page's bar: the back arrow, the unit title (English
// typeface in the page-title style, one line, cut with an ellipsis, in a 400 rpx box) and the
// settings gear.
//   title: string
//   signal backTapped(), settingsTapped()
CommonNavBar {
    id: topBar
    objectName: "wordLearningTopBar"

    signal backTapped()
    signal settingsTapped()

    barHeight: 44
    backAction: function() { topBar.backTapped() }
    centerView: EnText {
        objectName: "wordLearningTitle"
        width: Sizing.rpx(400)
        horizontalAlignment: Text.AlignHCenter
        text: topBar.title
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        color: Theme.textStyles.pageTitle.color
        baseFont: Qt.font({ family: Theme.fontFamily, pixelSize: Theme.textStyles.pageTitle.size,
                            weight: Theme.textStyles.pageTitle.weight })
    }
    actions: [
        SettingsButton {
            objectName: "wordLearningSettingsButton"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            size: Sizing.rpx(50)
            onTap: topBar.settingsTapped()
        }
    ]
}
