#pragma once

// The word order dialog ("学习顺序"): three tiles, "正序" 1, "倒序" 2 and
// "乱序" 3; the close picture and the back key give none. A tap on the
// barrier leaves it open.

#include <qcoro/qcorotask.h>

#include <QUrl>

#include <optional>

class QQuickItem;

namespace movra::features::wordbook::exercise_content_picker {

class ExerciseContentPickerOrderDialog
{
public:
    ExerciseContentPickerOrderDialog() = delete;

    static QUrl viewUrl();
    // The pupil's choice, or none.
    static QCoro::Task<std::optional<int>> show(QQuickItem *opener);
};

} // namespace movra::features::wordbook::exercise_content_picker
