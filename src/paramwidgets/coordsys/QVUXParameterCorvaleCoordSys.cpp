/*
 * Turns a choice made in the Corvale host into the parameter's value. Choosing runs either through
 * the host's automation interface or through its native dialog, depending on useNativeDialog_, and
 * both routes put the clause in clause_ before takeChoice() stores it and shows its name. clause_
 * is the working copy that the line edit never holds reliably, because it normally shows a name
 * instead. A stored value travels the other way: its prefix is removed, the rest becomes clause_,
 * and the host is asked for the name. setHostApplication() supplies the host object, the fallback
 * clause and the prefix rule that these steps read.
 */
#include "paramwidgets/coordsys/QVUXParameterCorvaleCoordSys.h"

#include "platform/coordsys/CorvaleHost.h"
#include "platform/core/Lists.h"
#include "platform/parammodel/StdParameterFactory.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "util/Icons.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QTextStream>

using namespace ui::param;

namespace {

constexpr char kValuePrefix[] = "CORVALE|";
constexpr char kDefaultClause[] = R"(CoordSys NonEarth Units "m" Bounds (0, 0) (10, 10))";
constexpr char kDefaultProgramId[] = "Corvale.Application";
constexpr char kVersionFile[] = "CorvaleVer.txt";

const model::StdParameterFactory<QVUXParameterCorvaleCoordSys> factory("CORVALE_COORDSYS");

void parentDialogsTo(ICorvaleAutomation &automation, quint64 window)
{
    // The handle is written as a decimal number inside the command text. A window of 0 is what
    // chooseByAutomation() passes to undo the setting.
    automation.Do("Set Application Window " + QString::number(window));
}

} // namespace

QVUXParameterCorvaleCoordSys::QVUXParameterCorvaleCoordSys(model::Parameter &parameter,
                                                           QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    setupUi();
    lineEdit()->enableClearButton(true);
    lineEdit()->enableClearOnly(true);
}

void QVUXParameterCorvaleCoordSys::setHostApplication(const QString &hostArgument,
                                                      const QString &automationObject,
                                                      const QString &hostClause, bool prefixValue)
{
    hostArgument_ = hostArgument;
    // Text that is not a decimal number converts to 0, and 0 means throughout this class that
    // there is no running host object to attach to.
    automationObject_ = automationObject.toULongLong();
    hostClause_ = hostClause;
    prefixValue_ = prefixValue;
    // A program id that is already known is kept, so calling readVersionFile() with another path
    // beforehand takes precedence, provided that file's first line was not empty.
    if (programId_.isEmpty())
        readVersionFile(QDir(QCoreApplication::applicationDirPath()).filePath(kVersionFile));
}

void QVUXParameterCorvaleCoordSys::readVersionFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;

    // The first line is the program id and the second the switch for the native dialog. Only the
    // start and end of the second line are compared, so "use_native_loading = True" turns the
    // dialog on. Nothing here turns it off again, and a file that cannot be opened leaves both
    // settings alone.
    QTextStream lines(&file);
    programId_ = lines.readLine();
    const QString loading = lines.readLine().trimmed();
    if (loading.startsWith("USE_NATIVE_LOADING", Qt::CaseInsensitive)
        && loading.endsWith("true", Qt::CaseInsensitive))
        useNativeDialog_ = true;
}

std::unique_ptr<ICorvaleAutomation> QVUXParameterCorvaleCoordSys::openAutomation() const
{
    CorvaleHost *host = CorvaleHost::instance();
    if (!host)
        return nullptr;
    // A host object that was handed in wins over the program id, so the choice is made in the host
    // that is already running. Callers must expect a null result, which is certain when there is
    // no CorvaleHost.
    if (automationObject_ != 0)
        return host->attach(automationObject_);
    return host->start(programId_.isEmpty() ? QString(kDefaultProgramId) : programId_);
}

QString QVUXParameterCorvaleCoordSys::coordSysName(const QString &clause,
                                                   ICorvaleAutomation *automation) const
{
    // The clause is quoted because it becomes a string argument within the expression that the
    // host evaluates. Without automation the name is empty, and showName() then falls back to the
    // clause.
    return automation ? automation->Eval("CoordSysName$(" + QVUXQuotifyString(clause) + ')')
                      : QString();
}

void QVUXParameterCorvaleCoordSys::showDialog()
{
    doEditDialog(this);
}

bool QVUXParameterCorvaleCoordSys::doEditDialog(QWidget *)
{
    if (useNativeDialog_)
        return chooseInNativeDialog();
    chooseByAutomation();
    return true;
}

void QVUXParameterCorvaleCoordSys::chooseByAutomation()
{
    const std::unique_ptr<ICorvaleAutomation> automation = openAutomation();
    if (!automation)
        return;

    // The chooser starts from the first of these that is not empty: the current clause, the host's
    // clause, the built-in default.
    QString start = clause_.isEmpty() ? hostClause_ : clause_;
    if (start.isEmpty())
        start = kDefaultClause;

    parentDialogsTo(*automation, window()->winId());
    // The clause is passed as a quoted string but hostArgument_ goes in as it stands, so it must
    // already be a valid argument in the host's own syntax.
    clause_ = automation->Eval("ChooseProjection$(" + QVUXQuotifyString(start) + ", "
                               + hostArgument_ + ')');
    // An attached host lives on after this call, so it must not keep this window as the parent of
    // its later dialogs. A host reached through openAutomation()'s start() branch is not reset.
    if (automationObject_ != 0)
        parentDialogsTo(*automation, 0);
    if (!clause_.isEmpty())
        takeChoice(coordSysName(clause_, automation.get()));
}

bool QVUXParameterCorvaleCoordSys::chooseInNativeDialog()
{
    CorvaleHost *host = CorvaleHost::instance();
    const std::unique_ptr<ICorvaleCoordSysDialog> dialog =
        host ? host->createCoordSysDialog() : nullptr;
    // False means that no dialog could be had. Once there is one the result is true, whether or
    // not a system was chosen.
    if (!dialog)
        return false;

    // Unlike the automation route, which settles on one starting clause, the request hands over
    // all three candidates separately.
    const ICorvaleCoordSysDialog::Request request{.window = window()->winId(),
                                                  .clause = clause_,
                                                  .hostClause = hostClause_,
                                                  .defaultClause = kDefaultClause,
                                                  .hostArgument = hostArgument_};
    if (createNativeDialog(*dialog) && dialog->show(request)) {
        clause_ = dialog->chosenClause();
        if (!clause_.isEmpty())
            takeChoice(dialog->chosenName());
    }
    return true;
}

bool QVUXParameterCorvaleCoordSys::createNativeDialog(ICorvaleCoordSysDialog &dialog) const
{
    if (automationObject_ != 0)
        return dialog.createFromAutomationObject(automationObject_);
    return programId_.isEmpty() ? dialog.create() : dialog.createFromProgramId(programId_);
}

void QVUXParameterCorvaleCoordSys::takeChoice(const QString &name)
{
    // Two clauses can share a name, so the line edit's signal cannot be relied on to store this
    // one.
    setCurrentValidator(ValueType::Literal);
    // clause_ must already hold the new choice, since updateParameter() stores clause_ and looks
    // at its argument only to see whether it is empty.
    updateParameter(clause_);
    showName(name);
}

void QVUXParameterCorvaleCoordSys::showName(const QString &name)
{
    // A clause that the host cannot name must not look like no value at all.
    setLineEdit(name.isEmpty() ? clause_ : name);
    emit valueChanged(clause_);
}

void QVUXParameterCorvaleCoordSys::updateParameter(const QString &newText)
{
    if (newText.isEmpty())
        clause_.clear();
    // With prefixValue_ set, a clause "CoordSys X" is stored as "CORVALE|CoordSys X". An empty
    // clause gets no prefix, so a cleared parameter is really empty.
    parameter()->setDisplayValue(prefixValue_ && !clause_.isEmpty() ? kValuePrefix + clause_
                                                                    : clause_);
}

void QVUXParameterCorvaleCoordSys::updateFromUserInputLiteralValue(const QString &text)
{
    updateParameter(text);
    emit valueChanged(clause_);
}

void QVUXParameterCorvaleCoordSys::updateFromLiteralParameterValue()
{
    // The prefix is removed whatever prefixValue_ says, so values stored with or without it both
    // load.
    clause_ = QString(parameter()->displayValueString()).remove(kValuePrefix);
    // Finding the name opens the host's automation for just this one question. If that fails, the
    // clause itself is shown.
    if (clause_.isEmpty())
        QVUXParameter::updateFromLiteralParameterValue();
    else
        showName(coordSysName(clause_, openAutomation().get()));
}

void QVUXParameterCorvaleCoordSys::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (menu) {
        menu->addAction(getIcon(":/images/select_coordinate_system.png"),
                        tr("Select Coordinate System..."), this,
                        &QVUXParameterCorvaleCoordSys::showDialog);
    }
}

bool QVUXParameterCorvaleCoordSys::overrideMenuButtonVisiblity(bool &visible)
{
    // The menu is the only way to the host's chooser.
    visible = true;
    return true;
}

void QVUXParameterCorvaleCoordSys::retranslateUi()
{
    setLineEditTooltip(tr("Select a coordinate system."), {});
    setWhatsThis(tr(
        "Press the button to choose from a list of coordinate systems or to see their properties"));
}
