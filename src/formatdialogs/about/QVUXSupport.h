#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

/// Shows an e-mail to the maker's support for the user to copy, when no e-mail client can take it.
class VUXPROMPTER_EXPORT QVUXSupport : public QVUXDialog
{
    Q_OBJECT

public:
    /// The usual instructions; %1 stands for the address.
    static const char *const kContactMsg;

    /// \a body, \a subject and \a address are rich text.
    QVUXSupport(QWidget *parent, const QString &body, const QString &subject,
                const QString &instructions, const QString &address, const QString &title);

private:
    void setMainFrame();

    QString contactText_;
    QString instructions_;
};
