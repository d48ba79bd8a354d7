/*
 * Gives the gallery page its keyboard objects and, when the in-app keyboard is turned on, replaces
 * the handwriting host with scripted answers. The handlers sit on the ByteMessenger singleton and
 * count the requests in static variables, so the script runs once per process and depends on the
 * order in which the pads ask. installKeyboardGallery() has to run before the page loads, since
 * the page reaches the objects through context properties.
 */
#include "tools/widget_gallery/keyboard_gallery_setup.h"

#include "core/keyboard/keyboard_capabilities.h"
#include "core/keyboard/keyboard_input_session.h"
#include "core/keyboard/keyboard_mode_controller.h"
#include "features/wordbook/spell_exercise/spell_input_filter.h"
#include "platform/channels/byte_messenger.h"
#include "vanto_handwriting_keyboard/src/capabilities/handwriting_capabilities.h"
#include "vanto_handwriting_keyboard/src/platform/handwriting_host_api.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <vector>

namespace movra::tools {

namespace {
// Packs the result as the single element of a list before encoding; an empty QVariant, as
// closeRecognizer sends, still makes a list of one.
void galleryReply(platform::ByteReply &reply, const QVariant &result)
{
    reply.send(handwriting::HandwritingMessageCodec::instance().encode(QVariantList{result}));
}

// Answers the pads in the order they ask: the first stays checking, the
// second downloads forever, the third is ready, the fourth fails.
void installGalleryHandwritingHost()
{
    // Replies kept here are not sent, which leaves the pad that asked waiting. Static storage also
    // lets the captureless handlers below reach the list and the counters.
    static std::vector<platform::ByteReply> heldReplies;
    static int checks = 0;
    static int downloads = 0;
    platform::ByteMessenger &messenger = platform::ByteMessenger::instance();
    using handwriting::HandwritingHostApi;
    messenger.setHandler(HandwritingHostApi::channelName("isSupported"),
                         [](const platform::ByteMessage &, platform::ByteReply reply) { galleryReply(reply, true); });
    messenger.setHandler(HandwritingHostApi::channelName("isModelDownloaded"),
                         [](const platform::ByteMessage &, platform::ByteReply reply) {
                             // Counted over all pads: check 0 is held, check 1 says not
                             // downloaded, check 2 says downloaded, and check 3 and later say not
                             // downloaded. A pad that asked twice would shift the phases of those
                             // after it.
                             switch (checks++) {
                             case 0:
                                 heldReplies.push_back(reply);
                                 break;
                             case 2:
                                 galleryReply(reply, true);
                                 break;
                             default:
                                 galleryReply(reply, false);
                             }
                         });
    messenger.setHandler(HandwritingHostApi::channelName("downloadModel"),
                         [](const platform::ByteMessage &, platform::ByteReply reply) {
                             // The first download belongs to the second pad and is held; the next
                             // one, from the fourth pad, gets false and so shows the failure.
                             if (downloads++ == 0)
                                 heldReplies.push_back(reply);
                             else
                                 galleryReply(reply, false);
                         });
    messenger.setHandler(HandwritingHostApi::channelName("closeRecognizer"),
                         [](const platform::ByteMessage &, platform::ByteReply reply) { galleryReply(reply, {}); });
    handwriting::HandwritingCapabilities::setSupportedForTesting(true);
}
} // namespace

void installKeyboardGallery(QQmlEngine &engine)
{
    // Only the exact value "1" turns it on; "true" or an unset variable leaves it off.
    const bool customKeyboard = qEnvironmentVariable("MOVRA_GALLERY_CUSTOM_KEYBOARD") == QStringLiteral("1");
    if (customKeyboard) {
        // The override and the host are set up before the mode and the sessions are made, so these
        // already find the in-app keyboard supported.
        core::KeyboardCapabilities::overrideCustomKeyboardSupported(true);
        installGalleryHandwritingHost();
    }
    // setContextProperty() does not take ownership, so the engine is made the parent and deletes
    // these objects with itself.
    auto *mode = new core::KeyboardModeController(QStringLiteral("normal"), &engine);
    auto *session = new core::KeyboardInputSession(mode, &engine);
    engine.rootContext()->setContextProperty(QStringLiteral("galleryKeyboardMode"), mode);
    engine.rootContext()->setContextProperty(QStringLiteral("galleryKeyboardSession"), session);
    engine.rootContext()->setContextProperty(QStringLiteral("galleryCustomKeyboard"), customKeyboard);
    // The spelling answer field has a session of its own.
    engine.rootContext()->setContextProperty(QStringLiteral("gallerySpellSession"),
                                             new core::KeyboardInputSession(mode, &engine));
    engine.rootContext()->setContextProperty(QStringLiteral("gallerySpellInputFilter"),
                                             new features::wordbook::spell_exercise::SpellInputFilter(&engine));
}

} // namespace movra::tools
