/*
 * Wraps the filter table in a dialog that keeps no copy of the filters: both accessors go straight
 * to the widget, whatever the dialog's result.
 */
#pragma once

#include "authoring/userparameters/config/QVUXFileOptionsWidget.h"
#include "platform/widgets/dialogs/QVUXDialog.h"

/// The dialog around a QVUXFileOptionsWidget.
class QVUXFileOptionsDlg : public QVUXDialog
{
    Q_OBJECT

public:
    explicit QVUXFileOptionsDlg(QWidget *parent);

    QVUXFileOptionsWidget::Filters filters() const { return widget_->filters(); }
    void setFilters(const QVUXFileOptionsWidget::Filters &filters) { widget_->setFilters(filters); }

private:
    QVUXFileOptionsWidget *const widget_;
};
