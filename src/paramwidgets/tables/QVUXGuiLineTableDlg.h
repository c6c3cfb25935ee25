#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

class ParameterTableWidget;

namespace ui::param::model {
class Parameter;
}

/// The dialog around the table of a table parameter that does not lie in its form.
class VUXPROMPTER_EXPORT QVUXGuiLineTableDlg : public QVUXDialog
{
    Q_OBJECT

public:
    /// Adopts the table.
    QVUXGuiLineTableDlg(ParameterTableWidget &table, const ui::param::model::Parameter &parameter,
                        QWidget *parent);

    QSize sizeHint() const override;
};
