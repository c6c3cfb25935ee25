#pragma once

#include "platform/paramdef/settings/TextSettings.h"
#include "platform/widgets/codeeditor/FunctionFileReader.h"

#include <QList>

class QVUXAccordionItem;
class QVUXAttributeTreeAccordionItem;
class QVUXCodeEditor;
class QVUXListViewAccordionItem;

namespace ui::param::model {
class Parameter;
}

/// Fills a code editor's side panel with the sections that suit a parameter.
class SidePanelBuilder
{
public:
    using Reader = ui::param::model::FunctionFileReader;

    SidePanelBuilder(QVUXCodeEditor *editor, ui::param::model::Parameter *parameter,
                     Reader::VuxParameterType parameterType, const QString &attributeTemplate);

    /// The editor that the parameter's text settings name; Text when it has other settings.
    static ui::param::def::TextSettings::Editor
    editorKind(const ui::param::model::Parameter &parameter);

    /// `widgetItems` follow the attributes.
    void build(const QList<QVUXAccordionItem *> &widgetItems);

private:
    bool offersAttributes() const;
    QVUXAccordionItem *createAttributeSection() const;
    QVUXAttributeTreeAccordionItem *createAttributeTree() const;
    QVUXAccordionItem *createNeighbourTree() const;
    QVUXAccordionItem *createRasterTree() const;
    void addCurrentAttribute(QVUXAccordionItem *attributeSection) const;

    void addParameterSections();
    void addSpecialCharacters();
    void addFunctions();
    void addOperators();
    void addUnlessEmpty(QVUXListViewAccordionItem *section);

    bool isArithmetic() const;
    Reader::Exclusions exclusions() const;
    QVector<Reader::Function> availableFunctions() const;
    bool suitsValue(const Reader::Function &function) const;

    QVUXCodeEditor *editor_;
    ui::param::model::Parameter *parameter_;
    Reader::VuxParameterType parameterType_;
    QString attributeTemplate_;
};
