// Hosts the precompiled header that the test parts reuse.
