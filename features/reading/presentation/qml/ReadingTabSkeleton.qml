import QtQuick
import Movra.Shared.Widgets

// The tab's loading placeholder: the content's layout with fixed items
// under the shimmer; it takes no input. It is made only once the load has
// taken `grace` ms, so that a load answered from the device builds no
// placeholder that would only flash.
Item {
    id: skeleton

    property real sideMargin: 0
    property int grace: 200

    Timer {
        interval: skeleton.grace
        running: true
        onTriggered: placeholder.active = true
    }

    Loader {
        id: placeholder
        width: skeleton.width
        active: false
        sourceComponent: placeholderComponent
    }

    Component {
        id: placeholderComponent
        ContentSkeleton {
            objectName: "readingSkeleton"
            width: skeleton.width
            ReadingHomeSections {
                width: skeleton.width
                sideMargin: skeleton.sideMargin
                tab: ({
                    isLogin: true,
                    heroes: [
                        { type: 1, topText: "拍照阅读", descriptionHtml: "拍摄课本图片，智能识别课文内容" },
                        { type: 3, topText: "推荐课文", descriptionHtml: "同步教材，轻松学课文" }
                    ],
                    classifyCount: 1,
                    modules: [{ text: "教材" }, { text: "阅读" }, { text: "绘本" }, { text: "拓展" }],
                    activeModuleIndex: 0,
                    stages: [],
                    menuIndex: 0,
                    currentGradeBook: "全部教材",
                    currentGradeLabel: "三年级"
                })
                books: ({
                    isLoading: false, hasValue: true, hasError: false,
                    value: [0, 1, 2, 3, 4, 5].map(function() { return { bookName: "三年级上册", bookTypeName: "三年级上册" } })
                })
            }
        }
    }
}
