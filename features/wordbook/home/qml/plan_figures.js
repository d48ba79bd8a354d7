.pragma library

// The plan figures of the two beans (QVariantMaps, or null/undefined): a
// missing bean or field counts as 0; numbers are shown as given.
function figure(bean, key) {
    if (!bean)
        return "0"
    const value = bean[key]
    return value === undefined || value === null ? "0" : String(value)
}
