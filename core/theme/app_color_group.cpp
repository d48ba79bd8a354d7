/*
 * Keeps an ordered set of named colours in two parallel lists, where one index gives a name and
 * its colour. The constructor adds the members; lookups and set() search the names and throw on an
 * unknown one.
 */
#include "core/theme/app_color_group.h"

#include <stdexcept>

namespace movra::core {

AppColorGroup::AppColorGroup(std::initializer_list<std::pair<const char *, QRgb>> members)
{
    for (const auto &[name, rgba] : members) {
        names_.append(QString::fromLatin1(name));
        colors_.append(QColor::fromRgba(rgba));
    }
}

QColor AppColorGroup::operator[](QStringView name) const
{
    const qsizetype i = names_.indexOf(name);
    if (i < 0)
        throw std::logic_error("unknown colour group member: " + name.toString().toStdString());
    return colors_.at(i);
}

void AppColorGroup::set(QStringView name, QColor color)
{
    const qsizetype i = names_.indexOf(name);
    if (i < 0)
        throw std::logic_error("unknown colour group member: " + name.toString().toStdString());
    colors_[i] = color;
}

QVariantMap AppColorGroup::toVariantMap() const
{
    // The map sorts by name, so the order of insertion is lost here.
    QVariantMap map;
    for (qsizetype i = 0; i < names_.size(); ++i)
        map.insert(names_.at(i), colors_.at(i));
    return map;
}

} // namespace movra::core
