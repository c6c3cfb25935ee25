/*
 * Asks whether to continue despite an encoding mismatch, and sets an import button's state from
 * directive text.
 */
#include "util/SchemaImport.h"

#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QAbstractButton>

bool ignoreEncodingMismatchWarning(const QString &encoding, const QString &names, SchemaNames kind,
                                   QWidget *parent)
{
    const bool featureTypes = kind == SchemaNames::FeatureTypes;
    const QString what =
        featureTypes ? QObject::tr("Feature type names") : QObject::tr("Attribute names");
    const QString loss = featureTypes ? QObject::tr("features") : QObject::tr("attributes");
    // The box shows HTML, so names and encoding are escaped. Passing all four texts in one call
    // keeps a "%1" inside a name from being replaced in turn.
    const QString message =
        QObject::tr(
            "Some <b>%1</b> ( %2 ) may not be compatible with current workspace encoding of "
            "<b>%3</b>.<br>"
            "See help for more information.<br><br>"
            "Mismatched <b>%1</b> encoding may result in dropped %4 during translation.<br><br>"
            "Continue with current operation?")
            .arg(what, names.toHtmlEscaped(), encoding.toHtmlEscaped(), loss);

    // Any answer but Yes counts as a refusal.
    return QVUXMessageBox::showMessageBox(
               parent, {.icon = QMessageBox::Question,
                        .title = QObject::tr("Mismatched Schema Encoding Detected"),
                        .text = message,
                        .helpContext = "lmh_schema_encoding_mismatch",
                        .buttons = QMessageBox::Yes | QMessageBox::No,
                        .defaultButton = QMessageBox::No})
           == QMessageBox::Yes;
}

void setImportCheckState(QAbstractButton *button, const QString &directives)
{
    const bool isUsersChoice = directives.contains("_ALLOW_IMPORT");
    // The check mark is touched only when the directives decide; otherwise the button keeps its
    // state. "_ALLOW_IMPORT" wins over "_FORCE_IMPORT" when both occur, and with neither the
    // button ends up unchecked and disabled.
    if (!isUsersChoice)
        button->setChecked(directives.contains("_FORCE_IMPORT"));
    button->setEnabled(isUsersChoice);
}
