#pragma once

#include <QStringList>

#include <cpl_error.h>

#include <cstdio>
#include <functional>
#include <utility>

namespace vuxgdal {

/// While it lives, GDAL's messages go to a stream, along with the program's own. No line shows a
/// secret that the log has been told of, or the password within an address.
class GdalLog
{
    Q_DISABLE_COPY_MOVE(GdalLog)

public:
    using LineWriter = std::function<void(const QString &line)>;

    explicit GdalLog(std::FILE *stream);
    explicit GdalLog(LineWriter writeLine);
    virtual ~GdalLog();

    void hide(const QStringList &secrets);
    /// Lines name \a shown where they would name \a hidden, such as a file that is written aside
    /// and then takes the place of the user's.
    void showAs(const QString &hidden, const QString &shown) const;

    void info(const QString &text) const;
    void warning(const QString &text) const;
    void error(const QString &text) const;
    /// How far a run has come. Until \a isFinal, only a host that watches the run hears of it.
    virtual void progress(const QString &text, bool isFinal) const;
    /// Whether anyone hears of progress short of the end, which is otherwise not worth telling.
    virtual bool hearsProgress() const { return false; }

    /// How many errors GDAL has reported. A driver that meets damaged data often just ends the
    /// layer, and this is the only sign of it.
    int gdalErrorCount() const { return gdalErrorCount_; }
    /// The words of the last error that GDAL reported, as the driver or its server gave them.
    QString lastGdalError() const { return lastGdalError_; }

private:
    QString withShownNames(QString text) const;
    static void CPL_STDCALL handle(CPLErr level, CPLErrorNum number, const char *message);

    const LineWriter writeLine_;
    QStringList secrets_;
    mutable QList<std::pair<QString, QString>> shownNames_;
    int gdalErrorCount_ = 0;
    QString lastGdalError_;
};

} // namespace vuxgdal
