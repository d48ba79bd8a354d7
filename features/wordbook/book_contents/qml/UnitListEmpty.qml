import QtQuick
import Movra.Core.Sizing
import Movra.Shared.Widgets

// The empty unit list, placed below the section heading.
AppEmptyState {
    objectName: "unitListEmpty"
    width: parent ? parent.width : 0
    height: Sizing.dw(220, 190)
    message: "等待用户上传中..."
    image: "assets/image/word-book/word-upload.png"
    imageWidth: Sizing.dw(150, 120)
    imageHeight: Sizing.dw(120, 96)
}
