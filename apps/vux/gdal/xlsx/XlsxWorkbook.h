#pragma once

#include "vux/gdal/xlsx/XlsxArchive.h"

#include "platform/formats/CellRange.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <optional>

namespace vuxgdal::xlsx {

/// A rectangle of cells, read from A1 notation as the sheet picker reads it.
using CellRange = workbook::CellRange;

/// A sheet or a defined name of a workbook.
struct SheetInfo
{
    QString name;
    QString part;          ///< of the sheet's XML, "xl/worksheets/sheet1.xml"
    CellRange definedArea; ///< of a defined name; open for a sheet
    bool isDefinedName = false;
};

/// What a cell shows beside its value.
struct CellStyle
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool isDate = false;
    QString numberFormat;
    QString fontColor;
    QString fillColor;

    /// "bold;italic;number_format=0.00" and the like; empty when nothing is set.
    QString text() const;
};

/// A picture of a sheet: one that its drawing anchors to cells, or one placed in a cell.
struct Picture
{
    int column = 0; ///< of the cell that holds it, or of its anchor's first cell
    int row = 0;
    CellRange area; ///< the cells that it covers
    QString part;   ///< of its image, such as "xl/media/image1.png"
    QString format; ///< "PNG", "JPEG" and the like, from its first bytes
    int width = 0;  ///< in pixels; 0 where its format does not say
    int height = 0;
};

/// What a sheet keeps after its rows.
struct SheetTail
{
    QVector<CellRange> merged;
    QVector<QPair<CellRange, QString>> links; ///< an area and its target
    /// The area of the sheet's filter, its heading row first; empty when it has none.
    std::optional<CellRange> filterArea;
};

/// The parts of a workbook that all of its sheets share, read when it opens.
class XlsxWorkbook
{
public:
    /// Throws DatasetError.
    explicit XlsxWorkbook(const QString &path);

    const XlsxArchive &archive() const { return archive_; }
    const QVector<SheetInfo> &sheets() const { return sheets_; }
    QString sharedString(int index) const { return sharedStrings_.value(index); }
    /// Whether its dates count days from 1904 rather than from the end of 1899.
    bool usesDate1904() const { return usesDate1904_; }
    CellStyle style(int index) const { return styles_.value(index); }

    /// A sheet's comments and external hyperlinks by cell, from its relationships.
    QMap<QPair<int, int>, QString> comments(const SheetInfo &sheet) const;
    QHash<QString, QString> sheetRelationTargets(const SheetInfo &sheet) const;
    /// A sheet's merged areas and hyperlinks. Finding them inflates the sheet to its end, but
    /// parses only what stands around its rows, and once for the workbook.
    SheetTail tail(const SheetInfo &sheet) const;
    /// The pictures of a sheet, by the cell that holds them or where their anchor starts; of
    /// several there, the first. Only the first bytes of each image are read. Throws
    /// DatasetError.
    QMap<QPair<int, int>, Picture> pictures(const SheetInfo &sheet) const;
    /// The image of a picture as stored. The last one read is kept, so that the anchors and
    /// cells that share an image inflate it once. Throws DatasetError.
    QByteArray pictureBytes(const QString &part) const;

private:
    void readSheets();
    void readSharedStrings();
    void readStyles();
    QHash<QString, QString> relationTargets(const QString &part) const;
    /// The image part of each value metadata record, by its 0-based index; empty where a record
    /// leads to no image.
    QStringList valueImages() const;

    XlsxArchive archive_;
    QVector<SheetInfo> sheets_;
    bool usesDate1904_ = false;
    QStringList sharedStrings_;
    QVector<CellStyle> styles_;
    mutable QMutex tailsMutex_;
    mutable QHash<QString, SheetTail> tails_;
    mutable QMutex pictureMutex_;
    mutable QString keptPicturePart_;
    mutable QByteArray keptPicture_;
    mutable QSet<QString> picturesRead_;
};

/// The part named by a relationship's target, relative to the part that holds it.
QString resolvePart(const QString &fromPart, const QString &target);

} // namespace vuxgdal::xlsx
