#pragma once

// The one-line name dialog of the pupil's own books: the name of a book
// (creating or renaming a wordbook) or of a unit (adding a unit to a
// self-made textbook). It checks only that the trimmed name is not empty
// ("请输入词本名称" keeps it open) and never talks to the server.
//
//   if (const auto name = co_await AddUnitModal::show(this))
//       co_await addUnit(*name);

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

class QQuickItem;

namespace movra::features::wordbook::my_book {

// The layout: a book has a title, the input and "取消"/"确定"; a unit the
// input and the single "确认".
enum class AddBookModalVariant { book, unit };

class AddBookModal
{
public:
    AddBookModal() = delete;

    static inline const QString kDefaultHint = QStringLiteral("请输入词书名称-最多可输入10字符");
    static inline const QString kEmptyMessage = QStringLiteral("请输入词本名称");
    static constexpr int kMaxLength = 10;

    struct Options
    {
        QString title;
        QString initialName;
        QString hintText = kDefaultHint;
        AddBookModalVariant variant = AddBookModalVariant::book;
        // The item that opens it (its page's audio scope); none: the page under it.
        QQuickItem *opener = nullptr;
        // The barrier's opacity.
        double barrierOpacity = 138.0 / 255.0;
    };

    static QUrl viewUrl();
    // The trimmed name after a confirm; none after "取消", the close button
    // or a tap outside. Throws what AppDialogs::show throws.
    static QCoro::Task<std::optional<QString>> show(Options options);
};

// Adding a unit to a self-made textbook: "新增单元", the unit layout.
class AddUnitModal
{
public:
    AddUnitModal() = delete;
    static QCoro::Task<std::optional<QString>> show(QQuickItem *opener = nullptr);
};

} // namespace movra::features::wordbook::my_book
