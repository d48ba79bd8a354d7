/*
 * Answers the two calls of the read-after tab from memory. A test fills `books` and queues
 * `answers` before it drives the tab; each evaluation logs its arguments, takes the front answer
 * and then returns a bean or throws. A held answer stops in between until releaseEvaluation() is
 * called, which lets a test look at the state during an evaluation. The free functions below build
 * the beans, with fixed values that the tests can compare against.
 */
#pragma once

// A scene repository for the read-after tab: a book's sentences from a
// table, and sentence evaluations answered from a queue (a bean, a failure,
// or held until the test releases it), each call logged.

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"

#include "core/network/response_error.h"
#include "tests/support/scripted_api_client.h"
#include "vanto_audio/src/audio/audio_slot.h"

#include <deque>
#include <map>

namespace movra::features::sentence::ai_speaking_detail::fake {

class ReadAfterRepository final : public AiSpeakingDetailRepository
{
public:
    ReadAfterRepository() : AiSpeakingDetailRepository(movra::test::ScriptedClient().client) {}

    // By default an answer succeeds at once with an empty bean. `held` and `fails` can be
    // combined: the failure then comes after the release.
    struct Answer
    {
        std::optional<shared::VoiceEvaluationBean> bean;
        bool fails = false;
        bool held = false;
    };

    std::map<qint64, SceneBookSentenceBean> books;
    std::deque<Answer> answers;
    std::vector<std::pair<QString, QString>> evaluations;

    void releaseEvaluation() { gate_.complete(); }

    // An unknown book does not fail: operator[] adds an empty entry, and the tab gets a bean
    // without sentences.
    QCoro::Task<Data<SceneBookSentenceBean>> getSceneBookSentenceList(qint64 bookId) override
    {
        Data<SceneBookSentenceBean> reply;
        reply.data = books[bookId];
        co_return reply;
    }

    QCoro::Task<Data<shared::VoiceEvaluationBean>> evaluateSentenceAudio(QString path, QString sentence) override
    {
        evaluations.emplace_back(path, sentence);
        // Copied before the pop, since the front element is gone afterwards. An empty queue counts
        // as a default answer, so a test may leave out answers it does not care about.
        const Answer answer = answers.empty() ? Answer{} : answers.front();
        if (!answers.empty())
            answers.pop_front();
        if (answer.held) {
            // Each held call gets a fresh gate and waits on its own copy, so a later held call can
            // replace the member without disturbing this one. A release then reaches the newest
            // gate.
            gate_ = {};
            auto gate = gate_;
            co_await gate.wait();
        }
        if (answer.fails)
            throw core::ResponseError(core::ResponseBase{500, QStringLiteral("评测服务繁忙")});
        Data<shared::VoiceEvaluationBean> reply;
        reply.data = answer.bean.value_or(shared::VoiceEvaluationBean{});
        co_return reply;
    }

private:
    vanto_audio::AudioSlot<void> gate_;
};

inline shared::SentenceTextWordBean readAfterWord(QString text, std::optional<QString> colour = std::nullopt)
{
    shared::SentenceTextWordBean word;
    word.words = std::move(text);
    word.wordsColor = std::move(colour);
    return word;
}

// Splits the text at spaces into uncoloured words and names the audio after the first one: "Good
// morning" gives two words and Good.mp3. Without an `autoId` the sentence can be known only by its
// position.
inline SceneBookSentenceItemBean readAfterSentence(std::optional<qint64> autoId, QString english)
{
    SceneBookSentenceItemBean sentence;
    sentence.autoId = autoId;
    sentence.sentenceEn = english;
    sentence.sentenceCn = QStringLiteral("中文");
    sentence.voiceUs = QStringLiteral("https://cdn.example/") + english.section(QLatin1Char(' '), 0, 0)
                       + QStringLiteral(".mp3");
    std::vector<shared::SentenceTextWordBean> words;
    for (const QString &word : english.split(QLatin1Char(' ')))
        words.push_back(readAfterWord(word));
    sentence.wordList = words;
    return sentence;
}

inline shared::VoiceEvaluationBean readAfterEvaluation(std::optional<QString> score,
                                                       std::vector<std::pair<QString, QString>> words = {})
{
    shared::VoiceEvaluationBean bean;
    bean.score = score;
    bean.pronCompletion = QStringLiteral("90");
    bean.pronAccuracy = QStringLiteral("80");
    bean.pronFluency = QStringLiteral("70");
    std::vector<shared::VoiceEvaluationWordBean> list;
    for (const auto &[text, colour] : words) {
        shared::VoiceEvaluationWordBean word;
        word.words = text;
        word.wordsColor = colour;
        list.push_back(word);
    }
    // Set even when `words` is empty, so the bean carries an empty list, which is not the same as
    // an absent one. A test that needs the absent case resets the field itself.
    bean.textScoreList = list;
    return bean;
}

} // namespace movra::features::sentence::ai_speaking_detail::fake
