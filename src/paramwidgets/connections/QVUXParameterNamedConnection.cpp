/*
 * Fills a combo box with saved connection names, appends command entries for adding a connection
 * and, where allowed, embedding its parameters, and turns a pick into a parameter value. Picks
 * enter through updateFromUserInputLiteralValue, which sorts them by their text; changes of the
 * parameter come back through updateFromLiteralParameterValue. The add command and doEditDialog
 * meet in promptConnection, which runs the database or web dialog and stores the name it returns.
 * Signals of the connection manager rebuild the list around the shown text.
 */
#include "paramwidgets/connections/QVUXParameterNamedConnection.h"

#include "connections/QVUXDatabaseConnectionDlg.h"
#include "connections/QVUXWebConnectionDlg.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXWebConnection.h"
#include "platform/core/Qapt.h"
#include "platform/formats/FormatConnections.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

#include <QPointer>
#include <QTimer>

using namespace ui::param;

namespace {

constexpr int kMaxVisibleEntries = 15;

const QVUXParameterRegistration<QVUXParameterNamedConnection> registration{"NAMED_CONNECTION",
                                                                           "NAMED_DB_CONNECTION"};

def::ChoiceElement commandEntry(const QString &text)
{
    def::ChoiceElement entry{.value = text};
    entry.formatting.bold = true;
    return entry;
}

} // namespace

QVUXParameterNamedConnection::QVUXParameterNamedConnection(model::Parameter &parameter,
                                                           QWidget *parent)
    : QVUXParameterChoice(parameter, parent, false)
{
    setupUi();
    comboBox()->setMaxVisibleItems(kMaxVisibleEntries);

    using Manager = QVUXNamedConnectionMgr;
    for (const auto signal :
         {&Manager::connectionDeleted, &Manager::connectionChanged, &Manager::dbChanged})
        connect(Manager::instance(), signal, this,
                &QVUXParameterNamedConnection::reloadConnections);
}

bool QVUXParameterNamedConnection::isEmbedSelected() const
{
    return parameter()->displayValueType() == ValueType::Literal
           && comboBox()->currentText() == embedText();
}

QString QVUXParameterNamedConnection::connectionQueryKey() const
{
    return databaseSettings().format;
}

// Rebuilds the whole configuration string, so the family and the embed permission are read from
// the current settings first and written back beside the new format. With format "PG", no family
// and embedding allowed, the string is "FMT:PG%INCLUDE_EXPAND". A web parameter is left as it is.
void QVUXParameterNamedConnection::filterByFormat(const QString &format)
{
    if (!isDatabase())
        return;

    const def::DbConnectionSettings settings = databaseSettings();
    QString config = "FMT:" + format;
    if (!settings.family.isEmpty())
        config += "%FAMILY:" + QVUXQaptEncode(settings.family);
    if (settings.allowEmbed)
        config += "%INCLUDE_EXPAND";
    parameter()->setConfigString(config);
}

QString QVUXParameterNamedConnection::addConnectionText() const
{
    return isDatabase() ? tr("Add Database Connection...") : tr("Add Web Connection...");
}

// The temporary that owns the connection lives until the full expression ends, so the raw pointer
// stays valid while the dialog runs. Null leads to adding a connection.
bool QVUXParameterNamedConnection::doEditDialog(QWidget *parent)
{
    return promptConnection(chosenConnection().get(), parent);
}

void QVUXParameterNamedConnection::loadChoices()
{
    const QString shown = comboBox()->currentText();
    QVUXParameterChoice::loadChoices();

    ChoiceElements commands;
    if (databaseSettings().allowEmbed)
        commands.push_back(commandEntry(embedText()));
    commands.push_back(commandEntry(addConnectionText()));
    bool hasEmptyValue = false;
    // From here to the end of the method the box emits nothing, so adding the commands and
    // restoring the index is not taken for a user's pick.
    const QSignalBlocker blocker(comboBox());
    addChoiceSet(commands, true, hasEmptyValue);
    // findText gives -1 for a name that is gone, which reloadConnections relies on. An empty text
    // is looked up for an optional parameter; a mandatory one then has no current entry.
    comboBox()->setCurrentIndex(
        shown.isEmpty() && !parameter()->optional() ? -1 : comboBox()->findText(shown));
    initializeChoiceMenu();
}

void QVUXParameterNamedConnection::updateFromLiteralParameterValue()
{
    if (!comboBox())
        return;
    if (!parameter()->value().startsWith(kEmbedPrefix)) {
        QVUXParameterChoice::updateFromLiteralParameterValue();
        return;
    }

    // The raw value stays hidden behind the command's text, and valueChanged carries that text
    // too.
    const bool moved = selectQuietly(comboBox()->findText(embedText()));
    validateShownText();
    if (moved)
        emit valueChanged(embedText());
}

void QVUXParameterNamedConnection::updateFromUserInputLiteralValue(const QString &text)
{
    if (text == addConnectionText()) {
        // Not from within the combo box's signal: the form may be gone when the dialog closes.
        QTimer::singleShot(0, this, [self = QPointer(this)] {
            // The timer's context drops the call if the widget dies before it fires; the QPointer
            // covers its death during the dialog, hence the test of self after promptConnection.
            // When no name comes back, the refresh replaces the command's text with the
            // parameter's value.
            if (!self->promptConnection(nullptr, self) && self)
                self->updateFromParameter();
        });
    } else if (text == embedText()) {
        // The command's text is not stored: the display value is emptied and, as the base class is
        // bypassed, the signal is sent here.
        parameter()->setDisplayValue(QString());
        emit valueChanged(text);
    } else {
        QVUXParameterChoice::updateFromUserInputLiteralValue(text);
    }
}

QString QVUXParameterNamedConnection::embedText()
{
    return tr("Embed Connection Parameters");
}

bool QVUXParameterNamedConnection::isDatabase() const
{
    return definition().choiceSettings.is<def::DbConnectionSettings>();
}

def::DbConnectionSettings QVUXParameterNamedConnection::databaseSettings() const
{
    return isDatabase() ? definition().choiceSettings.dbConnectionSettings()
                        : def::DbConnectionSettings();
}

// loadChoices puts the shown text back with the box's signals blocked, so the refresh or
// validation has to be asked for here.
void QVUXParameterNamedConnection::reloadConnections()
{
    discardChoiceSet();
    loadChoices();
    // A name that is gone from the list is shown as invalid.
    if (comboBox()->currentIndex() < 0)
        updateFromParameter();
    else if (parameter()->displayValueType() == ValueType::Literal)
        validateShownText();
}

// Null stands for nothing to edit: the value is no literal, it is the add command, or the web
// service failed and a warning has been shown. Other exceptions pass through.
std::unique_ptr<IVUXNamedConnection> QVUXParameterNamedConnection::chosenConnection()
{
    const QString name = parameter()->displayValueString();
    if (parameter()->displayValueType() != ValueType::Literal || name == addConnectionText())
        return nullptr;
    try {
        return QVUXNamedConnectionMgr::instance()->getNamedConnection(name);
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showWarning(this, tr("Unable to retrieve connection %0.").arg(name),
                                    QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
        return nullptr;
    }
}

bool QVUXParameterNamedConnection::promptConnection(const IVUXNamedConnection *edited,
                                                    QWidget *parent)
{
    // This widget can be deleted while the dialog is open, so self is checked before the name is
    // stored. An empty name means that no connection was accepted.
    const QPointer self(this);
    const QString name =
        isDatabase() ? promptDatabaseConnection(edited) : promptWebConnection(edited, parent);
    if (!self || name.isEmpty())
        return false;
    setToDisplayValue(name);
    return true;
}

QString QVUXParameterNamedConnection::promptDatabaseConnection(const IVUXNamedConnection *edited)
{
    const def::DbConnectionSettings settings = databaseSettings();
    const auto *database = dynamic_cast<const IVUXDatabaseConnection *>(edited);
    QString format =
        settings.format.isEmpty() ? model::getFormatForFamily(settings.family) : settings.format;
    // Saving through the form of another family would overwrite the connection.
    if (database && database->getFamily() != model::getFamilyForFormat(format))
        format = model::getFormatForFamily(database->getFamily());

    const ScopedDialog<QVUXDatabaseConnectionDlg> dialog(format, this);
    if (database)
        dialog->setNamedConnection(database, false);
    return dialog.accepted() ? dialog->createdConnectionName() : QString();
}

QString QVUXParameterNamedConnection::promptWebConnection(const IVUXNamedConnection *edited,
                                                          QWidget *parent)
{
    const auto *settings = definition().choiceSettings.getIf<def::WebConnectionSettings>();
    const ScopedDialog<QVUXWebConnectionDlg> dialog(
        settings ? settings->services : QStringList(), parent,
        settings ? settings->excludedServices : QStringList());
    // The cast is a type test that also keeps null away from getType. An OAuthV2 connection is not
    // loaded, so the dialog opens as it does for adding.
    if (dynamic_cast<const IVUXWebConnection *>(edited)
        && edited->getType() != VUX_NamedConnectionType::OAuthV2)
        dialog->setNamedConnection(edited, false);
    return dialog.accepted() ? dialog->createdConnectionName() : QString();
}
