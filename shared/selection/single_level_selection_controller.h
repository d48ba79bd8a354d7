#pragma once

#include "shared/selection/sentence_word_cursor.h"

#include <QObject>

namespace movra::shared {

// One current item among `length` (exercise questions, words of a step).
// Listeners hear only real changes; indices are not checked against the
// length.
class SingleLevelSelectionController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(int length READ length NOTIFY changed)

public:
    explicit SingleLevelSelectionController(QObject *parent = nullptr);

    const IndexCursor &cursor() const { return cursor_; }
    int index() const { return cursor_.index; }
    int length() const { return length_; }
    Q_INVOKABLE bool hasNext() const { return cursor_.index < length_ - 1; }
    Q_INVOKABLE bool hasPrev() const { return cursor_.index > 0; }

    Q_INVOKABLE void select(int i) { apply(cursor_.select(i)); }
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void setLength(int n);

signals:
    void changed();

private:
    void apply(const IndexCursor &next);

    IndexCursor cursor_;
    int length_ = 0;
};

} // namespace movra::shared
