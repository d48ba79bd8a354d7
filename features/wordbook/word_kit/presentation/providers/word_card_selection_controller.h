#pragma once

// The per-card view state of one word list: the selected card, the expanded
// cards and the uncovered cards. Every operation notifies its listeners at
// most once, synchronously and in registration order, and only when
// something changed.
//
//   WordCardSelectionController cards;
//   cards.select(id, {.expand = true, .reveal = true});
//   cards.isExpanded(id);

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace movra::features::wordbook {

class WordCardSelectionController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // -1 when no card is selected (QML's view of selectedId).
    Q_PROPERTY(qint64 selectedWordId READ selectedWordId NOTIFY changed)

public:
    using Listener = std::function<void()>;
    using ListenerId = quint64;

    struct SelectOptions
    {
        bool expand = true;
        bool reveal = false;
    };

    explicit WordCardSelectionController(QObject *parent = nullptr);

    const std::optional<qint64> &selectedId() const { return selectedId_; }
    qint64 selectedWordId() const { return selectedId_.value_or(-1); }
    Q_INVOKABLE bool isExpanded(qint64 id) const;
    Q_INVOKABLE bool isRevealed(qint64 id) const;
    // Insertion-ordered.
    const std::vector<qint64> &expandedIds() const { return expanded_; }
    const std::vector<qint64> &revealedIds() const { return revealed_; }

    void select(qint64 id, SelectOptions options);
    void select(qint64 id) { select(id, SelectOptions{}); }
    Q_INVOKABLE void select(qint64 id, bool expand, bool reveal) { select(id, {.expand = expand, .reveal = reveal}); }
    Q_INVOKABLE void reveal(qint64 id);
    Q_INVOKABLE void remove(qint64 id);
    Q_INVOKABLE void clearExpanded();
    Q_INVOKABLE void reset();

    ListenerId addListener(Listener listener);
    void removeListener(ListenerId id);

signals:
    // Once per changing operation, after the listeners.
    void changed();

private:
    void notify();

    std::optional<qint64> selectedId_;
    std::vector<qint64> expanded_;
    std::vector<qint64> revealed_;
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextListener_ = 1;
};

} // namespace movra::features::wordbook
