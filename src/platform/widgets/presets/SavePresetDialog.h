#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"

class QVUXLineEdit;

/// Asks for the name of a new preset.
class SavePresetDialog : public QVUXDialog
{
    Q_OBJECT

public:
    explicit SavePresetDialog(QWidget *parent);

    QString name() const;

private:
    QVUXLineEdit *name_;
};
