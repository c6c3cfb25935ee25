#include "paramwidgets/tables/QVUXGuiLineTableDlg.h"

#include "paramwidgets/tables/ParameterTableWidget.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/tables/QVUXTableView.h"

#include <QVBoxLayout>

namespace {
constexpr QSize kSmallestInitialSize(520, 340);
}

QVUXGuiLineTableDlg::QVUXGuiLineTableDlg(ParameterTableWidget &table,
                                         const ui::param::model::Parameter &parameter,
                                         QWidget *parent)
    : QVUXDialog(parent)
{
    setObjectName("glt" + parameter.name());
    setWindowTitle(tr("Enter Values for '%1'").arg(parameter.captionNoColon()));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(&table);
    addButtonRow(layout);
    table.show();

    connect(this, &QDialog::accepted, table.tableView(), &QVUXTableView::commitOpenEditor);
}

QSize QVUXGuiLineTableDlg::sizeHint() const
{
    return QVUXDialog::sizeHint().expandedTo(kSmallestInitialSize);
}
