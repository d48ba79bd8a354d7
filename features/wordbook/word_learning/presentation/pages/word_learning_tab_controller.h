#pragma once

// The word tab strip's position: how many tabs it has and which one it
// shows. The coordinator moves it with the word cursor; the tab view shows
// `currentIndex` and sets `changing` while it animates by itself.

#include <QObject>

namespace movra::features::wordbook {

class WordLearningTabController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool changing READ changing WRITE setChanging NOTIFY changingChanged)

public:
    // `initialIndex` is clamped to 0 .. count - 1.
    WordLearningTabController(int count, int initialIndex, QObject *parent = nullptr);

    int count() const { return count_; }
    int currentIndex() const { return currentIndex_; }
    bool changing() const { return changing_; }
    void setChanging(bool changing);

    // Moves to `index` (clamped); the view animates the move.
    Q_INVOKABLE void animateTo(int index);

signals:
    void currentIndexChanged();
    void changingChanged();

private:
    int clamped(int index) const;

    int count_;
    int currentIndex_ = 0;
    bool changing_ = false;
};

} // namespace movra::features::wordbook
