#pragma once

#include "vuxplatform_export.h"

#include <QAbstractListModel>
#include <QIcon>
#include <QMap>

#include <memory>
#include <vector>

/// The entries of a choice's combo box: a flat list that holds a text, a value and an icon for
/// each entry in place, and other roles only where they are set. A list of a million entries costs
/// a fraction of what as many standard items do to build, search and free.
///
///     auto *entries = new QVUXComboBoxModel(comboBox);
///     comboBox->setModel(entries);
///     entries->append({{"Fast", "fast"}, QVUXComboBoxModel::Entry::separator(), {"Slow",
///     "slow"}});
///
/// The combo box's own calls (addItem, insertSeparator, setItemData, clear) work on it as they do
/// on a standard model.
class VUXPLATFORM_EXPORT QVUXComboBoxModel : public QAbstractListModel
{
    Q_OBJECT

public:
    struct Entry
    {
        QString text;
        QVariant value;
        QIcon icon = {};
        bool isSeparator = false;
        /// The roles other than those above, in the few entries that have any.
        std::unique_ptr<QMap<int, QVariant>> otherRoles = {};

        static Entry separator();
        void setRole(int role, const QVariant &data);
    };

    explicit QVUXComboBoxModel(QObject *parent = nullptr);
    ~QVUXComboBoxModel() override;

    /// Adds the entries at the end, as one insertion.
    void append(std::vector<Entry> entries);

    /// Until it is called with -1, entries past the first @p count read as having no text. Qt's
    /// combo box measures every entry as its list opens, for a width that its owner has chosen
    /// already when the list is long.
    void hideTextsAfter(int count);

    /// The first entry whose value is the text @p value, or -1.
    int indexOfValue(const QString &value) const;
    /// The first entry other than a separator with the text @p text, or -1.
    int indexOfText(const QString &text, Qt::CaseSensitivity sensitivity) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QMap<int, QVariant> itemData(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &data, int role = Qt::EditRole) override;
    bool setItemData(const QModelIndex &index, const QMap<int, QVariant> &roles) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

private:
    /// Whether @p index is one of this model's; the combo box also asks with invalid ones.
    bool holds(const QModelIndex &index) const;

    std::vector<Entry> entries_;
    int readableTexts_ = -1;
};
