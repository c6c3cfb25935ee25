#pragma once

#include "api/ParameterPrompt.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "support/TestSupport.h"

#include <QTimer>

#include <algorithm>

/// \file
/// For the tests of anything that stands in a parameter form.

namespace vuxtest {

/// A host whose answers a test can set. At first it offers every kind of value.
struct TestContext : ui::param::def::IUIContext
{
    ui::param::def::ValueTypes valueTypes = ui::param::def::ValueTypes(QFlag(0x7f));
    QStringList attributes;
    QStringList userParameters;

    using IUIContext::getSupportedValueTypes;
    ui::param::def::ValueTypes getSupportedValueTypes() const override { return valueTypes; }

    QList<vxw::AttributeDef> getAttributeList() const override
    {
        QList<vxw::AttributeDef> list;
        for (const QString &name : attributes)
            list.append({.name = name});
        return list;
    }

    QList<ui::param::def::PublishedParameter> getUserParameters() const override
    {
        QList<ui::param::def::PublishedParameter> list;
        for (const QString &name : userParameters)
            list.append({.type = "TEXT", .name = name});
        return list;
    }
};

/// The widget of a parameter. Fails the test, by an exception, when there is none of that class.
template<typename Widget = QVUXParameter>
Widget *parameterWidget(const QVUXQueryView &view, const QString &name)
{
    if (auto *widget = dynamic_cast<Widget *>(view.parameterNamed(name)))
        return widget;
    throw std::runtime_error("no such parameter widget: " + name.toStdString());
}

template<typename Widget = QVUXParameter>
Widget *parameterWidget(const QVUXQueryDialog &dialog, const QString &name)
{
    return parameterWidget<Widget>(*dialog.queryView(), name);
}

/// Replaces the text of the widget's line edit by typing.
inline void typeValue(QVUXParameter *widget, const QString &text)
{
    typeText(widget->lineEdit(), text);
}

/// Runs the event loop until what the window goes on doing by itself once shown has ended: its
/// single-shot timers, each of which may start the next, have run out, as a long form's batched
/// turns do. Fails the test when that takes over two minutes.
inline void letIdleWorkEnd(const QWidget &window)
{
    const bool ended = waitUntil([&window] {
        const QList<QTimer *> timers = window.findChildren<QTimer *>();
        return std::none_of(timers.cbegin(), timers.cend(), [](const QTimer *timer) {
            return timer->isActive() && timer->isSingleShot();
        });
    });
    ASSERT_TRUE(ended) << "the window's timers go on";
}

/// A form in its dialog, shown but not modal, so that a test can operate it directly.
///
///     FormDialog form({"DEFAULT_MACRO SIZE 3", "GUI INT SIZE Size:"});
///     form.type("SIZE", "x");
///     EXPECT_FALSE(form.okEnabled());
class FormDialog
{
public:
    explicit FormDialog(const QStringList &lines, ui::param::def::IUIContext *context = nullptr)
        : form(lines, context)
        , dialog(form)
    {
        dialog.setModal(false);
        show(dialog);
        settle();
    }
    explicit FormDialog(std::initializer_list<QString> lines,
                        ui::param::def::IUIContext *context = nullptr)
        : FormDialog(QStringList(lines), context)
    {}

    QVUXQueryView &view() const { return *dialog.queryView(); }

    template<typename Widget = QVUXParameter>
    Widget *widget(const QString &name) const
    {
        return parameterWidget<Widget>(dialog, name);
    }

    /// The value as the form stores it.
    QString value(const QString &name) const { return widget(name)->parameter()->value(); }
    void type(const QString &name, const QString &text) const { typeValue(widget(name), text); }
    bool okEnabled() const { return button(dialog, QDialogButtonBox::Ok)->isEnabled(); }

    ui::param::model::Form form;
    QVUXQueryDialog dialog;
};

struct PromptOutcome : ParameterPromptResults
{
    int code = PromptResult::Cancelled;
    QString text;
};

/// Prompts for the lines as a host does. Say first, with expectModal(), what the user does.
inline PromptOutcome runPrompt(const QStringList &lines,
                               ui::param::def::IUIContext *context = nullptr)
{
    PromptOutcome outcome;
    outcome.text = lines.join('\n');
    outcome.code = parameterPrompt(outcome.text, false, false, false, 0, context, &outcome);
    return outcome;
}

} // namespace vuxtest
