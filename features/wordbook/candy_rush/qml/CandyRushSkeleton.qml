import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The game's placeholder while its first board loads: the clock at
// "0分0秒", the tabs and five card pairs as shimmering shapes; no input.
ContentSkeleton {
    id: skeleton
    objectName: "candyRushSkeleton"

    readonly property var english: ["window", "teacher", "skeleton", "exercise", "orange"]
    readonly property var chinese: ["窗户", "老师", "占位释义", "练习内容", "橙色"]

    Item {
        width: skeleton.width
        height: skeleton.height

        Column {
            id: layout
            width: parent.width
            spacing: Sizing.dw(20, 12, 12)

            CandyRushModeArea {
                width: layout.width
            }
            Row {
                readonly property real gap: Sizing.windowWidth * (Sizing.isPhonePortrait ? 0.036 : 0.064)
                id: pairs
                spacing: gap
                Repeater {
                    model: [skeleton.english, skeleton.chinese]
                    Column {
                        required property var modelData
                        width: (layout.width - pairs.gap) / 2
                        spacing: Sizing.dw(22, 14, 16)
                        Repeater {
                            model: parent.modelData
                            CandyRushCard {
                                required property string modelData
                                width: (layout.width - pairs.gap) / 2
                                value: modelData
                            }
                        }
                    }
                }
            }
        }
    }
}
