#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

// The answer card's state: 0 neutral, 1 right, 2 wrong; anything else is
// neutral.
enum class ChoiceOptionState { neutral = 0, right = 1, wrong = 2 };
ChoiceOptionState choiceOptionStateOf(int state);
// Whether the card reports a tap: always, unless locked after an answer
// (any state but 0).
bool choiceOptionTakesTap(int state, bool lockAfterAnswer);

// The same rules for the views.
class ChoiceOptionRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE int shownState(int state) const { return int(choiceOptionStateOf(state)); }
    Q_INVOKABLE bool takesTap(int state, bool lockAfterAnswer) const
    {
        return choiceOptionTakesTap(state, lockAfterAnswer);
    }
};

} // namespace movra::features::wordbook
