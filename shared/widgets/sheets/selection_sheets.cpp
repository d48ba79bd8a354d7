/*
 * Opens the speed and loop sheets as dialogs and lists their options for the views. Both show()
 * calls go through one helper, which passes the present choice as a view property and turns the
 * dialog's QVariant into an optional int. The speed sheet deals in list positions and the loop
 * sheet in loop ids, so the two kinds of result must not be mixed.
 */
#include "selection_sheets.h"

#include "app_dialogs.h"

#include <QVariantList>
#include <QVariantMap>

namespace movra::shared {

namespace {
QCoro::Task<std::optional<int>> showSelectionSheet(QUrl view, QVariantMap properties)
{
    // The sheet draws its own panel at the bottom; a tap above it dismisses.
    const DialogOptions options{.barrierDismissible = true, .canPop = true, .barrierOpacity = 0.54};
    const std::optional<QVariant> result = co_await AppDialogs::show(std::move(view), std::move(properties), options);
    // No result, an invalid one and a null one all count as dismissed. Without this check toInt()
    // would turn the last two into 0, which is a real choice in the speed sheet (0.5).
    if (!result || !result->isValid() || result->isNull())
        co_return std::nullopt;
    co_return result->toInt();
}
} // namespace

QUrl SpeedSelectSheet::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/sheets/qml/SpeedSelectSheet.qml"));
}

QCoro::Task<std::optional<int>> SpeedSelectSheet::show(int currentIndex)
{
    return showSelectionSheet(viewUrl(), {{QStringLiteral("currentIndex"), currentIndex}});
}

QList<LoopSelectSheet::Option> LoopSelectSheet::options()
{
    // The ids are not positions: id 5 stands at position 1 and id 3 at position 2. Reordering the
    // rows changes what positionOf() returns but not the ids.
    return {{QStringLiteral("loopOrder"), 1, QStringLiteral("全书循环")},
            {QStringLiteral("loopSingle"), 5, QStringLiteral("单页循环")},
            {QStringLiteral("loopRandom"), 3, QStringLiteral("随机播放")},
            {QStringLiteral("loopSentence"), 4, QStringLiteral("单句循环")}};
}

std::optional<int> LoopSelectSheet::positionOf(int loopId)
{
    const QList<Option> all = options();
    // Id 4 gives position 3; an id without a row falls through to none.
    for (int i = 0; i < all.size(); ++i)
        if (all[i].loopId == loopId)
            return i;
    return std::nullopt;
}

QUrl LoopSelectSheet::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/sheets/qml/LoopSelectSheet.qml"));
}

QCoro::Task<std::optional<int>> LoopSelectSheet::show(int currentLoopId)
{
    return showSelectionSheet(viewUrl(), {{QStringLiteral("currentLoopId"), currentLoopId}});
}

QVariantList SelectionSheetData::speeds() const
{
    QVariantList list;
    for (double speed : SpeedSelectSheet::speeds())
        list.append(speed);
    return list;
}

QVariantList SelectionSheetData::loopOptions() const
{
    QVariantList list;
    for (const LoopSelectSheet::Option &option : LoopSelectSheet::options())
        list.append(QVariantMap{{QStringLiteral("glyph"), option.glyph},
                                {QStringLiteral("loopId"), option.loopId},
                                {QStringLiteral("label"), option.label}});
    return list;
}

} // namespace movra::shared

#include "moc_selection_sheets.cpp"
