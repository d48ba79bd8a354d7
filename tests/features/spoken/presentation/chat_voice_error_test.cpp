/*
 * Checks that the too-short flag alone picks the toast after a failed voice input: both cases pass
 * the same exception and trace text, yet each must leave one pending toast with its own message.
 */
#include "features/spoken/presentation/chat_voice_error.h"

#include "core/toast/app_toast.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::features::spoken {
namespace {

TEST(ChatVoiceErrorTest, NothingHeardAndAFailureHaveTheirOwnToast)
{
    struct Case
    {
        const char *name;
        bool tooShort;
        QString toast;
    };
    const Case cases[] = {
        {"nothing recognised", true, QStringLiteral("说话时间太短了")},
        {"recognition failed", false, QStringLiteral("语音识别失败，请重试")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Pending toasts are shared state, so each case starts from none; the size check of 1
        // relies on it.
        core::AppToast::resetForTests();
        showChatVoiceError(std::make_exception_ptr(std::runtime_error("no network")), c.tooShort,
                           QStringLiteral("#0 recognize"));
        const auto toasts = core::AppToast::pending();
        ASSERT_EQ(toasts.size(), 1);
        EXPECT_EQ(toasts.front().message, c.toast);
    }
    core::AppToast::resetForTests();
}

} // namespace
} // namespace movra::features::spoken
