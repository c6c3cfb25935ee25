/*
 * Turns requests into parameter files for the engine, and reads engine files back as lines. A
 * request becomes a flat list of words, has its passwords encrypted, is checked for line breaks,
 * and is then quoted onto one line below the encoding line. Reading goes the other way: the size
 * is bounded, the bytes are decoded strictly in their declared encoding, and the text is split
 * into lines. Both readers share one decoder, which reports the first bad line instead of
 * replacing characters.
 */
#include "platform/engine/ControlFiles.h"

#include "platform/core/AddressPasswords.h"
#include "platform/core/Lists.h"
#include "platform/core/Passwords.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXLogManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>

#include <algorithm>

namespace {

// Each macro becomes "--NAME value", with its password encrypted first. The loop needs a complete
// pair, so a last name without a value is dropped.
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
    // value(0) is an empty string when there is no dataset, which keeps the count of leading words
    // at seven.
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
    // The first source dataset is already among the leading words, so the list goes on from the
    // second. When a script repeats the request for each dataset, neither the others nor the
    // destination may be fixed here.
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
    // QHash has no fixed order, so these groups may change places between runs; the items within
    // one keep their order.
    for (auto list = request.listOptions.begin(); list != request.listOptions.end(); ++list)
        add('+' + list.key(), list.value());
    return words + QVUXProtectPasswordMacros(QVUXDictToStringList(request.options));
}

// Logs the reason and returns the empty path, so that a caller can fail in one statement.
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
    // Runs over the whole command, because the datasets among the leading words have not been
    // through the macro protection.
    const QStringList words = QVUXProtectAddressPasswords(generateCommand(request));
    // The command has to stay on one line: a break inside a value would end it early and start
    // another. The check comes before the file is created, so a refused request leaves nothing
    // behind.
    if (QVUXHasLineBreak(words)) {
        return failure(
            QCoreApplication::translate("VUXCore", "A dataset or a setting holds a line break."));
    }

    qvux::TemporaryFile file("vux-parameters-XXXXXX.tmp");
    const QString text = QString(kEncodingLine) + '\n' + QVUXJoinCommandLine(words) + '\n';
    // The flush brings a write error, such as a full disk, to light before the path is handed out.
    if (!file.open() || file.write(text.toUtf8()) < 0 || !file.flush())
        return failure(file.errorString());
    // Turned off after success alone, so a partly written file is still removed. From here on the
    // file outlives this object.
    file.setAutoRemove(false);
    return file.fileName();
}

QString QVUXWorkspaceEncodingName(const QString &firstLine)
{
    // "#! ENCODING UTF-8" gives "UTF-8". The trailing \s* lets a carriage return pass, and without
    // a match captured(1) is empty.
    static const QRegularExpression declaration(R"(^#! ENCODING +([\w.:-]+)\s*$)");
    return declaration.match(firstLine).captured(1);
}

namespace {

/// The ASCII bytes of \a bytes, in their order.
QByteArray asciiBytes(const char *bytes, qsizetype length)
{
    QByteArray found;
    for (qsizetype i = 0; i < length; ++i) {
        if (uchar(bytes[i]) < 0x80)
            found += bytes[i];
    }
    return found;
}

/// The ASCII characters of \a text, in their order.
QByteArray asciiCharacters(const QString &text)
{
    QByteArray found;
    for (const QChar character : text) {
        if (character.unicode() < 0x80)
            found += char(character.unicode());
    }
    return found;
}

/// Whether each ASCII byte alone is its ASCII character, which neither UTF-16 nor UTF-7 nor EBCDIC
/// is.
bool keepsAscii(QTextCodec *codec)
{
    for (int byte = 0; byte < 0x80; ++byte) {
        const char single = char(byte);
        // A new state for each byte, so that none affects the next. In UTF-16 a lone byte is half
        // a character: it stays in remainingChars and the codec is refused.
        QTextCodec::ConverterState state;
        const QString text = codec->toUnicode(&single, 1, &state);
        if (text != QString(QChar(byte)) || state.invalidChars > 0 || state.remainingChars > 0)
            return false;
    }
    return true;
}

enum class AsciiRule { Any, Kept };

/// \a rule Kept also refuses a line whose ASCII bytes decode to other characters, as a stateful
/// encoding's escapes do.
QVUXDeclaredText decodeDeclaredText(const QByteArray &bytes, AsciiRule rule)
{
    // Latin-1 maps each byte to one character, so the declaration can be read before the encoding
    // is known.
    const QString declared =
        QVUXWorkspaceEncodingName(QString::fromLatin1(bytes.left(bytes.indexOf('\n'))));
    QTextCodec *codec = declared.isEmpty()
                            ? QTextCodec::codecForUtfText(bytes, QTextCodec::codecForName("UTF-8"))
                            : QTextCodec::codecForName(declared.toLatin1());
    if (!codec || (rule == AsciiRule::Kept && !keepsAscii(codec)))
        return {{}, declared.isEmpty() && codec ? QString::fromLatin1(codec->name()) : declared, 1};

    // Line by line, so that the first invalid one can be named; the state carries what a line
    // break may split in a wide encoding.
    QVUXDeclaredText result{{}, declared.isEmpty() ? QString::fromLatin1(codec->name()) : declared};
    QTextCodec::ConverterState state;
    int line = 1;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype lineBreak = bytes.indexOf('\n', start);
        const qsizetype end = lineBreak < 0 ? bytes.size() : lineBreak + 1;
        // The state adds up invalid characters over all calls, so a bad line shows as an increase.
        const int invalidBefore = state.invalidChars;
        const char *lineBytes = bytes.constData() + start;
        const QString part = codec->toUnicode(lineBytes, int(end - start), &state);
        // Catches multibyte characters with an ASCII byte inside: in GBK, the bytes 81 40 are one
        // character, yet 40 alone is '@', so the two sides differ. While the state holds part of a
        // character the sides cannot be compared.
        const bool changesAscii = rule == AsciiRule::Kept && state.remainingChars == 0
                                  && asciiBytes(lineBytes, end - start) != asciiCharacters(part);
        // Bytes left over after the last line mean that the text ends in the middle of a
        // character. After an earlier line they are normal, and the next call completes them.
        if (state.invalidChars > invalidBefore || changesAscii
            || (end == bytes.size() && state.remainingChars)) {
            result.text.clear();
            result.invalidLine = line;
            return result;
        }
        result.text += part;
        // Counts breaks in the decoded text, not in the bytes: in UTF-16 the byte 0A may be half
        // of another character, such as U+010A, and then ends a part but no line.
        line += int(part.count('\n'));
        start = end;
    }
    return result;
}

} // namespace

QVUXDeclaredText QVUXDecodeDeclaredText(const QByteArray &bytes)
{
    return decodeDeclaredText(bytes, AsciiRule::Any);
}

std::optional<QStringList> QVUXReadEngineFile(const QString &path, QString *error)
{
    std::optional<QStringList> lines = QVUXReadEngineFileLines(path, error);
    if (lines && !QVUXWorkspaceEncodingName(lines->value(0)).isEmpty())
        lines->removeFirst();
    return lines;
}

std::optional<QStringList> QVUXReadEngineFileLines(const QString &path, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    QFile file(path);
    // Folders and devices stop here, before anything is opened.
    if (!QFileInfo(path).isFile())
        return fail(QCoreApplication::translate("VUXCore", "It is not a file."));
    // Spares reading a file that is plainly too large. The size may still change while it is read,
    // so the bytes are measured again below.
    if (file.size() > kMaximumEngineFileSize) {
        return fail(QCoreApplication::translate("VUXCore", "It is larger than %1 MB.")
                        .arg(kMaximumEngineFileSize / 1024 / 1024));
    }
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // Read as the file comes, up to one byte past the bound: QIODevice::read(n) would take n
    // bytes of memory at once, for every small file.
    constexpr qint64 kChunk = 64 * 1024;
    QByteArray bytes;
    bytes.reserve(int(file.size()));
    while (bytes.size() <= kMaximumEngineFileSize) {
        // With exactly the maximum read, this asks for one more byte: getting it proves the file
        // too large, getting none proves that it fits.
        const QByteArray chunk =
            file.read(std::min<qint64>(kChunk, kMaximumEngineFileSize + 1 - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    // An empty chunk means either the end or an error, and the two are told apart here.
    if (file.error() != QFile::NoError)
        return fail(file.errorString());
    if (bytes.size() > kMaximumEngineFileSize) {
        return fail(QCoreApplication::translate("VUXCore", "It is larger than %1 MB.")
                        .arg(kMaximumEngineFileSize / 1024 / 1024));
    }

    const QVUXDeclaredText decoded = decodeDeclaredText(bytes, AsciiRule::Kept);
    if (decoded.invalidLine > 0) {
        // The causes are tested from the general to the particular: an unknown encoding, a refused
        // one, then bad text.
        if (!QTextCodec::codecForName(decoded.encoding.toLatin1())) {
            return fail(QCoreApplication::translate(
                            "VUXCore", "The encoding '%1' that it declares is not known.")
                            .arg(decoded.encoding));
        }
        if (decoded.invalidLine == 1
            && !keepsAscii(QTextCodec::codecForName(decoded.encoding.toLatin1()))) {
            return fail(QCoreApplication::translate(
                            "VUXCore", "It is in %1, an encoding in which ASCII bytes do not "
                                       "always stand for ASCII characters.")
                            .arg(decoded.encoding));
        }
        return fail(QCoreApplication::translate("VUXCore", "Line %1 is not valid %2 text.")
                        .arg(decoded.invalidLine)
                        .arg(decoded.encoding));
    }
    // Line ends as Windows writes them read as the others.
    QString text = decoded.text;
    // A byte-order mark left in the text would hide an encoding line or a keyword at the start of
    // the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Every carriage return goes, wherever it stands. "a\r\nb\n" gives "a", "b" and an empty last
    // line; an empty file gives one empty line.
    return text.remove('\r').split('\n');
}

QStringList QVUXSplitCommandLine(const QString &line)
{
    // A word is a run of quoted parts and other non-space characters, so x"b c"y stays whole. A
    // quote that is not closed counts as an ordinary character. The possessive quantifiers forbid
    // backtracking, which keeps long lines cheap.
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
    // Values stand at the odd places, each after its name. The inactive marker is no password and
    // stays as it is; a value already protected is skipped, so a list may pass through here more
    // than once without being encrypted twice.
    for (int i = 1; i < macros.size(); i += 2) {
        QString &value = macros[i];
        if (macros[i - 1].endsWith("PASSWORD") && value != QVUXCore::kInactiveString
            && !QVUXIsProtectedPassword(value))
            value = QVUXProtectPassword(value);
    }
    return QVUXProtectAddressPasswords(macros);
}
