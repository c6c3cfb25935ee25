#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxplatform_export.h"

class QTextBrowser;

/// Shows a long text, plain or rich, to read.
class VUXPLATFORM_EXPORT QVUXMoreInformationDialog : public QVUXDialog
{
    Q_OBJECT

public:
    explicit QVUXMoreInformationDialog(QWidget *parent = nullptr);

    void setContent(const QString &content);

private:
    QTextBrowser *browser_;
};
