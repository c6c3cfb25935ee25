#pragma once

#include "vuxprompter_export.h"

#include <QWizardPage>

class QVUXSelectionWidget;

/// A wizard page that is complete once something is selected from its list.
class VUXPROMPTER_EXPORT QVUXSelectItemsWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    /// \a itemKind is a plural, such as "Feature Types".
    QVUXSelectItemsWizardPage(const QString &itemKind, bool singleSelection,
                              QWidget *parent = nullptr);

    /// An only item is selected at once.
    void setItems(const QStringList &items);
    QStringList selectedItems() const;
    void setSelectedItems(const QStringList &items);
    void selectAll();

    bool isComplete() const override;

private slots:
    void onItemDoubleClick();

private:
    QVUXSelectionWidget *const list_;
};
