#include "vux/gdal/GdalLog.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace vuxgdal {

GdalLog::GdalLog(std::FILE *stream)
    : GdalLog([stream](const QString &line) {
        std::fprintf(stream, "%s\n", qUtf8Printable(line));
        std::fflush(stream);
    })
{}

GdalLog::GdalLog(LineWriter writeLine)
    : writeLine_(std::move(writeLine))
{
    CPLSetErrorHandlerEx(&GdalLog::handle, this);
}

GdalLog::~GdalLog()
{
    CPLSetErrorHandler(CPLDefaultErrorHandler);
}

void GdalLog::hide(const QStringList &secrets)
{
    for (const QString &secret : secrets) {
        if (!secret.isEmpty() && !secrets_.contains(secret))
            secrets_ << secret << QString::fromLatin1(QUrl::toPercentEncoding(secret));
    }
    // Longest first: hiding a secret that is part of another would leave the rest of that one.
    std::sort(secrets_.begin(), secrets_.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
}

void GdalLog::showAs(const QString &hidden, const QString &shown) const
{
    if (hidden.isEmpty() || hidden == shown)
        return;
    shownNames_.append({hidden, shown});
    // Longest first, so that a file inside a hidden folder is named by its own stand-in.
    std::stable_sort(shownNames_.begin(), shownNames_.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
}

QString GdalLog::withShownNames(QString text) const
{
    for (const auto &[hidden, shown] : shownNames_)
        text.replace(hidden, shown);
    return text;
}

void GdalLog::info(const QString &text) const
{
    static const QRegularExpression passwordInAddress(R"((://[^/\s:]*):[^/\s]*@)");
    QString line = withShownNames(text);
    for (const QString &secret : secrets_)
        line.replace(secret, "********");
    line.replace(passwordInAddress, R"(\1:********@)");
    writeLine_(line);
}

void GdalLog::warning(const QString &text) const
{
    info("WARNING: " + text);
}

void GdalLog::error(const QString &text) const
{
    info("ERROR: " + text);
}

void GdalLog::progress(const QString &text, bool isFinal) const
{
    if (isFinal)
        info(text);
}

void GdalLog::handle(CPLErr level, CPLErrorNum, const char *message)
{
    auto *log = static_cast<GdalLog *>(CPLGetErrorHandlerUserData());
    const QString text = log->withShownNames(QString::fromUtf8(message));
    if (level >= CE_Failure) {
        ++log->gdalErrorCount_;
        // GDAL's tool gives up on a layer with advice for its command line, which the engine
        // does not take; the engine's own message that follows names the feature type.
        if (text.startsWith("Terminating translation prematurely"))
            return;
        log->lastGdalError_ = text.trimmed();
        log->error(text);
    } else if (level == CE_Warning) {
        log->warning(text);
    } else {
        log->info(text);
    }
}

} // namespace vuxgdal
