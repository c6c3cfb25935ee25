#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "platform/widgets/codeeditor/QVUXCodeEditor.h"
#include "platform/widgets/codeeditor/accordion/QVUXListViewAccordionItem.h"
#include "vuxprompter_export.h"

/// The side-panel list of a form's user parameters, or of the built-in and server macros. Entries
/// insert a reference in the editor's language.
class VUXPROMPTER_EXPORT QVUXParameterAccordianItem : public QVUXListViewAccordionItem
{
    Q_OBJECT

public:
    enum class Kind { UserParameters, Macros };

    QVUXParameterAccordianItem(ui::param::model::Parameter *parameter, Kind kind,
                               QVUXCodeEditor *codeEditor);

public slots:
    void refreshList();

protected slots:
    void onDoubleClicked(const QModelIndex &index) override;
    void onSingleClicked(const QModelIndex &index);

private:
    static QString createEntryText();
    void addMacros();
    void addUserParameters();
    void addEntry(QVUXParameter::Icon icon, const QString &name);
    QString referenceTo(const QString &name) const;
    bool isCreateEntry(const QModelIndex &index) const;
    void createUserParameter();

    ui::param::model::Parameter *parameter_;
    Kind kind_;
    QVUXCodeEditor *codeEditor_;
};
