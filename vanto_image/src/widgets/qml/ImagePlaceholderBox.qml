import QtQuick
import Movra.Core.Theme

// A grey box where a picture will be.
Rectangle {
    color: Theme.colors.outlineGrey
}
