/*
 * Gives editor tests a form built from settings lines and shown in a real view, together with the
 * widget and the model of its parameter "P". HostContext stands for the program around the form,
 * and a test can change its lists before opening. The form keeps to the context and the view to
 * the form, so the members are declared in that order and destroyed in reverse.
 */
#pragma once

#include "editors/QVUXParameterTextEdit.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/codeeditor/QVUXCodeDialog.h"
#include "support/TestSupport.h"

#include <memory>

/// A host that offers attributes and user parameters.
class HostContext : public ui::param::def::IUIContext
{
public:
    using ValueType = ui::param::def::ValueType;
    using IUIContext::getSupportedValueTypes;

    ui::param::def::ValueTypes getSupportedValueTypes() const override { return valueTypes; }
    bool supportsFeatureFunctions() const override { return true; }

    QList<vxw::AttributeDef> getAttributeList() const override
    {
        QList<vxw::AttributeDef> list;
        for (const QString &name : attributes)
            list.append({name});
        return list;
    }

    ui::param::def::ValueTypes valueTypes =
        ValueType::Literal | ValueType::Attribute | ValueType::UserParameter | ValueType::Null;
    QStringList attributes{"road", "lanes{}.width", "area"};
};

/// Shows a form whose parameter "P" is a text.
class EditorFixture : public testing::Test
{
protected:
    using ValueType = ui::param::model::ValueType;

    QVUXParameterTextEdit &open(const QStringList &lines)
    {
        // The old view goes before the form it was built on is replaced. A widget returned by an
        // earlier call is gone after this.
        view.reset();
        form = std::make_unique<ui::param::model::Form>(lines, &context);
        view = std::make_unique<QVUXQueryView>(*form);
        vuxtest::show(*view);
        return dynamic_cast<QVUXParameterTextEdit &>(*view->parameterNamed("P"));
    }

    ui::param::model::Parameter &parameter() const { return *form->parameterByName("P"); }

    /// Expects the code dialog to open on `shown`, and accepts it with `typed`.
    static void expectEdit(const QString &shown, const QString &typed)
    {
        // Captures by value, because the dialog opens after this function has returned.
        vuxtest::expectModal<QVUXCodeDialog>([=](QVUXCodeDialog &dialog) {
            EXPECT_EQ(dialog.codeEditor()->text(), shown);
            dialog.codeEditor()->setText(typed);
            vuxtest::clickOk(dialog);
        });
    }

    HostContext context;
    std::unique_ptr<ui::param::model::Form> form;
    std::unique_ptr<QVUXQueryView> view;
};
