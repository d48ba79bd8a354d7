/*
 * Takes each request through the same steps: it is logged, waits if its book is held, then either
 * throws or returns the table's entry. A test fills the public containers, reads calls to see what
 * was asked, and uses release to let waiting requests go on. The failing set and the table are
 * read only after the wait, so changes made in the meantime count.
 */
#pragma once

// A scene repository answering a book's sentences from a table, each call
// logged, chosen books held until the test releases them, and one failing
// book.

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"

#include "core/network/response_error.h"
#include "tests/support/scripted_api_client.h"
#include "vanto_audio/src/audio/audio_slot.h"

#include <map>
#include <set>

namespace movra::features::sentence::ai_speaking_detail::fake {

class ScriptedSceneRepository final : public AiSpeakingDetailRepository
{
public:
    ScriptedSceneRepository() : AiSpeakingDetailRepository(movra::test::ScriptedClient().client) {}

    std::map<qint64, SceneBookSentenceBean> books;
    std::set<qint64> held;
    std::set<qint64> failing;
    std::vector<qint64> calls;

    void release(qint64 bookId)
    {
        // The book leaves held and its slots leave gates_ before any is completed, so a resumed
        // caller can ask again without touching the list being walked. A book nobody waits for
        // gives an empty list.
        held.erase(bookId);
        auto waiting = std::move(gates_[bookId]);
        gates_.erase(bookId);
        for (auto &slot : waiting)
            slot.complete();
    }

    QCoro::Task<Data<SceneBookSentenceBean>> getSceneBookSentenceList(qint64 bookId) override
    {
        calls.push_back(bookId);
        if (held.count(bookId)) {
            vanto_audio::AudioSlot<void> slot;
            gates_[bookId].push_back(slot);
            co_await slot.wait();
        }
        if (failing.count(bookId))
            throw core::ResponseError(core::ResponseBase{500, QStringLiteral("服务器开小差了")});
        Data<SceneBookSentenceBean> reply;
        // An id missing from the table gets a default bean inserted, so the reply succeeds but
        // carries no scripted sentences.
        reply.data = books[bookId];
        co_return reply;
    }

private:
    std::map<qint64, std::vector<vanto_audio::AudioSlot<void>>> gates_;
};

inline SceneBookSentenceItemBean sceneSentence(QString english, std::optional<QString> picture = std::nullopt)
{
    SceneBookSentenceItemBean sentence;
    sentence.sentenceEn = english;
    sentence.sentenceCn = QStringLiteral("中文");
    sentence.imgUrl = std::move(picture);
    sentence.voiceEn = QStringLiteral("https://cdn.example/") + english + QStringLiteral(".mp3");
    return sentence;
}

} // namespace movra::features::sentence::ai_speaking_detail::fake
