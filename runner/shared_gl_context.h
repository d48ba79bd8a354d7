#pragma once

// The OpenGL context that every other one shares with, as QtWebEngine's
// views need. With Qt::AA_ShareOpenGLContexts set before it, the application
// object makes that context in its constructor, on the UI thread, and the
// first context of a process also loads the OpenGL driver (about 100 ms
// with llvmpipe, most of it linking the driver). Made here on a thread of
// its own, the driver loads while the application library loads and the
// engine starts.
namespace movra::runner {

class SharedGlContext
{
public:
    SharedGlContext() = delete;

    // Before the application object. Qt then makes no context on the UI
    // thread before the view's own: neither the shared one nor the one with
    // which it vets the driver for drawing on a thread of its own (a check
    // that refuses only Mesa before version 17 and VirtualBox's old
    // "Chromium" pass-through; QSG_RENDER_LOOP=basic still picks drawing on
    // the UI thread).
    static void beforeApplication();
    // Right after the application object: starts making the context.
    static void start();
    // Waits for the context (starting it if need be) and makes it the one
    // every later context shares with; Qt::AA_ShareOpenGLContexts is set
    // with it. Before any window draws with OpenGL; harmless twice. A
    // context made already (by Qt) is kept; one that cannot be made leaves
    // the attribute unset, and web views off.
    static void install();
};

} // namespace movra::runner
