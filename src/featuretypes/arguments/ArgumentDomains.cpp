/*
 * Runs the coded and range domain dialogs through one template, as they differ only in the dialog
 * class. The stored text is split at ':' for the dialog and joined again from its data.
 */
#include "featuretypes/arguments/ArgumentDomains.h"

#include "featuretypes/domains/QVUXCodedDomainDlg.h"
#include "featuretypes/domains/QVUXRangeDomainDlg.h"
#include "platform/core/Lists.h"
#include "platform/schema/VUXFormat.h"

namespace ftprops {

namespace {

template<typename Dialog>
QString editDomain(const QString &text, const VUXFormat *format, VUXSchema *schema, QWidget *parent)
{
    // Only a source format locks the dialog; a null format leaves it editable.
    const bool editable = !format || !format->isSource();
    Dialog dialog(QVUXSdfStringToList(text, ":"), format, schema, editable, parent);
    // Accepting a locked dialog still returns the text exactly as it came.
    if (dialog.exec() != QDialog::Accepted || !editable)
        return text;
    return QVUXListToSdfString(dialog.data(), ":");
}

} // namespace

QString ArgumentCodedDomain::edit(const QString &text, const VUXFormat *format, VUXSchema *schema,
                                  QWidget *parent)
{
    return editDomain<QVUXCodedDomainDlg>(text, format, schema, parent);
}

QString ArgumentRangeDomain::edit(const QString &text, const VUXFormat *format, VUXSchema *schema,
                                  QWidget *parent)
{
    return editDomain<QVUXRangeDomainDlg>(text, format, schema, parent);
}

} // namespace ftprops
