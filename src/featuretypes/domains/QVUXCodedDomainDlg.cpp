/*
 * Edits a domain's entries as a two-column table of codes and descriptions. The base constructor
 * takes the name and the field type off the value list and leaves the rest in entries_, which this
 * constructor turns into rows. The view works on a blank-row proxy, while setTableData() and
 * tableData() go straight to the model behind it and convert between its rows and a flat list of
 * alternating codes and descriptions.
 */
#include "featuretypes/domains/QVUXCodedDomainDlg.h"

#include "platform/widgets/models/QVUXBlankRowModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int kVisibleRows = 5;

} // namespace

QVUXCodedDomainDlg::QVUXCodedDomainDlg(const QStringList &values, const VUXFormat *format,
                                       VUXSchema *schema, bool editable, QWidget *parent)
    : QVUXDomainDlg(values, format, schema, editable, AttributeTypeEditContext::CodedDomain, parent)
    , model_(new QStandardItemModel(0, 2, this))
{
    model_->setHorizontalHeaderLabels({tr("Code"), tr("Description")});
    // The base constructor has filled entries_ by now, but it cannot reach this override, so the
    // table is built here, once model_ exists.
    setupUi(entries_);
}

void QVUXCodedDomainDlg::setTableData(const QStringList &entries)
{
    // Removing the rows keeps the header labels, which clear() would drop as well.
    model_->removeRows(0, model_->rowCount());
    // Entries are read in pairs: {"1", "Road", "2"} gives the single row 1/Road, and the code
    // without a description is left out.
    for (int i = 0; i + 1 < entries.size(); i += 2)
        model_->appendRow({new QStandardItem(entries[i]), new QStandardItem(entries[i + 1])});
}

void QVUXCodedDomainDlg::setupUi(QStringList &entries)
{
    setTableData(entries);
    auto *blankRow = new QVUXBlankRowModel(this);
    blankRow->setSourceModel(model_);

    auto *label = new QLabel(tr("Coded values:"), createBox());
    label->setObjectName("TableLabel");
    auto *table = new QVUXTableWidget("CodedValues", createBox());
    table->setModel(blankRow);
    table->setMoveButtonsVisible(false);
    QVUXTableView *view = table->tableView();
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->resizeColumnsToContents();
    view->setMinimumHeight(view->horizontalHeader()->sizeHint().height()
                           + kVisibleRows * view->verticalHeader()->defaultSectionSize());
    label->setBuddy(view);
    domainLayout()->addWidget(label);
    domainLayout()->addWidget(table);
}

QStringList QVUXCodedDomainDlg::tableData() const
{
    QStringList entries;
    for (int row = 0; row < model_->rowCount(); ++row) {
        QStandardItem *code = model_->item(row, 0);
        QStandardItem *description = model_->item(row, 1);
        // item() returns null for a cell that was never filled, so a row counts only when both of
        // its cells exist and are enabled.
        if (code && description && code->isEnabled() && description->isEnabled())
            entries << code->text() << description->text();
    }
    return entries;
}
