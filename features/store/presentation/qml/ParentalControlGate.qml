import QtQuick
import Movra.Features.Store

// Shows its content unchanged; while the growth center is locked the
// parental dialog opens over the page.
Item {
    id: gate
    objectName: "parentalControlGate"

    default property alias content: holder.data

    ParentalControlGateModel { view: gate }
    Item {
        id: holder
        anchors.fill: parent
    }
}
