#pragma once

// One tab of a reading detail page: a fixed id and its label.

#include <QString>
#include <QVariantMap>

namespace movra::features::sentence::ai_speaking_detail {

struct ReadingDetailTab
{
    int id = 0;
    QString label;

    bool operator==(const ReadingDetailTab &) const = default;

    // {id, label}, as the navigation bar's QML reads a tab.
    QVariantMap toVariantMap() const
    {
        return QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("label"), label}};
    }
};

} // namespace movra::features::sentence::ai_speaking_detail
