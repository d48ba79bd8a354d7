/*
 * Opens pages from the learn step by finding the router of the page around a given context object
 * and pushing typed parameters onto it. Both destinations use the same lookup and silently do
 * nothing when it finds no router.
 */
#include "features/wordbook/word_learning/presentation/widgets/learn_step/learn_step_navigation.h"

#include "platform/router/route_page_item.h"
#include "router/sentence_params.h"
#include "router/wordbook_params.h"

namespace movra::features::wordbook {

namespace {

// Null when the context has no routed page around it, so callers must check the result.
platform::Router *learnStepRouterOf(QObject *context)
{
    platform::RoutePageItem *page = platform::RoutePageItem::of(context);
    return page ? page->router() : nullptr;
}

} // namespace

void WordLearningLearnStepNavigation::openAiStudy(QObject *context, const QString &wordName)
{
    // QML calls this on the singleton; the static form does the work, so C++ code needs no
    // instance.
    openAiStudyFrom(context, wordName);
}

void WordLearningLearnStepNavigation::openAiStudyFrom(QObject *context, const QString &wordName)
{
    if (platform::Router *router = learnStepRouterOf(context)) {
        router::AiCompanionStudyParams params;
        params.wordName = wordName;
        params.push(*router);
    }
}

void WordLearningLearnStepNavigation::openPhonicsLinkage(QObject *context, const router::PhonicsLinkageArgs &args)
{
    if (platform::Router *router = learnStepRouterOf(context))
        args.push(*router);
}

} // namespace movra::features::wordbook

#include "moc_learn_step_navigation.cpp"
