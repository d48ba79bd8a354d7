import QtQuick

// The content of the capsule confirm tests: a check row whose state the
// confirm callback reads.
Item {
    property bool ticked: false
    width: 200
    height: 40
}
