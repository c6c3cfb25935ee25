/*
 * Walks the XML of workbook parts as a forward-only stream of tokens and converts between A1
 * references and 0-based numbers. All reading goes through next(), which feeds the reader, keeps
 * depth_ in step and throws on malformed XML. nextStart(), nextStartWithin() and text() consume
 * its tokens, so the attributes of an element have to be read before any of them moves on.
 */
#include "vux/gdal/xlsx/XlsxXml.h"

#include "vux/gdal/DatasetError.h"

#include <climits>

namespace vuxgdal::xlsx {
namespace {

constexpr char kRelationships[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

} // namespace

XlsxXml::XlsxXml(const QByteArray &text, QString part)
    : reader_(text)
    , part_(std::move(part))
{}

// The reader starts without data, so the first next() finds a premature end and fetches the first
// piece.
XlsxXml::XlsxXml(std::unique_ptr<XlsxArchive::Stream> stream, QString part)
    : stream_(std::move(stream))
    , part_(std::move(part))
{}

QXmlStreamReader::TokenType XlsxXml::next()
{
    for (;;) {
        const auto token = reader_.readNext();
        if (token == QXmlStreamReader::DTD)
            throw DatasetError(
                QString("The part '%1' of the workbook declares a DTD, which a workbook never has.")
                    .arg(part_));
        if (token == QXmlStreamReader::StartElement)
            ++depth_;
        else if (token == QXmlStreamReader::EndElement)
            --depth_;
        if (token != QXmlStreamReader::Invalid)
            return token;
        // A premature end is how the reader asks for more data. An empty piece means that the
        // stream is drained, and it is dropped so that it is not read again.
        if (reader_.error() == QXmlStreamReader::PrematureEndOfDocumentError && stream_) {
            const QByteArray piece = stream_->read();
            if (!piece.isEmpty()) {
                reader_.addData(piece);
                continue;
            }
            stream_.reset();
        }
        // A part that the archive lacks reads as an empty one.
        if (reader_.error() == QXmlStreamReader::PrematureEndOfDocumentError && depth_ == 0)
            return QXmlStreamReader::EndDocument;
        // Also reached when the data ends while elements are still open, so a truncated part is an
        // error and not a short one.
        throw DatasetError(QString("The part '%1' of the workbook is no well-formed XML: %2.")
                               .arg(part_, reader_.errorString()));
    }
}

bool XlsxXml::nextStart()
{
    for (auto token = next(); token != QXmlStreamReader::EndDocument; token = next()) {
        if (token == QXmlStreamReader::StartElement)
            return true;
    }
    return false;
}

// Takes depth() as it was at the parent's start element. With 2, a child's end returns depth_ to 2
// and the search goes on, while the parent's end makes it 1 and stops. Deeper descendants are
// returned too.
bool XlsxXml::nextStartWithin(int depth)
{
    for (;;) {
        const auto token = next();
        if (token == QXmlStreamReader::StartElement)
            return true;
        if (token == QXmlStreamReader::EndDocument || depth_ < depth)
            return false;
    }
}

QString XlsxXml::attribute(const char *name) const
{
    return reader_.attributes().value(QLatin1String(name)).toString();
}

QString XlsxXml::relationAttribute(const char *name) const
{
    return reader_.attributes()
        .value(QLatin1String(kRelationships), QLatin1String(name))
        .toString();
}

// Call it at a start element; it consumes everything through the matching end.
QString XlsxXml::text()
{
    // Rich text keeps its runs in <t> elements, and the blanks between elements are no text.
    QString own;
    QString runs;
    bool hasRuns = false;
    // INT_MAX stands for being outside any <t>, as no depth reaches it.
    int runDepth = INT_MAX;
    const int depth = depth_;
    for (auto token = next(); depth_ >= depth && token != QXmlStreamReader::EndDocument;
         token = next()) {
        if (token == QXmlStreamReader::StartElement && reader_.name() == QLatin1String("rPh")) {
            // Phonetic guides are not part of the cell's text.
            const int inner = depth_;
            while (depth_ >= inner)
                next();
        } else if (token == QXmlStreamReader::StartElement
                   && reader_.name() == QLatin1String("t")) {
            hasRuns = true;
            runDepth = depth_;
        } else if (token == QXmlStreamReader::EndElement && depth_ < runDepth) {
            runDepth = INT_MAX;
        } else if (token == QXmlStreamReader::Characters) {
            if (depth_ >= runDepth)
                runs += reader_.text();
            else if (depth_ == depth)
                own += reader_.text();
        }
    }
    // An empty <t/> thus gives empty text rather than the blanks around it.
    return hasRuns ? runs : own;
}

// Letters count in base 26 with A as 1: "AB12" gives 1 * 26 + 2 = 28, so column 27, and row 11.
// The cap on the column also keeps long runs of letters from overflowing.
CellRef CellRef::parse(QStringView text)
{
    CellRef ref;
    int i = 0;
    int column = 0;
    while (i < text.size() && (text[i] == '$' || text[i].isLetter())) {
        if (text[i] != '$')
            column = column * 26 + (text[i].toUpper().unicode() - 'A' + 1);
        ++i;
        // Past any sheet: kept as such, so that a reader can refuse it.
        column = qMin(column, 1 << 20);
    }
    if (column > 0)
        ref.column = column - 1;
    if (i < text.size() && text[i] == '$')
        ++i;
    bool ok = false;
    const int row = text.mid(i).toInt(&ok);
    if (ok && row > 0)
        ref.row = row - 1;
    return ref;
}

QString columnLetters(int column)
{
    // There is no zero digit, hence the - 1 in each step: 27 gives "B", then 27 / 26 - 1 = 0 gives
    // "A", so "AB". A negative column gives empty text.
    QString letters;
    for (int n = column; n >= 0; n = n / 26 - 1)
        letters.prepend(QChar('A' + n % 26));
    return letters;
}

} // namespace vuxgdal::xlsx
