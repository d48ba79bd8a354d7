#pragma once

// Loads the QML of pages ahead of their first use: the router's view and
// each page's component, its host and the components named in their
// properties (a URL value, such as a view laid over the page) load on the
// engine's loader thread while the UI thread goes on. Making the page later
// finds them loaded. Held until dropped, so that the engine's type cache
// keeps them.
//
// Importing a QML plug-in on the loader thread waits for the UI thread, so
// the plug-ins these pages import should be imported before (by a view
// made earlier), or loading stops while the UI thread is busy.

#include "platform/router/router_state.h"

#include <QList>
#include <QUrl>

#include <memory>
#include <vector>

class QQmlComponent;
class QQmlEngine;

namespace movra::platform {

class PagePreload
{
public:
    PagePreload(QQmlEngine &engine, const QList<PageDescriptor> &pages);
    ~PagePreload();
    PagePreload(const PagePreload &) = delete;
    PagePreload &operator=(const PagePreload &) = delete;

    // What loads, in the order asked, each once.
    static QList<QUrl> sourcesOf(const QList<PageDescriptor> &pages);
    // All loaded (or failed: making the page reports it then).
    bool isDone() const;

private:
    std::vector<std::unique_ptr<QQmlComponent>> components_;
};

} // namespace movra::platform
