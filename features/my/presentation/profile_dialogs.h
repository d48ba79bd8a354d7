#pragma once

// The profile's dialogs and sheets: the name dialog, the avatar sheet and
// the owned-avatar sheet with its model. Each show() answers none when
// dismissed. UI thread.

#include "features/my/presentation/my_tab_service.h"

#include "features/my/data/repositories/my_repository.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

class QQuickItem;

namespace movra::features::my {

inline constexpr int kNicknameMaxLength = 8;

// A dialog 325 wide: "修改昵称", the field (at most 8 visible characters)
// and "确定". A tap outside closes it with none; a blank name is refused
// with "用户昵称不能为空".
class EditNicknameModal : public QObject
{
    Q_OBJECT

public:
    static QUrl viewUrl();
    // The trimmed name.
    static QCoro::Task<std::optional<QString>> show(QString name);

    // The view's "确定".
    Q_INVOKABLE void submit(const QString &text, QObject *dialog, QQuickItem *view);
};

// Over the root navigator as wide as the window: "我兑换的头像", "拍摄" (only
// with a camera), "从相册选择" and "取消".
class AvatarActionSheet
{
public:
    AvatarActionSheet() = delete;
    static QUrl viewUrl();
    static QCoro::Task<std::optional<AvatarAction>> show(bool canCapture);
};

// The owned-avatar sheet's state and actions: the owned avatars (kind 3)
// and frames (kind 6), loaded one after the other; the avatar and frame
// worn are selected, a second tap deselects either. Saving sends the avatar
// only when the pupil tapped one, then the frame (null when none), and
// gives the avatar's picture; with neither chosen it needs the worn frame
// taken off.
class UpdateAvatarSheetModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList avatars READ avatars NOTIFY changed)
    Q_PROPERTY(QVariantList frames READ frames NOTIFY changed)
    Q_PROPERTY(int selectedAvatar READ selectedAvatar NOTIFY changed)
    Q_PROPERTY(int selectedFrame READ selectedFrame NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)

public:
    explicit UpdateAvatarSheetModel(std::shared_ptr<MyRepository> repository, QObject *parent = nullptr);

    // The lists; a failure leaves both empty, without a toast.
    QCoro::Task<void> load();
    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void selectFrame(int index);
    // The avatar's picture after a save ("保存成功"), none when nothing was
    // saved ("请选择头像或头像框", "保存失败", busy, closed).
    QCoro::Task<std::optional<QString>> submit();
    // The view's "保存": closes the dialog with the answer.
    Q_INVOKABLE void save(QObject *dialog, QQuickItem *view);
    // Late answers are dropped from now on.
    void close() { closed_ = true; }

    QVariantList avatars() const { return pictures(avatars_); }
    QVariantList frames() const { return pictures(frames_); }
    // -1: none.
    int selectedAvatar() const { return selectedAvatar_.value_or(-1); }
    int selectedFrame() const { return selectedFrame_.value_or(-1); }
    bool loading() const { return loading_; }
    bool submitting() const { return submitting_; }

signals:
    void changed();

private:
    static QVariantList pictures(const std::vector<DressItemBean> &items);

    std::shared_ptr<MyRepository> repository_;
    std::vector<DressItemBean> avatars_;
    std::vector<DressItemBean> frames_;
    std::optional<int> selectedAvatar_;
    std::optional<int> selectedFrame_;
    std::optional<int> wornFrame_;
    bool avatarTouched_ = false;
    bool loading_ = true;
    bool submitting_ = false;
    bool closed_ = false;
};

// The sheet over the window, from the bottom; a tap outside closes it.
class UpdateAvatarModal
{
public:
    UpdateAvatarModal() = delete;
    static QUrl viewUrl();
    static QCoro::Task<std::optional<QString>> show(std::shared_ptr<MyRepository> repository);
};

} // namespace movra::features::my
