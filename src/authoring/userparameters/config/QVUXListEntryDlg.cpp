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

#include <QFormLayout>
#include <QHeaderView>
#include <QStringListModel>
#include <QVBoxLayout>

QVUXListEntryDlg::QVUXListEntryDlg(ui::param::def::IUIContext *context, QWidget *parent)
    : QVUXDialog(parent)
    , context_(context)
    , model_(new QStringListModel(this))
    , useTreeBox_(new QVUXDisclosureGroupBox(tr("Use Tree"), this))
    , delimiterEdit_(new QVUXLineEdit("Delimiter", this))
    , listBox_(new QGroupBox(this))
    , importButton_(new QVUXPushButton("Import", tr("Import..."), this))
{
    createTreeBox();
    createListBox();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(useTreeBox_);
    layout->addWidget(listBox_, 1);
    layout->addSpacing(5);
    addButtonRow(layout);
    autoTabOrder(this);
}

void QVUXListEntryDlg::createTreeBox()
{
    auto *layout = new QFormLayout;
    layout->addRow(tr("Delimiter:"), delimiterEdit_);
    useTreeBox_->setLayout(layout);
    useTreeBox_->setCheckable(true);
    useTreeBox_->setChecked(false);
    useTreeBox_->hide();
}

void QVUXListEntryDlg::createListBox()
{
    auto *sortModel = new QVUXNaturalSortProxyModel(this);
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
    return useTreeBox_->isChecked() ? delimiterEdit_->text() : QString();
}

void QVUXListEntryDlg::import()
{
    const auto rows = userparameters::importFromDataset({tr("Choice List")}, context_, this);
    if (!rows)
        return;

    QStringList list = items();
    for (const QStringList &row : *rows) {
        for (const QString &value : row) {
            if (!value.isEmpty() && value != QVUXCore::kVUXNullValueString)
                list.append(value);
        }
    }
    QVUXSortStringList(list);
    setItems(list);
}
