/*
 * Lets picker tests run without a screen, a system permission prompt or a real picker.
 * ScriptedDialogs takes over the presenter of AppDialogs for as long as it lives, while the two
 * fake services hold plain public fields that a test sets before a call and reads after it. Their
 * coroutines finish without suspending, so a flow built on them runs through in one go.
 */
#pragma once

// Scripted dialogs, permissions and picker for the picker tests: every
// dialog the code shows is recorded and answered from a queue (none when the
// queue is empty), optionally after running a step (closing the page).

#include "core/toast/app_toast.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/pickers/media_picker_service.h"
#include "shared/widgets/pickers/permission_request.h"
#include "shared/widgets/pickers/permission_service.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <stdexcept>

namespace movra::shared::picker_fakes {

// What the code under test passed to the presenter. A dialog without a title property gives an
// empty title.
struct ShownDialog
{
    QUrl source;
    QVariantMap properties;
    DialogOptions options;
    QString title() const { return properties.value(QStringLiteral("title")).toString(); }
};

class ScriptedDialogs
{
public:
    // An empty value means the dialog was closed without an answer, which is also what a default
    // Answer gives.
    struct Answer
    {
        std::optional<QVariant> value;
        std::function<void()> before; // runs while the dialog is "open"
    };

    ScriptedDialogs()
    {
        // The presenter holds a pointer to this object, so the destructor has to take it out
        // again, or a later dialog would call into a destroyed object.
        AppDialogs::setPresenterForTests([this](QUrl source, QVariantMap properties, DialogOptions options) {
            return present(std::move(source), std::move(properties), options);
        });
    }
    ~ScriptedDialogs() { AppDialogs::setPresenterForTests({}); }

    void answer(std::optional<QVariant> value, std::function<void()> before = {})
    {
        answers.push_back({std::move(value), std::move(before)});
    }
    QStringList titles() const
    {
        QStringList list;
        for (const auto &dialog : shown)
            list << dialog.title();
        return list;
    }

    std::vector<ShownDialog> shown;
    // Used up from the front, one per dialog. Clearing shown between cases leaves unused answers
    // here, where the next dialog would take them.
    std::deque<Answer> answers;

private:
    // Records first, then takes the answer off the queue, then runs its step. The step can
    // therefore already see the dialog in shown, and may queue further answers itself.
    QCoro::Task<std::optional<QVariant>> present(QUrl source, QVariantMap properties, DialogOptions options)
    {
        shown.push_back({std::move(source), std::move(properties), options});
        Answer next;
        if (!answers.empty()) {
            next = std::move(answers.front());
            answers.pop_front();
        }
        if (next.before)
            next.before();
        co_return next.value;
    }
};

// One state serves every permission, as the argument is ignored. The status is independent of
// granted: neither request() nor openAppSettings() changes current, so a test sets it by hand.
class FakePermissionService final : public PermissionService
{
public:
    bool granted = false;
    PermissionStatus current = PermissionStatus::denied;
    std::deque<PermissionStatus> requestAnswers;
    // The permission as the settings leave it.
    std::optional<bool> grantedAfterSettings;
    int requests = 0;
    int settingsOpened = 0;

    QCoro::Task<bool> isGranted(AppPermission) override { co_return granted; }
    QCoro::Task<PermissionStatus> status(AppPermission) override { co_return current; }
    QCoro::Task<PermissionStatus> request(AppPermission) override
    {
        ++requests;
        // With no answers queued, a request is refused.
        PermissionStatus answer = PermissionStatus::denied;
        if (!requestAnswers.empty()) {
            answer = requestAnswers.front();
            requestAnswers.pop_front();
        }
        // Written on refusal too, so a denied request also clears an earlier grant.
        granted = answer == PermissionStatus::granted;
        co_return answer;
    }
    QCoro::Task<void> openAppSettings() override
    {
        ++settingsOpened;
        // Left empty, a visit to the settings changes nothing but the counter.
        if (grantedAfterSettings)
            granted = *grantedAfterSettings;
        co_return;
    }
};

// Logs each pick as one line of text before it fails or answers, so failed picks are in calls too.
// The answer stays set and serves later picks.
class FakeMediaPicker final : public MediaPickerService
{
public:
    bool camera = true;
    std::optional<QString> answer;
    bool fail = false;
    QStringList calls;

    bool canCaptureImage() const override { return camera; }
    bool canCaptureVideo() const override { return camera; }
    QCoro::Task<std::optional<QString>> pickImage(MediaSource source, int maxWidth, int quality) override
    {
        // A pick from the library with width 1024 and quality 80 is logged as "image library 1024
        // 80".
        calls << QStringLiteral("image %1 %2 %3")
                     .arg(source == MediaSource::camera ? "camera" : "library")
                     .arg(maxWidth)
                     .arg(quality);
        // Thrown inside a coroutine, so the caller meets it when it awaits the task, not at the
        // call itself.
        if (fail)
            throw std::runtime_error("picker failed");
        std::optional<QString> copy = answer; // co_return would move from the member
        co_return copy;
    }
    QCoro::Task<std::optional<QString>> pickVideo(MediaSource source) override
    {
        calls << QStringLiteral("video %1").arg(source == MediaSource::camera ? "camera" : "library");
        if (fail)
            throw std::runtime_error("picker failed");
        std::optional<QString> copy = answer;
        co_return copy;
    }
};

// The message texts of the toasts AppToast still holds. Toasts add up within a test, so a check
// sees earlier ones as well.
inline QStringList pendingToasts()
{
    QStringList texts;
    for (const auto &request : core::AppToast::pending())
        texts << request.message;
    return texts;
}

} // namespace movra::shared::picker_fakes
