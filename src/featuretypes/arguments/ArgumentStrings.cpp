/*
 * Edits list arguments in one shared table dialog. The base class does the whole edit and asks its
 * subclasses for the headers, column count, title and prompt, so a new kind of list needs only
 * those. A map uses the same flat ':' list as the others, but shows it in two columns.
 */
#include "featuretypes/arguments/ArgumentStrings.h"

#include "platform/core/Lists.h"
#include "platform/schema/VUXFormat.h"
#include "platform/widgets/dialogs/QVUXTableViewDlg.h"

#include <QCoreApplication>
#include <QPointer>

namespace ftprops {

namespace {

QString translate(const char *text)
{
    return QCoreApplication::translate("", text);
}

} // namespace

QString ArgumentStrings::edit(const QString &text, const VUXFormat *format, VUXSchema *,
                              QWidget *parent)
{
    // A source format makes the table read-only; no format at all leaves it editable.
    const bool editable = !format || !format->isSource();
    QVUXTableViewDlg dialog(QVUXSdfStringToList(text, ":"), headers(), columns(), editable, title(),
                            prompt(), parent);
    // The read-only table still opens for viewing, and its data is ignored even when accepted.
    if (dialog.exec() != QDialog::Accepted || !editable)
        return text;
    return QVUXListToSdfString(dialog.data(), ":");
}

QString ArgumentStringList::title() const
{
    return translate("Enter List Values");
}

QString ArgumentStringList::prompt() const
{
    return translate("Enter in string values for the attribute type:");
}

QString ArgumentStringSet::title() const
{
    return translate("Subtypes");
}

QString ArgumentStringSet::prompt() const
{
    return translate("Enter in the list of subtypes below:");
}

// Two headers, to agree with the two that columns returns.
QStringList ArgumentStringMap::headers() const
{
    return {translate("Code"), translate("Description")};
}

QString ArgumentStringMap::title() const
{
    return translate("Subtype Codes");
}

QString ArgumentStringMap::prompt() const
{
    return translate("Enter in the subtype codes and descriptions below:");
}

} // namespace ftprops
