/*
 * Puts the filter table above a row of dialog buttons; the table's contents stay in the embedded
 * widget, not here.
 */
#include "authoring/userparameters/config/QVUXFileOptionsDlg.h"

#include <QVBoxLayout>

QVUXFileOptionsDlg::QVUXFileOptionsDlg(QWidget *parent)
    : QVUXDialog(parent)
    , widget_(new QVUXFileOptionsWidget(this))
{
    setWindowTitle(tr("Edit File Filter"));
    widget_->setMinimumWidth(400);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(widget_);
    layout->addSpacing(5);
    addButtonRow(layout);
}
