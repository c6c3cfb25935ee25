#include "platform/engine/ControlFiles.h"

#include "platform/core/AddressPasswords.h"
#include "platform/core/Lists.h"
#include "platform/core/Passwords.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXLogManager.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>

#include <algorithm>

namespace {

QStringList sideArguments(const QVUXGenerateRequest::Side &side, const QString &coordSysName)
{
    QStringList words;
    const QStringList macros = QVUXProtectPasswordMacros(side.metaMacros);
    for (int i = 0; i + 1 < macros.size(); i += 2)
        words << "--" + macros[i] << macros[i + 1];
    if (!side.coordSys.isEmpty())
        words << coordSysName << side.coordSys;
    return words;
}

QStringList generateCommand(const QVUXGenerateRequest &request)
{
    // Batch scripts replace the first seven words, and repeat the others for each dataset.
    QStringList words{"Generate", request.source.format, request.destination.format};
    words << request.source.datasets.value(0) << request.outputFile << "LOG_STANDARDOUT"
          << "YES";

    const auto add = [&](const QString &name, const QStringList &values) {
        for (const QString &value : values)
            words << name << value;
    };
    const auto addFlag = [&](const QString &name, bool isSet) {
        if (isSet)
            add(name, {"YES"});
    };
    if (request.oneDestination) {
        add("+DATASET", request.source.datasets.mid(1));
        add("DEST_DATASET", request.destination.datasets);
    }
    add("+ID", request.featureTypes);
    addFlag("MERGE_SCHEMAS", request.mergeSchemas);
    addFlag("IMPORT_DEFINITIONS", request.importDefinitions);
    addFlag("DYNAMIC_SCHEMA", request.dynamicSchema);
    words += sideArguments(request.source, "SOURCE_COORDSYS");
    words += sideArguments(request.destination, "DEST_COORDSYS");
    for (auto list = request.listOptions.begin(); list != request.listOptions.end(); ++list)
        add('+' + list.key(), list.value());
    return words + QVUXProtectPasswordMacros(QVUXDictToStringList(request.options));
}

QString failure(const QString &reason)
{
    QVUXLogManager::instance()->logError(
        QCoreApplication::translate("VUXCore", "Unable to write the parameter file: %1")
            .arg(reason));
    return {};
}

} // namespace

QString QVUXGenerateControlFile(const QVUXGenerateRequest &request)
{
    const QStringList words = QVUXProtectAddressPasswords(generateCommand(request));
    if (QVUXHasLineBreak(words)) {
        return failure(
            QCoreApplication::translate("VUXCore", "A dataset or a setting holds a line break."));
    }

    qvux::TemporaryFile file("vux-parameters-XXXXXX.tmp");
    const QString text = QString(kEncodingLine) + '\n' + QVUXJoinCommandLine(words) + '\n';
    if (!file.open() || file.write(text.toUtf8()) < 0 || !file.flush())
        return failure(file.errorString());
    file.setAutoRemove(false);
    return file.fileName();
}

QString QVUXWorkspaceEncodingName(const QString &firstLine)
{
    static const QRegularExpression declaration(R"(^#! ENCODING +([\w.:-]+)\s*$)");
    return declaration.match(firstLine).captured(1);
}

QVUXDeclaredText QVUXDecodeDeclaredText(const QByteArray &bytes)
{
    const QString declared =
        QVUXWorkspaceEncodingName(QString::fromLatin1(bytes.left(bytes.indexOf('\n'))));
    QTextCodec *codec = declared.isEmpty()
                            ? QTextCodec::codecForUtfText(bytes, QTextCodec::codecForName("UTF-8"))
                            : QTextCodec::codecForName(declared.toLatin1());
    if (!codec)
        return {{}, declared, 1};

    // Line by line, so that the first invalid one can be named; the state carries what a line
    // break may split in a wide encoding.
    QVUXDeclaredText result{{}, declared.isEmpty() ? QString::fromLatin1(codec->name()) : declared};
    QTextCodec::ConverterState state;
    int line = 1;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype lineBreak = bytes.indexOf('\n', start);
        const qsizetype end = lineBreak < 0 ? bytes.size() : lineBreak + 1;
        const int invalidBefore = state.invalidChars;
        const QString part = codec->toUnicode(bytes.constData() + start, int(end - start), &state);
        if (state.invalidChars > invalidBefore || (end == bytes.size() && state.remainingChars)) {
            result.text.clear();
            result.invalidLine = line;
            return result;
        }
        result.text += part;
        line += int(part.count('\n'));
        start = end;
    }
    return result;
}

std::optional<QStringList> QVUXReadEngineFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;

    const QByteArray firstLine = file.readLine();
    const QString encoding = QVUXWorkspaceEncodingName(QString::fromLatin1(firstLine));
    if (encoding.isEmpty())
        return QString::fromUtf8(firstLine + file.readAll()).split('\n');
    const QTextCodec *codec = QTextCodec::codecForName(encoding.toLatin1());
    if (!codec)
        return std::nullopt;
    return codec->toUnicode(file.readAll()).split('\n');
}

QStringList QVUXSplitCommandLine(const QString &line)
{
    static const QRegularExpression word(R"((?:"[^"]*+"|\S)++)");
    QStringList words;
    for (auto matches = word.globalMatch(line); matches.hasNext();)
        words << QVUXDeQuotifyString(matches.next().captured());
    return words;
}

QString QVUXJoinCommandLine(const QStringList &words)
{
    QStringList quoted;
    for (const QString &word : words)
        quoted << QVUXQuotifyString(word, QVUXQuoting::WhenNeeded);
    return quoted.join(' ');
}

bool QVUXHasLineBreak(const QStringList &texts)
{
    return std::ranges::any_of(
        texts, [](const QString &text) { return text.contains('\n') || text.contains('\r'); });
}

QStringList QVUXProtectPasswordMacros(QStringList macros)
{
    for (int i = 1; i < macros.size(); i += 2) {
        QString &value = macros[i];
        if (macros[i - 1].endsWith("PASSWORD") && value != QVUXCore::kInactiveString
            && !QVUXIsProtectedPassword(value))
            value = QVUXProtectPassword(value);
    }
    return QVUXProtectAddressPasswords(macros);
}
