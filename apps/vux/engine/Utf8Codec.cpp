#include "vux/engine/Utf8Codec.h"

namespace vuxengine {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr int kByteOrderMarkLength = 3;

/// The length of \a bytes without a sequence that the end cuts short.
int completeLength(const QByteArray &bytes)
{
    for (int i = bytes.size() - 1; i >= 0 && i >= bytes.size() - 4; --i) {
        const auto byte = uchar(bytes[i]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const int needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return i + needed > bytes.size() ? i : int(bytes.size());
    }
    return int(bytes.size());
}

/// A mark within the text is a character. QString::fromUtf8() drops one that it begins with.
QString decoded(const char *bytes, int length)
{
    if (length >= kByteOrderMarkLength
        && qstrncmp(bytes, kByteOrderMark, kByteOrderMarkLength) == 0)
        return QChar(0xFEFF)
               + QString::fromUtf8(bytes + kByteOrderMarkLength, length - kByteOrderMarkLength);
    return QString::fromUtf8(bytes, length);
}

/// The replacement characters of \a text that stand for invalid bytes, not for one of \a bytes.
int invalidCount(const QString &text, const char *bytes, int length)
{
    const int replaced = int(text.count(QChar::ReplacementCharacter));
    return replaced == 0
               ? 0
               : replaced - int(QByteArray::fromRawData(bytes, length).count("\xEF\xBF\xBD"));
}

} // namespace

QByteArray Utf8Codec::name() const
{
    return "UTF-8";
}

int Utf8Codec::mibEnum() const
{
    return 106;
}

QString Utf8Codec::convertToUnicode(const char *input, int length, ConverterState *state) const
{
    if (!state)
        return QString::fromUtf8(input, length);

    // The bytes of a sequence that the last part cut short wait in the state.
    QByteArray bytes;
    for (int i = 0; i < state->remainingChars; ++i)
        bytes += char(state->state_data[i]);
    bytes.append(input, length);
    const int complete = completeLength(bytes);
    state->remainingChars = int(bytes.size()) - complete;
    for (int i = 0; i < state->remainingChars; ++i)
        state->state_data[i] = uchar(bytes[complete + i]);

    int start = 0;
    if (!(state->flags & IgnoreHeader) && bytes.startsWith(kByteOrderMark))
        start = kByteOrderMarkLength;
    if (complete > 0)
        state->flags |= IgnoreHeader;
    // Strict readers, such as the engine's for its files, look at the count.
    const QString text = decoded(bytes.constData() + start, complete - start);
    state->invalidChars += invalidCount(text, bytes.constData() + start, complete - start);
    return text;
}

QByteArray Utf8Codec::convertFromUnicode(const QChar *input, int length,
                                         ConverterState *state) const
{
    if (!state)
        return QString(input, length).toUtf8();

    // A high surrogate at the end of one part waits for the low one that begins the next.
    QString text;
    if (state->remainingChars > 0)
        text += QChar(char16_t(state->state_data[0]));
    text.append(input, length);
    state->remainingChars = 0;
    if (!text.isEmpty() && QChar::isHighSurrogate(text.back().unicode())) {
        state->state_data[0] = text.back().unicode();
        state->remainingChars = 1;
        text.chop(1);
    }

    QByteArray bytes;
    if (!(state->flags & IgnoreHeader))
        bytes = kByteOrderMark;
    state->flags |= IgnoreHeader;
    return bytes + text.toUtf8();
}

} // namespace vuxengine
