#pragma once

#include "platform/widgets/codeeditor/accordion/QVUXListViewAccordionItem.h"
#include "vuxprompter_export.h"

namespace ui::param::model {
class Parameter;
}

/// The side-panel list of a parameter's attributes. It is empty until refreshList() has run, and
/// follows the form's attributes from then on.
class VUXPROMPTER_EXPORT QVUXAttributeAccordionItem : public QVUXListViewAccordionItem
{
    Q_OBJECT

public:
    /// `insertTemplate` holds "%0" or "%1" where an attribute's name goes.
    QVUXAttributeAccordionItem(ui::param::model::Parameter *parameter,
                               const QString &insertTemplate, QWidget *parent = nullptr);

    /// Adds the one entry that outlasts refreshList().
    QStandardItem *addCurrentAttributeItem(const QIcon &icon, const QString &text,
                                           const TextInsertion &insertion, const QString &toolTip);

public slots:
    void refreshList();

protected:
    void onDoubleClicked(const QModelIndex &index) override;
    virtual void addAttribute(const QString &name);
    virtual void addListAttribute(const QString &name);

private:
    ui::param::model::Parameter *parameter_;
    QString insertTemplate_;
    QStandardItem *currentAttributeItem_ = nullptr;
};
