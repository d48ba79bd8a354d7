#pragma once

#include <QHashFunctions>
#include <QString>

namespace movra::features::wordbook {

// One word of a play list: its name and word id. Pages build one per word
// (a missing name gives "", a missing id 0); QML gets { name, id }.
struct SpellLeftNavItem
{
    QString name;
    qint64 id = 0;

    bool operator==(const SpellLeftNavItem &) const = default;
};

inline size_t qHash(const SpellLeftNavItem &item, size_t seed = 0) noexcept
{
    return qHashMulti(seed, item.name, item.id);
}

} // namespace movra::features::wordbook
