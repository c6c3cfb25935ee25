/*
 * Keeps a path field's line edit, its parameter value and its menu in step. Typed text is split,
 * cleaned, encoded and stored as a joined value, while a value from the parameter is split and
 * shown as a quoted list. Choosers write through the line edit, whereas drops and the zip toggle
 * set the display value directly. Subclasses supply the choosers and the rules for cleanup and
 * zipped output, and call setupUi() from their own constructors. Menu state is kept in members, so
 * it can be set before the menu exists.
 */
#include "paramwidgets/paths/QVUXParameterMultiPath.h"

#include "editors/QVUXParameterEditor.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/paths/PathValues.h"
#include "paramwidgets/paths/SeparateDestination.h"
#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validatefuncs/FileValidateFunc.h"
#include "platform/parammodel/validators/ThreadedStringValidator.h"
#include "platform/widgets/QVUXVisibleChangedEventFilter.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/pickers/OpenFolder.h"
#include "platform/widgets/pickers/QSwizzler.h"
#include "util/Icons.h"
#include "util/QuotedLists.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>

using namespace ui::param;

namespace {

constexpr int kLongestCaptionInTitle = 50;

// An empty path stays an empty value instead of becoming a joined list with one empty entry.
QString pathValue(const QString &path)
{
    return path.isEmpty() ? path : QVUXPathJoiner({path});
}

/// In a field for one path, a comma is part of that path. A "file or URL" field is not one: readers
/// take several datasets through it.
QStringList typedPaths(const QString &text, const ui::param::def::FileSettings &settings)
{
    // A leading quote forces splitting even in a field for one path, because the field itself may
    // show a path in quotes and these must not become part of it. Unquoted, "/o/a,b.shp" stays one
    // path there.
    const bool isList = settings.multiple || settings.allowURL || text.startsWith(u'"');
    return isList ? QVUXSplitQuotedList(text) : QStringList{text};
}

} // namespace

QVUXParameterMultiPath::QVUXParameterMultiPath(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    setAcceptDrops(true);
}

// Defined here, where model::Form is a complete type, as the deletion of connectionForm_ requires.
QVUXParameterMultiPath::~QVUXParameterMultiPath() = default;

void QVUXParameterMultiPath::setupUi()
{
    setIncludeWebBrowser(fileSettings().includeWebBrowser);
    setLineEditReadOnly(fileSettings().separate);
    QVUXParameter::setupUi();
    connect(lineEdit(), &QLineEdit::editingFinished, this,
            &QVUXParameterMultiPath::showTypedValueAsKept);
    // Set only after the base class has built its widgets. Until then setIncludeWebBrowser(),
    // which is called at the top of this method, must not reach for the menu button.
    setUp_ = true;
}

bool QVUXParameterMultiPath::overrideMenuButtonVisiblity(bool &visible)
{
    // Returning false leaves `visible` untouched and the decision with the caller.
    if (!fileSettings().includeWebBrowser)
        return false;
    visible = true;
    return true;
}

const def::FileSettings &QVUXParameterMultiPath::fileSettings() const
{
    return definition().settingsOrDefault<def::FileSettings>();
}

void QVUXParameterMultiPath::updateFromParameterConfig()
{
    setIncludeWebBrowser(fileSettings().includeWebBrowser);
    QVUXParameter::updateFromParameterConfig();
}

QSize QVUXParameterMultiPath::sizeHint() const
{
    const QSize hint = QVUXParameter::sizeHint();
    const QVUXQueryView *view = QVUXQueryView::viewForQuery(parameter()->query());
    // A view that saves horizontal space keeps the plain hint; otherwise the field is widened to
    // the minimum for file names.
    if (view && view->getConserveHorizontalSpace())
        return hint;
    return hint.expandedTo(getFilenameLineEditMinWidth(lineEdit()));
}

model::SingleStringValidator *QVUXParameterMultiPath::createLiteralValidator()
{
    // Only files that must exist need a look at the file system; other fields keep the base
    // validator.
    if (!fileSettings().mustExist)
        return QVUXParameter::createLiteralValidator();

    // A slow file system must not hold up typing; a hidden widget is asked for its verdict at once.
    auto *validator = new model::ThreadedStringValidator;
    validator->setThreadedMode(isVisible());
    validator->setFunction(std::make_unique<model::FileValidateFunc>(*parameter()));
    connect(new QVUXVisibleChangedEventFilter(this),
            &QVUXVisibleChangedEventFilter::visibilityChanged, validator,
            &model::ThreadedStringValidator::setThreadedMode);
    return validator;
}

// The two forms of the value

QStringList QVUXParameterMultiPath::cleaned(const QStringList &paths) const
{
    return cleanPaths() ? QVUXCleanupPaths(paths) : paths;
}

QString QVUXParameterMultiPath::shownPaths() const
{
    // A field for one path takes a value stored without quotes as that path, blanks and all.
    const QString value = parameter()->displayValueString();
    const def::FileSettings &settings = fileSettings();
    const bool isList = settings.multiple || settings.allowURL;
    QStringList paths = isList ? QVUXPathSplitter(value) : QStringList{QVUXPathOfValue(value)};
    paths.removeAll({});
    return QVUXJoinQuotedList(cleaned(paths));
}

void QVUXParameterMultiPath::updateFromLiteralParameterValue()
{
    if (!parameter()->enabled())
        return;
    showInLineEdit(shownPaths());
    updateZipControls();
    emit valueChanged(parameter()->value());
}

/// Once the user has finished typing, the field shows the value as it will be handed out: folded
/// separators, quotes around a path with blanks, addresses encoded.
void QVUXParameterMultiPath::showTypedValueAsKept()
{
    // Values that are not literals, such as expressions, keep the form in which they were typed.
    if (!parameter()->enabled() || parameter()->displayValueType() != ValueType::Literal)
        return;
    if (const QString shown = shownPaths(); shown != lineEdit()->text())
        showInLineEdit(shown);
}

void QVUXParameterMultiPath::updateFromUserInputLiteralValue(const QString &text)
{
    // Special input is handled first, before splitting and cleanup could alter it as if it were a
    // path.
    if (updateFromUserInputSpecialValue(text))
        return;

    // Line breaks are removed before the text is split, so pasted or wrapped text cannot carry
    // them into a path.
    QStringList paths =
        cleaned(typedPaths(QString(text).remove(QVUXLineEdit::kNewLineChars), fileSettings()));
    paths.removeAll({});
    std::transform(paths.begin(), paths.end(), paths.begin(), withEncodedUrls);

    // Copied before storeUserInput() replaces the value it is compared with.
    const QString previous = parameter()->value();
    storeUserInput(QVUXPathJoiner(paths), ValueType::Literal);
    updateZipControls();
    if (previous != text)
        emit valueChanged(parameter()->value());
}

QString QVUXParameterMultiPath::firstPath() const
{
    // An empty list gives an empty path, so callers need no check of their own.
    return typedPaths(lineEdit()->text(), fileSettings()).value(0);
}

void QVUXParameterMultiPath::enterPaths(QStringList paths)
{
    // Empty entries go before the test, so a cancelled chooser, which hands over an empty string,
    // neither clears nor changes the field.
    paths.removeAll({});
    if (!paths.isEmpty())
        enterText(QVUXJoinQuotedList(paths));
}

// The value menu

void QVUXParameterMultiPath::addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu)
{
    // The zip toggle marks the line edit, so it is made with the row, in the menu or not.
    if (layout) {
        if (isZipOutputAllowed())
            addZipToggle(*layout);
        return;
    }

    // Relies on the call with a layout having come first: that call creates zipAction_, which the
    // menu then reuses.
    if (fileSettings().multiple) {
        swizzlerAction_ = menu->addAction(getIcon(":/images/swizzler.png"),
                                          tr("Select Multiple Folders/Files..."), this,
                                          &QVUXParameterMultiPath::showSwizzlerDialog);
        // Applies a state that setSwizzlerEnabled() may have stored before the action existed.
        swizzlerAction_->setEnabled(swizzlerEnabled_);
    }
    menu->addSeparator();
    addWebEntries(*menu);
    // Listed here only if the toggle has no button of its own in the row.
    if (zipAction_ && !zipButtonShown_)
        menu->addAction(zipAction_);

    menu->addSeparator();
    connectionAction_ = menu->addAction(getIcon(":/images/connections_database_16x16.png"),
                                        tr("Select Database Connection..."), this,
                                        &QVUXParameterMultiPath::selectNamedConnection);
    connectionAction_->setVisible(databaseConnectionVisible_);

    menu->addSeparator();
    openFolderAction_ = menu->addAction(getIcon(":/images/folder.png"), tr("Open Folder..."), this,
                                        &QVUXParameterMultiPath::openContainingFolder);
    // Sets the state once now and again each time the menu opens, as the value and its validity
    // change in between.
    updateMenu();
    connect(menu, &QMenu::aboutToShow, this, &QVUXParameterMultiPath::updateMenu);

    if (parameter()->supportsValueType(def::SupportedValueType::UserParameter)
        || parameter()->supportsAttributeReference())
        menu->addAction(icon(Icon::TextEditor), tr("Open Text Editor..."), this,
                        &QVUXParameterMultiPath::doStringEditDialog);
}

void QVUXParameterMultiPath::setIncludeWebBrowser(bool include)
{
    includeWebBrowser_ = include;
    // The choice is remembered above, since the action may not exist yet.
    if (webAction_)
        webAction_->setVisible(include);
    // Including the browser reveals the menu button, but leaving it out does not hide the button
    // again, as other entries may need it.
    if (include && setUp_)
        mainMenuButton()->show();
}

void QVUXParameterMultiPath::setSwizzlerEnabled(bool enable)
{
    swizzlerEnabled_ = enable;
    if (swizzlerAction_)
        swizzlerAction_->setEnabled(enable);
}

void QVUXParameterMultiPath::setSelectDatabaseConnectionVisible(bool visible)
{
    databaseConnectionVisible_ = visible;
    if (connectionAction_)
        connectionAction_->setVisible(visible);
}

void QVUXParameterMultiPath::updateMenu()
{
    // Needs openFolderAction_, so it may run only once the menu has been filled. An empty value
    // also leaves the entry enabled.
    openFolderAction_->setEnabled(getValidator()->isValid() || parameter()->value().isEmpty());
}

void QVUXParameterMultiPath::openContainingFolder()
{
    const QString value = parameter()->displayValueString();
    const QStringList paths = QVUXPathSplitter(value);
    // Of several paths the first one counts; otherwise the value is passed on whole.
    QVUXOpenFolder(paths.size() > 1 ? paths.first() : value);
}

void QVUXParameterMultiPath::specifyURL()
{
    // An address that is already there is kept. Any other text is replaced by the prefix, with the
    // cursor placed behind it for typing on.
    if (parameter()->value().startsWith("http"))
        return;
    enterText("http://");
    lineEdit()->setFocus();
    lineEdit()->end(false);
}

// Zipped output

void QVUXParameterMultiPath::addZipToggle(QLayout &layout)
{
    zipAction_ = new QAction(getIcon(":/images/writer_zip.png"), tr("Zip output"), this);
    zipAction_->setCheckable(true);
    // `triggered` reports the user's clicks but not setChecked(), so updateZipControls() can set
    // the check mark without starting a conversion.
    connect(zipAction_, &QAction::triggered, this, &QVUXParameterMultiPath::updateZipState);

    // A parameter that takes only literal values gets a button in the row; for others the action
    // goes into the menu.
    if (parameter()->supportedValueTypes() == def::Parameter::kLiteralValueType) {
        auto *button = new QVUXToolButton("ZipDatasetButton", this);
        button->setDefaultAction(zipAction_);
        layout.addWidget(button);
        zipButtonShown_ = true;
    }
    updateZipControls();
}

void QVUXParameterMultiPath::updateZipState(bool checked)
{
    // Converts one literal path only. Checking the toggle turns "/o/roads.shp" into
    // "/o/roads.zip/roads.shp" for a single file, and unchecking it turns that back. In other
    // cases the click has already flipped the check mark, so updateZipControls() sets it back to
    // match the value.
    const QStringList paths = QVUXPathSplitter(parameter()->displayValueString());
    if (parameter()->displayValueType() == ValueType::Literal && paths.size() == 1)
        setToDisplayValue(
            pathValue(zipPathFor(paths.first(), fileSettings(), {},
                                 checked ? ZipConversion::ToZip : ZipConversion::FromZip)));
    else
        updateZipControls();
}

void QVUXParameterMultiPath::updateZipControls()
{
    // There is no action where zipped output was not allowed when the row was built.
    if (!zipAction_)
        return;
    const QString value = parameter()->displayValueString();
    zipAction_->setEnabled(!value.isEmpty() && isZipOutputAllowed());
    // Enabled is settled first because a disabled toggle is never shown as checked, even for a
    // path inside an archive.
    zipAction_->setChecked(zipAction_->isEnabled() && isZippedPath(value));
    if (zipAction_->isChecked())
        lineEdit()->setIcon(QVUXResourceManager::IconType::Zip);
}

// Dialogs

QString QVUXParameterMultiPath::titleCaption() const
{
    const QString caption = parameter()->captionNoColon();
    // A caption of 50 characters is still used; one of 51 gives an empty string, and callers then
    // use their general text.
    return caption.size() <= kLongestCaptionInTitle ? caption : QString();
}

QString QVUXParameterMultiPath::selectionTitle(const QString &fallback) const
{
    return titleCaption().isEmpty() ? fallback : tr("Select '%1'").arg(titleCaption());
}

void QVUXParameterMultiPath::runSwizzler(QSwizzler &dialog)
{
    dialog.setPaths(QVUXSplitQuotedList(lineEdit()->text()));
    // The dialog's option is the opposite of mergeSchemas_, so it is negated on the way in and
    // out. Cancelling changes neither the option nor the paths.
    dialog.setIdenticalSchemas(!mergeSchemas_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    mergeSchemas_ = !dialog.identicalSchemas();
    enterPaths(dialog.getPaths());
}

void QVUXParameterMultiPath::promptForSeparateDestination()
{
    // Climbs three parents to find the dialog's owner. If the chain ends sooner, `owner` becomes
    // null and the field's window is used.
    QWidget *owner = this;
    for (int generation = 0; owner && generation < 3; ++generation)
        owner = owner->parentWidget();

    // The field may be destroyed while the dialog is open, so it is touched afterwards only if
    // this pointer is still set.
    const QPointer self(this);
    const QString destination =
        SeparateDestination::edit(QVUXDeQuotifyString(lineEdit()->text()), fileSettings(),
                                  showRecreateSourceTree_, owner ? owner : window());
    if (self)
        enterPaths({destination});
}

void QVUXParameterMultiPath::setNamedConnectionQuery(const model::Parameter &connection)
{
    // Builds a separate form with the connection as its parameter, linked to the form that owns
    // this field. A further call replaces the earlier form, so pointers into that one must not be
    // kept.
    model::Form *owningForm = parameter()->query();
    connectionForm_ = std::make_unique<model::Form>(owningForm->uiContext());
    owningForm->connectQueries(*connectionForm_);

    model::Parameter *copy = connectionForm_->addParameter(connection);
    copy->setConfigString(QString(copy->configString()).remove("INCLUDE_EXPAND"));
}

void QVUXParameterMultiPath::selectNamedConnection()
{
    // Without an earlier call of setNamedConnectionQuery() there is nothing to ask.
    if (!connectionForm_)
        return;
    {
        const ScopedDialog<QVUXQueryDialog> dialog(*connectionForm_, this);
        dialog->setWindowTitle(tr("Select Database Connection"));
        if (!dialog.accepted())
            return;
    }
    // Only now that the dialog is gone may a receiver replace its form.
    const model::Parameter *connection = connectionForm_->parameters().constFirst();
    // The value is passed as a copy, because `connection` dies with its form if a receiver
    // replaces that form.
    emit namedConnectionPicked(QString(connection->value()), connection->displayValueType());
}

bool QVUXParameterMultiPath::doStringEditDialog()
{
    return QVUXParameterEditor::launchParameterEditor(
        this, QVUXParameterEditor::ContentsType::Expression);
}

// Dropping and pasting

bool QVUXParameterMultiPath::insertMimeData(const QMimeData *data, bool dropped)
{
    // True means that the data needs no further handling, not that a value was entered. A
    // read-only field thus swallows the paste instead of passing it to the line edit.
    if (!data || isLineEditReadOnly())
        return true;
    // A paste replaces the value only if the whole text is selected or the field is empty.
    // Otherwise false lets the line edit insert the text at the cursor.
    if (!dropped && lineEdit()->selectedText() != lineEdit()->text())
        return false;

    const DroppedPaths taken = pathsFromMimeData(*data, fileSettings());
    if (!taken.refusal.isEmpty()) {
        // A refusal counts as handled, which keeps the line edit from inserting the same data as
        // plain text.
        lineEdit()->refuse(taken.refusal);
        return true;
    }
    if (!taken.paths.isEmpty())
        setToDisplayValue(QVUXPathJoiner(taken.paths));
    lineEdit()->setFocus();
    // Data without paths gives false, so an ordinary paste goes on to the line edit.
    return !taken.paths.isEmpty();
}

bool QVUXParameterMultiPath::eventFilter(QObject *watched, QEvent *event)
{
    if (QVUXParameter::eventFilter(watched, event))
        return true;
    if (watched != lineEdit())
        return false;

    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
        return insertMimeData(QGuiApplication::clipboard()->mimeData(), false);
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // QDragEnterEvent derives from QDragMoveEvent, so the cast fits both types. Returning true
        // keeps the line edit from giving its own answer to the drag.
        answerDrag(static_cast<QDragMoveEvent *>(event));
        return true;
    }
    // The event still goes on to the line edit, which needs it to end its own drag state.
    if (event->type() == QEvent::DragLeave)
        lineEdit()->clearRefusal();
    if (event->type() != QEvent::Drop)
        return false;
    dropEvent(static_cast<QDropEvent *>(event));

    // The line edit shows a drop cursor until it learns that the drag is over.
    QDragLeaveEvent leave;
    // Sent directly to the line edit, because the drop was handled here and never reached it.
    QCoreApplication::sendEvent(lineEdit(), &leave);
    return true;
}

void QVUXParameterMultiPath::dragEnterEvent(QDragEnterEvent *event)
{
    answerDrag(event);
}

void QVUXParameterMultiPath::answerDrag(QDragMoveEvent *event)
{
    // Shows the no-drop cursor over a field that would refuse what is dragged, and says why.
    if (isLineEditReadOnly()) {
        event->ignore();
        return;
    }
    const QString refusal = dropRefusal(*event->mimeData(), fileSettings());
    if (refusal.isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    event->ignore();
    // Moves arrive in quick succession, so the reason is given only once, on entering the field.
    if (event->type() == QEvent::DragEnter)
        lineEdit()->refuse(refusal);
}

void QVUXParameterMultiPath::dragLeaveEvent(QDragLeaveEvent *)
{
    lineEdit()->clearRefusal();
}

void QVUXParameterMultiPath::dropEvent(QDropEvent *event)
{
    // Serves drops on the field around the line edit as well as those that eventFilter() passes
    // on.
    if (insertMimeData(event->mimeData(), true))
        event->acceptProposedAction();
    else
        event->ignore();
}
