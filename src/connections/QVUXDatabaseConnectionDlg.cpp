/*
 * Lets the user pick a database family, shows the parameter form for it, and tests or stores what
 * was entered. setupUI() builds the widgets and then calls onFamilySelected(), which replaces the
 * form view and runs again whenever the family changes. A family may have no form, so onTest(),
 * accept() and showConnection() check queryView_ first. Test and Save depend on the same validated
 * fields. After a successful save, connection_ holds the stored connection for the getters and
 * releaseConnection().
 */
#include "connections/QVUXDatabaseConnectionDlg.h"

#include "connections/ConnectionForms.h"
#include "connections/ConnectionIdentityFields.h"
#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramform/view/QVUXQueryViewValidator.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/core/Paths.h"
#include "platform/formats/FormatConnections.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QTimer>

#include <chrono>
#include <utility>

using namespace ui::param::model;

namespace {

constexpr char kDataset[] = "DATASET";
/// A server that takes the connection and never answers would keep the test going for ever.
constexpr std::chrono::seconds kTestTimeLimit{30};
constexpr char kFormatOverride[] = "_FORMAT_OVERRIDE_";

/// There is no format prompt around the form to say which reader lists the choices.
void readChoicesWith(Form &form, const QString &format)
{
    for (Parameter *parameter : form.parameters()) {
        const bool readsChoices = parameter->type().startsWith("DYNAMIC_SINGLE_SELECT")
                                  || parameter->type().startsWith("DYNAMIC_MULTI_SELECT");
        // With the configuration "A,B" and the format POSTGIS this gives
        // "A,B,_FORMAT_OVERRIDE_,POSTGIS". A configuration that already holds the marker keeps its
        // own format, so a second call changes nothing.
        if (readsChoices && !parameter->configString().contains(kFormatOverride))
            parameter->setConfigString(
                QStringList{parameter->configString(), kFormatOverride, format}.join(','));
    }
}

// Flattens the values into alternating names and values: HOST with db and PORT with 5432 become
// HOST, db, PORT, 5432. DATASET is left out of that list because the command takes it separately.
QSharedPointer<QVUXReadAllSchemaCommand> createTestCommand(const QString &format,
                                                           const NamedValues &values)
{
    const auto command = QSharedPointer<QVUXReadAllSchemaCommand>::create();
    command->setFormat(format);
    QStringList settings;
    for (const auto &[name, value] : values) {
        if (name == kDataset)
            command->setDataset(value);
        else
            settings << name << value;
    }
    // Asks for the table names, which is what makes the command a test of the connection.
    settings << "RETRIEVE_ALL_TABLE_NAMES"
             << "YES";
    command->setDirectives(settings);
    command->setParameters(settings);
    return command;
}

} // namespace

QVUXDatabaseConnectionDlg::QVUXDatabaseConnectionDlg(QWidget *parent)
    : QVUXDatabaseConnectionDlg(QString(), parent)
{}

QVUXDatabaseConnectionDlg::QVUXDatabaseConnectionDlg(const QString &format, QWidget *parent)
    : QVUXDialog("lmh_using_named_db_connections", parent)
    , format_(format)
{
    // Reads format_ by way of createForm(), so that member has to be set before this call.
    setupUI(getFamilyForFormat(format));
}

// Defined here because the unique_ptr needs the complete ConnectionIdentityFields, which the
// header only declares.
QVUXDatabaseConnectionDlg::~QVUXDatabaseConnectionDlg() = default;

QString QVUXDatabaseConnectionDlg::family() const
{
    return identity_->targetCombo()->currentText();
}

void QVUXDatabaseConnectionDlg::setNamedConnection(const IVUXDatabaseConnection *connection,
                                                   bool nameEditable)
{
    // The values go into the form already on show. A later change of family would clear the name
    // that edit() fills in.
    identity_->edit(*connection);
    identity_->nameEdit()->setReadOnly(!nameEditable);
    setWindowTitle(tr("Edit '%0'").arg(connection->getName()));
    parametersGroup_->setTitle(tr("%0 Parameters").arg(connection->getName()));
    showConnection(*connection);
}

void QVUXDatabaseConnectionDlg::setDefaultValues(const IVUXDatabaseConnection *connection)
{
    if (!connection)
        return;
    // Comes before the values are shown: a change of family replaces the view through
    // onFamilySelected(), and values put into the old view would go with it.
    identity_->targetCombo()->setCurrentText(connection->getFamily());
    showConnection(*connection);
}

QString QVUXDatabaseConnectionDlg::createdConnectionName() const
{
    return connection_ ? connection_->getName() : QString();
}

QString QVUXDatabaseConnectionDlg::createdConnectionOwner() const
{
    return connection_ ? connection_->getOwner() : QString();
}

// Afterwards the name and owner getters return empty strings, so read them first.
std::unique_ptr<IVUXDatabaseConnection> QVUXDatabaseConnectionDlg::releaseConnection()
{
    return std::move(connection_);
}

void QVUXDatabaseConnectionDlg::onTest()
{
    if (!queryView_)
        return;

    // The name is read between open() and close(), and the command then writes to the file by that
    // name. The object has to stay in scope until commandExecuted() has shown the log.
    qvux::TemporaryFile log("vux_XXXXXX.log");
    log.open();
    const QString logFileName = log.fileName();
    log.close();

    const auto command = createTestCommand(getFormatForFamily(family()), valuesOf(*queryView_));
    command->setLogFileName(logFileName);

    const ScopedDialog<QVUXProgressDialog> progress(tr("Testing Connection"),
                                                    tr("Testing Connection..."), this);
    // The signals are connected before the command is posted, so that an early finish is not
    // missed. Cancel, and the end of this dialog, both abort the command.
    connect(command.data(), &QVUXCommand::finished, progress.get(), &QDialog::accept);
    connect(progress.get(), &QVUXProgressDialog::canceled, command.data(), &QVUXCommand::abort);
    connect(this, &QObject::destroyed, command.data(), &QVUXCommand::abort);
    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    // The flag is set before reject(), since a timeout and a Cancel both leave the progress dialog
    // without acceptance and the code below has to tell them apart.
    connect(&limit, &QTimer::timeout, progress.get(), [&timedOut, &progress, &command] {
        timedOut = true;
        progress->reject();
        command->abort();
    });
    limit.start(kTestTimeLimit);
    QVUXCommandDispatcher::instance()->postCommand(command);
    // There are three ways out. A finished command accepts the dialog and its log is shown,
    // whether or not the connection worked. After 30 seconds the timeout message appears. A Cancel
    // shows nothing further.
    const bool finished = progress.accepted();
    if (timedOut)
        QVUXMessageBox::showError(
            this, tr("Database connection test failed."),
            tr("The server gave no answer within %1 seconds.").arg(kTestTimeLimit.count()));
    else if (finished)
        commandExecuted(command->status(), logFileName);
}

void QVUXDatabaseConnectionDlg::accept()
{
    if (!queryView_)
        return;

    auto *manager = QVUXNamedConnectionMgr::instance();
    // Each attempt fills a new connection object. When a connection is being edited, the
    // identifier from applyTo() ties it to the one it replaces.
    auto connection = narrowTo<IVUXDatabaseConnection>(
        manager->createNamedConnection(VUX_NamedConnectionType::Database, family()));
    identity_->applyTo(*connection);
    connection->addParameters(valuesOf(*queryView_));
    try {
        manager->updateNamedConnection(*connection);
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showError(this, tr("Unable to store connection."),
                                  manager->getWebServiceErrorMsg(error));
        // Returning without the base accept() keeps the dialog open with its entries, ready for
        // another try.
        return;
    }
    // Handed over before the base accept(), so that code reacting to the accepted dialog can
    // already use the getters.
    connection_ = std::move(connection);
    QVUXDialog::accept();
}

void QVUXDatabaseConnectionDlg::onFamilySelected()
{
    // The validator has to let go of the view before it is deleted. The exchange sets queryView_
    // to null first, so it never points at a view that is being destroyed, and it stays null if no
    // form follows.
    queryViewValidator_->setQueryView(nullptr);
    delete std::exchange(queryView_, nullptr);
    if (std::unique_ptr<Form> form = createForm())
        createView(std::move(form));

    // The pointer serves as the verdict: with a view the field is valid, without one the message
    // applies and both Test and Save are disabled.
    hasFormValidator_->setVerdict(queryView_,
                                  tr("There are no connection parameters for %0.").arg(family()));
    // A name typed for the former family is dropped too. setNamedConnection() is called after
    // construction, so its name is not affected by the first run.
    identity_->nameEdit()->clear();
    validatedFields()->revalidate();
    // The new view brings new widgets, so the order has to be worked out again.
    autoTabOrder(this);
    // Posted to the event loop, so that the height is measured after this change has been handled.
    // The first run comes from setupUI(), before the dialog is visible, and needs no resizing.
    if (isVisible())
        QTimer::singleShot(0, this, &QVUXDatabaseConnectionDlg::onResizeTimer);
}

void QVUXDatabaseConnectionDlg::onResizeTimer()
{
    fitHeightToContents(this);
}

void QVUXDatabaseConnectionDlg::setupUI(const QString &family)
{
    identity_ = std::make_unique<ConnectionIdentityFields>(
        *this, ConnectionIdentityFields::Texts{.targetLabel = tr("Database Connection:"),
                                               .nameLabel = tr("Name:"),
                                               .namesUnavailable =
                                                   tr("Unable to retrieve database connections")});
    // Has to follow the creation of identity_, whose combo it fills.
    offerFamilies(family);

    parametersGroup_ = new QGroupBox(tr("Connection Parameters"), this);
    parametersGroup_->setLayout(new QHBoxLayout);

    // Both validators must exist before onFamilySelected() runs at the end, because it uses them
    // without a check.
    queryViewValidator_ = new QVUXQueryViewValidator(this);
    hasFormValidator_ = new Validator(this);
    validatedFields()->add(queryViewValidator_);
    validatedFields()->add(hasFormValidator_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(identity_->group());
    layout->addWidget(parametersGroup_);
    layout->addStretch(1);
    layout->addLayout(createButtonRow());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // Filling the combo triggered nothing, so the first form is created by this direct call.
    onFamilySelected();
}

void QVUXDatabaseConnectionDlg::offerFamilies(const QString &family)
{
    QVUXComboBox *combo = identity_->targetCombo();
    if (family.isEmpty()) {
        setWindowTitle(tr("Add Database Connection"));
        combo->addItems(getDbFamilyList());
        combo->setCurrentText("PostgreSQL");
    } else {
        setWindowTitle(tr("Add %0 Connection").arg(family));
        // The combo is hidden but still filled, because family() reads its current text.
        combo->addItem(family);
        identity_->hideTarget();
    }
    // Connected after the items are in, since adding them changes the index and onFamilySelected()
    // would run before its group box and validators exist.
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QVUXDatabaseConnectionDlg::onFamilySelected);
}

QLayout *QVUXDatabaseConnectionDlg::createButtonRow()
{
    auto *testButton = new QVUXPushButton("test", tr("Test..."), this);
    // Otherwise Test could become the button that the Return key presses.
    testButton->setAutoDefault(false);
    connect(testButton, &QPushButton::clicked, this, &QVUXDatabaseConnectionDlg::onTest);
    QVUXEnableWhenValid(testButton, validatedFields());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *saveButton = buttons->button(QDialogButtonBox::Ok);
    saveButton->setText(tr("Save"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QVUXDatabaseConnectionDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QVUXEnableWhenValid(saveButton, validatedFields());

    auto *row = new QHBoxLayout;
    addHelpButton(row);
    row->addStretch(1);
    row->addWidget(testButton);
    row->addStretch(1);
    row->addWidget(buttons);
    return row;
}

// Tries the format given to the constructor first and falls back on the family's own format. If
// neither has a form the result is null, which onFamilySelected() turns into a failed verdict.
std::unique_ptr<Form> QVUXDatabaseConnectionDlg::createForm() const
{
    const QString familyFormat = getFormatForFamily(family());
    std::unique_ptr<Form> form = format_.isEmpty() ? nullptr : getNamedConnectionQuery(format_);
    if (!form)
        form = getNamedConnectionQuery(familyFormat);
    if (form) {
        // The family's format reads the choices even when the form came from format_.
        readChoicesWith(*form, familyFormat);
        // A saved connection serves writers too, so its dataset is one file that may be new.
        convertNamedConnectionDataset(*form, false);
    }
    return form;
}

void QVUXDatabaseConnectionDlg::createView(std::unique_ptr<Form> form)
{
    // The view takes over the form and becomes a child of the group box, yet onFamilySelected()
    // deletes it explicitly when the family changes.
    queryView_ = createCredentialsView(std::move(form), parametersGroup_);
    for (QVUXParameter *widget : queryView_->parameters()) {
        auto *group = qobject_cast<QVUXParameterGroup *>(widget);
        if (group && widget->parameter()->type().contains("DISCLOSUREGROUP"))
            group->groupBox()->setDialog(this);
    }
    // Without a scroll bar the view needs room for all its rows, so the dialog's height has to
    // follow the form.
    queryView_->setVerticalScroll(Qt::ScrollBarAlwaysOff);
    queryView_->updateLimitHeight();
    parametersGroup_->layout()->addWidget(queryView_);

    // Passes changes of validity inside the form on to the fields that Test and Save depend on.
    connect(queryView_->validator(), &Validator::validChanged, validatedFields(),
            &ValidateFields::revalidate);
    queryViewValidator_->setQueryView(queryView_);
}

void QVUXDatabaseConnectionDlg::showConnection(const IVUXDatabaseConnection &connection)
{
    identity_->showOwnerOf(connection);
    // Parameters of the connection that the current form lacks are dropped, and without a form
    // only the visibility is shown.
    if (queryView_)
        showValues(*queryView_, connection.getParameters());
}

void QVUXDatabaseConnectionDlg::commandExecuted(VUX_Status status, const QString &logFileName)
{
    const ScopedDialog<QVUXLogDialog> dialog(logFileName, this);
    dialog->setWindowTitle(tr("Database Connection Test"));
    const QString failure = tr("Database connection test failed.");
    // Any status other than success is presented as a failed test.
    if (status == kStatusSuccess) {
        dialog->setErrorMessage(failure, tr("Successfully connected to database."));
    } else {
        dialog->setIcon(QMessageBox::Critical);
        dialog->setErrorMessage(failure, {}, tr("<p>Please see the log for further details."));
    }
    // Blocks until the log is closed, which keeps the temporary file of onTest() in scope while it
    // is being read.
    dialog->exec();
}
