/*
 * Reads a text file in steps, each of which can refuse it with a reason: its kind, opening, size,
 * reading and decoding. Every refusal leaves the text empty.
 */
#include "TextFiles.h"

#include "platform/engine/ControlFiles.h"

#include <QFile>
#include <QFileInfo>

namespace vuxhost {

TextFile readTextFile(const QString &path)
{
    // Asked before opening: opening a FIFO would wait for a writer.
    const QFileInfo info(path);
    // A path that does not exist passes this test, so that open() below supplies the reason.
    if (info.exists() && !info.isFile())
        return {.error = path + " is not a regular file; it was not opened"};

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {.error = "cannot read " + path + ": " + file.errorString()};
    // The file may have grown since it was looked at.
    const QByteArray bytes = file.read(kMaxTextFileBytes + 1);
    // One byte more than the limit was asked for: a file of exactly 64 MB passes, and a larger one
    // is recognised without reading the rest.
    if (bytes.size() > kMaxTextFileBytes)
        return {.error = QString("%1 is larger than %2 MB; it was not opened")
                             .arg(path)
                             .arg(kMaxTextFileBytes / (1024 * 1024))};
    if (file.error() != QFileDevice::NoError)
        return {.error = "cannot read " + path + ": " + file.errorString()};

    QVUXDeclaredText decoded = QVUXDecodeDeclaredText(bytes);
    if (decoded.invalidLine > 0)
        return {.error = QString("line %1 of %2 is not valid %3 text; it was not opened")
                             .arg(decoded.invalidLine)
                             .arg(path, decoded.encoding)};
    return {.text = std::move(decoded.text)};
}

} // namespace vuxhost
