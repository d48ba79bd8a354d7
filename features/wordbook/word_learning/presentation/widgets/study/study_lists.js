.pragma library

// A list from QML or from C++ (a QVariantList arrives as an array-like
// sequence) as a plain array; anything else as an empty one.
function listOf(value) {
    return value !== null && typeof value === "object" && typeof value.length === "number" ? Array.from(value) : []
}
