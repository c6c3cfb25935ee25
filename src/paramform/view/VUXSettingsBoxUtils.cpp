/*
 * Turns the property lines of a format into a form and fills it with default values. The lines are
 * rewritten as definitions, the form gets its context name and loses the parameters listed by
 * getNCMacros(), and only then are the default sets applied through a temporary view.
 */
#include "paramform/view/VUXSettingsBoxUtils.h"

#include "paramform/view/QVUXQueryView.h"
#include "platform/formats/FormatConnections.h"
#include "platform/formats/FormatProperties.h"
#include "platform/parammodel/DefaultManager.h"
#include "platform/parammodel/Form.h"

#include <QRegularExpression>

using namespace ui::param;

namespace {

constexpr char kNetworkAuthentication[] = "NETWORK_AUTHENTICATION";

QStringList toDefinitionLines(QStringList settingsLines)
{
    static const QRegularExpression leadingDash("^-");
    static const QRegularExpression defaultValue("^DEFAULT_VALUE");
    // The dash has to go first, because the second pattern matches only at the start of a line:
    // "-DEFAULT_VALUE X" becomes "DEFAULT_VALUE X" and then "DEFAULT_MACRO X".
    settingsLines.replaceInStrings(leadingDash, {});
    settingsLines.replaceInStrings(defaultValue, "DEFAULT_MACRO");
    return settingsLines;
}

/// Goes through a view, because widgets and controllers complete the values.
void applyDefaultSets(model::Form &form, bool isSource)
{
    QVUXQueryView view(form);
    model::DefaultManager defaults(form.contextName());

    // Read before the preferred values are applied; otherwise those would be stored as the shipped
    // set.
    QVUXQueryView::Values shipped = view.getCurrentValuesForPresets();
    if (isSource && !shipped.contains(kNetworkAuthentication))
        shipped.insert(kNetworkAuthentication, {});
    defaults.updateDefaultSetValues(model::DefaultManager::kVuxDefaultSetId, shipped);

    // When this is empty, the form keeps the values it came with.
    const QVUXQueryView::Values preferred = defaults.getValuesForPrimaryDefaultSet();
    if (!preferred.isEmpty())
        view.setCurrentValuesFromPresets(preferred);
}

} // namespace

std::unique_ptr<model::Form> VUXSettingsBoxUtils::getSettingsBoxQuery(const QString &format,
                                                                      bool isSource,
                                                                      def::IUIContext *context)
{
    const QStringList lines = model::getFormatProperties(format, isSource);
    if (lines.isEmpty())
        return nullptr;

    auto form = std::make_unique<model::Form>(toDefinitionLines(lines), context);
    // Must precede applyDefaultSets(), which picks the DefaultManager by this name.
    form->setContextName(model::DefaultManager::getContextForFormat(format, isSource));
    for (const QString &name : model::getNCMacros(format, lines))
        form->removeParameter(name);
    applyDefaultSets(*form, isSource);
    return form;
}
