.pragma library

// Where the other parts of the home keep their views.
function card(name) { return "qrc:/qt/qml/Movra/Features/Wordbook/Presentation/home_cards/" + name + ".qml" }
function bar(name) { return "qrc:/qt/qml/Movra/Features/Wordbook/Presentation/bars/" + name + ".qml" }
