#include "paramwidgets/xmlflatten/XmlFlattenOptionsDialog.h"

#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/lists/QVUXParameterListBox.h"
#include "platform/core/Paths.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/codeeditor/QVUXCodeEditor.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace ui::param;

namespace {

constexpr char kYes[] = "yes";
constexpr char kNo[] = "no";
constexpr char kStructure[] = "structure";
constexpr char kUiMode[] = "ui-mode";
constexpr char kBasicMode[] = "basic";
constexpr char kMapEmptyElements[] = "map-empty-elements";
constexpr char kSkipEmpty[] = "CHECK_SKIPEMPTY";
constexpr int kSpaceAboveButtons = 10;

/// An attribute that holds a field's text while a check box is ticked, and is empty otherwise.
struct SwitchedOption
{
    QString attribute;
    QString checkBox;
    QString field;
};

const SwitchedOption kIgnored{"except-expression", "CHECK_IGNOREELEMENTS", "TEXT_IGNOREELEMENTS"};
const SwitchedOption kPrefix{"structure-prefix", "CHECK_CUSTOMPREFIX", "TEXT_CUSTOMPREFIX"};
const SwitchedOption kPosition{"child-position-attribute", "CHECK_INCLUDECHILDPOS",
                               "TEXT_INCLUDECHILDPOS"};
const SwitchedOption kAncestors{"matched-ancestor-attributes", "CHECK_ANCESTORATTRS",
                                "CHOICE_ANCESTORATTRS"};

QString yesOrNo(bool yes)
{
    return yes ? QString(kYes) : QString(kNo);
}

/// False, with the form left alone, for a value that writeValue() did not write.
bool readValue(const QString &value, model::Form &form)
{
    QXmlStreamReader xml(value);
    while (!xml.atEnd() && !(xml.isStartElement() && xml.name() == kStructure))
        xml.readNext();
    const QXmlStreamAttributes attributes = xml.attributes();
    if (!xml.isStartElement() || attributes.value(kUiMode) != kBasicMode)
        return false;

    form.parameterByName(kSkipEmpty)->setValue(yesOrNo(attributes.value(kMapEmptyElements) == kNo));
    for (const SwitchedOption &option : {kIgnored, kPrefix, kPosition, kAncestors}) {
        const QString text = attributes.value(option.attribute).toString();
        form.parameterByName(option.checkBox)->setValue(yesOrNo(!text.isEmpty()));
        if (!text.isEmpty())
            form.parameterByName(option.field)->setValue(text);
    }
    return true;
}

QString writeValue(const model::Form &form)
{
    QString value;
    QXmlStreamWriter xml(&value);
    const auto valueOf = [&form](const QString &name) {
        return form.parameterByName(name)->value();
    };
    const auto write = [&](const SwitchedOption &option) {
        xml.writeAttribute(option.attribute,
                           valueOf(option.checkBox) == kYes ? valueOf(option.field) : QString());
    };

    xml.writeStartElement(kStructure);
    xml.writeAttribute("separator", ".");
    xml.writeAttribute(kMapEmptyElements, yesOrNo(valueOf(kSkipEmpty) != kYes));
    xml.writeAttribute("matched-prefix", "attributes");
    xml.writeAttribute("matched-attributes", kYes);
    xml.writeAttribute("cardinality", "+{?}");
    write(kPrefix);
    write(kPosition);
    write(kIgnored);
    xml.writeAttribute(kUiMode, kBasicMode);
    write(kAncestors);
    xml.writeEndElement();
    return value;
}

} // namespace

XmlFlattenOptionsDialog::XmlFlattenOptionsDialog(def::IUIContext *context, QWidget *parent)
    : QVUXDialog(parent)
    , form_(createForm(context))
    , enableBox_(new QGroupBox(tr("Enable Flattening"), this))
    , pages_(new QStackedWidget(enableBox_))
    , view_(new QVUXQueryView(*form_, pages_))
    , editor_(new QVUXCodeEditor(QVUXCodeEditor::ContentsType::Xml, pages_))
    , switchButton_(new QVUXPushButton("Switch", {}, this))
{
    setWindowTitle(tr("XML Flatten Options"));
    enableBox_->setCheckable(true);
    editor_->setWordWrap(true);
    switchButton_->setAutoDefault(false);
    connect(switchButton_, &QPushButton::clicked, this, &XmlFlattenOptionsDialog::onSwitchPressed);

    layOut();
    loadTemplate();
    setMode(Mode::Basic);
}

XmlFlattenOptionsDialog::~XmlFlattenOptionsDialog()
{
    // Before the form that it shows.
    delete view_;
}

std::unique_ptr<model::Form> XmlFlattenOptionsDialog::createForm(def::IUIContext *context)
{
    auto form = std::make_unique<model::Form>(context);
    const auto addCheckBox = [&form](const SwitchedOption &option, const QString &label) {
        form->addParameter("ACTIVECHECK", option.checkBox, label, "yes%no," + option.field);
        form->setDefaultValue(option.checkBox, kNo);
    };

    addCheckBox(kIgnored, tr("Ignore Specific Sub-Elements"));
    form->addParameter("TEXT_EDIT_XML_OR_ATTR", kIgnored.field, tr("Sub-Elements To Ignore:"));

    form->addParameter("CHECKBOX", kSkipEmpty, tr("Skip Empty Elements"), "yes%no");
    form->setDefaultValue(kSkipEmpty, kNo);

    addCheckBox(kPrefix, tr("Add Custom Prefix"));
    form->addParameter("TEXT", kPrefix.field, tr("Prefix:"));

    addCheckBox(kPosition, tr("Include XML Child Position"));
    form->addParameter("TEXT", kPosition.field, tr("Attribute Name:"));
    form->setDefaultValue(kPosition.field, "pos");

    addCheckBox(kAncestors, tr("Add Ancestor Attributes"));
    form->addParameter(
        "LOOKUP_LISTBOX", kAncestors.field, tr("Ancestor Element(s):"),
        QVUXParameterListBox::createConfigString({"parent", "grandparent", "root"},
                                                 {tr("Parent"), tr("Grandparent"), tr("Root")}));
    form->setDefaultValue(kAncestors.field, "parent");
    return form;
}

void XmlFlattenOptionsDialog::layOut()
{
    pages_->addWidget(view_);
    pages_->addWidget(editor_);
    (new QVBoxLayout(enableBox_))->addWidget(pages_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QVUXEnableWhenValid(buttons->button(QDialogButtonBox::Ok), view_->validator());

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(switchButton_);
    buttonRow->addStretch();
    buttonRow->addWidget(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(enableBox_);
    layout->addSpacing(kSpaceAboveButtons);
    layout->addLayout(buttonRow);
}

void XmlFlattenOptionsDialog::loadTemplate()
{
    QFile file(QVUXVuxHome() + "/xqmap/flattenoptions.xml");
    if (file.open(QIODevice::ReadOnly))
        editor_->setText(QString::fromUtf8(file.readAll()));
}

XmlFlattenOptionsDialog::Mode XmlFlattenOptionsDialog::mode() const
{
    return pages_->currentWidget() == view_ ? Mode::Basic : Mode::Advanced;
}

void XmlFlattenOptionsDialog::setMode(Mode mode)
{
    const bool basic = mode == Mode::Basic;
    pages_->setCurrentWidget(basic ? static_cast<QWidget *>(view_) : editor_);
    switchButton_->setText(basic ? tr("&Advanced...") : tr("&Basic..."));
    // A disabled form is valid, and so leaves OK to the text.
    view_->setEnabled(basic);
    if (basic)
        view_->updateFromQuery();
}

void XmlFlattenOptionsDialog::onSwitchPressed()
{
    setMode(mode() == Mode::Basic ? Mode::Advanced : Mode::Basic);
}

void XmlFlattenOptionsDialog::setValue(const QString &value)
{
    const bool basic = value.isEmpty() || readValue(value, *form_);
    if (!basic)
        editor_->setText(value);
    setMode(basic ? Mode::Basic : Mode::Advanced);
    enableBox_->setChecked(!value.isEmpty());
}

QString XmlFlattenOptionsDialog::value() const
{
    if (!enableBox_->isChecked())
        return {};
    return mode() == Mode::Basic ? writeValue(*form_) : editor_->text();
}
