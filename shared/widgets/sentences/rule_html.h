#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace movra::shared {

// Rule texts are HTML from the server. They are shown in Qt's rich-text
// subset after this pass: parsed without loading any resource (no picture,
// no style sheet, no file), pictures removed, written back as rich text
// with no font of its own, so the view's base style applies.
QString sanitizeRuleHtml(const QString &html);

// The links a rule text may open: http, https and mailto.
bool isOpenableRuleLink(const QUrl &url);

// RuleRichText.qml's helpers: the cleaned text and the link action, which
// hands an allowed address to the system through ExternalUrlLauncher.
class RuleHtml : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString sanitize(const QString &html) const { return sanitizeRuleHtml(html); }
    // False (and nothing opened) for any other address.
    Q_INVOKABLE bool openLink(const QString &link) const;
};

} // namespace movra::shared
