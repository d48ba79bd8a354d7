#pragma once

#include <QObject>
#include <QString>

namespace movra::core {

// The text and selection of one answer field; the field binds to it and
// writes back what the pupil types or selects. Offsets count UTF-16 units;
// a selection of -1 is none.
class KeyboardTextController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionChanged)

public:
    using QObject::QObject;

    const QString &text() const { return text_; }
    int selectionStart() const { return selectionStart_; }
    int selectionEnd() const { return selectionEnd_; }
    bool isCollapsedAt(int caret) const { return selectionStart_ == caret && selectionEnd_ == caret; }

    Q_INVOKABLE void setValue(const QString &text, int selectionStart, int selectionEnd);
    Q_INVOKABLE void setSelection(int selectionStart, int selectionEnd);

signals:
    void textChanged();
    void selectionChanged();

private:
    QString text_;
    int selectionStart_ = -1;
    int selectionEnd_ = -1;
};

// The focus of one answer field: the session asks for it, the field follows
// and reports what it has.
class KeyboardFocusNode : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasFocus READ hasFocus NOTIFY hasFocusChanged)

public:
    using QObject::QObject;

    bool hasFocus() const { return hasFocus_; }
    void requestFocus();
    void unfocus();
    // From the field.
    Q_INVOKABLE void reportFocus(bool hasFocus);

signals:
    void hasFocusChanged();
    void focusRequested();
    void unfocusRequested();

private:
    bool hasFocus_ = false;
};

} // namespace movra::core
