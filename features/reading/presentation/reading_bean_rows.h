#pragma once

// Beans as rows for QML: each bean's written JSON as a map.

#include <QVariantList>

#include <vector>

namespace movra::features::reading {

template<typename Bean>
QVariantList readingBeanRows(const std::vector<Bean> &beans)
{
    QVariantList rows;
    rows.reserve(static_cast<qsizetype>(beans.size()));
    for (const Bean &bean : beans)
        rows.push_back(bean.toVariantMap());
    return rows;
}

} // namespace movra::features::reading
