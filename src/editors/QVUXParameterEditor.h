#pragma once

#include "platform/widgets/codeeditor/FunctionFileReader.h"
#include "platform/widgets/codeeditor/QVUXCodeEditor.h"
#include "vuxprompter_export.h"

class QAbstractButton;
class QVUXParameter;

namespace ui::param::model {
class Parameter;
}

/// Opens the text or arithmetic editor on a parameter's value, and assembles the code editor with
/// its side panel for widgets that embed one.
///
///     QVUXParameterEditor::launchParameterEditor(this, QVUXCodeEditor::ContentsType::Default,
///                                                QVUXParameterEditor::VuxParameterType::Float);
class VUXPROMPTER_EXPORT QVUXParameterEditor
{
public:
    using ContentsType = QVUXCodeEditor::ContentsType;
    using VuxParameterType = ui::param::model::FunctionFileReader::VuxParameterType;

    struct EditorWithHelp
    {
        QVUXCodeEditor *editor = nullptr;
        QVUXStringPairList helpLinks;
    };

    QVUXParameterEditor() = delete;

    /// Runs the dialog and, when the user accepts, writes the text back and updates the widget.
    /// The dialog takes ownership of the extra buttons.
    static bool launchParameterEditor(QVUXParameter *widget,
                                      ContentsType contentsType = ContentsType::Default,
                                      VuxParameterType parameterType = VuxParameterType::Text,
                                      QWidget *parent = nullptr,
                                      const QList<QAbstractButton *> &extraButtons = {});

    static EditorWithHelp getCodeEditor(QVUXParameter *widget, ContentsType contentsType,
                                        VuxParameterType parameterType, QWidget *parent);

    /// Fills the side panel. `attributeTemplate` holds "%0" or "%1" where an attribute's name goes.
    static void addAccordionItems(QVUXCodeEditor *editor, ui::param::model::Parameter *parameter,
                                  VuxParameterType parameterType, const QString &attributeTemplate,
                                  const QList<QVUXAccordionItem *> &widgetItems = {});

    /// Shows the division notice if a host asked for it and `value` divides.
    static void promptFloatDivision(QWidget *parent, const QString &value);

    static void updateCodeEditorValue(QVUXCodeEditor *editor, QVUXParameter *widget);
    static void updateAttributes(QVUXCodeEditor *editor, QVUXParameter *widget);

    /// Set by a host to have the next arithmetic edit of a division show the notice, once.
    static bool promptForFloatDivision;
    /// Receives the state of the notice's check box.
    static bool updateAllTransformersToFloat;
};
