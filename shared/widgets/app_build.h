#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJSEngine;
class QQmlEngine;

namespace movra::shared {

// What views may ask of the build: `AppBuild.develop` is true in develop
// builds (their debugging texts are shown), false in product builds. Tests
// of product builds set it. One object per process, the QML singleton
// included.
class AppBuild : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool develop READ develop NOTIFY developChanged)

public:
    static AppBuild &instance();
    static AppBuild *create(QQmlEngine *, QJSEngine *);

    bool develop() const;
    // Overrides the build's answer; none gives it back.
    void setDevelopForTests(std::optional<bool> develop);

signals:
    void developChanged();

private:
    AppBuild() = default;

    std::optional<bool> override_;
};

} // namespace movra::shared
