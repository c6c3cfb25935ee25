#pragma once

#include "vuxprompter_export.h"

#include <QWidget>

class QVUXFormatPrompt;

/// Accepts the dialog around a reader prompt and a writer prompt once both are valid and the writer
/// would not overwrite what is read. It shows nothing itself.
class VUXPROMPTER_EXPORT QVUXXlatePromptHelper : public QWidget
{
    Q_OBJECT

public:
    QVUXXlatePromptHelper(QVUXFormatPrompt *source, QVUXFormatPrompt *destination, QWidget *parent);

public slots:
    void acceptIfValid();

private:
    QString overwriteMessage() const;

    QVUXFormatPrompt *const source_;
    QVUXFormatPrompt *const destination_;
};
