// A test program's own source: its tests come from the object libraries of
// its folder and main() from the test support library.
