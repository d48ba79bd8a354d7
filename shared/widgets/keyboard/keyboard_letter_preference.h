#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace movra::shared {

// The pupil's full/half choice of the letter keyboard (true = full), read
// from "keyboardShowAllLetters" (false when absent). update() stores a new
// value without waiting; a failed save is logged and the value stays.
class KeyboardLetterPreference : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool value READ value NOTIFY valueChanged)

public:
    // Returns whether the value was stored; may throw.
    using Save = std::function<bool(bool)>;

    explicit KeyboardLetterPreference(QObject *parent = nullptr);
    KeyboardLetterPreference(bool initial, Save save, QObject *parent = nullptr);

    bool value() const { return value_; }
    Q_INVOKABLE void update(bool value);

signals:
    void valueChanged();

private:
    bool value_;
    Save save_;
};

} // namespace movra::shared
