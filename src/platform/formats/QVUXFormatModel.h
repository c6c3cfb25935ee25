#pragma once

#include "vuxplatform_export.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

#include <array>

namespace ui::param::model {

enum class FormatGalleryMode { Readers = 0, Writers = 1, ReadersAndWriters = 2 };
enum class FormatGalleryButtons { MoreFormats = 0, CustomFormats = 1 };

} // namespace ui::param::model

/// Which formats a QVUXFormatModel offers.
struct FormatFilter
{
    enum class ListMode {
        None,
        Exclude, ///< the list names the formats to leave out
        Only,    ///< the list names the only formats to offer
        Type,    ///< the list holds one word of the formats' "FORMAT_TYPE"
    };

    ListMode listMode = ListMode::None;
    QStringList list = {};
    QString extraFormat = {}; ///< offered whatever the list says, even when it is hidden
};

/// The formats of the format database as a table, for galleries and completers. The tool tip of a
/// format that cannot be used says why.
class VUXPLATFORM_EXPORT QVUXFormatModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Mode = ui::param::model::FormatGalleryMode;

    enum class Kind {
        Gallery,
        GalleryWithHiddenFormats,
        Completer, ///< ends with the browse entry
    };
    enum Column {
        LongNameColumn,
        ShortNameColumn,
        ReadColumn,
        WriteColumn,
        ExtensionsColumn,
        CoordSysColumn,
        DatasetTypeColumn,
        OriginColumn,
        FamilyColumn,
        ColumnCount
    };
    enum Role {
        FilterRole = Qt::UserRole + 2, ///< the cell's text, where it makes sense to search for it
        SortRole,
        ShortNameRole,
    };

    static QVUXFormatModel *getFilteredFormatModel(Mode mode, Kind kind, const FormatFilter &filter,
                                                   QObject *parent);

    /// Reads the format database again and refills every model.
    static void updateFormats();

    bool isFormatInModel(const QString &format) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        std::array<QString, ColumnCount> texts;
        QString error;
    };

    QVUXFormatModel(Mode mode, Kind kind, const FormatFilter &filter, QObject *parent);

    void refill();
    bool offers(const QString &format) const;
    Row makeRow(const QString &format) const;

    const Mode mode_;
    const Kind kind_;
    const FormatFilter filter_;
    QVector<Row> rows_;
};
