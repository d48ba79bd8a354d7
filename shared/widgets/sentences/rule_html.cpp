#include "rule_html.h"

#include "core/logger/log_failure_report.h"
#include "core/web/external_url_launcher.h"
#include "platform/async/run_and_report.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <vector>

namespace movra::shared {

namespace {

// A document that never loads what the text refers to.
class RuleHtmlOfflineDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

} // namespace

QString sanitizeRuleHtml(const QString &html)
{
    RuleHtmlOfflineDocument document;
    document.setHtml(html);
    // Pictures go, from the end so that positions stay valid.
    std::vector<std::pair<int, int>> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                pictures.emplace_back(fragment.position(), fragment.length());
        }
    }
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
        QTextCursor cursor(&document);
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    QString out = document.toHtml();
    // The document's default font would override the view's style.
    static const QRegularExpression bodyStyle(QStringLiteral("<body style=\"[^\"]*\">"));
    out.replace(bodyStyle, QStringLiteral("<body>"));
    // Background pictures of tables and cells would be fetched by the view.
    static const QRegularExpression backgroundPicture(QStringLiteral("background-image:[^;\"]*;?"));
    out.remove(backgroundPicture);
    static const QRegularExpression backgroundAttribute(QStringLiteral("\\sbackground=\"[^\"]*\""));
    out.remove(backgroundAttribute);
    return out;
}

bool isOpenableRuleLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https" || scheme == u"mailto");
}

bool RuleHtml::openLink(const QString &link) const
{
    const QUrl url(link.trimmed());
    if (!isOpenableRuleLink(url))
        return false;
    // A launcher that fails or is missing leaves the text as it is.
    platform::runAndReport([address = url.toString()] { return core::ExternalUrlLauncher::open(address); },
                           core::logFailureAs(QStringLiteral("规则链接打开失败")));
    return true;
}

} // namespace movra::shared

#include "moc_rule_html.cpp"
