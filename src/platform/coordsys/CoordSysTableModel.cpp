#include "platform/coordsys/CoordSysTableModel.h"

#include "platform/coordsys/CoordSysNames.h"
#include "platform/coordsys/QVUXCoordSysUtils.h"
#include "platform/core/Strings.h"
#include "platform/widgets/ItemRole.h"

#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <numeric>

CoordSysTableModel::CoordSysTableModel(Scope scope, QObject *parent)
    : QAbstractTableModel(parent)
    , systems_(QVUXCoordSysUtils::instance()->systems())
    , first_(scope == Scope::Proj ? QVUXCoordSysUtils::instance()->firstProjSystem() : 0)
    , sorted_(systems_.size() - first_)
{
    std::iota(sorted_.begin(), sorted_.end(), first_);
    rows_ = sorted_;
}

QString CoordSysTableModel::searchText(const CoordSysRecord &system)
{
    QString text = system.name % ' ' % system.description % ' ' % typeText(system) % ' '
                   % system.datum % ' ' % system.ellipsoid % ' ' % system.area;
    // Nearly every text is ASCII, whose folding is its lower case; folding is done over again from
    // the first other character, which leaves what came before it as it was.
    for (QChar &character : text) {
        const char16_t unit = character.unicode();
        if (unit >= 0x80)
            return text.toCaseFolded();
        if (unit >= 'A' && unit <= 'Z')
            character = QChar(unit + ('a' - 'A'));
    }
    return text;
}

QString CoordSysTableModel::typeText(const CoordSysRecord &system)
{
    // In the order of CoordSysRecord::Kind.
    static const std::array kinds{tr("Geographic"), tr("Geographic 3D"), tr("Geocentric"),
                                  tr("Projected"),  tr("Vertical"),      tr("Compound"),
                                  tr("Other")};
    const QString &kind = kinds.at(static_cast<std::size_t>(system.kind));
    return system.deprecated ? tr("%1 (deprecated)").arg(kind) : kind;
}

QString CoordSysTableModel::cellText(const CoordSysRecord &system, int column)
{
    switch (column) {
    case Name:
        return system.name;
    case Description:
        return system.description;
    case Type:
        return typeText(system);
    case Datum:
        return system.datum;
    case Ellipsoid:
        return system.ellipsoid;
    case Area:
        return system.area;
    }
    return {};
}

const CoordSysRecord &CoordSysTableModel::system(int row) const
{
    return systems_.at(rows_.at(row));
}

int CoordSysTableModel::rowOf(const QString &value) const
{
    const QString name = first_ > 0 ? QVUXCoordSysDefinition(value) : value;
    return rows_.indexOf(QVUXCoordSysUtils::instance()->indexOf(name));
}

void CoordSysTableModel::setFilter(int column, const QString &text)
{
    filterColumn_ = column;
    filterWords_ = text.toCaseFolded().split(' ', Qt::SkipEmptyParts);
    beginResetModel();
    listRows();
    endResetModel();
}

bool CoordSysTableModel::passesFilter(int position) const
{
    const QString text = filterColumn_ == AnyColumn
                             ? QVUXCoordSysUtils::instance()->searchText(position)
                             : cellText(systems_.at(position), filterColumn_).toCaseFolded();
    return std::all_of(filterWords_.begin(), filterWords_.end(),
                       [&text](const QString &word) { return text.contains(word); });
}

void CoordSysTableModel::listRows()
{
    if (filterWords_.isEmpty()) {
        rows_ = sorted_;
        return;
    }
    rows_.clear();
    std::copy_if(sorted_.cbegin(), sorted_.cend(), std::back_inserter(rows_),
                 [this](int position) { return passesFilter(position); });
}

void CoordSysTableModel::sort(int column, Qt::SortOrder order)
{
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    const QVector<int> oldRows = rows_;

    std::iota(sorted_.begin(), sorted_.end(), first_);
    if (column >= 0) {
        std::stable_sort(sorted_.begin(), sorted_.end(),
                         [this, column, order](int left, int right) {
                             if (order == Qt::DescendingOrder)
                                 std::swap(left, right);
                             return QVUXNaturalStringCompare(cellText(systems_.at(left), column),
                                                             cellText(systems_.at(right), column));
                         });
    }
    listRows();

    for (const QModelIndex &old : persistentIndexList())
        changePersistentIndex(old, index(rows_.indexOf(oldRows.at(old.row())), old.column()));
    emit layoutChanged({}, VerticalSortHint);
}

void CoordSysTableModel::setCheckable(bool checkable)
{
    checkable_ = checkable;
    uncheckAll();
}

QVector<CoordSysRecord> CoordSysTableModel::checkedSystems() const
{
    QVector<CoordSysRecord> checked;
    for (const int position : checked_)
        checked += systems_.at(position);
    return checked;
}

void CoordSysTableModel::uncheckAll()
{
    checked_.clear();
    if (!rows_.isEmpty())
        emit dataChanged(index(0, Name), index(rows_.size() - 1, Name), {Qt::CheckStateRole});
}

int CoordSysTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_.size();
}

int CoordSysTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

Qt::ItemFlags CoordSysTableModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index).setFlag(Qt::ItemIsUserCheckable,
                                                     checkable_ && index.column() == Name);
}

QVariant CoordSysTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};

    const int position = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return cellText(systems_.at(position), index.column());
    case Qt::ToolTipRole:
        return cellText(systems_.at(position),
                        index.column() == Name ? Description : index.column());
    case ItemRole::SearchText:
        return QVUXCoordSysUtils::instance()->searchText(position);
    case Qt::CheckStateRole:
        if (flags(index).testFlag(Qt::ItemIsUserCheckable))
            return checked_.contains(position) ? Qt::Checked : Qt::Unchecked;
    }
    return {};
}

bool CoordSysTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !flags(index).testFlag(Qt::ItemIsUserCheckable))
        return false;

    const int position = rows_.at(index.row());
    checked_.removeOne(position);
    if (value.toInt() == Qt::Checked)
        checked_ += position;
    emit dataChanged(index, index, {role});
    return true;
}

QVariant CoordSysTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return QStringList{tr("Name"),  tr("Description"), tr("Type"),
                       tr("Datum"), tr("Ellipsoid"),   tr("Area of Use")}
        .value(section);
}
