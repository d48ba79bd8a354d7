/*
 * Connects the settings model to a QML dialog: taps in the view go to the model, and each change
 * it reports is emitted as changed() before the caller's listener runs. show() keeps the sheet
 * object alive while the dialog is open and hands it to the view as the `sheet` property. Closing
 * returns no result, because the listener has already received each change.
 */
#include "features/sentence/reading/presentation/reading_setting_sheet.h"

#include "shared/widgets/app_dialogs.h"

#include <QQuickItem>
#include <QVariantMap>

#include <memory>

namespace movra::features::sentence::reading {

ReadingSettingSheet::ReadingSettingSheet(const ReadingSettingData &settings, bool isCourse, Changed onChanged,
                                         QObject *parent)
    : QObject(parent),
      // The view follows before the listener hears of it.
      model_(settings, isCourse, [this, onChanged = std::move(onChanged)](const ReadingSettingData &changedTo) {
          emit changed();
          if (onChanged)
              onChanged(changedTo);
      })
{
}

QUrl ReadingSettingSheet::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Sentence/Reading/qml/ReadingSettingSheet.qml"));
}

QCoro::Task<void> ReadingSettingSheet::show(QQuickItem *opener, ReadingSettingData settings, bool isCourse,
                                            Changed onChanged)
{
    // Deleted on the next turn, after the closed sheet's view.
    const auto deleteLater = [](QObject *object) { object->deleteLater(); };
    const std::unique_ptr<ReadingSettingSheet, decltype(deleteLater)> sheet(
        new ReadingSettingSheet(settings, isCourse, std::move(onChanged)), deleteLater);
    // The view gets a plain pointer; ownership stays with the unique_ptr in this coroutine's
    // frame, which also schedules the deletion if show() throws.
    const QVariantMap properties{{QStringLiteral("sheet"), QVariant::fromValue<QObject *>(sheet.get())}};
    const shared::DialogOptions options{.opener = opener};
    co_await shared::AppDialogs::show(viewUrl(), properties, options);
}

QStringList ReadingSettingSheet::sizeLabels()
{
    QStringList labels;
    // Keeps the order of sizeOptions(), so a label's position is the index that tapSize() takes
    // and checkedSize() returns.
    for (const auto &option : ReadingSettingSheetModel::sizeOptions())
        labels.append(option.label);
    return labels;
}

QStringList ReadingSettingSheet::sleepLabels()
{
    QStringList labels;
    for (const auto &option : ReadingSettingSheetModel::sleepOptions())
        labels.append(option.label);
    return labels;
}

} // namespace movra::features::sentence::reading

#include "moc_reading_setting_sheet.cpp"
