/*
 * Fills tables with the formats that a mode, a kind and a filter let through. Rows are snapshots:
 * refill() takes the names from FormatUtil, offers() picks among them, makeRow() turns a metafile
 * into texts, and data() answers from rows_. Constructed models enter a shared list, which
 * updateFormats() walks after reloading the database. Making a model through the factory also
 * requests the hub's list, and a successful answer ends in updateFormats().
 */
#include "platform/formats/QVUXFormatModel.h"

#include "platform/core/QVUXLocalizer.h"
#include "platform/formats/FormatUtil.h"
#include "platform/formats/RemoteFormatManager.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>

#include <algorithm>

using ui::param::model::FormatUtil;

namespace {

// A QPointer turns null when its model is destroyed, so models need not sign off; the constructor
// clears out the null entries.
QList<QPointer<QVUXFormatModel>> &liveModels()
{
    static QList<QPointer<QVUXFormatModel>> models;
    return models;
}

/// Custom formats count as readers even while they cannot read, so that the user sees why.
bool isListedAsReader(const QString &format)
{
    const FormatUtil *util = FormatUtil::instance();
    return util->isValidReaderFormat(format) || util->isUserVXS(format)
           || util->isVUXStoreFormat(format);
}

QString extensionsText(const QString &format)
{
    QStringList extensions;
    for (const QString &extension : FormatUtil::instance()->formatExtensions(format))
        extensions << '.' + extension;
    extensions.sort();
    return extensions.join(", ");
}

QString datasetTypeText(const QString &type)
{
    const QHash<QString, QString> texts{
        {"FILE", QVUXFormatModel::tr("File")},
        {"FILEDIR", QVUXFormatModel::tr("File/Folder")},
        {"DIRONLY", QVUXFormatModel::tr("Folder")},
        {"URL", QVUXFormatModel::tr("URL")},
        {"FILE_OR_URL", QVUXFormatModel::tr("File/URL")},
        {"FILEURLDIR", QVUXFormatModel::tr("File/URL/Folder")},
        {"DATABASE", QVUXFormatModel::tr("Database")},
        {"NONE", QVUXFormatModel::tr("None")},
    };
    return texts.value(type, type);
}

QString originText(const QString &format)
{
    if (FormatUtil::instance()->isVUXStoreFormat(format))
        return QVUXFormatModel::tr("Hub");
    return FormatUtil::instance()->isUserVXS(format) ? QVUXFormatModel::tr("Custom")
                                                     : QVUXFormatModel::tr("Installed");
}

} // namespace

QVUXFormatModel *QVUXFormatModel::getFilteredFormatModel(Mode mode, Kind kind,
                                                         const FormatFilter &filter,
                                                         QObject *parent)
{
    // The request runs in the background, so the new model starts with the formats known by now
    // and is refilled when the list arrives.
    ui::hub::RemoteFormatManager::instance()->requestList();
    return new QVUXFormatModel(mode, kind, filter, parent);
}

void QVUXFormatModel::updateFormats()
{
    FormatUtil::instance()->loadFormats();
    // A copy: those who watch a model may make or delete others.
    const auto models = liveModels();
    // An entry can turn null in mid-loop when a watcher deletes its model. A model made meanwhile
    // is absent from the copy, but its constructor has filled it from the reloaded database.
    for (const auto &model : models) {
        if (model)
            model->refill();
    }
}

QVUXFormatModel::QVUXFormatModel(Mode mode, Kind kind, const FormatFilter &filter, QObject *parent)
    : QAbstractTableModel(parent)
    , mode_(mode)
    , kind_(kind)
    , filter_(filter)
{
    liveModels().removeAll(nullptr);
    liveModels().append(this);
    refill();
}

void QVUXFormatModel::refill()
{
    beginResetModel();
    rows_.clear();
    for (const QString &format : FormatUtil::instance()->formatNames()) {
        if (offers(format))
            rows_ << makeRow(format);
    }
    // Lower case keeps "ascii" ahead of "Bitmap", which a plain comparison would reverse. The
    // browse entry is appended after the sort because data() expects it in the last row.
    std::ranges::sort(rows_, {},
                      [](const Row &row) { return row.texts[LongNameColumn].toLower(); });
    if (kind_ == Kind::Completer)
        rows_ << Row{{FormatUtil::browseEntryText(), FormatUtil::browseEntryText()}, {}};
    endResetModel();
}

// The mode is tested first, so extraFormat gets past the list and the visibility but not past the
// mode. It is upper-cased before an exact comparison, which relies on upper-case format names.
bool QVUXFormatModel::offers(const QString &format) const
{
    const QVUXFormatMetafile metafile = FormatUtil::instance()->metafile(format);
    if ((mode_ == Mode::Readers && !isListedAsReader(format))
        || (mode_ == Mode::Writers && !metafile.supports(FormatDirection::Writer)))
        return false;
    if (format == filter_.extraFormat.toUpper())
        return true;

    const bool isListed = filter_.list.contains(format, Qt::CaseInsensitive);
    const bool isVisible =
        kind_ == Kind::GalleryWithHiddenFormats || metafile.property("VISIBLE") == "YES";
    switch (filter_.listMode) {
    case FormatFilter::ListMode::Exclude:
        return isVisible && !isListed;
    // Visibility is not asked here: a hidden format that the list names is offered, and an empty
    // list offers nothing but extraFormat.
    case FormatFilter::ListMode::Only:
        return isListed;
    case FormatFilter::ListMode::Type:
        // One whole word has to match: with "ONE TWO" as the property, the filter "two" fits but
        // "tw" does not.
        return isVisible
               && metafile.property("FORMAT_TYPE")
                      .split(' ')
                      .contains(filter_.list.value(0), Qt::CaseInsensitive);
    case FormatFilter::ListMode::None:
        break;
    }
    return isVisible;
}

QVUXFormatModel::Row QVUXFormatModel::makeRow(const QString &format) const
{
    const FormatUtil *util = FormatUtil::instance();
    const QVUXFormatMetafile metafile = util->metafile(format);
    const auto mark = [](bool yes) { return yes ? tr("Yes") : QString(); };
    const bool reads = isListedAsReader(format);

    Row row;
    row.texts[LongNameColumn] = QVUXLocalizer::localize(util->longName(format));
    row.texts[ShortNameColumn] = format;
    // A format that no library here reads or writes says so in its file.
    const auto works = [&](FormatDirection direction) {
        // parameter() falls back on the record, so an entry there can clear both marks, while one
        // in the reader or writer section clears that direction's mark only.
        return metafile.parameter("UNAVAILABLE", direction).isEmpty();
    };
    row.texts[ReadColumn] = mark(reads && works(FormatDirection::Reader));
    row.texts[WriteColumn] =
        mark(metafile.supports(FormatDirection::Writer) && works(FormatDirection::Writer));
    row.texts[ExtensionsColumn] = extensionsText(format);
    row.texts[CoordSysColumn] = mark(metafile.property("COORD_SYSTEM_AWARE") == "YES");
    row.texts[DatasetTypeColumn] = datasetTypeText(metafile.property("DATASET_TYPE"));
    row.texts[OriginColumn] = originText(format);
    row.texts[FamilyColumn] = metafile.property("FORMAT_FAMILY");
    // The flag is true only for a listed reader in a model that is not for writers. With
    // ReadersAndWriters, a format that does both therefore shows the messages of one direction.
    row.error = util->errorMessages(format, formatDirection(reads && mode_ != Mode::Writers))
                    .values()
                    .join('\n');
    return row;
}

bool QVUXFormatModel::isFormatInModel(const QString &format) const
{
    return std::ranges::any_of(
        rows_, [&](const Row &row) { return row.texts[ShortNameColumn] == format; });
}

int QVUXFormatModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_.size();
}

int QVUXFormatModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QVUXFormatModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Row &row = rows_[index.row()];
    const int column = index.column();
    // Marks are left out of FilterRole, so that a search for "yes" does not match them; SortRole
    // still gives their text.
    const bool isMark = column == ReadColumn || column == WriteColumn || column == CoordSysColumn;
    const bool isBrowseEntry = kind_ == Kind::Completer && index.row() == rows_.size() - 1;

    if (role == Qt::DisplayRole || role == Qt::EditRole || role == SortRole
        || (role == FilterRole && !isMark))
        return row.texts[column];
    if (role == ShortNameRole)
        return row.texts[ShortNameColumn];
    if (role == Qt::ToolTipRole && !row.error.isEmpty())
        return row.error;
    // Only the colour is that of a disabled entry: flags() is not overridden, so the row can still
    // be selected.
    if (role == Qt::ForegroundRole && !row.error.isEmpty())
        return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    if (role == Qt::FontRole && isBrowseEntry) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}

QVariant QVUXFormatModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The titles have to stay in the order of the Column enum.
    const QStringList titles{tr("Description"), tr("Short Name"), tr("Read"),
                             tr("Write"),       tr("Extensions"), tr("Coord. Sys."),
                             tr("Type"),        tr("Origin"),     tr("Family")};
    return titles.value(section);
}
