// The form of the format's own settings, which is kept built and checked without being shown.

#include "formatdialogs/prompt/QVUXFormatPrompt.h"

#include "formatdialogs/prompt/logic/DatasetPages.h"
#include "formatdialogs/prompt/logic/SettingNames.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramform/view/VUXSettingsBoxUtils.h"
#include "platform/formats/FormatProperties.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/WidgetUtils.h"
#include "util/Icons.h"
#include "util/QVUXNaiveValidator.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

using namespace ui::param;
using SettingName::kNetworkAuthentication;

namespace {

/// Messages and plain groups have no value, so no list of directives names them.
bool isDecoration(const def::Parameter &definition)
{
    const auto *group = definition.settingsIf<def::GroupSettings>();
    // A radio group does not count, since it is a parameter with a choice, and neither does a
    // group of another style.
    return definition.is<def::MessageSettings>()
           || (group && !group->isRadioParameter
               && group->style == def::GroupSettings::Style::Plain);
}

void hideSetting(QVUXQueryView &view, QVUXParameter &widget)
{
    // The user cannot fill in a hidden field, so leaving it empty must not make the form invalid.
    widget.parameter()->setOptional(true);
    widget.setToLiteral();
    view.hideParameter(widget.parameter()->name());

    QGroupBox *box = QVUXGroupBoxContainingWidget(&widget);
    // The frame goes once no parameter in it is left to show. The test is isHidden rather than
    // isVisible, because in a view that has not been shown yet no widget is visible.
    if (box && view.isAncestorOf(box)
        && std::ranges::all_of(box->findChildren<QVUXParameter *>(), &QWidget::isHidden))
        box->hide();
}

bool isForeignUrl(const QString &dataset)
{
    static const QRegularExpression url("^[a-z]+://");
    return dataset.contains(url) && !dataset.startsWith(DatasetPage::kVuxWebScheme);
}

} // namespace

// Returns null without a form. The result belongs to the current form, so it must not be kept
// across setupSettingsBox.
model::Parameter *QVUXFormatPrompt::setting(const QString &name) const
{
    return settingsForm_ ? settingsForm_->parameterByName(name) : nullptr;
}

const model::Form *QVUXFormatPrompt::settingsBoxQuery()
{
    instantiateSettingsBox();
    return settingsForm_.get();
}

bool QVUXFormatPrompt::hasEditableSettings() const
{
    // A controller can bring a dialog of its own, so its name is enough even if no parameter is
    // visible.
    return settingsForm_
           && (settingsForm_->hasVisibleParameters() || !settingsForm_->controllerName().isEmpty());
}

void QVUXFormatPrompt::setupSettingsBox()
{
    settingsForm_ =
        VUXSettingsBoxUtils::getSettingsBoxQuery(format(), isSource_, promptForm_->uiContext());
    // The form comes from a view that was built on it.
    settingsState_ = SettingsState::Instantiated;
    // The new form comes with its own requirement for the table list, so the note about the old
    // one no longer holds.
    tableListMadeOptional_ = false;
    if (!settingsForm_) {
        // A format without settings must not block the prompt, so an error left from the previous
        // format is cleared.
        settingsValidator_->setValidState(true);
        return;
    }

    for (Parameter *parameter : settingsForm_->parameters())
        parameter->setValueTypes(parameter->valueTypes() | valueTypes_);
    if (valueTypes_.testFlag(def::ValueType::UserParameter)) {
        settingsForm_->updateUserParametersOrAttributesFromQuery(*promptForm_);
        promptForm_->connectQueries(*settingsForm_);
    }
    // The restrictions were applied to the previous form and are unknown to this one, so both are
    // applied again.
    updateTableListRequirement();
    updateParametersInQuery();
}

void QVUXFormatPrompt::setDirectivesToInclude(const QStringList &names)
{
    // Including and excluding rule each other out, so setting one list clears the other.
    directivesToInclude_ = names;
    directivesToExclude_.clear();
    updateParametersInQuery();
}

void QVUXFormatPrompt::setDirectivesToExclude(const QStringList &names)
{
    directivesToExclude_ = names;
    directivesToInclude_.clear();
    updateParametersInQuery();
}

void QVUXFormatPrompt::updateParametersInQuery()
{
    // The names are stored by now, and setupSettingsBox applies them once there is a form.
    if (!settingsForm_)
        return;
    QStringList unwanted = directivesToExclude_;
    // An include list is turned into removals: with A and B in the form and A included, B goes
    // while messages and plain groups stay. Names are collected first, so the form is not changed
    // while its parameters are being walked. A removed parameter returns only with a new form.
    if (!directivesToInclude_.isEmpty()) {
        for (const Parameter *parameter : settingsBoxQuery()->parameters()) {
            if (!isDecoration(parameter->definition())
                && !directivesToInclude_.contains(parameter->name()))
                unwanted.append(parameter->name());
        }
    }
    for (const QString &name : qAsConst(unwanted))
        settingsForm_->removeParameter(name, Qt::CaseInsensitive);
    invalidateSettingsBox();
}

void QVUXFormatPrompt::setShowConnectionSettingsOnly(bool only)
{
    showConnectionSettingsOnly_ = only;
    showSpatialSettings_ = !only;
    updateTableListRequirement();
}

/// Whoever only wants a connection need not choose tables.
void QVUXFormatPrompt::updateTableListRequirement()
{
    Parameter *tables = setting(SettingName::kTableList);
    // Does nothing if the wanted state is already in force, or if the format itself made the list
    // optional. The latter is not noted, so switching back does not turn such a list into a
    // required one.
    if (!tables || tableListMadeOptional_ == showConnectionSettingsOnly_
        || (showConnectionSettingsOnly_ && tables->optional()))
        return;
    tableListMadeOptional_ = showConnectionSettingsOnly_;
    tables->setOptional(tableListMadeOptional_);
    invalidateSettingsBox();
}

void QVUXFormatPrompt::invalidateSettingsBox()
{
    // Only the step into Stale sends the signal; further changes stay silent until a view has been
    // built again.
    if (std::exchange(settingsState_, SettingsState::Stale) != SettingsState::Stale)
        emit settingsBoxInvalidated();
}

void QVUXFormatPrompt::instantiateSettingsBox()
{
    // An open dialog has its own view on the form, so no second one is built beside it.
    if (!settingsForm_ || settingsDialogOpen_ || settingsState_ != SettingsState::Stale)
        return;
    // The view is needed just for what its construction and adoptSettingsView do to the form, and
    // it goes at the end of the method.
    QVUXQueryView view(*settingsForm_);
    adoptSettingsView(view);
}

void QVUXFormatPrompt::instantiateAndValidateSettingsBox()
{
    // Unlike instantiateSettingsBox, this also runs for a form that is instantiated but not yet
    // validated.
    if (!settingsForm_ || settingsDialogOpen_ || settingsState_ == SettingsState::Validated)
        return;
    QVUXQueryView view(*settingsForm_);
    adoptSettingsView(view);
    updateSettingsBoxValidator(view);
}

void QVUXFormatPrompt::adoptSettingsView(QVUXQueryView &view)
{
    // Each new view shows the hidden settings again, so they are hidden before the form counts as
    // instantiated.
    for (QVUXParameter *widget : view.parametersNamed(settingsToHide_))
        hideSetting(view, *widget);
    settingsState_ = SettingsState::Instantiated;
}

void QVUXFormatPrompt::updateSettingsBoxValidator(const QVUXQueryView &view)
{
    settingsState_ = SettingsState::Validated;
    settingsValidator_->setValidState(view.valid(true));
}

bool QVUXFormatPrompt::isSettingsBoxValid()
{
    instantiateAndValidateSettingsBox();
    // Without anything to edit the user could not correct an error, so the form then passes as
    // valid.
    return !hasEditableSettings() || settingsValidator_->isValid();
}

QString QVUXFormatPrompt::settingsBoxInvalidMessage()
{
    instantiateAndValidateSettingsBox();
    return settingsValidator_->message();
}

void QVUXFormatPrompt::updateSettingsButton()
{
    // Brings the validator up to date first; the icon and the tooltip below depend on it.
    const bool valid = isSettingsBoxValid();
    const int iconSize = settingsButton_->fontMetrics().height();
    settingsButton_->setEnabled(hasEditableSettings() && !format().isEmpty());
    settingsButton_->setIcon(valid ? QIcon() : getIcon(":/images/exclamation.png"));
    settingsButton_->setIconSize({iconSize, iconSize});
    settingsButton_->setToolTip(valid ? QString() : settingsBoxInvalidMessage());
}

bool QVUXFormatPrompt::formatSupportsNetworkAuthenticationSettings(bool lenient) const
{
    const QString support =
        QVUXFormatMetafileParameter(format(), kNetworkAuthentication, FormatDirection::Reader)
            .toLower();
    // The strict test wants "always". The lenient one accepts anything but "no", so a format whose
    // metafile says nothing passes only there.
    return support == "always" || (lenient && support != "no");
}

/// Answers whether the parameter was added or removed.
bool QVUXFormatPrompt::updateSettingsNetworkAuthentication()
{
    if (!settingsForm_)
        return false;
    // A dataset with a foreign scheme is judged leniently, so changing the dataset alone can add
    // or remove the setting.
    const bool isWanted = formatSupportsNetworkAuthenticationSettings(isForeignUrl(datasets()));
    // Stops if the setting is already there or absent as wanted, which keeps the form from being
    // invalidated for nothing.
    if (isWanted == (setting(kNetworkAuthentication) != nullptr))
        return false;

    if (isWanted) {
        const QString title = tr("Use Network Authentication");
        const QString config =
            "CONTAINER%ACTIVEDISCLOSUREGROUP%CONTAINER_TITLE%" + title + "%PROMPT_TYPE%NETWORK";
        settingsForm_
            ->addParameter("AUTHENTICATOR", kNetworkAuthentication, title, config,
                           def::guitype::Flag::Optional)
            ->setValue(keywords_.networkAuthentication);
    } else {
        settingsForm_->removeParameter(kNetworkAuthentication);
    }
    invalidateSettingsBox();
    return true;
}
