#pragma once

#include "platform/formats/FormatDirection.h"
#include "vux/engine/Options.h"
#include "vux/engine/writing/TranslationTask.h"

#include <QDir>
#include <QMap>

namespace vuxengine {

/// The directives of a mapping file, workspace or control file, with its includes read and its
/// macros expanded. Failures throw std::runtime_error.
///
/// What one file can make the engine read and hold is bounded (see docs/engine.md); past a limit,
/// reading fails at once and names the file and the line.
class MappingFile
{
public:
    static constexpr qsizetype kMaximumMacroSize = 1024 * 1024;         ///< characters
    static constexpr qsizetype kMaximumExpandedSize = 16 * 1024 * 1024; ///< all of them
    static constexpr int kMaximumIncludes = 1000;
    static constexpr qsizetype kMaximumLines = 1000 * 1000;

    static MappingFile fromFile(const QString &path, const Options &options);
    static MappingFile fromLines(const QStringList &lines);

    /// The translation that the file describes, with its connections looked up.
    TranslationTask task() const;
    /// The reader alone, or the writer alone.
    Endpoint endpoint(FormatDirection direction) const;

    QStringList debugTopics() const;
    bool launchesViewer() const;
    QStringList directiveLines() const;
    /// The value of a macro as the file defines it; empty when it defines none.
    QString macro(const QString &name) const { return macros_.value(name); }
    /// The last value of a directive that is not empty, as the file gives it.
    QString directiveValue(const QString &name) const { return value(name); }

private:
    /// Where a line was read from, for the messages of its failures.
    struct Place
    {
        QString file; ///< empty for lines that the engine made
        int line;
    };

    void include(const QString &path, int depth, const Place &from);
    void read(const QStringList &lines, const QString &path, int depth);
    void defineMacro(const QString &name, const QString &value, const Place &place);
    void checkMacros(const QString &text) const;
    QString expanded(const QString &text, const Place &place);
    [[noreturn]] static void fail(const Place &place, const QString &reason);

    /// The last value of a directive that is not empty.
    QString value(const QString &name) const;
    QStringList settings(const QString &prefix) const;
    QStringList datasets(const QString &format, const QString &prefix) const;

    Options options_;
    QHash<QString, QString> macros_;
    QMap<QString, QStringList> directives_;
    /// The files being read, outermost first, by their absolute paths.
    QStringList including_;
    int includes_ = 0;
    qsizetype lines_ = 0;
    qsizetype expandedSize_ = 0;
};

} // namespace vuxengine
