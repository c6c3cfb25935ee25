#pragma once

#include "editors/QVUXParameterTextEdit.h"
#include "vuxprompter_export.h"

class ISubTemplateCallback;

/// The widget of XQuery parameters. Its code editor offers the engine's XQuery functions, the
/// host's sub-templates and geometry templates and, where the settings ask for it, a button that
/// writes a sample document from an XML schema.
///
///     auto *query = qobject_cast<TextEditXQuery *>(view->parameterNamed("QUERY"));
///     query->setSubTemplatesCallback(&workspaceTemplates);
class VUXPROMPTER_EXPORT TextEditXQuery : public QVUXParameterTextEdit
{
    Q_OBJECT

public:
    TextEditXQuery(ui::param::model::Parameter &parameter, QWidget *parent);

    /// Takes no ownership. The next editor that opens asks it for names.
    void setSubTemplatesCallback(ISubTemplateCallback *callback);

    void getAccordionItems(QList<QVUXAccordionItem *> &items) override;
    /// JavaScript where the attributes are JSON, else XML; whatever the editor.
    ContentsType toContentsType(Editor editor) const override;
    QList<QAbstractButton *> customEditorButtons() const override;

private:
    ui::param::def::XQueryEditorSettings settings() const;
    void appendSubTemplates(QList<QVUXAccordionItem *> &items);
    void appendGeometryTemplates(QList<QVUXAccordionItem *> &items);

    ISubTemplateCallback *subTemplatesCallback_ = nullptr;
};
