/*
 * Runs the dialog that suits a parameter type and turns the user's answer back into a
 * configuration string. One entry point looks up the type's row and hands over to a private method
 * for that kind of editor. Each of these unpacks the current configuration into what its dialog
 * shows, runs the dialog and packs the result again. The stored configuration is not changed: the
 * new string is returned, and an empty optional means there is nothing to apply.
 */
#include "authoring/userparameters/config/ConfigEditor.h"

#include "authoring/userparameters/config/AuthorableTypes.h"

#include "authoring/userparameters/config/QVUXFileOptionsDlg.h"
#include "authoring/userparameters/config/QVUXFilterCreatorDialog.h"
#include "authoring/userparameters/config/QVUXGeometryPickConfigView.h"
#include "authoring/userparameters/config/QVUXListEntryDlg.h"
#include "authoring/userparameters/config/TypeConfiguration.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "paramwidgets/numbers/QVUXNumericRangeView.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/WebServiceException.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/paramdef/guitype/NamedConnectionParser.h"
#include "platform/widgets/codeeditor/QVUXCodeDialog.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/selection/QVUXSelectionDialog.h"

#include <QRegularExpression>

namespace userparameters {

namespace {

/// How the list shows the empty choice, which a blank row could not be told from.
constexpr char kEmptyChoice[] = "\"\"";

// Swaps whole entries only, so a choice that merely contains the searched text is left alone. The
// list is taken by value, which leaves the caller's copy as it was.
QStringList replaced(QStringList items, const QString &before, const QString &after)
{
    std::replace(items.begin(), items.end(), before, after);
    return items;
}

} // namespace

// An empty optional differs from an empty string: the first means keep the old configuration, the
// second is a new configuration that happens to be empty.
std::optional<QString> ConfigEditor::edit(const QString &type) const
{
    const AuthorableType *row = findAuthorableType(type);
    // A type without a row is edited as plain text, just like a row whose editor is None or Text,
    // so every type ends up with some editor.
    switch (row ? row->editor : ConfigEditorKind::Text) {
    case ConfigEditorKind::Choices:
        return editChoices(false);
    case ConfigEditorKind::ChoicesOrTree:
        return editChoices(true);
    case ConfigEditorKind::Lookups:
        return editLookups();
    case ConfigEditorKind::FileFilters:
        return editFileFilters();
    case ConfigEditorKind::NumericRange:
        return editNumericRange();
    case ConfigEditorKind::GeometryPick:
        return editGeometryPick();
    case ConfigEditorKind::UrlProtocols:
        return editUrlProtocols();
    case ConfigEditorKind::WebServices:
        return editWebServices();
    case ConfigEditorKind::None:
    case ConfigEditorKind::Text:
        break;
    }
    return editAsText();
}

// Choices are separated by "%". A tree carries one more entry in front, made of the tree prefix
// and the encoded delimiter, which must be split off before the choices are shown and put back
// afterwards.
std::optional<QString> ConfigEditor::editChoices(bool mayBeTree) const
{
    ScopedDialog<QVUXListEntryDlg> dialog(context, parent);
    dialog->setHelpContext(kHelpContext);
    dialog->setWindowTitle(tr("Edit Choices List"));
    dialog->setListTitle(tr("Choices"));

    QStringList choices = QVUXStringToList(config, "%");
    if (mayBeTree) {
        // value(0) yields an empty string for an empty list, so a configuration without entries
        // counts as a flat list instead of reading out of range.
        const bool isTree = choices.value(0).startsWith(kTreeDelimiterPrefix);
        // takeFirst() also removes the delimiter entry, which would otherwise show up as a choice.
        // Everything after the first colon is the delimiter, even if it holds further colons.
        dialog->offerTree(isTree ? QVUXQaptDecode(choices.takeFirst().section(':', 1)) : QString());
    }
    // The entries a, empty, b are listed as a, "", b, and the opposite replacement after the
    // dialog restores the empty one.
    dialog->setItems(replaced(choices, {}, kEmptyChoice));
    dialog->warnOfChoiceWords();
    if (!dialog.accepted())
        return std::nullopt;

    const QString delimiter = QVUXQaptEncode(dialog->treeDelimiter());
    const QString list = joinChoices(replaced(dialog->items(), kEmptyChoice, {}));
    // Without a delimiter the result is a plain list. Otherwise the prefix entry goes first,
    // because that is the only place where it is looked for when the configuration is edited
    // again.
    return delimiter.isEmpty() ? list : kTreeDelimiterPrefix + delimiter + '%' + list;
}

std::optional<QString> ConfigEditor::editLookups() const
{
    ScopedDialog<QVUXFilterCreatorDialog> dialog(config, context, parent);
    dialog->setHelpContext(kHelpContext);
    return dialog.accepted() ? std::optional(dialog->getConfigString()) : std::nullopt;
}

std::optional<QString> ConfigEditor::editFileFilters() const
{
    ScopedDialog<QVUXFileOptionsDlg> dialog(parent);
    dialog->setFilters(splitFileFilters(config));
    return dialog.accepted() ? std::optional(joinFileFilters(dialog->filters())) : std::nullopt;
}

// The configuration is stored in quotes, which come off before it is split and go back on when the
// dialog is accepted.
std::optional<QString> ConfigEditor::editNumericRange() const
{
    static const QRegularExpression namedPart("^(RANGE|PRECISION):");
    // Keeps only the parts that begin with one of the two names: RANGE:[0,10]%OTHER:1%PRECISION:2
    // becomes RANGE:[0,10]%PRECISION:2. Other parts do not reach the view and so are missing from
    // the result as well.
    const QString range = QVUXDeQuotifyString(config).split('%').filter(namedPart).join('%');

    auto *view = new QVUXNumericRangeView(
        range, nullptr, QVUXNumericRangeView::WithPrecision | QVUXNumericRangeView::NamedParts,
        nullptr);
    ScopedDialog<QVUXQueryDialog> dialog(view, parent);
    dialog->setHelpContext(kHelpContext);
    dialog->setWindowTitle(tr("Edit Numeric Range"));
    // The range is read from the view while the dialog that shows it is still in scope.
    return dialog.accepted() ? std::optional(QVUXQuotifyString(view->range())) : std::nullopt;
}

std::optional<QString> ConfigEditor::editGeometryPick() const
{
    auto *view = new QVUXGeometryPickConfigView(config, /*namedGroup*/ true, nullptr);
    ScopedDialog<QVUXQueryDialog> dialog(view, parent);
    dialog->setWindowTitle(tr("Edit Geometry Types and Initial Bounds"));
    return dialog.accepted() ? std::optional(view->config()) : std::nullopt;
}

std::optional<QString> ConfigEditor::editUrlProtocols() const
{
    ScopedDialog<QVUXListEntryDlg> dialog(context, parent);
    dialog->setHelpContext(kHelpContext);
    dialog->setWindowTitle(tr("Edit Valid URL Protocols"));
    dialog->setListTitle(tr("URL Protocols"));
    dialog->setImportVisible(false);
    // A configuration of http%https%ftp fills three rows, one for each protocol.
    dialog->setItems(QVUXStringToList(config, "%"));
    return dialog.accepted() ? std::optional(joinChoices(dialog->items())) : std::nullopt;
}

// Works with two names for each service: the user sees the display name, while the configuration
// stores the internal one.
std::optional<QString> ConfigEditor::editWebServices() const
{
    QVector<QVUXNamedConnectionMgr::DisplayWebService> services;
    try {
        services = QVUXNamedConnectionMgr::instance()->getDisplayWebServices();
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showError(parent, tr("Unable to retrieve web services"),
                                  QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
        // After the error message a failed retrieval ends like a cancelled dialog, so the existing
        // configuration is kept.
        return std::nullopt;
    }

    ui::param::def::guitype::NamedConnectionParser parser;
    parser.parseConfigString(config + connectionSuffix);

    QVUXSelectionRequest request{.title = tr("Web Services")};
    QStringList offeredNames;
    for (const auto &[name, displayName] : std::as_const(services)) {
        // Excluded services are not offered at all. Skipping them before either list grows keeps
        // offeredNames and request.items the same length, with equal indexes meaning the same
        // service.
        if (parser.servicesToExcludeList().contains(name))
            continue;
        offeredNames.append(name);
        request.items.append(displayName);
        if (parser.webServiceList().contains(name))
            request.selected.append(displayName);
    }
    const std::optional<QStringList> chosen = QVUXSelectionDialog(request, parent);
    if (!chosen)
        return std::nullopt;

    QStringList chosenNames;
    for (int i = 0; i < offeredNames.size(); ++i) {
        // The dialog answers with display names, so the shared index leads back to the internal
        // name. The result follows the order in which services were offered, not the order of
        // selection.
        if (chosen->contains(request.items[i]))
            chosenNames.append(offeredNames[i]);
    }
    parser.setWebServiceList(chosenNames);
    // The selection now names the wanted services outright, so the old exclusions are dropped
    // before the configuration is written.
    parser.setServicesToExcludeList({});
    return parser.writeConfigString();
}

// Shows the raw configuration with no parsing, so what the user enters is returned as typed.
std::optional<QString> ConfigEditor::editAsText() const
{
    ScopedDialog<QVUXCodeDialog> dialog(QVUXCodeEditor::ContentsType::Default,
                                        QVUXCodeDialog::Options(), parent);
    QString text;
    return dialog->prompt(config, tr("Edit Configuration"), text) ? std::optional(text)
                                                                  : std::nullopt;
}

} // namespace userparameters
