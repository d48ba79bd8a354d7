import QtQuick
import Movra.Shared.Widgets

// Calls the QML side of the dialogs and keeps what came back.
Item {
    property string result: "pending"

    function confirm(options) {
        result = "pending"
        Dialogs.confirm("确认要退出登录吗？", options, function(value) {
            result = value === undefined ? "none" : String(value)
        })
    }
    function open(url, props) {
        result = "pending"
        Dialogs.open(url, props, {}, function(value) {
            result = value === undefined ? "none" : String(value)
        })
    }
}
