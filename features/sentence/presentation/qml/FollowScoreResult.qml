import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing

// The score card of one evaluated sentence: stars, the total in its level
// colour and the three partial scores. `card` is a sentence card map of the
// follow-reading page ({stars, scoreText, scoreRole, completionText, ...}).
Rectangle {
    id: result
    objectName: "followScoreResult"

    property var card: ({})

    implicitHeight: column.implicitHeight + Sizing.rpx(48)
    radius: Sizing.rpx(24)
    color: Theme.colors.pageBackground

    Column {
        id: column
        x: Sizing.rpx(24)
        y: Sizing.rpx(24)
        width: result.width - Sizing.rpx(48)
        spacing: Sizing.rpx(20)

        Text {
            text: "评分结果"
            font.family: Theme.fontFamily
            font.bold: true
            font.pixelSize: Sizing.rpx(32)
            color: Theme.colors.textPrimary
        }
        Row {
            objectName: "followScoreStars"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Sizing.rpx(8)
            Repeater {
                model: result.card.stars || []
                delegate: Item {
                    required property string modelData
                    required property int index
                    objectName: "followStar" + index + "_" + modelData
                    width: 20
                    height: 20
                    Text {
                        anchors.centerIn: parent
                        text: parent.modelData === "full" ? "★" : "☆"
                        font.pixelSize: 20
                        color: parent.modelData === "full" ? Theme.colors[result.card.scoreRole || "wrongRed"] : "#888888"
                    }
                    Item {
                        visible: parent.modelData === "half"
                        width: parent.width / 2
                        height: parent.height
                        clip: true
                        Text {
                            x: (20 - width) / 2
                            anchors.verticalCenter: parent.verticalCenter
                            text: "★"
                            font.pixelSize: 20
                            color: Theme.colors[result.card.scoreRole || "wrongRed"]
                        }
                    }
                }
            }
            Text {
                objectName: "followScoreTotal"
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: Sizing.rpx(12)
                text: result.card.scoreText || ""
                font.family: Theme.fontFamily
                font.bold: true
                font.pixelSize: Sizing.rpx(36)
                color: Theme.colors[result.card.scoreRole || "wrongRed"]
            }
        }
        Row {
            width: parent.width
            Repeater {
                model: [{ label: "完整度", key: "completion" }, { label: "准确度", key: "accuracy" },
                        { label: "流利度", key: "fluency" }]
                delegate: Column {
                    required property var modelData
                    width: parent.width / 3
                    spacing: Sizing.rpx(8)
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: parent.modelData.label
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(26)
                        color: Theme.colors.textSecondary
                    }
                    Text {
                        objectName: "followPart_" + parent.modelData.key
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: result.card[parent.modelData.key + "Text"] || ""
                        font.family: Theme.fontFamily
                        font.pixelSize: Sizing.rpx(30)
                        color: Theme.colors[result.card[parent.modelData.key + "Role"] || "wrongRed"]
                    }
                }
            }
        }
    }
}
