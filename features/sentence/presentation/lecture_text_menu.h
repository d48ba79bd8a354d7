#pragma once

// The text page's bottom control bar: its menu cells (speed, cover, loop,
// exercises, font size), their choice tables, when a cell is highlighted,
// and the bar's view state, in which a pick takes effect only when its
// bubble closes.

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <optional>

namespace movra::features::sentence {

namespace bottom_control_constants {
// Design units.
inline constexpr double barHeight = 120;
// Share of the window width that the five cells take.
inline constexpr double menuRowWidthShare = 0.9;
} // namespace bottom_control_constants

// Menu cell indexes, left to right.
enum class LectureMenu { speed = 0, cover = 1, loop = 2, exercise = 3, fontSize = 4 };
inline constexpr int kLectureMenuCount = 5;

// What the cells show: the page's and the player's current values.
struct LectureMenuValues
{
    int speedIndex = 2;
    int coverIndex = 0;
    int loopSelectId = 1;
    double wordSize = 25;
};

// One bubble item: its value, label and study glyph name ("" where the
// bubble draws no glyph).
struct LectureMenuOption
{
    int value = 0;
    QString label;
    QString glyph;
    bool operator==(const LectureMenuOption &) const = default;
};

// The bubble items of `menu` in their order; none for an unknown menu.
QList<LectureMenuOption> lectureMenuOptions(int menu);
// The playback rate of a speed index (0 to 4), 1.0 otherwise.
double lectureSpeedRate(int speedIndex);
bool lectureMenuHighlighted(int menu, const LectureMenuValues &values, int openMenu);
bool lectureMenuOptionSelected(int menu, int value, const LectureMenuValues &values);
// The cell's hint line and glyph name.
QString lectureMenuHint(int menu, const LectureMenuValues &values);
QString lectureMenuGlyph(int menu, const LectureMenuValues &values);

struct LectureMenuChoice
{
    int menu = 0;
    int value = 0;
    bool operator==(const LectureMenuChoice &) const = default;
};

// The bar's view state: whether the menu row is shown, which bubble is
// open (-1 for none) and the picks not yet applied.
class LectureMenuBarState
{
public:
    explicit LectureMenuBarState(bool menuShown) : menuShown_(menuShown) {}

    bool menuShown() const { return menuShown_; }
    int openMenu() const { return openMenu_; }

    // Shows or hides the menu row, closing any bubble; the new visibility.
    bool toggleMenu();
    void pick(int menu, int value);
    void bubbleOpened(int menu);
    // The pick to apply now, if one was made in that bubble.
    std::optional<LectureMenuChoice> bubbleClosed(int menu);

private:
    bool menuShown_ = true;
    int openMenu_ = -1;
    std::map<int, int> pending_;
};

// The bar for QML: the current values are bound in; each applied pick is
// reported by its own signal.
class BottomControlBarModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool menuShown READ menuShown NOTIFY viewChanged)
    Q_PROPERTY(int openMenu READ openMenu NOTIFY viewChanged)
    Q_PROPERTY(int speedIndex MEMBER speedIndex_ NOTIFY valuesChanged)
    Q_PROPERTY(int coverIndex MEMBER coverIndex_ NOTIFY valuesChanged)
    Q_PROPERTY(int loopSelectId MEMBER loopSelectId_ NOTIFY valuesChanged)
    Q_PROPERTY(double wordSize MEMBER wordSize_ NOTIFY valuesChanged)
    // One map per menu: {hint, glyph, highlighted, options: [{value, label,
    // glyph, selected}]}; follows every change of view and values.
    Q_PROPERTY(QVariantList cells READ cells NOTIFY cellsChanged)
    // Taken once: the first value given (before any toggle).
    Q_PROPERTY(bool initialMenuShown WRITE setInitialMenuShown READ menuShown NOTIFY viewChanged)

public:
    explicit BottomControlBarModel(QObject *parent = nullptr);

    bool menuShown() const { return state_.menuShown(); }
    int openMenu() const { return state_.openMenu(); }
    void setInitialMenuShown(bool shown);

    Q_INVOKABLE void toggleMenu();
    Q_INVOKABLE void pick(int menu, int value);
    Q_INVOKABLE void bubbleOpened(int menu);
    Q_INVOKABLE void bubbleClosed(int menu);
    Q_INVOKABLE bool highlighted(int menu) const;
    Q_INVOKABLE bool optionSelected(int menu, int value) const;
    Q_INVOKABLE QString hint(int menu) const;
    Q_INVOKABLE QString glyph(int menu) const;
    // [{value, label, glyph}] of the menu's bubble.
    Q_INVOKABLE QVariantList options(int menu) const;
    Q_INVOKABLE double speedRate(int speedIndex) const { return lectureSpeedRate(speedIndex); }
    QVariantList cells() const;

signals:
    void viewChanged();
    void valuesChanged();
    void cellsChanged();
    void menuVisibilityChanged(bool shown);
    void speedChosen(int speedIndex);
    void coverChosen(int coverIndex);
    void loopChosen(int loopSelectId);
    void exerciseChosen(int exerciseId);
    void fontSizeChosen(double wordSize);

private:
    LectureMenuValues values() const;

    LectureMenuBarState state_{true};
    bool initialTaken_ = false;
    int speedIndex_ = 2;
    int coverIndex_ = 0;
    int loopSelectId_ = 1;
    double wordSize_ = 25;
};

} // namespace movra::features::sentence
