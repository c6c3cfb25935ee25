#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

/// Shows two of the host's widgets side by side, such as a transformer's settings before and after
/// an upgrade, above OK and Cancel. The dialog adopts both.
class VUXPROMPTER_EXPORT QVUXUpgradeTransformerDialog : public QVUXDialog
{
    Q_OBJECT

public:
    QVUXUpgradeTransformerDialog(QWidget *first, QWidget *second, QWidget *parent);

    void accept() override;

private:
    void setupUi(QWidget *first, QWidget *second);
};
