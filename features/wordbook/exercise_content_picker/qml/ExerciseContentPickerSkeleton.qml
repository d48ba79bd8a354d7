import QtQuick
import Movra.Core.Theme
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The shimmering placeholder of the loaded page: the word books card with
// "词数:999" (and "拍照识别" for the dictation), the units card with its
// header and three units. It does not scroll and takes no taps.
Item {
    id: skeleton
    objectName: "pickerSkeleton"

    property int exerciseType: -1
    readonly property real inset: Sizing.isPad ? Math.max(Sizing.rpx(30), (width - Sizing.rpx(1100)) / 2)
                                               : Sizing.rpx(30)

    clip: true

    ContentSkeleton {
        width: skeleton.width
        height: skeleton.height
        enabled: false

        Column {
            x: skeleton.inset
            width: skeleton.width - 2 * skeleton.inset
            topPadding: Sizing.rpx(20)
            spacing: Sizing.rpx(24)

            // The cards as plain white shapes under the bones.
            DecoratedBox {
                width: parent.width
                height: wordsNote.height
                radius: Sizing.rpx(24)
                color: Theme.colors.white
                skeletonPlain: true

                ExerciseContentPickerWordsNote {
                    id: wordsNote
                    width: parent.width
                    color: "transparent"
                    collectNum: 999
                    wrongNum: 999
                    exerciseType: skeleton.exerciseType
                }
            }
            DecoratedBox {
                width: parent.width
                height: units.height
                radius: Sizing.rpx(24)
                color: Theme.colors.white
                skeletonPlain: true

                Column {
                    id: units
                    width: parent.width
                    padding: Sizing.rpx(30)
                    spacing: Sizing.rpx(24)

                    ExerciseContentSectionTitle { text: "单元学训练" }
                    ExerciseContentPickerUnitHeader {}
                    Repeater {
                        model: 3
                        ExerciseContentPickerUnitItem {
                            required property int index
                            width: units.width - 2 * Sizing.rpx(30)
                            height: implicitHeight
                            unitIndex: index
                            courseName: "Unit 1 单元词汇练习"
                            color: "transparent"
                        }
                    }
                }
            }
        }
    }
}
