#include "vux/gdal/csv/CsvRecords.h"

#include <algorithm>

#include "vux/gdal/DatasetError.h"

#include <QTextCodec>

namespace vuxgdal::csv {
namespace {

constexpr qsizetype kChunkBytes = 1 << 20;
constexpr qsizetype kProbeBytes = 4096;
/// A qualifier that is never closed would otherwise take in the whole file.
constexpr qsizetype kLongestRecord = 64 << 20;
const QByteArray kByteOrderMark("\xEF\xBB\xBF");

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

} // namespace

CsvRecords::CsvRecords(const QString &path, const CsvOptions &options)
    : options_(options)
    , codec_(QTextCodec::codecForName(options.encoding.toLatin1()))
    , file_(nullptr)
    , delimiter_(options.delimiter)
{
    if (!codec_)
        throw DatasetError(QString("The encoding '%1' is unknown.").arg(options.encoding));
    // Lines are found by their bytes, which in UTF-16 and UTF-32 they are not.
    if (codec_->fromUnicode(QStringLiteral("\n")) != "\n")
        throw DatasetError(
            QString("Delimited text cannot be read in the encoding '%1'.").arg(options.encoding));
    file_ = VSIFOpenL(path.toUtf8().constData(), "rb");
    if (!file_)
        throw DatasetError(QString("Unable to open '%1'.").arg(path));

    QByteArray probe(kProbeBytes, Qt::Uninitialized);
    probe.truncate(qsizetype(VSIFReadL(probe.data(), 1, probe.size(), file_)));
    holdsText_ = !probe.isEmpty() && !probe.contains('\0');
    rewind();
}

CsvRecords::~CsvRecords()
{
    VSIFCloseL(file_);
}

void CsvRecords::rewind()
{
    VSIFSeekL(file_, 0, SEEK_SET);
    buffer_.clear();
    bufferPosition_ = 0;
    atEnd_ = false;
    nextLine_ = 1;
    recordLine_ = 0;
}

std::optional<QByteArray> CsvRecords::nextRawLine()
{
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n', bufferPosition_);
        if (end >= 0 || atEnd_) {
            if (end < 0 && bufferPosition_ >= buffer_.size())
                return std::nullopt;
            const qsizetype stop = end < 0 ? buffer_.size() : end;
            QByteArray line = buffer_.mid(bufferPosition_, stop - bufferPosition_);
            bufferPosition_ = end < 0 ? buffer_.size() : end + 1;
            if (line.endsWith('\r'))
                line.chop(1);
            if (nextLine_ == 1 && line.startsWith(kByteOrderMark))
                line.remove(0, kByteOrderMark.size());
            ++nextLine_;
            return line;
        }
        if (buffer_.size() - bufferPosition_ > kLongestRecord)
            throw DatasetError(
                QString("Line %1 is longer than a line of text can be.").arg(nextLine_));
        buffer_.remove(0, bufferPosition_);
        bufferPosition_ = 0;
        const qsizetype had = buffer_.size();
        buffer_.resize(had + kChunkBytes);
        const auto got = qsizetype(VSIFReadL(buffer_.data() + had, 1, kChunkBytes, file_));
        buffer_.truncate(had + got);
        atEnd_ = got < kChunkBytes;
    }
}

QString CsvRecords::decode(const QByteArray &bytes) const
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = codec_->toUnicode(bytes.constData(), int(bytes.size()), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0) {
        throw DatasetError(QString("Line %1 is not %2 text. The setting Character Encoding must "
                                   "name the encoding of the file.")
                               .arg(nextLine_ - 1)
                               .arg(options_.encoding));
    }
    return text;
}

std::optional<QString> CsvRecords::nextLine()
{
    const auto bytes = nextRawLine();
    if (!bytes)
        return std::nullopt;
    return decode(*bytes);
}

void CsvRecords::skipTo(int line)
{
    while (nextLine_ < line && nextRawLine()) {
    }
}

std::optional<QStringList> CsvRecords::next(bool trimQualifiers)
{
    auto text = nextLine();
    if (!text)
        return std::nullopt;
    recordLine_ = nextLine_ - 1;
    for (;;) {
        bool isComplete = true;
        QStringList fields = split(*text, trimQualifiers, &isComplete);
        if (isComplete)
            return fields;
        const auto more = nextLine();
        // A qualifier left open at the end of the file closes there.
        if (!more)
            return fields;
        if (text->size() > kLongestRecord)
            throw DatasetError(
                QString("The value that begins on line %1 has no closing field qualifier.")
                    .arg(recordLine_));
        *text += '\n' + *more;
    }
}

QStringList CsvRecords::split(const QString &record, bool trimQualifiers, bool *isComplete) const
{
    const QChar q = options_.qualifier;
    const QChar e = options_.escape;
    const QStringView d = delimiter_;
    const QStringView text = record;
    const int n = int(text.size());
    const auto atDelimiter = [&](int at) { return !d.isEmpty() && text.mid(at).startsWith(d); };
    // The end of the field that begins at or after \a at.
    const auto fieldEnd = [&](int at) {
        if (d.size() == 1) {
            const auto found = text.indexOf(d.front(), at);
            return found < 0 ? n : int(found);
        }
        const auto found = text.indexOf(d, at);
        return found < 0 || d.isEmpty() ? n : int(found);
    };

    QStringList fields;
    int i = 0;
    for (;;) {
        if (!q.isNull() && i < n && text[i] == q) {
            const int start = i;
            QString field;
            bool closed = false;
            ++i;
            while (i < n) {
                const QChar c = text[i];
                if (c == e && i + 1 < n && text[i + 1] == q) {
                    field += q;
                    i += 2;
                } else if (c == q) {
                    closed = true;
                    ++i;
                    break;
                } else {
                    field += c;
                    ++i;
                }
            }
            if (!closed) {
                *isComplete = false;
                return {};
            }
            const int end = fieldEnd(i);
            field += text.mid(i, end - i);
            i = end;
            fields << (trimQualifiers ? field : text.mid(start, i - start).toString());
        } else {
            const int end = fieldEnd(i);
            fields << text.mid(i, end - i).toString();
            i = end;
        }
        if (i >= n)
            break;
        i += int(d.size());
        if (options_.skipDuplicateDelimiters) {
            while (atDelimiter(i))
                i += int(d.size());
        }
    }
    return fields;
}

namespace {

const QString kCandidates[] = {",", ";", "\t", "|"};

} // namespace

qsizetype CsvRecords::fieldCount(const QString &text, QChar candidate) const
{
    qsizetype count = 1;
    bool quoted = false;
    for (const QChar c : text) {
        if (!options_.qualifier.isNull() && c == options_.qualifier)
            quoted = !quoted;
        else if (!quoted && c == candidate)
            ++count;
    }
    return count;
}

QString CsvRecords::guessDelimiter(const QString &text) const
{
    QString best = ",";
    qsizetype bestCount = 1;
    for (const QString &candidate : kCandidates) {
        if (const qsizetype count = fieldCount(text, candidate[0]); count > bestCount) {
            best = candidate;
            bestCount = count;
        }
    }
    return best;
}

QString CsvRecords::guessDelimiter(const QStringList &lines) const
{
    QString best;
    qsizetype bestCount = 1;
    for (const QString &candidate : kCandidates) {
        const qsizetype count = lines.isEmpty() ? 0 : fieldCount(lines.first(), candidate[0]);
        const bool isSteady = std::all_of(lines.begin(), lines.end(), [&](const QString &line) {
            return fieldCount(line, candidate[0]) == count;
        });
        if (isSteady && count > bestCount) {
            best = candidate;
            bestCount = count;
        }
    }
    return best.isEmpty() ? guessDelimiter(lines.value(0)) : best;
}

} // namespace vuxgdal::csv
