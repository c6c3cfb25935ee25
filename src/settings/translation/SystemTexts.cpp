#include "settings/translation/SystemTexts.h"

#include "util/files/VUXFile.h"

#include <QTextCodec>

#include <array>

namespace {

constexpr uint64_t kCachedNumbers = 500;

bool hasSchemeAt(const QString &path, int position)
{
    return path.size() >= position + 3 && path.mid(position, 3) == QLatin1String("://");
}

} // namespace

std::optional<QByteArray> readRegistryString(QVUXRegistryRoot root, const QByteArray &keyPath,
                                             const QByteArray &valueName)
{
    return QVUXReadRegistryValue(root, keyPath, valueName);
}

QByteArray readRegistryStringOr(const QByteArray &keyPath, const QByteArray &valueName,
                                const QByteArray &fallback)
{
    const std::optional<QByteArray> value =
        readRegistryString(QVUXRegistryRoot::LocalMachine, keyPath, valueName);
    if (!value || value->isEmpty())
        return fallback;
    const int end = value->indexOf('\0');
    return end < 0 ? *value : value->left(end);
}

QByteArray numberToString(uint64_t number)
{
    static const std::array<QByteArray, kCachedNumbers> cache = [] {
        std::array<QByteArray, kCachedNumbers> texts;
        for (uint64_t n = 0; n < kCachedNumbers; ++n)
            texts[n] = QByteArray::number(static_cast<qulonglong>(n));
        return texts;
    }();
    if (number < kCachedNumbers)
        return cache[number];
    // Unsigned all the way: from 2^63 on a signed conversion would print a negative number.
    return QByteArray::number(static_cast<qulonglong>(number));
}

QString normalizePath(const QString &path, bool keepTrailingSeparator, bool directorySeparator,
                      uint32_t separators)
{
    if (path.isEmpty())
        return path;
    // Schemes of three to five letters count as addresses.
    if (hasSchemeAt(path, 3) || hasSchemeAt(path, 4) || hasSchemeAt(path, 5))
        return path;
    if (path.startsWith(QLatin1String("ImageService://"), Qt::CaseInsensitive)
        || path.contains(QLatin1String("@//")))
        return path;

    VUXFile file(path, utilgen::ex::FileInfo::CaseInsensitive, false);
    file.matchCase();
    QString normalized = file.path(separators);
    const bool endedInSeparator = path.endsWith('/') || path.endsWith('\\');
    if ((keepTrailingSeparator && endedInSeparator)
        || (directorySeparator && file.kind() == utilgen::ex::FileInfo::KindDirectory)) {
        if (!normalized.endsWith('/'))
            normalized += '/';
    }
    return normalized;
}

QByteArray toNarrowString(const QString &text, NarrowEncoding encoding)
{
    return encoding == NarrowEncoding::Utf8 ? text.toUtf8() : text.toLocal8Bit();
}

QString fromNarrowString(const QByteArray &text, NarrowEncoding encoding)
{
    return encoding == NarrowEncoding::Utf8 ? QString::fromUtf8(text)
                                            : QString::fromLocal8Bit(text);
}

QByteArray normalizeNarrowPath(const QByteArray &path, bool keepTrailingSeparator,
                               bool directorySeparator, uint32_t separators, bool utf8)
{
    if (path.isEmpty())
        return path;
    const NarrowEncoding encoding = utf8 ? NarrowEncoding::Utf8 : NarrowEncoding::System;
    return toNarrowString(normalizePath(fromNarrowString(path, encoding), keepTrailingSeparator,
                                        directorySeparator, separators),
                          encoding);
}

QString bytesToUtf8ForLogging(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    const QString text =
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    QString printable;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80)
            printable += QLatin1Char(byte);
        else
            printable += QStringLiteral("\\x%1").arg(value, 2, 16, QLatin1Char('0'));
    }
    return printable;
}
