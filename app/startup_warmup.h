#pragma once

namespace movra::app {

// Loads, on a pool thread once the root view is made, what the first page's
// pictures and requests would otherwise load on the UI thread: the picture
// format plug-ins (QImageReader reads all of them the first time an Image
// asks for the supported formats) and the TLS back end with its default
// configuration. Later calls find them loaded.
class StartupWarmup
{
public:
    static void start();
};

} // namespace movra::app
