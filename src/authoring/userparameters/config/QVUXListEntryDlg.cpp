/*
 * Edits a plain list of strings in a one-column table, with an optional tree delimiter above it
 * and a message below. The string list model holds the rows, and a sorting proxy stands between it
 * and the view. Changes to the model run one common check, which sets the message and decides
 * whether OK can be pressed. The tree box and the warning about special words stay off until
 * offerTree and warnOfChoiceWords turn them on.
 */
#include "authoring/userparameters/config/QVUXListEntryDlg.h"

#include "authoring/userparameters/config/DatasetImport.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/Strings.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/models/QVUXBlankRowModel.h"
#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

QVUXListEntryDlg::QVUXListEntryDlg(ui::param::def::IUIContext *context, QWidget *parent)
    : QVUXDialog(parent)
    , context_(context)
    , model_(new QStringListModel(this))
    , useTreeBox_(new QVUXDisclosureGroupBox(tr("Use Tree"), this))
    , delimiterEdit_(new QVUXLineEdit("Delimiter", this))
    , listBox_(new QGroupBox(this))
    , importButton_(new QVUXPushButton("Import", tr("Import..."), this))
    , message_(new QLabel(this))
{
    createTreeBox();
    createListBox();
    message_->setObjectName("ItemsMessage");
    message_->setWordWrap(true);
    message_->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(useTreeBox_);
    layout->addWidget(listBox_, 1);
    layout->addWidget(message_);
    layout->addSpacing(5);
    okButton_ = addButtonRow(layout)->button(QDialogButtonBox::Ok);
    autoTabOrder(this);

    // Setting the list resets the model, typing changes data, and rows come and go in the table.
    // Each has its own signal, and missing one would leave the message and OK out of date.
    connect(model_, &QAbstractItemModel::modelReset, this, &QVUXListEntryDlg::checkItems);
    connect(model_, &QAbstractItemModel::dataChanged, this, &QVUXListEntryDlg::checkItems);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &QVUXListEntryDlg::checkItems);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &QVUXListEntryDlg::checkItems);
}

void QVUXListEntryDlg::createTreeBox()
{
    auto *layout = new QFormLayout;
    layout->addRow(tr("Delimiter:"), delimiterEdit_);
    useTreeBox_->setLayout(layout);
    useTreeBox_->setCheckable(true);
    useTreeBox_->setChecked(false);
    // Hidden and unchecked until offerTree is called, so treeDelimiter stays empty for lists that
    // are not offered as trees.
    useTreeBox_->hide();
}

void QVUXListEntryDlg::createListBox()
{
    auto *sortModel = new QVUXNaturalSortProxyModel(this);
    // Sorting happens in the view only; items() returns the model's own order.
    sortModel->setSourceModel(model_);

    auto *table = new QVUXTableWidget(listBox_);
    table->setModel(sortModel, new QVUXBlankRowModel(this));
    table->tableView()->horizontalHeader()->hide();
    table->tableView()->setResizeMode(QVUXTableView::ResizeMode::FitToView);
    table->tableView()->setFocus();
    table->addButton(importButton_);
    importButton_->setAutoDefault(false);
    connect(importButton_, &QPushButton::clicked, this, &QVUXListEntryDlg::import);

    auto *layout = new QVBoxLayout(listBox_);
    layout->addWidget(table);
}

void QVUXListEntryDlg::setListTitle(const QString &title)
{
    listBox_->setTitle(title);
}

void QVUXListEntryDlg::setImportVisible(bool visible)
{
    importButton_->setVisible(visible);
}

QStringList QVUXListEntryDlg::items() const
{
    QStringList list = model_->stringList();
    // An empty string equals a null QString, so this removes the blank rows. Rows that hold only
    // spaces stay.
    list.removeAll(QString());
    return list;
}

void QVUXListEntryDlg::setItems(const QStringList &items)
{
    model_->setStringList(items);
}

void QVUXListEntryDlg::offerTree(const QString &delimiter)
{
    delimiterEdit_->setText(delimiter);
    useTreeBox_->setChecked(!delimiter.isEmpty());
    useTreeBox_->setIsOpen(!delimiter.isEmpty());
    useTreeBox_->show();
}

QString QVUXListEntryDlg::treeDelimiter() const
{
    // Also empty when the box is checked but the field is blank.
    return useTreeBox_->isChecked() ? delimiterEdit_->text() : QString();
}

void QVUXListEntryDlg::warnOfChoiceWords()
{
    warnsOfChoiceWords_ = true;
    // The items may have been set before this call, so they are checked again under the new rule.
    checkItems();
}

void QVUXListEntryDlg::checkItems()
{
    static const QRegularExpression lineBreak("[\\r\\n]");
    const QStringList list = items();
    QString text;
    const auto broken =
        std::ranges::find_if(list, [](const QString &item) { return item.contains(lineBreak); });
    // A line break is looked at first because it blocks OK, while the words below only bring a
    // warning. For an item with "North" and "South" on two lines, the message quotes "North" and
    // an ellipsis.
    if (broken != list.end()) {
        text = tr("An item can't hold a line break: \"%1\". Put it on one line.")
                   .arg(broken->section(lineBreak, 0, 0) + QString(QChar(0x2026)));
    } else if (warnsOfChoiceWords_
               && (list.contains(QStringLiteral("-----"))
                   || list.contains(QStringLiteral("\"\"")))) {
        text = tr("An item \"-----\" becomes a separator line and an item \"\"\"\" an empty "
                  "choice.");
    }
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
    // button() gives null when the row has no OK button.
    if (okButton_)
        okButton_->setEnabled(broken == list.end());
}

void QVUXListEntryDlg::import()
{
    const auto rows = userparameters::importFromDataset({tr("Choice List")}, context_, this);
    if (!rows)
        return;

    QStringList list = items();
    for (const QStringList &row : *rows) {
        for (const QString &value : row) {
            // Nulls can simply be skipped here, as each value stands alone and no pairing depends
            // on its place.
            if (!value.isEmpty() && value != QVUXCore::kVUXNullValueString)
                list.append(value);
        }
    }
    // The sort takes in the items that were there before, so their order can change too. setItems
    // then resets the model, which runs checkItems on the result.
    QVUXSortStringList(list);
    setItems(list);
}
