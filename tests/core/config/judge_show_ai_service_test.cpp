/*
 * Checks the request JudgeShowAiService sends and the number it takes from the reply, with a
 * coroutine lambda standing in for the API. The version data comes from the static
 * AppPackageInfoService, which the fixture loads with fixed values before each test. When anything
 * fails, judge() returns kShowAi instead of throwing.
 */
#include "core/config/judge_show_ai_service.h"
#include "core/device/app_package_info_service.h"

#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace movra::core {
namespace {

using platform::Json;

QCoro::Task<AppPackageInfo> loadTestInfo()
{
    co_return AppPackageInfo{"Movra", "movra", "8.0.5", "2026102902"};
}

class JudgeShowAiServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // setLoader forgets earlier data, so initialize has to follow it and finish before judge()
        // needs the version.
        AppPackageInfoService::setLoader(loadTestInfo);
        test::await(AppPackageInfoService::initialize());
    }
    void TearDown() override { AppPackageInfoService::setLoader({}); }

    // A service whose API answers with `answer()`; records the request.
    JudgeShowAiService serviceAnswering(std::function<Json()> answer)
    {
        // The request is recorded before answer() runs, so it is kept even if that throws. The
        // lambda writes through this, so the service must not be used after the fixture is gone.
        return JudgeShowAiService([this, answer](QString path, Json body) -> QCoro::Task<Json> {
            path_ = path;
            body_ = body;
            co_return answer();
        });
    }

    QString path_;
    Json body_;
};

TEST_F(JudgeShowAiServiceTest, PostsTheVersionAndBrandAndReadsTheNumber)
{
    auto service = serviceAnswering([] { return Json{{"code", 200}, {"msg", ""}, {"data", 1}}; });
    EXPECT_EQ(test::await(service.judge()), 1);
    EXPECT_EQ(path_, "app-version/judgeShowAiFun");
    // The version code is sent as text but phoneType as a number.
    EXPECT_EQ(body_.dump(),
              R"({"appVersionName":"8.0.5","appVersionCode":"2026102902","phoneType":3,"brand":"vov"})");
}

TEST_F(JudgeShowAiServiceTest, AnyFailureOffersTheAiFunctions)
{
    const struct
    {
        const char *name;
        // The throwing row spells out its Json return type because a lambda without a return
        // statement would deduce void, which does not fit this function type.
        std::function<Json()> answer;
    } cases[] = {
        {"transport", []() -> Json { throw std::runtime_error("offline"); }},
        {"envelope code", [] { return Json{{"code", 500}, {"msg", "busy"}, {"data", 1}}; }},
        {"missing data", [] { return Json{{"code", 200}, {"msg", ""}}; }},
        {"text data", [] { return Json{{"code", 200}, {"msg", ""}, {"data", "1"}}; }},
        {"object data", [] { return Json{{"code", 200}, {"msg", ""}, {"data", {{"v", 1}}}}; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto service = serviceAnswering(c.answer);
        EXPECT_EQ(test::await(service.judge()), JudgeShowAiService::kShowAi);
    }
}

TEST_F(JudgeShowAiServiceTest, WithoutPackageInformationTheServerIsNotAsked)
{
    // No initialize follows, so there is a loader but no data, and judge() has to answer without
    // sending a request.
    AppPackageInfoService::setLoader(loadTestInfo); // forgets what was loaded
    bool asked = false;
    auto service = serviceAnswering([&] {
        asked = true;
        return Json{{"code", 200}, {"msg", ""}, {"data", 1}};
    });
    EXPECT_EQ(test::await(service.judge()), JudgeShowAiService::kShowAi);
    EXPECT_FALSE(asked);
}

} // namespace
} // namespace movra::core
