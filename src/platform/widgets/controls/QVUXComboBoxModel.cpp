/*
 * Keeps a combo box's entries in one vector and answers Qt's item-model calls from it. Writes go
 * through Entry::setRole(), which sorts a role into its own field or into the map of other roles,
 * and data() reads it back from there. Calls that take an entry's index ask holds() first, so one
 * that is foreign or past the end reads as empty and changes nothing. Rows change between Qt's
 * begin and end calls, and role changes end in dataChanged(), which keeps attached views in step.
 */
#include "platform/widgets/controls/QVUXComboBoxModel.h"

#include <iterator>

namespace {

/// What the combo box's delegate reads to draw a separator.
constexpr char kSeparatorDescription[] = "separator";

bool isText(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

/// The values of a long list often differ only at their ends ("entry1001", "entry1002"), where a
/// search through them looks first.
bool sameText(const QString &text, const QString &other)
{
    // back() needs a character to return, hence the isEmpty() test; two empty texts get past it
    // and compare equal.
    return text.size() == other.size() && (text.isEmpty() || text.back() == other.back())
           && text == other;
}

} // namespace

QVUXComboBoxModel::Entry QVUXComboBoxModel::Entry::separator()
{
    Entry entry;
    entry.isSeparator = true;
    return entry;
}

void QVUXComboBoxModel::Entry::setRole(int role, const QVariant &data)
{
    if (isText(role)) {
        text = data.toString();
    } else if (role == Qt::UserRole) {
        value = data;
    } else if (role == Qt::DecorationRole
               && (!data.isValid() || data.userType() == QMetaType::QIcon)) {
        // An invalid variant leaves a null icon. A decoration of another type, such as a colour,
        // is kept in otherRoles.
        icon = qvariant_cast<QIcon>(data);
    } else if (role == Qt::AccessibleDescriptionRole) {
        // QComboBox::insertSeparator() marks its row by writing this role.
        isSeparator = data.toString() == QLatin1String(kSeparatorDescription);
    } else if (data.isValid()) {
        if (!otherRoles)
            otherRoles = std::make_unique<QMap<int, QVariant>>();
        otherRoles->insert(role, data);
    } else if (otherRoles) {
        otherRoles->remove(role);
    }
}

bool QVUXComboBoxModel::holds(const QModelIndex &index) const
{
    // An index kept from before a removal can lie past the end, so the row is checked too.
    return index.isValid() && index.model() == this && index.column() == 0
           && std::size_t(index.row()) < entries_.size();
}

QVUXComboBoxModel::QVUXComboBoxModel(QObject *parent)
    : QAbstractListModel(parent)
{}

QVUXComboBoxModel::~QVUXComboBoxModel() = default;

void QVUXComboBoxModel::append(std::vector<Entry> entries)
{
    if (entries.empty())
        return;
    const int first = int(entries_.size());
    // Qt wants the first and last new row, both inclusive: 3 entries added to 10 are rows 10 to
    // 12. An empty insertion has no such range, hence the return above.
    beginInsertRows({}, first, first + int(entries.size()) - 1);
    // An empty list takes over the whole buffer. Otherwise the entries are moved, as their
    // unique_ptr rules out copies.
    if (entries_.empty())
        entries_ = std::move(entries);
    else
        entries_.insert(entries_.end(), std::make_move_iterator(entries.begin()),
                        std::make_move_iterator(entries.end()));
    endInsertRows();
}

void QVUXComboBoxModel::hideTextsAfter(int count)
{
    // The texts stay in entries_, so indexOfText() still finds them, and no signal tells the
    // views.
    readableTexts_ = count;
}

int QVUXComboBoxModel::indexOfValue(const QString &value) const
{
    for (std::size_t row = 0; row < entries_.size(); ++row) {
        const QVariant &data = entries_[row].value;
        // A string is compared in place. Other values compare by their text, so the number 5
        // matches "5"; the isValid() test keeps a missing value from matching an empty text.
        if (data.userType() == QMetaType::QString
                ? sameText(*static_cast<const QString *>(data.constData()), value)
                : data.isValid() && data.toString() == value)
            return int(row);
    }
    return -1;
}

int QVUXComboBoxModel::indexOfText(const QString &text, Qt::CaseSensitivity sensitivity) const
{
    for (std::size_t row = 0; row < entries_.size(); ++row) {
        const Entry &entry = entries_[row];
        if (!entry.isSeparator && entry.text.compare(text, sensitivity) == 0)
            return int(row);
    }
    return -1;
}

int QVUXComboBoxModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant QVUXComboBoxModel::data(const QModelIndex &index, int role) const
{
    if (!holds(index))
        return {};
    const Entry &entry = entries_[std::size_t(index.row())];
    if (isText(role)) {
        // With a count of 5, rows 0 to 4 keep their text and row 5 is the first hidden one.
        const bool hidden = readableTexts_ >= 0 && index.row() >= readableTexts_;
        return entry.text.isNull() || hidden ? QVariant() : entry.text;
    }
    if (role == Qt::UserRole)
        return entry.value;
    if (role == Qt::DecorationRole && !entry.icon.isNull())
        return entry.icon;
    if (role == Qt::AccessibleDescriptionRole && entry.isSeparator)
        return QString(kSeparatorDescription);
    return entry.otherRoles ? entry.otherRoles->value(role) : QVariant();
}

QMap<int, QVariant> QVUXComboBoxModel::itemData(const QModelIndex &index) const
{
    if (!holds(index))
        return {};
    const Entry &entry = entries_[std::size_t(index.row())];
    QMap<int, QVariant> roles = entry.otherRoles ? *entry.otherRoles : QMap<int, QVariant>();
    for (const int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::UserRole),
                           int(Qt::DecorationRole), int(Qt::AccessibleDescriptionRole)}) {
        // Going through data() leaves out unset roles, and hidden texts with them.
        if (const QVariant value = data(index, role); value.isValid())
            roles.insert(role, value);
    }
    return roles;
}

bool QVUXComboBoxModel::setData(const QModelIndex &index, const QVariant &data, int role)
{
    if (!holds(index))
        return false;
    entries_[std::size_t(index.row())].setRole(role, data);
    // Both text roles read one field, so a change to either is announced for both.
    emit dataChanged(index, index,
                     isText(role) ? QVector<int>{Qt::DisplayRole, Qt::EditRole}
                                  : QVector<int>{role});
    return true;
}

bool QVUXComboBoxModel::setItemData(const QModelIndex &index, const QMap<int, QVariant> &roles)
{
    if (!holds(index))
        return false;
    Entry &entry = entries_[std::size_t(index.row())];
    for (auto role = roles.cbegin(); role != roles.cend(); ++role)
        entry.setRole(role.key(), role.value());
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags QVUXComboBoxModel::flags(const QModelIndex &index) const
{
    if (!holds(index) || entries_[std::size_t(index.row())].isSeparator)
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool QVUXComboBoxModel::insertRows(int row, int count, const QModelIndex &parent)
{
    // A row equal to rowCount() is allowed and appends.
    if (parent.isValid() || row < 0 || row > rowCount() || count <= 0)
        return false;
    beginInsertRows({}, row, row + count - 1);
    std::vector<Entry> blanks(static_cast<std::size_t>(count));
    entries_.insert(entries_.begin() + row, std::make_move_iterator(blanks.begin()),
                    std::make_move_iterator(blanks.end()));
    endInsertRows();
    return true;
}

bool QVUXComboBoxModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // A range that runs past the end is refused whole: of 10 rows, 3 from row 8 would reach 11.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    entries_.erase(entries_.begin() + row, entries_.begin() + row + count);
    endRemoveRows();
    return true;
}
