/*
 * Shows a list of attribute names as comma-separated text and edits it in a modal dialog. The
 * dialog works on a copy of the list in a string list model, where a delegate offers the known
 * names and a blank last row takes the next entry. On acceptance the copy is tidied and handed to
 * setAttributes(), the one place that updates the text and emits valueChanged().
 */
#include "featuretypes/properties/AttributesToRemoveWidget.h"

#include "platform/core/Lists.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/QVUXDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

/// Edits a cell with an editable combo box that offers the known attributes.
class AttributeChoiceDelegate : public QStyledItemDelegate
{
public:
    AttributeChoiceDelegate(const QStringList &choices, QObject *parent)
        : QStyledItemDelegate(parent)
        , choices_(choices)
    {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *editor = new QComboBox(parent);
        editor->setEditable(true);
        editor->addItems(choices_);
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // In an editable combo box this sets the text even when it is not among the choices, so a
        // name unknown to the feature type is kept.
        static_cast<QComboBox *>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        // Trimming turns an entry of blanks into an empty string, which showListBuilder() then
        // drops.
        model->setData(index, static_cast<QComboBox *>(editor)->currentText().trimmed());
    }

private:
    QStringList choices_;
};

/// Keeps one empty row at the end of the list, for the next entry.
void keepBlankRow(QStringListModel &model)
{
    const int rows = model.rowCount();
    // With {"a"} the last row is filled, so {"a", ""} results; a second call finds the last row
    // empty and adds nothing.
    if (rows == 0 || !model.index(rows - 1).data().toString().isEmpty()) {
        model.insertRow(rows);
    }
}

} // namespace

AttributesToRemoveWidget::AttributesToRemoveWidget(const QStringList &attributes,
                                                   const QStringList &choices, QWidget *parent)
    : QWidget(parent)
    , lineEdit_(new QVUXLineEdit(this))
    , browseButton_(new QVUXToolButton("browse-attributes-to-remove", this))
    , choices_(choices)
    , attributes_(attributes)
{
    lineEdit_->setEnabled(false);
    lineEdit_->setToolTip(
        tr("To edit list use the attribute list builder by clicking on adjoining \"...\" button"));
    browseButton_->setHorizontalEllipsis();
    browseButton_->setToolTip(tr("Attribute list builder"));
    browseButton_->setAccessibleName(tr("Attribute list builder"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lineEdit_, 1);
    layout->addWidget(browseButton_);
    // The line edit is disabled and cannot take the focus, so the button takes it for the whole
    // widget.
    setFocusProxy(browseButton_);
    connect(browseButton_, &QToolButton::clicked, this, &AttributesToRemoveWidget::showListBuilder);
    updateText();
}

void AttributesToRemoveWidget::setAttributes(const QStringList &attributes)
{
    // Accepting the list builder without a change therefore emits no signal.
    if (attributes == attributes_)
        return;
    attributes_ = attributes;
    updateText();
    emit valueChanged();
}

void AttributesToRemoveWidget::updateText()
{
    lineEdit_->setText(QVUXListToString(attributes_, ","));
}

void AttributesToRemoveWidget::showListBuilder()
{
    QVUXDialog dialog(this);
    dialog.setWindowTitle(tr("Attributes to remove"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *table = new QTableView(&dialog);
    table->setObjectName("attributes-to-remove");
    // The model holds its own copy, so leaving the dialog by Cancel keeps attributes_ as it was.
    QStringListModel model(attributes_);
    keepBlankRow(model);
    // Filling in the blank row brings up a new one. Inserting a row emits rowsInserted rather than
    // dataChanged, so this does not call itself again.
    connect(&model, &QAbstractItemModel::dataChanged, &dialog, [&model] { keepBlankRow(model); });
    table->setModel(&model);
    table->setItemDelegate(new AttributeChoiceDelegate(choices_, table));
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    dialog.addButtonRow(layout);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QStringList chosen = model.stringList();
    // Drops the blank last row and any row that was cleared: {"b", "a", "b", ""} ends as {"b",
    // "a"}, with the first of equal names keeping its place.
    chosen.removeAll(QString());
    chosen.removeDuplicates();
    setAttributes(chosen);
}
