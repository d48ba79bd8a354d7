/*
 * Listens to a QML engine's warnings from construction to destruction and keeps those whose
 * description contains "TypeError", which text() returns one per line.
 */
#pragma once

// The TypeErrors an engine reports while it lives, as text.

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QQmlError>
#include <QStringList>

#include <string>

namespace movra::test {

class QmlTypeErrorLog
{
public:
    explicit QmlTypeErrorLog(QQmlEngine &engine)
    {
        connection_ = QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError> &warnings) {
            for (const QQmlError &warning : warnings)
                if (warning.description().contains(QLatin1String("TypeError")))
                    errors_ << warning.toString();
        });
    }
    // The connection has no context object and its lambda captures `this`, so without this line a
    // later warning would write into a destroyed log.
    ~QmlTypeErrorLog() { QObject::disconnect(connection_); }
    QmlTypeErrorLog(const QmlTypeErrorLog &) = delete;
    QmlTypeErrorLog &operator=(const QmlTypeErrorLog &) = delete;

    std::string text() const { return errors_.join(QLatin1Char('\n')).toStdString(); }

private:
    QMetaObject::Connection connection_;
    QStringList errors_;
};

} // namespace movra::test
