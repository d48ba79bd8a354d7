import QtQuick
import QtTest

TestCase {
    name: "JsonVariant"

    function test_values_reach_qml_with_their_types() {
        compare(jsonSample.name, "apple")
        compare(jsonSample.count, 3)
        compare(typeof jsonSample.count, "number")
        compare(jsonSample.ratio, 0.5)
        compare(jsonSample.tags.length, 2)
        compare(jsonSample.tags[1], "red")
        verify(jsonSample.none === undefined || jsonSample.none === null)
        compare(jsonSample.nested.ok, true)
    }
}
