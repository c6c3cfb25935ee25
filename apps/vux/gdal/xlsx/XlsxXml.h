#pragma once

#include "vux/gdal/xlsx/XlsxArchive.h"

#include <QXmlStreamReader>

namespace vuxgdal::xlsx {

/// Qt's XML reader over a part of a workbook, fed piece by piece. A part that declares a DTD is
/// refused, since a workbook never has one and its entities could expand without bound.
class XlsxXml
{
public:
    /// The whole part, already in memory.
    XlsxXml(const QByteArray &text, QString part);
    /// A streamed part.
    XlsxXml(std::unique_ptr<XlsxArchive::Stream> stream, QString part);

    /// The next start element, or false at the end of the part. Throws DatasetError.
    bool nextStart();
    /// The next start element within the current element, or false at its end.
    bool nextStartWithin(int depth);
    int depth() const { return depth_; }
    QStringView name() const { return reader_.name(); }
    QString attribute(const char *name) const;
    /// Of an attribute in the relationship namespace, such as r:id.
    QString relationAttribute(const char *name) const;
    /// The text of the current element and all of its children.
    QString text();

private:
    QXmlStreamReader::TokenType next();

    std::unique_ptr<XlsxArchive::Stream> stream_;
    QXmlStreamReader reader_;
    QString part_;
    int depth_ = 0;
};

/// "B12" as 0-based column and row; -1 for a part that is missing.
struct CellRef
{
    int column = -1;
    int row = -1;
    static CellRef parse(QStringView text);
};

/// A1 letters of a 0-based column.
QString columnLetters(int column);

} // namespace vuxgdal::xlsx
