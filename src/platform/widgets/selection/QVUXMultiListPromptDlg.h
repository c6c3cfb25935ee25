#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxplatform_export.h"

class QSpinBox;

/// Asks which element of each of several list attributes is meant: one number for every "{}" in a
/// name.
class VUXPLATFORM_EXPORT QVUXMultiListPromptDlg : public QVUXDialog
{
    Q_OBJECT

public:
    QVUXMultiListPromptDlg(const QString &title, const QStringList &listAttributes,
                           QWidget *parent = nullptr);

    /// The names in the order given, with the numbers between their braces.
    QStringList selectedListAttributes() const;

private:
    struct Row
    {
        QStringList pieces;
        QList<QSpinBox *> elements;
    };

    QLayout *addRow(const QString &listAttribute);

    QList<Row> rows_;
};
