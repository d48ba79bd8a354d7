#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

namespace movra::core {

// A small named set of colours that one feature uses together. QML reads it
// as an object: Theme.gradients.evaluationColors.accuracy.
class AppColorGroup
{
public:
    AppColorGroup() = default;
    AppColorGroup(std::initializer_list<std::pair<const char *, QRgb>> members);

    // The colour of a member; an unknown name is a programming error.
    QColor operator[](QStringView name) const;
    QColor at(qsizetype index) const { return colors_.at(index); }
    qsizetype size() const { return colors_.size(); }
    const QList<QString> &names() const { return names_; }

    void set(QStringView name, QColor color);
    QVariantMap toVariantMap() const;

    friend bool operator==(const AppColorGroup &, const AppColorGroup &) = default;

private:
    QList<QString> names_;
    QList<QColor> colors_;
};

} // namespace movra::core
