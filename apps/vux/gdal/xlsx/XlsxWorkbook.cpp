/*
 * Reads a workbook's zipped parts into a list of tables, shared strings and cell styles, and looks
 * up comments, pictures, merged areas and links on request. The constructor fills the first three
 * once, and the sheet rows later index into the strings and styles. The other lookups start from a
 * SheetInfo, follow the relationships of its part and parse what they find anew, except that
 * tail() and pictureBytes() keep results behind mutexes. Parts refer to one another by
 * relationship ids and by position, so the lists built here must keep the order and the gaps of
 * the XML.
 */
#include "vux/gdal/xlsx/XlsxWorkbook.h"

#include "vux/gdal/DatasetError.h"
#include "vux/gdal/xlsx/XlsxSheetRows.h"
#include "vux/gdal/xlsx/XlsxXml.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cstdlib>
#include <optional>

#include <cpl_error.h>

namespace vuxgdal::xlsx {
namespace {

constexpr char kWorkbookPart[] = "xl/workbook.xml";

/// The built-in number formats that show dates and times.
bool isDateFormatId(int id)
{
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
}

bool isDateFormatCode(QString code)
{
    code.remove(QRegularExpression(R"("[^"]*"|\[[^\]]*\]|\\.)"));
    return code.contains(QRegularExpression("[dmyhs]", QRegularExpression::CaseInsensitiveOption));
}

// The relationships of a part stand in a _rels folder beside it: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels". Without a slash, lastIndexOf() gives -1 and the folder is empty,
// which still works out.
QString relationsPartOf(const QString &part)
{
    const int slash = part.lastIndexOf('/');
    return part.left(slash + 1) + "_rels/" + part.mid(slash + 1) + ".rels";
}

} // namespace

// Joins what differs from a plain cell, such as "bold;fill_color=FFFFFF00". A style with nothing
// set gives an empty text.
QString CellStyle::text() const
{
    QStringList parts;
    if (bold)
        parts << "bold";
    if (italic)
        parts << "italic";
    if (underline)
        parts << "underline";
    if (!fontColor.isEmpty())
        parts << "font_color=" + fontColor;
    if (!fillColor.isEmpty())
        parts << "fill_color=" + fillColor;
    if (!numberFormat.isEmpty() && numberFormat != "General")
        parts << "number_format=" + numberFormat;
    return parts.join(';');
}

// A target with a leading slash counts from the archive's root, any other from the folder of the
// part that names it: "../media/image1.png" in "xl/drawings/drawing1.xml" becomes
// "xl/media/image1.png". The result has no leading slash, as the archive's names are looked up
// without one.
QString resolvePart(const QString &fromPart, const QString &target)
{
    if (target.startsWith('/'))
        return target.mid(1);
    const QString folder = fromPart.left(fromPart.lastIndexOf('/') + 1);
    return QDir::cleanPath(folder + target);
}

XlsxWorkbook::XlsxWorkbook(const QString &path)
    : archive_(path)
{
    if (!archive_.contains(kWorkbookPart))
        throw DatasetError(QString("'%1' is a zip archive but no workbook.").arg(path));
    readSheets();
    readSharedStrings();
    readStyles();
}

// Maps relationship ids to part names for a part. Ids are unique within one relationships part
// only, so a map must not be used for the ids of another part.
QHash<QString, QString> XlsxWorkbook::relationTargets(const QString &part) const
{
    QHash<QString, QString> targets;
    const QString relations = relationsPartOf(part);
    XlsxXml xml(archive_.readAll(relations), relations);
    while (xml.nextStart()) {
        if (xml.name() != QLatin1String("Relationship"))
            continue;
        const QString target = xml.attribute("Target");
        // An external target is an address, not a part. It stays as written, since resolving it
        // would put a folder before it and clean its slashes.
        targets.insert(xml.attribute("Id"), xml.attribute("TargetMode") == "External"
                                                ? target
                                                : resolvePart(part, target));
    }
    return targets;
}

// Fills sheets_ with the sheets in workbook order and, after them, the defined names that cover
// one area of a listed sheet. Names are collected first and matched last, so the map of parts is
// built from real sheets alone.
void XlsxWorkbook::readSheets()
{
    const QHash<QString, QString> targets = relationTargets(kWorkbookPart);
    // Chart sheets and dialog sheets hold no cells: they are no tables.
    QSet<QString> cellless;
    {
        // The relationships are read a second time here because relationTargets() gives the
        // targets but drops the types.
        const QString relations = relationsPartOf(kWorkbookPart);
        XlsxXml xml(archive_.readAll(relations), relations);
        while (xml.nextStart()) {
            const QString type = xml.attribute("Type");
            if (xml.name() == QLatin1String("Relationship")
                && (type.endsWith("/chartsheet") || type.endsWith("/dialogsheet")))
                cellless.insert(xml.attribute("Id"));
        }
    }
    XlsxXml xml(archive_.readAll(kWorkbookPart), kWorkbookPart);
    QVector<SheetInfo> names;
    while (xml.nextStart()) {
        if (xml.name() == QLatin1String("workbookPr")) {
            const QString system = xml.attribute("date1904");
            usesDate1904_ = system == QLatin1String("1") || system == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet")) {
            // The id ties a sheet to its part; the order of the sheets and the numbers in the part
            // names need not agree.
            const QString id = xml.relationAttribute("id");
            if (!cellless.contains(id))
                sheets_.append({xml.attribute("name"), targets.value(id)});
        } else if (xml.name() == QLatin1String("definedName")) {
            const QString name = xml.attribute("name");
            const QString reference = xml.text();
            // Names of the application's own (print areas, filters) and formulas are no ranges.
            if (name.startsWith("_xlnm.") || reference.contains(','))
                continue;
            // The last "!" parts sheet and area, since a quoted sheet name may hold one itself.
            const int bang = reference.lastIndexOf('!');
            QString sheet = reference.left(bang);
            // A quoted sheet name doubles its apostrophes: 'Bob''s data'!$A$1:$B$9 names the sheet
            // Bob's data. It must be undone here, or the lookup among the sheets' own names below
            // finds nothing.
            if (sheet.startsWith('\'') && sheet.endsWith('\''))
                sheet = sheet.mid(1, sheet.size() - 2).replace("''", "'");
            const CellRange area = CellRange::fromA1OrOpen(reference.mid(bang + 1));
            // Without a "!" there is no sheet to look in, and without a first column and row there
            // is no corner to start from.
            if (bang < 0 || area.startColumn < 0 || area.startRow < 0)
                continue;
            // The part stays empty until the sheets are all known; the text before the last slash
            // is the key to find it by.
            names.append({sheet + '/' + name, {}, area, true});
        }
    }
    // Of two sheets of one name, the last holds.
    QHash<QString, QString> parts;
    for (const SheetInfo &own : std::as_const(sheets_))
        parts.insert(own.name, own.part);
    for (SheetInfo &name : names) {
        // A name "Data/Totals" looks up "Data" and shares that sheet's part. A name on a sheet
        // that is not listed, such as a chart sheet, finds no part and is left out.
        name.part = parts.value(name.name.left(name.name.lastIndexOf('/')));
        if (!name.part.isEmpty())
            sheets_.append(name);
    }
}

// Cells refer to these texts by position, so an empty item must be kept too: dropping one would
// shift the texts after it.
void XlsxWorkbook::readSharedStrings()
{
    const QString part = "xl/sharedStrings.xml";
    XlsxXml xml(archive_.readAll(part), part);
    while (xml.nextStart()) {
        if (xml.name() == QLatin1String("si"))
            sharedStrings_ << xml.text();
    }
}

// Builds one CellStyle for each xf of cellXfs, in order, since a cell's "s" is the position in
// that list. The part lists number formats, fonts and fills before cellXfs, so one pass is enough
// to look them up.
void XlsxWorkbook::readStyles()
{
    const QString part = "xl/styles.xml";
    XlsxXml xml(archive_.readAll(part), part);
    QHash<int, QString> formats;
    struct Font
    {
        bool bold = false, italic = false, underline = false;
        QString color;
    };
    QVector<Font> fonts;
    QVector<QString> fills;
    QString section;
    while (xml.nextStart()) {
        const QStringView name = xml.name();
        if (name == QLatin1String("numFmt")) {
            formats.insert(xml.attribute("numFmtId").toInt(), xml.attribute("formatCode"));
        } else if (name == QLatin1String("fonts") || name == QLatin1String("fills")
                   || name == QLatin1String("cellXfs") || name == QLatin1String("cellStyleXfs")) {
            // The same element names occur in several lists. Remembering the list keeps the xf
            // entries of cellStyleXfs out of styles_, and the fonts and fills of conditional
            // formats, which come after cellXfs, out of the indexed ones.
            section = name.toString();
        } else if (name == QLatin1String("font") && section == "fonts") {
            // An entry is added even if nothing follows in it, because fontId counts positions.
            fonts.append(Font{});
        } else if (section == "fonts" && !fonts.isEmpty()) {
            // A bare <b/> has no val and means bold; val="0" turns it off. Italic works alike, and
            // underline is off for "none".
            if (name == QLatin1String("b"))
                fonts.last().bold = xml.attribute("val") != "0";
            else if (name == QLatin1String("i"))
                fonts.last().italic = xml.attribute("val") != "0";
            else if (name == QLatin1String("u"))
                fonts.last().underline = xml.attribute("val") != "none";
            else if (name == QLatin1String("color"))
                fonts.last().color = xml.attribute("rgb");
        } else if (name == QLatin1String("fill") && section == "fills") {
            // A fill without a foreground colour keeps an empty text and so its place in the
            // fillId count.
            fills.append(QString());
        } else if (name == QLatin1String("fgColor") && section == "fills" && !fills.isEmpty()) {
            fills.last() = xml.attribute("rgb");
        } else if (name == QLatin1String("xf") && section == "cellXfs") {
            CellStyle style;
            // value() gives a plain font for an index outside the list, and an empty colour for
            // such a fill below.
            const Font font = fonts.value(xml.attribute("fontId").toInt());
            style.bold = font.bold;
            style.italic = font.italic;
            style.underline = font.underline;
            // Black is every font's colour unless it says otherwise.
            if (font.color != "FF000000")
                style.fontColor = font.color;
            style.fillColor = fills.value(xml.attribute("fillId").toInt());
            const int format = xml.attribute("numFmtId").toInt();
            style.numberFormat = formats.value(format);
            // A format defined in the part goes by its code, and an id without a definition by the
            // built-in ranges. So 164 with "yyyy-mm-dd" is a date by its letters, and 14 without
            // an entry is one by its number.
            style.isDate = formats.contains(format) ? isDateFormatCode(style.numberFormat)
                                                    : isDateFormatId(format);
            // Built-in formats have no code in the part, so a date among them gets this word to
            // show up in CellStyle::text().
            if (style.isDate && style.numberFormat.isEmpty())
                style.numberFormat = "date";
            styles_.append(style);
        }
    }
}

// Collects a sheet's comments by 0-based column and row, in that order. If two comments name the
// same cell, the one inserted later replaces the other.
QMap<QPair<int, int>, QString> XlsxWorkbook::comments(const SheetInfo &sheet) const
{
    QMap<QPair<int, int>, QString> comments;
    const QHash<QString, QString> targets = relationTargets(sheet.part);
    for (const QString &target : targets) {
        // The parts are told by file name: "comments1.xml" passes, while "threadedComment1.xml"
        // does not start with the word and is passed over.
        if (!QFileInfo(target).fileName().startsWith("comment") || !target.endsWith(".xml"))
            continue;
        XlsxXml xml(archive_.readAll(target), target);
        while (xml.nextStart()) {
            if (xml.name() != QLatin1String("comment"))
                continue;
            const CellRef ref = CellRef::parse(xml.attribute("ref"));
            comments.insert({ref.column, ref.row}, xml.text());
        }
    }
    return comments;
}

namespace {

constexpr char kDrawingRelation[] = "/drawing";

// Reads size bytes as a number, highest first: 01 02 gives 258. The caller must have checked that
// at + size lies within the bytes. The cast to quint8 keeps a byte above 127 from being extended
// with its sign.
quint32 bigEndian(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

// Takes the same bytes from the last to the first, so 01 02 gives 513. The same bounds hold for
// the caller.
quint32 littleEndian(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(at + i));
    return value;
}

/// The format and size of an image from its first bytes; every offset is checked before it is
/// read, and a size that cannot be found stays 0.
void describeImage(Picture &picture, const QByteArray &b)
{
    // Width and height are four bytes each at 16 and 20, hence the 24 bytes asked for. The limits
    // of the other formats follow from their last field in the same way.
    if (b.startsWith("\x89PNG\r\n\x1a\n") && b.size() >= 24) {
        picture.format = "PNG";
        picture.width = int(bigEndian(b, 16, 4));
        picture.height = int(bigEndian(b, 20, 4));
    } else if (b.startsWith("GIF8") && b.size() >= 10) {
        picture.format = "GIF";
        picture.width = int(littleEndian(b, 6, 2));
        picture.height = int(littleEndian(b, 8, 2));
    } else if (b.startsWith("BM") && b.size() >= 26) {
        picture.format = "BMP";
        picture.width = int(littleEndian(b, 18, 4));
        // A bitmap stored from the top row down has a negative height; its size is the absolute
        // value.
        picture.height = int(std::abs(qint32(littleEndian(b, 22, 4))));
    } else if (b.startsWith("\xff\xd8")) {
        picture.format = "JPEG";
        // The frame header of the first frame gives the size.
        for (int at = 2; at + 9 < b.size();) {
            if (quint8(b.at(at)) != 0xff) {
                ++at;
                continue;
            }
            const int marker = quint8(b.at(at + 1));
            const int length = int(bigEndian(b, at + 2, 2));
            // C0 to CF are frame headers apart from C4, C8 and CC, which mark tables or are
            // reserved and carry no size.
            if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8
                && marker != 0xcc) {
                picture.height = int(bigEndian(b, at + 5, 2));
                picture.width = int(bigEndian(b, at + 7, 2));
                break;
            }
            // The length counts its own two bytes, so a smaller one is no segment and the walk
            // ends with the size left at 0.
            if (length < 2)
                break;
            // Steps over the two marker bytes and the segment. With the first marker at 2 and a
            // length of 16, the next is at 20.
            at += 2 + length;
        }
    } else {
        // No known signature: the name must do, so "image1.emf" gives "EMF" with a size of 0.
        picture.format = QFileInfo(picture.part).suffix().toUpper();
    }
}

/// A non-negative index from its text, or -1.
int indexOf(const QString &text)
{
    bool ok = false;
    const int index = text.toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

} // namespace

// Gives, for the value metadata of cells, the part of the image it leads to: entry vm - 1 belongs
// to a cell with that vm. Entries without an image are empty, and the whole list is empty if there
// is no image at all. The path runs from a metadata block to a future record, a rich value, the
// image key of its structure, a position in the relations list and at last the part.
QStringList XlsxWorkbook::valueImages() const
{
    // The parts of the chain, as the workbook's relationships name them or by their usual names.
    QString metadata = "xl/metadata.xml";
    QString values = "xl/richData/rdrichvalue.xml";
    QString structures = "xl/richData/rdrichvaluestructure.xml";
    QString valueRelations = "xl/richData/richValueRel.xml";
    {
        const QString relations = relationsPartOf(kWorkbookPart);
        XlsxXml xml(archive_.readAll(relations), relations);
        while (xml.nextStart()) {
            if (xml.name() != QLatin1String("Relationship")
                || xml.attribute("TargetMode") == "External")
                continue;
            const QString type = xml.attribute("Type");
            const QString target = resolvePart(kWorkbookPart, xml.attribute("Target"));
            if (type.endsWith("/sheetMetadata"))
                metadata = target;
            else if (type.endsWith("/rdRichValue"))
                values = target;
            else if (type.endsWith("/rdRichValueStructure"))
                structures = target;
            else if (type.endsWith("/richValueRel"))
                valueRelations = target;
        }
    }
    if (!archive_.contains(metadata) || !archive_.contains(values))
        return {};

    // Each value metadata block names a metadata type (1-based) and a record of it (0-based); a
    // rich value's record gives the rich value's index.
    QStringList types;
    QHash<QString, QVector<int>> futureRecords;
    QVector<QPair<int, int>> blocks;
    {
        XlsxXml xml(archive_.readAll(metadata), metadata);
        // A bk element stands in all of these lists, so the current one decides where it counts.
        // Those of cellMetadata must not be added, or the blocks would no longer match the cells'
        // vm.
        enum { Other, Future, Value } section = Other;
        QString futureName;
        while (xml.nextStart()) {
            const QStringView name = xml.name();
            if (name == QLatin1String("metadataType")) {
                types << xml.attribute("name");
            } else if (name == QLatin1String("futureMetadata")) {
                section = Future;
                futureName = xml.attribute("name");
            } else if (name == QLatin1String("valueMetadata")) {
                section = Value;
            } else if (name == QLatin1String("cellMetadata")) {
                section = Other;
            } else if (name == QLatin1String("bk")) {
                if (section == Future)
                    futureRecords[futureName].append(-1);
                else if (section == Value)
                    blocks.append({-1, -1});
            } else if (name == QLatin1String("rvb") && section == Future
                       && !futureRecords[futureName].isEmpty()) {
                futureRecords[futureName].last() = indexOf(xml.attribute("i"));
            } else if (name == QLatin1String("rc") && section == Value && !blocks.isEmpty()
                       && blocks.last().first < 0) {
                blocks.last() = {indexOf(xml.attribute("t")), indexOf(xml.attribute("v"))};
            }
        }
    }

    // The rich values: a structure's index and the values in its keys' order.
    QVector<QPair<int, QStringList>> richValues;
    {
        XlsxXml xml(archive_.readAll(values), values);
        while (xml.nextStart()) {
            if (xml.name() == QLatin1String("rv")) {
                richValues.append(qMakePair(indexOf(xml.attribute("s")), QStringList()));
            } else if (xml.name() == QLatin1String("v") && !richValues.isEmpty()) {
                // Empty values are kept as well, since a field is found by its position among the
                // keys.
                richValues.last().second << xml.text();
            }
        }
    }
    // Of each structure, where its key of a local image stands.
    QVector<int> imageKeys;
    {
        XlsxXml xml(archive_.readAll(structures), structures);
        int key = 0;
        while (xml.nextStart()) {
            if (xml.name() == QLatin1String("s")) {
                imageKeys.append(-1);
                key = 0;
            } else if (xml.name() == QLatin1String("k") && !imageKeys.isEmpty()) {
                if (xml.attribute("n") == QLatin1String("_rvRel:LocalImageIdentifier"))
                    imageKeys.last() = key;
                // Counts keys of every name, so that the position matches the field list of a rich
                // value.
                ++key;
            }
        }
    }
    // The images that the rich values name by their 0-based index.
    QStringList images;
    if (archive_.contains(valueRelations)) {
        const QHash<QString, QString> targets = archive_.contains(relationsPartOf(valueRelations))
                                                    ? relationTargets(valueRelations)
                                                    : QHash<QString, QString>();
        XlsxXml xml(archive_.readAll(valueRelations), valueRelations);
        while (xml.nextStart()) {
            // A relation without a target adds an empty text rather than nothing, which keeps the
            // later positions right.
            if (xml.name() == QLatin1String("rel"))
                images << targets.value(xml.relationAttribute("id"));
        }
    }

    QStringList found;
    bool any = false;
    // An example: vm 1 is block {1, 0}; type 1 is XLRICHVALUE, whose record 0 names rich value 0;
    // its structure has the image key at 0, and field 0 is "0", so images[0] is the part.
    for (const auto &[type, record] : std::as_const(blocks)) {
        QString image;
        // Indices of -1 or past the end need no check of their own here: value() turns them into
        // an empty name or -1, which the next condition rejects.
        const int richValue = futureRecords.value(types.value(type - 1)).value(record, -1);
        if (type >= 1 && types.value(type - 1) == QLatin1String("XLRICHVALUE") && richValue >= 0
            && richValue < richValues.size()) {
            const auto &[structure, fields] = richValues.at(richValue);
            const int key = imageKeys.value(structure, -1);
            if (key >= 0 && key < fields.size()) {
                const int at = indexOf(fields.at(key));
                if (at >= 0 && at < images.size() && archive_.contains(images.at(at)))
                    image = images.at(at);
            }
        }
        any = any || !image.isEmpty();
        // Added for blocks without an image too, because a cell's vm counts them.
        found << image;
    }
    return any ? found : QStringList();
}

// Gives an image's bytes and keeps the last one, so that repeated reads of one part inflate it
// once. The lock is held through the read, so callers on other threads wait instead of inflating
// beside it.
QByteArray XlsxWorkbook::pictureBytes(const QString &part) const
{
    const QMutexLocker locker(&pictureMutex_);
    if (keptPicturePart_ == part) {
        archive_.charge(part, keptPicture_.size());
        return keptPicture_;
    }
    // The old image goes before the new one is read, so the two are not both held here. The name
    // is set after the read: if readAll() throws, no name stands beside bytes that are not its
    // own.
    keptPicture_.clear();
    keptPicturePart_.clear();
    keptPicture_ = archive_.readAll(part);
    keptPicturePart_ = part;
    // An image inflated anew, after another, counts again.
    if (picturesRead_.contains(part))
        archive_.charge(part, keptPicture_.size());
    picturesRead_.insert(part);
    return keptPicture_;
}

// Finds one picture a cell, keyed by column and row. Pictures in cells come first and then those
// of the drawings, and a cell that has one already keeps it.
QMap<QPair<int, int>, Picture> XlsxWorkbook::pictures(const SheetInfo &sheet) const
{
    // Enough of an image for its format and size; a JPEG's frame header may stand behind a
    // thumbnail of its own.
    constexpr qint64 kHeadSize = 256 << 10;
    // One image may stand in many cells. Its head is read once, and a failure is kept as an empty
    // optional so that its warning is given once as well.
    QHash<QString, std::optional<Picture>> described;
    // False for an image that is left out.
    const auto describe = [&](Picture &picture) {
        auto found = described.constFind(picture.part);
        if (found == described.cend()) {
            std::optional<Picture> description = Picture();
            description->part = picture.part;
            try {
                describeImage(*description, archive_.readImageHead(picture.part, kHeadSize));
            } catch (const DatasetError &error) {
                CPLError(CE_Warning, CPLE_AppDefined, "%s The picture is left out.", error.what());
                description.reset();
            }
            found = described.insert(picture.part, description);
        }
        if (!*found)
            return false;
        picture.format = (*found)->format;
        picture.width = (*found)->width;
        picture.height = (*found)->height;
        return true;
    };
    QMap<QPair<int, int>, Picture> pictures;
    // Pictures placed in cells: a cell's value metadata leads through the rich values to its image.
    if (const QStringList images = valueImages(); !images.isEmpty()) {
        XlsxSheetRows rows(*this, sheet);
        Row row;
        while (rows.next(row)) {
            for (const Cell &cell : std::as_const(row.cells)) {
                // A cell without metadata has 0 and asks for entry -1, which value() answers with
                // an empty text.
                const QString part = images.value(cell.valueMetadata - 1);
                if (cell.valueMetadata < 1 || part.isEmpty()
                    || pictures.contains({cell.column, row.index}))
                    continue;
                Picture picture;
                picture.column = cell.column;
                picture.row = row.index;
                picture.area = {cell.column, row.index, cell.column, row.index};
                picture.part = part;
                // Described after the checks above, so that no image is read for a cell that is
                // taken.
                if (describe(picture))
                    pictures.insert({cell.column, row.index}, picture);
            }
        }
    }
    const QString relations = relationsPartOf(sheet.part);
    if (!archive_.contains(relations))
        return pictures;
    // The drawings that the sheet's relationships name.
    QStringList drawings;
    {
        XlsxXml xml(archive_.readAll(relations), relations);
        while (xml.nextStart()) {
            if (xml.name() == QLatin1String("Relationship")
                && xml.attribute("Type").endsWith(kDrawingRelation)
                && xml.attribute("TargetMode") != "External")
                drawings << resolvePart(sheet.part, xml.attribute("Target"));
        }
    }
    for (const QString &drawing : std::as_const(drawings)) {
        if (!archive_.contains(drawing))
            continue;
        const QHash<QString, QString> images = archive_.contains(relationsPartOf(drawing))
                                                   ? relationTargets(drawing)
                                                   : QHash<QString, QString>();
        XlsxXml xml(archive_.readAll(drawing), drawing);
        while (xml.nextStart()) {
            const QStringView name = xml.name();
            // Other anchors have no starting cell to key a picture by.
            if (name != QLatin1String("twoCellAnchor") && name != QLatin1String("oneCellAnchor"))
                continue;
            Picture picture;
            CellRef from, to;
            QString embedded;
            const int depth = xml.depth();
            // Bound to the anchor's depth, so the walk ends with this anchor and leaves the next
            // one to the outer loop.
            while (xml.nextStartWithin(depth)) {
                const QStringView inner = xml.name();
                if (inner == QLatin1String("from") || inner == QLatin1String("to")) {
                    CellRef &corner = inner == QLatin1String("from") ? from : to;
                    const int cornerDepth = xml.depth();
                    while (xml.nextStartWithin(cornerDepth)) {
                        if (xml.name() == QLatin1String("col"))
                            corner.column = xml.text().toInt();
                        else if (xml.name() == QLatin1String("row"))
                            corner.row = xml.text().toInt();
                    }
                } else if (inner == QLatin1String("blip")) {
                    embedded = xml.relationAttribute("embed");
                }
            }
            picture.part = images.value(embedded);
            // An image that is linked rather than embedded has no embed id and is left out, as is
            // one whose part the archive does not hold.
            if (embedded.isEmpty() || from.column < 0 || from.row < 0
                || !archive_.contains(picture.part))
                continue;
            picture.column = from.column;
            picture.row = from.row;
            // A oneCellAnchor has no "to". Taking the larger value keeps the area at least one
            // cell: from column 2, row 4 alone it is {2, 4, 2, 4}.
            picture.area = {from.column, from.row, std::max(to.column, from.column),
                            std::max(to.row, from.row)};
            if (!pictures.contains({picture.column, picture.row}) && describe(picture))
                pictures.insert({picture.column, picture.row}, picture);
        }
    }
    return pictures;
}

QHash<QString, QString> XlsxWorkbook::sheetRelationTargets(const SheetInfo &sheet) const
{
    return relationTargets(sheet.part);
}

} // namespace vuxgdal::xlsx

namespace vuxgdal::xlsx {

// Reads what a sheet's part holds beside its rows: merged areas, the filter and links. The rows
// are cut out of the text as it streams, so they are neither parsed nor held whole. The result is
// kept by part, so a sheet and the defined names on it share one.
SheetTail XlsxWorkbook::tail(const SheetInfo &sheet) const
{
    {
        // Held for the lookup only. Two threads may then read the same part at once, and the later
        // insert replaces an equal result.
        const QMutexLocker locker(&tailsMutex_);
        if (const auto found = tails_.constFind(sheet.part); found != tails_.cend())
            return *found;
    }
    // The rows never hold the end tag of their own element: a text's "<" is always escaped. So
    // the part without its rows is the text before "<sheetData" and after "</sheetData>".
    static const QByteArray kStart = "<sheetData";
    static const QByteArray kEnd = "</sheetData>";
    const std::unique_ptr<XlsxArchive::Stream> stream = archive_.open(sheet.part);
    QByteArray head;
    QByteArray rest;
    bool inRows = false;
    bool pastRows = false;
    for (QByteArray piece = stream->read(); !piece.isEmpty(); piece = stream->read()) {
        rest += piece;
        if (!inRows && !pastRows) {
            const int start = int(rest.indexOf(kStart));
            // The text so far stays in rest, so a start tag split between two pieces is found with
            // the next one.
            if (start < 0)
                continue;
            head = rest.left(start);
            rest.remove(0, start);
            inRows = true;
        }
        if (inRows) {
            const int end = int(rest.indexOf(kEnd));
            if (end < 0) {
                // Keep what an end tag split between two pieces needs.
                rest = rest.right(kEnd.size() - 1);
                continue;
            }
            rest.remove(0, end + kEnd.size());
            inRows = false;
            pastRows = true;
        }
    }
    SheetTail tail;
    if (inRows) {
        // "<sheetData/>": no rows, so nothing that an area or a link could cover.
        const QMutexLocker locker(&tailsMutex_);
        tails_.insert(sheet.part, tail);
        return tail;
    }
    // The cut takes the whole sheetData element with both its tags, so the two remaining ends join
    // to well-formed XML. Without such an element, head is empty and rest is the entire part.
    XlsxXml xml(head + rest, sheet.part);
    const QHash<QString, QString> targets = sheetRelationTargets(sheet);
    while (xml.nextStart()) {
        const QStringView name = xml.name();
        if (name == QLatin1String("mergeCell")) {
            tail.merged << CellRange::fromA1OrOpen(xml.attribute("ref"));
        } else if (name == QLatin1String("autoFilter")) {
            tail.filterArea = CellRange::fromA1(xml.attribute("ref"));
        } else if (name == QLatin1String("hyperlink")) {
            const QString id = xml.relationAttribute("id");
            const QString location = xml.attribute("location");
            QString target = targets.value(id);
            // A place within a document follows "#". A link inside the workbook has no
            // relationship, so its target is just "#Sheet2!A1".
            if (!location.isEmpty())
                target += '#' + location;
            const CellRange area = CellRange::fromA1OrOpen(xml.attribute("ref"));
            if (area.startColumn >= 0 && area.startRow >= 0)
                tail.links.append({area, target});
        }
    }
    const QMutexLocker locker(&tailsMutex_);
    tails_.insert(sheet.part, tail);
    return tail;
}

} // namespace vuxgdal::xlsx
