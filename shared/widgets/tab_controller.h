#pragma once

#include "shared/utils/tab_index_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace movra::shared {

// The selected tab of a tab strip and its pages, for the views: the tab bar
// and the page view bind to `index` and animate a change when `animated`
// (the pupil's tap, select()) or jump to it when not (syncTabIndex). A page
// whose tab list changes with loaded data keeps one controller per list and
// replaces it when the list's length changes (replaceTabController).
class TabController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page with replaceTabController")
    Q_PROPERTY(int length READ length CONSTANT)
    Q_PROPERTY(int index READ index WRITE select NOTIFY indexChanged)
    Q_PROPERTY(bool animated READ animated NOTIFY indexChanged)

public:
    TabController(int length, int initialIndex, QObject *parent = nullptr);

    int length() const { return tabs_.length(); }
    int index() const { return tabs_.index(); }
    // Whether the views animate to the current index.
    bool animated() const { return animated_; }

    // A tap on a tab: the clamped index, animated; the listener hears of a
    // change.
    Q_INVOKABLE void select(int index);
    void setListener(TabIndexController::Listener listener) { tabs_.setListener(std::move(listener)); }

signals:
    void indexChanged();

private:
    friend void syncTabIndex(TabController &controller, int index);

    TabIndexController tabs_;
    bool animated_ = false;
};

// A controller of `length` tabs at the clamped initial index, with
// `onChanged` as its listener, owned by `owner` (the page). `old` is deleted
// once the event loop is back, never while the views of the current frame
// still use it.
TabController *replaceTabController(int length, TabController *old, QObject *owner, int initialIndex = 0,
                                    TabIndexController::Listener onChanged = {});

// Moves the controller to the clamped index without animation and without
// calling its listener (the page's state moved it, not the pupil).
void syncTabIndex(TabController &controller, int index);

} // namespace movra::shared
