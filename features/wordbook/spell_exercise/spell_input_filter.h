#pragma once

// The answer field's filter for QML: CustomKeyboardTextField { formatter:
// filter } hands it each committed edit.

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook::spell_exercise {

class SpellInputFilter : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // { text, selectionBase, selectionExtent } of formatSpellEdit.
    Q_INVOKABLE QVariantMap formatEdit(const QString &text, int selectionBase, int selectionExtent) const;
};

} // namespace movra::features::wordbook::spell_exercise
