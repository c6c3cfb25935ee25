#pragma once

#include "platform/widgets/selection/QVUXMultiListPromptDlg.h"
#include "vuxplatform_export.h"

/// Asks which element of a list attribute is meant, and so turns "roads{}.name" into
/// "roads{2}.name".
class VUXPLATFORM_EXPORT QVUXListPromptDlg : public QVUXMultiListPromptDlg
{
    Q_OBJECT

public:
    QVUXListPromptDlg(const QString &title, const QString &listAttribute,
                      QWidget *parent = nullptr);

    QString selectedListAttribute() const;
};
