#pragma once

#include "vux/gdal/csv/CsvOptions.h"

#include <QByteArray>

#include <cpl_vsi.h>

#include <optional>
#include <string>
#include <vector>

class QTextCodec;

namespace vuxgdal::csv {

/// The records of a delimited text file, one after the other. A record is one line, or several when
/// a qualified value holds line breaks. Throws DatasetError when the text is not what the settings
/// say, naming the line.
class CsvRecords
{
    Q_DISABLE_COPY_MOVE(CsvRecords)

public:
    /// A file that holds no text (empty, or binary) gives false from holdsText(). Throws
    /// DatasetError when the file or the encoding cannot be opened.
    CsvRecords(const QString &path, const CsvOptions &options);
    ~CsvRecords();

    bool holdsText() const { return holdsText_; }

    /// Starts again at the first line.
    void rewind();

    /// Passes over the lines before \a line, without reading them as records.
    void skipTo(int line);

    /// The next record's fields, or nothing at the end of the file. Without \a trimQualifiers a
    /// qualified field keeps its qualifiers.
    std::optional<QStringList> next(bool trimQualifiers);
    /// The same fields as next() gives, or null at the end of the file. They show text that the
    /// records keep only until the next record is read or they start again, and which they reuse
    /// from one record to the next.
    const std::vector<QStringView> *nextFields(bool trimQualifiers);

    /// The line on which the last record began.
    int line() const { return recordLine_; }

    /// The delimiter that the records are split at: the setting's, or the one guessed.
    QString delimiter() const { return delimiter_; }
    void setDelimiter(const QString &delimiter) { delimiter_ = delimiter; }

    /// The delimiter most used outside qualifiers in \a text.
    QString guessDelimiter(const QString &text) const;
    /// Of \a lines, the delimiter that gives each the same number of fields, the most; without
    /// one, the one most used in the first line.
    QString guessDelimiter(const QStringList &lines) const;
    /// How many fields the delimiter \a candidate makes of \a text, outside qualifiers.
    qsizetype fieldCount(const QString &text, QChar candidate) const;

    /// The next line as text, or nothing at the end.
    std::optional<QString> nextLine();

private:
    /// Bytes of the buffer, valid until the next line is read.
    struct RawLine
    {
        const char *data;
        qsizetype size;
    };

    std::optional<RawLine> nextRawLine();
    /// Gives back the memory of the bytes that were read, once a line's text is decoded.
    void releaseReadBytes();
    QString decode(RawLine line) const;
    /// Appends the text of \a line to \a text.
    void decode(RawLine line, std::u16string &text) const;
    /// Splits the record into spans_ of its own text, or of values_ for a qualified field, whose
    /// text is made without its qualifiers and escapes. False where a qualifier is left open,
    /// which a record of further lines may close: \a resume then goes on where the last call
    /// stopped, once a line has been added to the record.
    bool split(QStringView record, bool trimQualifiers, bool resume);
    /// Ends the field that split() left open with the record.
    void closeOpenField(QStringView record, bool trimQualifiers);

    const CsvOptions &options_;
    QTextCodec *codec_;
    VSILFILE *file_;
    QByteArray buffer_;
    qsizetype bufferPosition_ = 0;
    bool atEnd_ = false;
    bool holdsText_ = false;
    int nextLine_ = 1;
    int recordLine_ = 0;
    QString delimiter_;
    // Kept from one record to the next, so that reading a record allocates nothing once they have
    // grown to fit; but not after a record of more than a megabyte.
    std::u16string record_;
    std::u16string values_;
    /// Where a field's text lies: in values_, or for an unqualified field, in record_.
    struct Span
    {
        qsizetype start;
        qsizetype size;
        bool inRecord;
    };
    std::vector<Span> spans_;
    /// The field that the last split left open: where its text begins in values_, where its
    /// opening qualifier is in the record, and how far the record was read.
    struct OpenField
    {
        qsizetype start = 0;
        int opening = 0;
        int scanned = 0;
    } open_;
    std::vector<QStringView> fields_;
};

} // namespace vuxgdal::csv
