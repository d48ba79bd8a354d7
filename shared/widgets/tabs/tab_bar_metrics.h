#pragma once

#include "shared/widgets/tab_controller.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::shared {



// How one tab label is measured: its text and the room added around it.
struct TabLabelLayout
{
    QString text;
    bool rich = false;
    bool english = false;
    double extraWidth = 0;
    double minWidth = 0;
    double trailingWidth = 0;
};

// The width a tab bar needs: (widest label over both styles + label insets)
// x tabs + bar insets. A tab without a layout (none) or with a rich label
// needs an unbounded width, so the bar scrolls.
double requiredTabBarWidth(const QList<std::optional<TabLabelLayout>> &tabs, const QFont &selected,
                           const QFont &unselected, double horizontalLabelInsets, double horizontalBarInsets,
                           bool boldText);

// CommonTabBar.qml's measure: each tab a text, or an object { text, rich,
// english, extraWidth, minWidth, trailingWidth }; anything else has no
// layout. Infinity when unbounded.
class TabBarMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE double requiredWidth(const QVariantList &tabs, const QFont &selected, const QFont &unselected,
                                     double horizontalLabelInsets, double horizontalBarInsets) const;
    // The label of a tab entry ("" for none).
    Q_INVOKABLE QString labelText(const QVariant &tab) const;
};

// The own controller of a bar given an index: made with the clamped index,
// moved to a new clamped index, made anew when the count changes.
class ControlledTabs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(movra::shared::TabController *controller READ controller NOTIFY controllerChanged)

public:
    explicit ControlledTabs(QObject *parent = nullptr);

    int count() const { return count_; }
    void setCount(int count);
    int index() const { return index_; }
    void setIndex(int index);
    TabController *controller() const { return controller_; }

signals:
    void countChanged();
    void indexChanged();
    void controllerChanged();

private:
    int clamped() const;
    void rebuild();

    int count_ = 0;
    int index_ = 0;
    TabController *controller_ = nullptr;
};

} // namespace movra::shared
