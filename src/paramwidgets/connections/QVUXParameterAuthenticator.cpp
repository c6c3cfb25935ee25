/*
 * Edits several credential fields through a form nested in one parameter, whose value is a
 * comma-separated list of names and values. Incoming values pass through
 * updateFromLiteralParameterValue() and setParameterValue() into the nested form and its view.
 * Edits come back through storeEditedValue(), which has parameterValue() write the list again.
 * Both directions compare old and new first, and showingValue_ holds back the second while the
 * first is running. The view must exist before either can run.
 */
#include "paramwidgets/connections/QVUXParameterAuthenticator.h"

#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramform/view/QVUXQueryViewValidator.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "util/ClearPasswords.h"

#include <QScopedValueRollback>

using namespace ui::param;

namespace {

// These names are the keys of the stored list as well as the form's field names, so a renamed one
// would no longer be found in values already saved.
constexpr char kGroup[] = "AUTH_INFO_GROUP";
constexpr char kMethod[] = "AUTH_METHOD";
constexpr char kConnection[] = "NAMED_CONNECTION";
constexpr char kUserName[] = "AUTH_USERNAME";
constexpr char kPassword[] = "AUTH_PASSWORD";

const QVUXParameterRegistration<QVUXParameterAuthenticator> registration{"AUTHENTICATOR"};

// Builds one entry of the method list: the shown text in quotes, the value, then the fields that
// the method does not use. Basic gives "Basic",Basic,NAMED_CONNECTION. The arg() overload with
// several arguments fills all places in one pass, so a percent sign in a translated text is not
// taken for a placeholder.
QString methodEntry(const QString &text, const QString &value, const QStringList &disabled)
{
    return QString("\"%1\",%2,%3").arg(text, value, disabled.join(','));
}

QString methodConfig()
{
    using Widget = QVUXParameterAuthenticator;
    return QStringList{
        methodEntry(Widget::tr("Basic"), "Basic", {kConnection}),
        methodEntry(Widget::tr("Digest"), "Digest", {kConnection}),
        methodEntry(Widget::tr("NTLM"), "NTLM", {kConnection}),
        methodEntry(Widget::tr("Web Connection"), "\"Named Web Connection\"",
                    {kUserName, kPassword}),
        methodEntry(Widget::tr("Single Sign-On"), "SSO", {kConnection, kUserName, kPassword})}
        .join('%');
}

// Reads name and value alternately, so a value must not contain a bare comma. A last name without
// a value is dropped: "A,1,B" gives only A with 1.
model::Form::Values splitPairs(const QString &list)
{
    const QStringList parts = list.split(',');
    model::Form::Values pairs;
    for (int name = 0; name + 1 < parts.size(); name += 2)
        pairs.insert(parts[name], parts[name + 1]);
    return pairs;
}

} // namespace

QVUXParameterAuthenticator::QVUXParameterAuthenticator(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    parameter.setSupportedValueTypes(def::Parameter::kLiteralValueType);
    // Creates view_ through getCustomValueEntryWidget(), which the methods that read or write the
    // fields rely on.
    setupUi();
    setDisplayMode(DisplayMode::LabelInside);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

std::unique_ptr<model::Form> QVUXParameterAuthenticator::parameterQuery(def::IUIContext *context,
                                                                        ValueTypes valueTypes) const
{
    const auto *settings = definition().settingsIf<def::MultiSettings>();
    const QString title = settings ? settings->authenticator.title : QString();
    // The group is configured with the names of its members, joined by percent signs, so they must
    // match the fields added below.
    const QString members = QStringList{kMethod, kConnection, kUserName, kPassword}.join('%');

    auto form = std::make_unique<model::Form>(context);
    form->addParameter("ACTIVEDISCLOSUREGROUP", kGroup, title, members,
                       def::guitype::Flag::Optional, valueTypes);
    form->setDefaultValue(kMethod, "Basic");
    form->addParameter("ACTIVECHOICE_LOOKUP", kMethod, tr("Authentication Method:"), methodConfig(),
                       {}, valueTypes);
    form->addParameter("NAMED_CONNECTION", kConnection, tr("Web Connection:"), {}, {}, valueTypes);
    form->addParameter("TEXT", kUserName, tr("Username"), {}, {}, valueTypes);
    form->addParameter("PASSWORD", kPassword, tr("Password"), {}, {}, valueTypes);
    return form;
}

QSize QVUXParameterAuthenticator::sizeHint() const
{
    // Every field lies in the group.
    const QVUXParameter *group = view_ ? view_->parameterNamed(kGroup) : nullptr;
    return group ? group->sizeHint() : QVUXParameter::sizeHint();
}

QString QVUXParameterAuthenticator::getCurrentGuiState() const
{
    return joinGuiStates(&QVUXParameter::getCurrentGuiState);
}

// The group's value argument is ignored, because each field is given its own current value with
// its state. Fields that the list does not name keep the state they have.
void QVUXParameterAuthenticator::setCurrentGuiState(const QString &, const QString &state)
{
    const model::Form::Values states = splitPairs(state);
    for (QVUXParameter *widget : view_->parameters()) {
        const model::Parameter *field = widget->parameter();
        if (states.contains(field->name()))
            widget->setCurrentGuiState(field->value(), states[field->name()]);
    }
}

QString QVUXParameterAuthenticator::getDefaultGuiState() const
{
    return joinGuiStates(&QVUXParameter::getDefaultGuiState);
}

QWidget *QVUXParameterAuthenticator::getCustomValueEntryWidget(bool &hostsLineEdit)
{
    hostsLineEdit = false;
    model::Form *outerForm = parameter()->query();
    def::IUIContext *context = outerForm->uiContext();
    // User parameters are accepted only if the outer form has a context; without one the fields
    // take literals alone. The released form has no owner until setParent() below.
    model::Form *form =
        parameterQuery(context, context ? ValueType::Literal | ValueType::UserParameter
                                        : ValueTypes(ValueType::Literal))
            .release();

    const QVUXQueryView *outerView = findQueryWidget();
    view_ = new QVUXQueryView(*form, this, nullptr, outerView ? outerView->queryDialog() : nullptr);
    // A child of the view and its youngest, so that it outlives the widgets that show it.
    form->setParent(view_);
    // Any field's change rewrites the whole list, since the outer parameter holds a single value.
    for (const QVUXParameter *widget : view_->parameters())
        connect(widget, &QVUXParameter::valueChanged, this,
                &QVUXParameterAuthenticator::storeEditedValue);
    auto *validator = new QVUXQueryViewValidator(this);
    validator->setQueryView(view_);
    setValidator(validator);
    if (context)
        outerForm->connectQueries(*form);
    return view_;
}

void QVUXParameterAuthenticator::updateFromLiteralParameterValue()
{
    const QString value = parameter()->value();
    // The comparison is with what the fields would produce now, so a value that came from
    // storeEditedValue() does not reset them.
    if (value != parameterValue()) {
        setParameterValue(value);
        // If the form holds a password in clear, the parameter is given the list as the form
        // writes it, in place of the text that came in.
        if (holdsClearPassword(*view_->query()))
            parameter()->setValue(parameterValue());
        emit valueChanged(parameter()->value());
    }
}

void QVUXParameterAuthenticator::storeEditedValue()
{
    // While setParameterValue() fills the fields, each may report a change, and storing then would
    // overwrite the parameter with a half-filled list.
    if (showingValue_)
        return;
    const QString value = parameterValue();
    if (value != parameter()->value()) {
        parameter()->setValue(value);
        emit valueChanged(value);
    }
}

// Encodes the values, at the odd positions of the list, so that splitPairs() can take it apart
// again. The names stay as they are.
QString QVUXParameterAuthenticator::parameterValue() const
{
    QStringList parts = view_->query()->toStringList();
    for (int name = 0; name + 1 < parts.size(); name += 2) {
        // An encrypted password holds nothing that needs encoding.
        if (parts[name] != kPassword)
            parts[name + 1] =
                model::Parameter::encodeParameterValue(parts[name + 1], view_->query());
    }
    return parts.join(',');
}

void QVUXParameterAuthenticator::setParameterValue(const QString &value)
{
    model::Form::Values values = splitPairs(value);
    for (QString &encoded : values)
        encoded = model::Parameter::decodeParameterValue(encoded);
    // A list without a group entry gets one from its contents:
    // "AUTH_METHOD,Basic,AUTH_USERNAME,ann" opens the group with YES, while "AUTH_METHOD,Basic"
    // alone gives NO.
    if (values.value(kGroup).isEmpty()) {
        const bool hasCredentials =
            !values.value(kUserName).isEmpty() || !values.value(kPassword).isEmpty();
        values.insert(kGroup, hasCredentials ? QString("YES") : QString("NO"));
    }

    // Restores the flag on every way out of the method, so that later edits are stored again.
    const QScopedValueRollback showing(showingValue_, true);
    view_->query()->setValues(values);
    if (auto *group = qobject_cast<QVUXParameterGroup *>(view_->parameterNamed(kGroup)))
        group->groupBox()->setIsOpen(values[kGroup] == "YES");
    view_->updateFromQuery();
}

// Produces the name and state pairs that setCurrentGuiState() reads. The call through the member
// pointer is still virtual, so each widget answers with its own override.
QString QVUXParameterAuthenticator::joinGuiStates(QString (QVUXParameter::*state)() const) const
{
    QStringList parts;
    for (const QVUXParameter *widget : view_->parameters())
        parts << widget->parameter()->name() << (widget->*state)();
    return parts.join(',');
}
