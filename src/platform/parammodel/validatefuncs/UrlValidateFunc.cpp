/*
 * Checks that a URL is complete, then that its scheme is admitted.
 */
#include "platform/parammodel/validatefuncs/UrlValidateFunc.h"

#include "platform/parammodel/ExpressionLexer.h"
#include "platform/parammodel/validators/StringValidator.h"

#include <QUrl>

namespace ui::param::model {

UrlValidateFunc::UrlValidateFunc(const QStringList &schemes)
    : schemes_(schemes)
{}

bool UrlValidateFunc::operator()(const QString &text, QString &message) const
{
    // Comes before any parsing, so such a text also skips the scheme test.
    if (ExpressionLexer::containsParameterReference(text))
        return true;

    const QUrl url(text.trimmed());
    const bool needsHost = !url.isLocalFile() && url.scheme() != "urn";
    if (!url.isValid() || url.isRelative() || (needsHost ? url.host() : url.path()).isEmpty())
        return refuse(message, StringValidator::tr(
                                   "Enter a complete URL, such as https://example.com/data."));
    if (!schemes_.isEmpty() && !schemes_.contains(url.scheme(), Qt::CaseInsensitive))
        return refuse(
            message,
            StringValidator::tr("The URL must start with one of: %1.").arg(schemes_.join(", ")));
    return true;
}

} // namespace ui::param::model
