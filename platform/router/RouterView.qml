import QtQuick

// The root navigator: its pages (the shell and every page above it).
PageStack {
    branch: -1
}
