import QtQuick

// AsyncContent for list data: empty when the list has no items; reloads
// show the loading view and errors are never skipped.
AsyncContent {
    objectName: "asyncListContent"
    isEmpty: function(list) { return list === undefined || list === null || list.length === 0 }
    skipLoadingOnReload: false
    skipError: false
}
