#pragma once

// One row's view of the list's card selection: its three flags, whose
// change signal fires only when this row's own triple changes, so that a
// tap on one word does not rebuild the other rows.
//
//   WordSelectionBuilder { id: card; controller: page.cards; wordId: model.wordId }
//   WordListItem { selected: card.selected; expanded: card.expanded; revealed: card.revealed }

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

class WordCardSelectionController;

struct WordCardFlags
{
    bool selected = false;
    bool expanded = false;
    bool revealed = false;
    bool operator==(const WordCardFlags &) const = default;
};

class WordSelectionBuilder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(movra::features::wordbook::WordCardSelectionController *controller READ controller WRITE
                   setController NOTIFY controllerChanged)
    Q_PROPERTY(qint64 wordId READ wordId WRITE setWordId NOTIFY wordIdChanged)
    Q_PROPERTY(bool selected READ selected NOTIFY flagsChanged)
    Q_PROPERTY(bool expanded READ expanded NOTIFY flagsChanged)
    Q_PROPERTY(bool revealed READ revealed NOTIFY flagsChanged)

public:
    explicit WordSelectionBuilder(QObject *parent = nullptr);
    ~WordSelectionBuilder() override;

    WordCardSelectionController *controller() const { return controller_; }
    void setController(WordCardSelectionController *controller);
    qint64 wordId() const { return wordId_; }
    void setWordId(qint64 id);

    const WordCardFlags &flags() const { return snapshot_; }
    bool selected() const { return snapshot_.selected; }
    bool expanded() const { return snapshot_.expanded; }
    bool revealed() const { return snapshot_.revealed; }

signals:
    void controllerChanged();
    void wordIdChanged();
    void flagsChanged();

private:
    WordCardFlags current() const;
    void refresh();
    void stopListening();

    QPointer<WordCardSelectionController> controller_;
    quint64 listener_ = 0;
    qint64 wordId_ = 0;
    WordCardFlags snapshot_;
};

} // namespace movra::features::wordbook
