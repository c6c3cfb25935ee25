#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

class IVUXWebService;
class QVUXCheckBox;
class QVUXRichEdit;

/// Edits a web service's setup instructions or connection description, as rich text or Markdown.
class VUXPROMPTER_EXPORT QVUXWebServiceDescriptionDlg : public QVUXDialog
{
    Q_OBJECT

public:
    explicit QVUXWebServiceDescriptionDlg(QWidget *parent = nullptr);

    /// Names the dialog; it is not kept.
    void setService(const IVUXWebService &service);
    /// Opens in Markdown mode when @p markdown is not empty.
    void setupUi(const QString &richText, const QString &markdown, const QString &groupTitle);

    QVUXRichEdit *richEdit() const { return editor_; }
    bool isMarkdown() const;

private:
    QString serviceName_;
    QVUXRichEdit *editor_ = nullptr;
    QVUXCheckBox *markdown_ = nullptr;
};
