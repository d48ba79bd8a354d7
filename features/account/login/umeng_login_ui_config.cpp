/*
 * Assembles the JSON that describes the SDK's login screen from fixed texts and image names, the
 * theme's quick-login colours and the web host. Both privacy links are built on that host, so they
 * follow it when it changes. Nothing is kept between calls: each one reads the colours and the
 * host afresh.
 */
#include "features/account/login/umeng_login_ui_config.h"

#include "core/theme/app_gradients.h"
#include "core/web/web_hosts.h"

namespace movra::features::account {

namespace {

// QRgb is an unsigned 32-bit value. Widening it to 64 bits keeps opaque colours positive: opaque
// black, 0xFF000000, becomes 4278190080, which a signed 32-bit number could not hold.
qint64 argb(const QColor &color)
{
    return static_cast<qint64>(color.rgba());
}

platform::Json frame(int x, int y, int width, int height)
{
    return {{"x", x}, {"y", y}, {"width", width}, {"height", height}};
}

} // namespace

platform::Json buildUmengLoginUIConfig(const core::AppGradients &gradients, bool compactBackItem)
{
    const core::AppColorGroup &colors = gradients.quickLoginColors;
    const std::string host = core::WebHosts::maker().toStdString();
    const platform::Json backFrame = compactBackItem ? frame(-1, -1, 20, 20) : frame(13, 0, 20, 44);
    // A braced list turns into a JSON object only if each of its elements is a pair that starts
    // with a string. The outer list and the sizes are therefore objects, while the three button
    // images and the two privacy colours become arrays.
    return {
        {"autorotate", false},
        {"alertBarHidden", false},
        {"alertCloseItemHidden", false},
        {"navIsHidden", false},
        {"statusBarHidden", false},
        {"hideNavWhenClose", false},
        {"backItemHidden", false},
        {"backItemImage", "auth_login_nav_back"},
        {"backItemFrame", backFrame},
        {"logoHidden", false},
        {"logoImage", "auth_login_logo"},
        {"sloganHidden", false},
        {"loginButtonText", "本机号码一键登录"},
        {"loginButtonFontSize", 15},
        {"loginButtonBackgroundImages", {"auth_login_highlight", "auth_login_disable", "auth_login_highlight"}},
        {"loginButtonBackgroundImageAndroid", "auth_login_highlight"},
        {"autoHideLoginLoading", true},
        {"changeButtonHidden", false},
        {"changeButtonTitle", "其他手机号码登录"},
        {"changeButtonFontSize", 14},
        {"privacyPreText", "我已阅读并同意"},
        {"privacyOne", {{"title", "用户服务协议"}, {"url", host + "/h5/userAgreement.html"}}},
        {"privacyTwo", {{"title", "隐私政策"}, {"url", host + "/h5/privacyAgreement.html"}}},
        {"privacySufText", "并使用本机号码登录"},
        {"privacyFontSize", 12},
        {"privacyAlignment", "center"},
        {"checkBoxHidden", false},
        {"checkBoxChecked", false},
        {"checkBoxSize", {{"width", 15}, {"height", 15}}},
        {"useSdkPrivacyPage", true},
        {"numberFontSize", 22},
        {"navColor", argb(colors[u"background"])},
        {"backgroundColor", argb(colors[u"background"])},
        {"loginButtonTextColor", argb(colors[u"foreground"])},
        {"changeButtonTitleColor", argb(colors[u"action"])},
        {"privacyColors", {argb(colors[u"linkMuted"]), argb(colors[u"link"])}},
        {"numberColor", argb(colors[u"number"])},
    };
}

} // namespace movra::features::account
