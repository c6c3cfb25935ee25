#pragma once

#include "vuxplatform_export.h"

#include <QHash>
#include <QStringList>

#include <optional>

/// \file
/// The text files through which the engine is told what to do; see docs/engine.md.

/// A mapping file or workspace that the engine is to generate.
struct QVUXGenerateRequest
{
    struct Side
    {
        QString format;
        QStringList datasets;   ///< unquoted; a writer has one at most
        QStringList metaMacros; ///< alternating names ("SourceX", "DestX") and values
        QString coordSys;
    };

    Side source;
    Side destination; ///< of the format "VXS" for a custom format, which has no writer
    /// A name that ends in ".vxw" makes a workspace. Without any, the engine translates at once.
    QString outputFile;
    QStringList featureTypes; ///< the ones to read; empty for all

    /// Off when a script is to repeat the request for each of the source datasets.
    bool oneDestination = true;

    // Where a workspace takes the attributes of its feature types from: the first source dataset,
    // unless one of these says otherwise.
    bool mergeSchemas = false;      ///< all source datasets
    bool importDefinitions = false; ///< the destination, if it exists
    bool dynamicSchema = false;     ///< whatever each run reads

    /// Further arguments of the Generate command: `+NAME item` for each item, and `NAME value`.
    QHash<QString, QStringList> listOptions;
    QHash<QString, QString> options;
};

/// Writes \a request into a new parameter file in the temporary folder and returns its path, for
/// `vux PARAMETER_FILE path`. On failure the path is empty and the log says why.
VUXPLATFORM_EXPORT QString QVUXGenerateControlFile(const QVUXGenerateRequest &request);

/// The first line of the files that we write.
inline constexpr char kEncodingLine[] = "#! ENCODING UTF-8";

/// The encoding that the first line of a file declares; empty when it declares none.
VUXPLATFORM_EXPORT QString QVUXWorkspaceEncodingName(const QString &firstLine);

/// Text decoded in the encoding that it declares: by a first line "#! ENCODING name" or a
/// byte-order mark, else UTF-8. Nothing is ever replaced: text that is not valid in that encoding
/// leaves the text empty and names the line where it is.
struct QVUXDeclaredText
{
    QString text;
    QString encoding;
    /// Counted from 1; 0 when all is valid. A declared encoding that is unknown makes it line 1.
    int invalidLine = 0;
};
VUXPLATFORM_EXPORT QVUXDeclaredText QVUXDecodeDeclaredText(const QByteArray &bytes);

/// The most bytes that the engine reads of one file.
inline constexpr qint64 kMaximumEngineFileSize = 64 * 1024 * 1024;

/// The lines of a file after its encoding line, if it has one; nothing when it cannot be read, and
/// then \a error, if given, says why. The engine reads only text that is valid in its encoding, and
/// only encodings in which every ASCII byte is the ASCII character: what an editor shows as a
/// comment or a quote is then one for the engine too.
VUXPLATFORM_EXPORT std::optional<QStringList> QVUXReadEngineFile(const QString &path,
                                                                 QString *error = nullptr);
/// The same with the encoding line, so that the lines keep their numbers.
VUXPLATFORM_EXPORT std::optional<QStringList> QVUXReadEngineFileLines(const QString &path,
                                                                      QString *error = nullptr);

/// The words of one command.
VUXPLATFORM_EXPORT QStringList QVUXSplitCommandLine(const QString &line);
VUXPLATFORM_EXPORT QString QVUXJoinCommandLine(const QStringList &words);

/// Whether one of \a texts would not stay on its line of a file.
VUXPLATFORM_EXPORT bool QVUXHasLineBreak(const QStringList &texts);

/// \a macros, alternating names and values, with any password that is in the clear encrypted.
VUXPLATFORM_EXPORT QStringList QVUXProtectPasswordMacros(QStringList macros);
