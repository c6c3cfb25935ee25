#pragma once

#include "platform/formats/FormatDirection.h"
#include "vux/engine/Options.h"
#include "vux/engine/writing/TranslationTask.h"

#include <QDir>
#include <QMap>

namespace vuxengine {

/// The directives of a mapping file, workspace or control file, with its includes read and its
/// macros expanded. Failures throw std::runtime_error.
class MappingFile
{
public:
    static MappingFile fromFile(const QString &path, const Options &options);
    static MappingFile fromLines(const QStringList &lines);

    /// The translation that the file describes, with its connections looked up.
    TranslationTask task() const;
    /// The reader alone, or the writer alone.
    Endpoint endpoint(FormatDirection direction) const;

    QStringList debugTopics() const;
    bool launchesViewer() const;
    QStringList directiveLines() const;

private:
    void include(const QString &path, int depth);
    void read(const QStringList &lines, const QDir &folder, int depth);
    void defineMacro(const QString &name, const QString &value);
    void checkMacros(const QString &text) const;
    QString expanded(const QString &text) const;

    /// The last value of a directive that is not empty.
    QString value(const QString &name) const;
    QStringList settings(const QString &prefix) const;
    QStringList datasets(const QString &format, const QString &prefix) const;

    Options options_;
    QHash<QString, QString> macros_;
    QMap<QString, QStringList> directives_;
};

} // namespace vuxengine
