/*
 * Turns the bytes of a delimited text file into records of fields. Bytes are read in chunks into
 * one buffer, cut into lines at line feeds, decoded, and split at the delimiter; a line that ends
 * inside a qualified value is joined with the next until the value closes. Buffers are reused
 * between records, so raw lines and field views soon go stale and must be used or copied at once.
 * The delimiter has to be set before records are split, either from the settings or from one of
 * the guesses made here on plain lines.
 */
#include "vux/gdal/csv/CsvRecords.h"

#include <algorithm>
#include <climits>

#include "vux/gdal/DatasetError.h"

#include <QTextCodec>

namespace vuxgdal::csv {
namespace {

// Each refill of the buffer asks for this much, and a shorter answer is taken as the end of the
// file.
constexpr qsizetype kChunkBytes = 1 << 20;
constexpr qsizetype kProbeBytes = 4096;
/// A qualifier that is never closed would otherwise take in the whole file.
constexpr qsizetype kLongestRecord = 64 << 20;
// Counted in UTF-16 units of two bytes, so a kept string may hold up to 1 MiB.
constexpr size_t kKeptChars = 1 << 19;
const QByteArray kByteOrderMark("\xEF\xBB\xBF");

} // namespace

CsvRecords::CsvRecords(const QString &path, const CsvOptions &options)
    : options_(options)
    , codec_(QTextCodec::codecForName(options.encoding.toLatin1()))
    , file_(nullptr)
    , delimiter_(options.delimiter)
{
    // Both checks of the encoding come before the file is opened. The destructor does not run for
    // a constructor that throws, so a throw after the opening would leave the handle open.
    if (!codec_)
        throw DatasetError(QString("The encoding '%1' is unknown.").arg(options.encoding));
    // Lines are found by their bytes, which in UTF-16 and UTF-32 they are not.
    if (codec_->fromUnicode(QStringLiteral("\n")) != "\n")
        throw DatasetError(
            QString("Delimited text cannot be read in the encoding '%1'.").arg(options.encoding));
    file_ = VSIFOpenL(path.toUtf8().constData(), "rb");
    if (!file_)
        throw DatasetError(QString("Unable to open '%1'.").arg(path));

    // A zero byte among the first 4096 marks the file as binary. The probe moves the file
    // position, which is why rewind() follows.
    QByteArray probe(kProbeBytes, Qt::Uninitialized);
    probe.truncate(qsizetype(VSIFReadL(probe.data(), 1, probe.size(), file_)));
    holdsText_ = !probe.isEmpty() && !probe.contains('\0');
    rewind();
}

CsvRecords::~CsvRecords()
{
    VSIFCloseL(file_);
}

// The delimiter is left as it is, so one guessed from the first lines still holds when the records
// are read from the start.
void CsvRecords::rewind()
{
    VSIFSeekL(file_, 0, SEEK_SET);
    buffer_.clear();
    bufferPosition_ = 0;
    atEnd_ = false;
    nextLine_ = 1;
    recordLine_ = 0;
}

// The result points into buffer_, and a refill or releaseReadBytes() moves those bytes, so a
// caller must decode the line before doing either.
std::optional<CsvRecords::RawLine> CsvRecords::nextRawLine()
{
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n', bufferPosition_);
        if (end >= 0 || atEnd_) {
            // A line feed at the very end starts no further line: "a\n" gives "a" and then
            // nothing. A last line without one is still returned.
            if (end < 0 && bufferPosition_ >= buffer_.size())
                return std::nullopt;
            const qsizetype stop = end < 0 ? buffer_.size() : end;
            RawLine line{buffer_.constData() + bufferPosition_, stop - bufferPosition_};
            bufferPosition_ = end < 0 ? buffer_.size() : end + 1;
            // Takes off the first half of a CR LF line end; a carriage return elsewhere stays in
            // the text.
            if (line.size > 0 && line.data[line.size - 1] == '\r')
                --line.size;
            if (nextLine_ == 1 && line.size >= kByteOrderMark.size()
                && std::equal(kByteOrderMark.begin(), kByteOrderMark.end(), line.data)) {
                line.data += kByteOrderMark.size();
                line.size -= kByteOrderMark.size();
            }
            ++nextLine_;
            return line;
        }
        // Reached when the unread bytes hold no line feed, so this bounds how far the buffer can
        // grow for one line.
        if (buffer_.size() - bufferPosition_ > kLongestRecord)
            throw DatasetError(
                QString("Line %1 is longer than a line of text can be.").arg(nextLine_));
        // Moves the unread tail to the front before new bytes are added behind it, so a line cut
        // by the end of a chunk becomes whole.
        buffer_.remove(0, bufferPosition_);
        bufferPosition_ = 0;
        const qsizetype had = buffer_.size();
        buffer_.resize(had + kChunkBytes);
        const auto got = qsizetype(VSIFReadL(buffer_.data() + had, 1, kChunkBytes, file_));
        buffer_.truncate(had + got);
        atEnd_ = got < kChunkBytes;
    }
}

QString CsvRecords::decode(RawLine line) const
{
    // Bytes below 0x80 are widened directly, which spares plain ASCII lines the codec.
    if (std::all_of(line.data, line.data + line.size, [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(line.data, int(line.size));
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = codec_->toUnicode(line.data, int(line.size), &state);
    // Remaining characters mean that the line stops in the middle of a multi-byte sequence.
    // nextRawLine() has already counted on, so the line at fault is nextLine_ - 1.
    if (state.invalidChars > 0 || state.remainingChars > 0) {
        throw DatasetError(QString("Line %1 is not %2 text. The setting Character Encoding must "
                                   "name the encoding of the file.")
                               .arg(nextLine_ - 1)
                               .arg(options_.encoding));
    }
    return text;
}

void CsvRecords::decode(RawLine line, std::u16string &text) const
{
    const char *const end = line.data + line.size;
    if (std::all_of(line.data, end, [](char c) { return uchar(c) < 0x80; })) {
        // Writes ASCII straight into the caller's string, without a QString in between; this is
        // the path that lets a record be read without allocating.
        const size_t had = text.size();
        text.resize(had + size_t(line.size));
        std::copy(line.data, end, text.begin() + qsizetype(had));
        return;
    }
    const QString decoded = decode(line);
    text.append(reinterpret_cast<const char16_t *>(decoded.utf16()), size_t(decoded.size()));
}

void CsvRecords::releaseReadBytes()
{
    // A long line leaves the buffer as large as itself; once it is decoded, only the bytes after
    // it are still to be read.
    if (buffer_.capacity() <= 4 * kChunkBytes)
        return;
    // Copies the tail into a new array because removing bytes from the old one need not shrink its
    // allocation. Raw lines taken before this are no longer valid.
    buffer_ = QByteArray(buffer_.constData() + bufferPosition_, buffer_.size() - bufferPosition_);
    bufferPosition_ = 0;
}

std::optional<QString> CsvRecords::nextLine()
{
    const auto line = nextRawLine();
    if (!line)
        return std::nullopt;
    QString text = decode(*line);
    releaseReadBytes();
    return text;
}

// Counts physical lines, including those inside qualified values. From the start, skipTo(3) passes
// over two lines; a line already passed has no effect, and the end of the file stops it quietly.
void CsvRecords::skipTo(int line)
{
    while (nextLine_ < line && nextRawLine()) {
    }
}

std::optional<QStringList> CsvRecords::next(bool trimQualifiers)
{
    const std::vector<QStringView> *fields = nextFields(trimQualifiers);
    if (!fields)
        return std::nullopt;
    QStringList list;
    list.reserve(int(fields->size()));
    // Each view is copied, so the list outlives the next record.
    for (const QStringView field : *fields)
        list << field.toString();
    return list;
}

const std::vector<QStringView> *CsvRecords::nextFields(bool trimQualifiers)
{
    const auto line = nextRawLine();
    if (!line)
        return nullptr;
    // One huge record would otherwise hold its memory for as long as the reader lives.
    for (std::u16string *kept : {&record_, &values_}) {
        if (kept->capacity() > kKeptChars)
            *kept = std::u16string();
    }
    record_.clear();
    decode(*line, record_);
    releaseReadBytes();
    // Set before any further lines are joined, so it names the line where the record begins.
    recordLine_ = nextLine_ - 1;
    // A further line goes on with the value that is left open, where the splitting stopped.
    for (bool resume = false; !split(record_, trimQualifiers, resume); resume = true) {
        const auto more = nextRawLine();
        // A qualifier left open at the end of the file closes there.
        if (!more) {
            closeOpenField(record_, trimQualifiers);
            break;
        }
        if (qsizetype(record_.size()) > kLongestRecord)
            throw DatasetError(
                QString("The value that begins on line %1 has no closing field qualifier.")
                    .arg(recordLine_));
        // nextRawLine() cut the line end off, so it is put back as part of the value. A CR LF
        // inside a value thus becomes a single line feed.
        record_ += u'\n';
        decode(*more, record_);
        releaseReadBytes();
    }
    // Views are made last because record_ and values_ may move while they grow; until then spans_
    // holds offsets, which stay right.
    fields_.clear();
    for (const Span &span : spans_)
        fields_.emplace_back((span.inRecord ? record_ : values_).data() + span.start, span.size);
    return &fields_;
}

// With comma and double quote, the record a,"b ""c""",d gives three spans: one character at 0 of
// the record, five characters at 0 of values_ (b "c"), and one character at 12 of the record.
bool CsvRecords::split(QStringView text, bool trimQualifiers, bool resume)
{
    const QChar q = options_.qualifier;
    const QChar e = options_.escape;
    const QStringView d = delimiter_;
    const int n = int(text.size());
    // Every text starts with an empty delimiter, so without the first test the loop that skips
    // duplicates would not end.
    const auto atDelimiter = [&](int at) { return !d.isEmpty() && text.mid(at).startsWith(d); };
    // The end of the field that begins at or after \a at.
    const auto fieldEnd = [&](int at) {
        if (d.size() == 1) {
            const auto found = text.indexOf(d.front(), at);
            return found < 0 ? n : int(found);
        }
        const auto found = text.indexOf(d, at);
        // With an empty delimiter the field takes the rest of the record, which also ends the main
        // loop.
        return found < 0 || d.isEmpty() ? n : int(found);
    };
    const auto found = [n](qsizetype at) { return at < 0 ? n : int(at); };
    const auto keep = [this](QStringView part) {
        values_.append(reinterpret_cast<const char16_t *>(part.utf16()), size_t(part.size()));
    };

    int i = resume ? open_.scanned : 0;
    if (!resume) {
        values_.clear();
        spans_.clear();
    }
    for (;;) {
        auto start = qsizetype(values_.size());
        int opening = i;
        // A qualifier counts just at the start of a field; in ab"c it is ordinary text.
        const bool isQualified = resume || (!q.isNull() && i < n && text[i] == q);
        if (resume) {
            start = open_.start;
            opening = open_.opening;
            resume = false;
        } else if (isQualified) {
            ++i;
        }
        if (isQualified) {
            bool closed = false;
            // Where the next qualifier and the next escape lie, found again once passed.
            int nextQualifier = -1;
            // Where the escape is the qualifier itself, one search finds both, and INT_MAX keeps
            // the second from ever being the nearer.
            int nextEscape = e == q ? INT_MAX : -1;
            while (i < n) {
                if (nextQualifier < i)
                    nextQualifier = found(text.indexOf(q, i));
                if (nextEscape < i)
                    nextEscape = found(text.indexOf(e, i));
                // The run up to either is the value's own text.
                const int stop = std::min(nextQualifier, nextEscape);
                keep(text.mid(i, stop - i));
                i = stop;
                if (i >= n)
                    break;
                const QChar c = text[i];
                // Tested before the closing case, since a doubled qualifier would otherwise close
                // the value at its first half. An escape before any other character is kept as
                // text.
                if (c == e && i + 1 < n && text[i + 1] == q) {
                    values_ += char16_t(q.unicode());
                    i += 2;
                } else if (c == q) {
                    closed = true;
                    ++i;
                    break;
                } else {
                    values_ += char16_t(c.unicode());
                    ++i;
                }
            }
            if (!closed) {
                // Each character is judged by itself and the next, so more text cannot change
                // what was taken up to here.
                open_ = {start, opening, i};
                return false;
            }
            // Text between the closing qualifier and the delimiter belongs to the value: "ab"c
            // reads as abc.
            const int end = fieldEnd(i);
            if (trimQualifiers) {
                keep(text.mid(i, end - i));
            } else {
                // Replaces the unescaped text with the raw field, qualifiers and escapes included.
                values_.resize(size_t(start));
                keep(text.mid(opening, end - opening));
            }
            i = end;
        } else {
            // The text of an unqualified field is the record's own: it is shown where it lies.
            const int end = fieldEnd(i);
            spans_.push_back({i, end - i, true});
            i = end;
        }
        if (isQualified)
            spans_.push_back({start, qsizetype(values_.size()) - start, false});
        // A delimiter at the end of the record does not stop here: for "a," the loop runs once
        // more and adds an empty second field. An empty line gives one empty field.
        if (i >= n)
            break;
        i += int(d.size());
        if (options_.skipDuplicateDelimiters) {
            while (atDelimiter(i))
                i += int(d.size());
        }
    }
    return true;
}

// With qualifiers trimmed, the text is already complete in values_ and just needs its span.
// Otherwise it is replaced by the raw text from the opening qualifier on.
void CsvRecords::closeOpenField(QStringView text, bool trimQualifiers)
{
    if (!trimQualifiers) {
        values_.resize(size_t(open_.start));
        const QStringView raw = text.mid(open_.opening);
        values_.append(reinterpret_cast<const char16_t *>(raw.utf16()), size_t(raw.size()));
    }
    spans_.push_back({open_.start, qsizetype(values_.size()) - open_.start, false});
}

namespace {

// The order matters on a tie: the guesses replace their best with a strictly higher count, so the
// earlier candidate wins.
const QString kCandidates[] = {",", ";", "\t", "|"};

} // namespace

// A doubled qualifier flips the state twice and so changes nothing. For "a,b",c the comma counts 2
// fields, not 3.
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

// For the lines a;b,c and d;e the comma gives 2 and then 1 field and is dropped, while the
// semicolon gives 2 in both and wins.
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
    // No lines at all ends here too, with an empty text, for which the other guess answers a
    // comma.
    return best.isEmpty() ? guessDelimiter(lines.value(0)) : best;
}

} // namespace vuxgdal::csv
