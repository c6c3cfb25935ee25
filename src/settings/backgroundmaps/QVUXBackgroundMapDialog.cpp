/*
 * Lets the user add or edit one background map: pick a format, fill in its parameters and name it,
 * while the coordinate system is found in the background. A change of format or parameters
 * revalidates the fields, and if they are valid determineCoordSys posts a command whose signals
 * fill coordSys_ and coordSysParams_ and then end in onDetectionFinished. The running command and
 * its log sit in detection_ and logBuffer_; on finishing, the log moves to log_, where showLog
 * reads it. The name follows the selection until the user types one. After acceptance, result()
 * assembles the map from the widgets and the detected values.
 */
#include "settings/backgroundmaps/QVUXBackgroundMapDialog.h"

#include "formatdialogs/formats/QVUXParameterFormatPick.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadFeatureCoordSysCommand.h"
#include "platform/core/Names.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXThemeSettings.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettings.h"
#include "settings/backgroundmaps/QVUXBackgroundMapUtil.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace {

// Counted in UTF-16 units; name() applies this limit to whatever stands in the field, whereas the
// shorter limit below goes only to proposed names.
constexpr int kMaximumNameLength = 256;
constexpr int kProposedNameLength = 100;
constexpr int kIndicatorWidth = 60;

/// At most \\a length UTF-16 units, never half a character.
QString cutAtCharacterBoundary(const QString &text, int length)
{
    // With a length of 3, "ab" followed by an emoji of two units has size 4. Position 3 falls
    // inside the emoji, the finder steps back to 2, and "ab" is returned. If the very first
    // character is longer than the limit, the result is empty.
    if (text.size() <= length)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(length);
    if (!characters.isAtBoundary())
        characters.toPreviousBoundary();
    // The finder reports -1 when it has no position, and left() with a negative length would
    // return the whole text, hence the lower bound of 0.
    return text.left(std::max(characters.position(), 0));
}

} // namespace

QVUXBackgroundMapDialog::QVUXBackgroundMapDialog(QVUXBackgroundMapSettings *store,
                                                 const QVUXBackgroundMap &map, QWidget *parent)
    : QVUXDialog("sg_options_background_map", parent)
    , initialMap_(map)
    , store_(store)
{
    // A map without a format starts with the store's recent one, or the suggested one if there is
    // none. Only the format is filled in, so a null id stays null and the dialog still counts as
    // adding a map.
    if (initialMap_.format().isEmpty()) {
        QString format = store_->recentFormat();
        if (format.isEmpty())
            format = QVUXBackgroundMapUtil::suggestedFormat();
        initialMap_.setFormat(format);
    }
    // Must come before setupUI, which already proposes a name that is checked against this set.
    // The set is read once and not refreshed while the dialog is open.
    namesInUse_ = namesInUse();
    setupUI();
}

QVUXBackgroundMapDialog::~QVUXBackgroundMapDialog()
{
    // A detection that still runs is left to end by itself, unheard, and takes its log along.
    if (detection_) {
        detection_->disconnect(this);
        if (logBuffer_)
            logBuffer_.release()->setParent(detection_.data());
    }
    // The views go before the forms that they show.
    for (const FormatRecord &record : std::as_const(formatRecords_))
        delete record.widget;
    delete othersFormatPrompt_;
}

void QVUXBackgroundMapDialog::setupUI()
{
    setWindowTitle(initialMap_.isNull() ? tr("Add Background Map") : tr("Edit Background Map"));
    setValidatedFields(new ui::param::model::ValidateFields(this));
    // No coordinate system is known yet, so this validator starts out invalid; it turns valid when
    // a detection succeeds or the Others prompt supplies a coordinate system.
    coordSysValidator_.setValidState(false);
    validatedFields()->add(&coordSysValidator_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createSourceBox());
    parametersLayout_ = new QVBoxLayout;
    parametersLayout_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(parametersLayout_);
    layout->addLayout(createProgressRow());

    coordSysLabel_ = new QVUXLabel(this);
    coordSysLabel_->setObjectName("CoordSysLabel");
    coordSysLabel_->setWordWrap(true);
    // The "Show Log" link in the text reacts to mouse and keyboard only with these flags; without
    // them linkActivated would not be emitted.
    coordSysLabel_->setTextInteractionFlags(Qt::LinksAccessibleByMouse
                                            | Qt::LinksAccessibleByKeyboard);
    coordSysLabel_->hide();
    connect(coordSysLabel_, &QLabel::linkActivated, this, &QVUXBackgroundMapDialog::showLog);
    layout->addWidget(coordSysLabel_);
    layout->addStretch(1);

    QDialogButtonBox *buttons = addButtonRow(layout);
    saveButton_ = buttons->button(QDialogButtonBox::Ok);
    saveButton_->setText(tr("Save"));
    autoTabOrder(this);
    QVUXEnableWhenValid(saveButton_, validatedFields());

    // The combo box selects its first item by itself when filled. Going back to -1 makes the later
    // choice of item 0 a real change, so that onCurrentFormatChanged runs and sets up the
    // parameters for it.
    formatCombo_->setCurrentIndex(-1);
    connect(formatCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QVUXBackgroundMapDialog::onCurrentFormatChanged);
    // textEdited is emitted for typing but not for setText, so names proposed by the dialog do not
    // count as the user's.
    connect(nameField_, &QLineEdit::textEdited, this,
            &QVUXBackgroundMapDialog::flagNameIsEditedByUser);

    // Selecting the format here runs onCurrentFormatChanged while initialized_ is still false, so
    // it swaps widgets and validators but starts no detection. Validation, detection and naming
    // then happen once, below, when the fields have their initial values.
    resetToInitialValues();
    initialized_ = true;
    validatedFields()->revalidate();
    if (areParametersValid())
        determineCoordSys();
    updateNameLineEditFromCurrentSelection();
}

QWidget *QVUXBackgroundMapDialog::createSourceBox()
{
    auto *box = new QGroupBox(this);
    auto *grid = new QGridLayout(box);
    formatCombo_ = new QVUXComboBox(box);
    formatCombo_->setObjectName("BackgroundFormats");
    // The item data holds the format name, and code elsewhere depends on it: an item with empty
    // data stands for the Others choice, where the format comes from a prompt of its own.
    for (const auto &record : QVUXBackgroundMapUtil::sortedAvailableMaps())
        formatCombo_->addItem(record.longName, record.format);
    nameField_ = new QVUXLineEdit(box);
    nameField_->setObjectName("BackgroundMapName");

    const auto addRow = [&](int row, const QString &text, QWidget *field) {
        auto *label = new QVUXLabel(text, box);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };
    addRow(0, tr("Source:"), formatCombo_);
    addRow(1, tr("Name:"), nameField_);
    grid->setColumnStretch(1, 1);
    return box;
}

QLayout *QVUXBackgroundMapDialog::createProgressRow()
{
    auto *row = new QHBoxLayout;
    progressLabel_ = new QVUXLabel(tr("Determining the coordinate system..."), this);
    progressLabel_->setObjectName("ProgressLabel");
    activityIndicator_ = new QProgressBar(this);
    // Equal minimum and maximum make the bar show a busy state, since the command's progress is
    // not measured here.
    activityIndicator_->setRange(0, 0);
    activityIndicator_->setTextVisible(false);
    activityIndicator_->setMaximumWidth(kIndicatorWidth);
    activityIndicator_->setAccessibleName(tr("Determining the coordinate system..."));
    row->addWidget(progressLabel_, 1, Qt::AlignLeft);
    row->addWidget(activityIndicator_, 0, Qt::AlignRight);
    progressLabel_->hide();
    activityIndicator_->hide();
    return row;
}

// Picks the item whose data equals the initial format. A format that is not listed goes to the
// Others item, if there is one; otherwise the first item is taken.
void QVUXBackgroundMapDialog::resetToInitialValues()
{
    int formatItem = -1;
    int othersItem = -1;
    for (int i = 0; i < formatCombo_->count(); ++i) {
        const QString data = formatCombo_->itemData(i).toString();
        if (!initialMap_.format().isEmpty() && data == initialMap_.format())
            formatItem = i;
        if (data.isEmpty())
            othersItem = i;
    }
    if (formatItem >= 0)
        formatCombo_->setCurrentIndex(formatItem);
    else if (othersItem >= 0 && !initialMap_.format().isEmpty())
        formatCombo_->setCurrentIndex(othersItem);
    else
        formatCombo_->setCurrentIndex(0);

    // An existing name is treated as if the user had typed it, so later proposals change the
    // default text but leave the field's text alone.
    if (!initialMap_.name().isEmpty()) {
        nameField_->setText(initialMap_.name());
        nameField_->setDefaultText(initialMap_.name());
        nameEditedByUser_ = true;
    }
}

// Swaps the parameter widget and its validator for those of the new format, then starts over with
// the coordinate system. Painting is off during the swap, so the intermediate layouts do not show;
// each path must reach the last line that turns it on again.
void QVUXBackgroundMapDialog::onCurrentFormatChanged(int index)
{
    setUpdatesEnabled(false);
    const QString format = formatCombo_->itemData(index).toString();
    if (currentParametersWidget_)
        currentParametersWidget_->hide();
    currentParametersWidget_ = parametersWidget(format);
    if (currentParametersWidget_)
        currentParametersWidget_->show();

    // The old validator has to leave the set, or fields that are now hidden would still decide
    // whether the input is valid.
    if (currentValidator_)
        validatedFields()->remove(currentValidator_);
    currentValidator_ = parametersValidator(format);
    if (currentValidator_)
        validatedFields()->add(currentValidator_);

    clearCoordSys();
    updateGeometry();
    adjustSize();
    showWholeFormatName();
    if (initialized_) {
        validatedFields()->revalidate();
        if (areParametersValid())
            determineCoordSys();
        updateNameLineEditFromCurrentSelection();
    }
    setUpdatesEnabled(true);
}

// Handles a change within the current format's parameters. Changes that come in while setupUI is
// still filling the widgets are ignored, because setupUI does the same work itself at its end.
void QVUXBackgroundMapDialog::onModify()
{
    if (!initialized_)
        return;
    showWholeFormatName();
    validatedFields()->revalidate();
    if (areParametersValid())
        determineCoordSys();
    updateNameLineEditFromCurrentSelection();
}

void QVUXBackgroundMapDialog::showEvent(QShowEvent *event)
{
    QVUXDialog::showEvent(event);
    showWholeFormatName();
}

// Isolated by isVisibleTo, which asks whether the prompt would show if the dialog did, so the
// check also works before the dialog is on screen.
void QVUXBackgroundMapDialog::showWholeFormatName()
{
    // The Others format box asks for little width, so that a long format name does not widen
    // every dialog it stands in; this dialog grows instead, as far as the screen allows, to show
    // the chosen name whole.
    if (!othersFormatPrompt_ || !othersFormatPrompt_->isVisibleTo(this))
        return;
    QLineEdit *field = othersFormatPrompt_->formatPicker()->lineEdit();
    // Applies pending layout changes first; otherwise field->width() could be the width from
    // before the last change.
    if (layout())
        layout()->activate();
    const QMargins margins = field->textMargins();
    const int frame =
        field->hasFrame()
            ? 2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field)
            : 0;
    // A line edit keeps a margin of two pixels each side of its text, and room for the cursor.
    const int needed = field->fontMetrics().horizontalAdvance(field->text()) + margins.left()
                       + margins.right() + frame + 2 * 2 + 1;
    // With text 300 wide, no text margins and a frame of 2 per side, needed is 300 + 4 + 4 + 1 =
    // 309. A field 200 wide is 109 short, so a dialog of 500 grows to 609, or to the width of the
    // screen if that is less.
    const int shortfall = needed - field->width();
    if (shortfall <= 0)
        return;
    int widest = width() + shortfall;
    if (const QScreen *screen = this->screen())
        widest = std::min(widest, screen->availableGeometry().width());
    // The dialog only grows here; a screen narrower than the dialog, or a shorter format name,
    // does not shrink it.
    if (widest > width())
        resize(widest, height());
}

// Drops the previous result and command before anything else, so values from earlier parameters do
// not mix with the new ones. A coordinate system given in the Others prompt is taken as it is,
// without reading the dataset; otherwise a command is posted and the answer arrives through its
// signals.
void QVUXBackgroundMapDialog::determineCoordSys()
{
    clearCoordSys();
    abortDetermineCoordSysCommand();

    if (currentFormatComboBoxItemData().isEmpty() && !othersFormatPrompt()->coordSys().isEmpty()) {
        coordSys_ = othersFormatPrompt()->coordSys();
        coordSysParams_.clear();
        coordSysValidator_.setValidState(true);
        displayCoordSys();
        return;
    }
    const QString chosen = format();
    if (chosen.isEmpty())
        return clearCoordSys();

    const auto command = QSharedPointer<QVUXReadFeatureCoordSysCommand>::create();
    command->setFormat(chosen);
    command->setDataset(dataset());
    command->setDirectives(directives());
    // Each detection writes a log of its own, so that a late one cannot touch this one's.
    logBuffer_ = std::make_unique<qvux::TemporaryFile>("vux_background_XXXXXX.log");
    if (logBuffer_->open())
        command->setLogFileName(logBuffer_->fileName());
    // The command gets only the file's name. The object stays in logBuffer_, and later in log_, so
    // that showLog can still open the file by that name.
    logBuffer_->close();

    // Has to be set before the command is posted, because onDetectionFinished accepts a result
    // only if its id matches detection_.
    detection_ = command;
    connect(command.data(), &QVUXReadFeatureCoordSysCommand::coordSysRead, this,
            [this](const QString &coordSys, const QStringList &parameters) {
                coordSys_ = coordSys;
                coordSysParams_ = parameters;
            });
    connect(command.data(), &QVUXCommand::finished, this,
            &QVUXBackgroundMapDialog::onDetectionFinished);

    // The busy state is shown before posting; displayCoordSys hides it, so showing it afterwards
    // could leave it on for a command that had already finished.
    coordSysLabel_->hide();
    progressLabel_->show();
    activityIndicator_->show();
    QVUXCommandDispatcher::instance()->postCommand(command);
}

void QVUXBackgroundMapDialog::onDetectionFinished(VUX_Status status, const QUuid &commandId)
{
    // A finish that belongs to another command, or comes after the detection was given up, is
    // ignored.
    if (!detection_ || detection_->id() != commandId)
        return;
    // The validator and log_ must be up to date before displayCoordSys runs, as it chooses its
    // text by the one and offers the log link by the other.
    coordSysValidator_.setValidState(status == kStatusSuccess);
    log_ = std::move(logBuffer_);
    detection_.reset();
    displayCoordSys();
    // Ends the wait in showCoordSysProgressDialog with a non-zero outcome, which keeps the result;
    // an outcome of 0 there means the user cancelled.
    if (progressDialog_)
        progressDialog_->accept();
}

void QVUXBackgroundMapDialog::abortDetermineCoordSysCommand()
{
    if (!detection_)
        return;
    // Disconnecting comes before abort(), so that signals emitted while aborting no longer reach
    // this dialog. With no detection running, the method does nothing.
    detection_->disconnect(this);
    detection_->abort();
    detection_.reset();
    logBuffer_.reset();
}

// Resets the result, its log and the display, but does not stop a running command; that is left to
// abortDetermineCoordSysCommand.
void QVUXBackgroundMapDialog::clearCoordSys()
{
    coordSys_.clear();
    coordSysParams_.clear();
    coordSysLabel_->hide();
    activityIndicator_->hide();
    progressLabel_->hide();
    log_.reset();
    coordSysValidator_.setValidState(false);
}

void QVUXBackgroundMapDialog::displayCoordSys()
{
    const QString link = tr("<a href = \"#showLog\">Show Log</a>");
    if (coordSysValidator_.isValid()) {
        coordSysLabel_->setStyleSheet({});
        // A successful read may still yield an empty coordinate system, shown as "Unknown". The
        // name is escaped because the label renders HTML, and both arguments go into one arg()
        // call so that a "%2" within the name is not replaced. The log link appears here only with
        // debug logging on, but after a failure whenever there is a log.
        coordSysLabel_->setText(
            tr("Coordinate System: %1. %2")
                .arg(coordSys_.isEmpty() ? tr("Unknown") : coordSys_.toHtmlEscaped(),
                     QVUXLogManager::instance()->isDebugEnabled() && log_ ? link : QString()));
    } else {
        coordSysLabel_->setStyleSheet(
            QString("QLabel { color : %0; }")
                .arg(QVUXThemeSettings::logPenColor(QVUXLogLevel::Error).name()));
        coordSysLabel_->setText(
            tr("Please verify the parameters. %1").arg(log_ ? link : QString()));
    }
    activityIndicator_->hide();
    progressLabel_->hide();
    coordSysLabel_->show();
}

QVUXProgressDialog *QVUXBackgroundMapDialog::coordSysProgressDialog()
{
    // Created on first use and then reused; as a child of this dialog it is deleted along with it.
    if (!progressDialog_)
        progressDialog_ = new QVUXProgressDialog(tr("Background Map"),
                                                 tr("Determining the coordinate system ..."), this);
    return progressDialog_;
}

void QVUXBackgroundMapDialog::showCoordSysProgressDialog()
{
    // The indicator doubles as the sign of a running detection: determineCoordSys shows it, and
    // both clearCoordSys and displayCoordSys hide it.
    if (!activityIndicator_->isVisibleTo(this))
        return;
    // exec() runs an event loop of its own, in which this dialog may be deleted. The guarded
    // pointer turns null in that case, and members must not be touched any more.
    const QPointer self(this);
    const int outcome = coordSysProgressDialog()->exec();
    if (self && outcome == 0) {
        abortDetermineCoordSysCommand();
        clearCoordSys();
    }
}

void QVUXBackgroundMapDialog::showLog()
{
    if (!log_)
        return;
    QVUXLogDialog dialog(log_->fileName(), this);
    dialog.setWindowTitle(tr("%1 - Log Window").arg(windowTitle()));
    dialog.exec();
}

// Waits for a running detection before closing, then fills in a missing name, so that result() can
// read the final values afterwards.
void QVUXBackgroundMapDialog::accept()
{
    const QPointer self(this);
    showCoordSysProgressDialog();
    if (!self)
        return;
    useDefaultNameIfNameIsNotSet();
    QVUXDialog::accept();
}

QSet<QString> QVUXBackgroundMapDialog::namesInUse() const
{
    QSet<QString> names;
    // Ids for which the store returns a null map contribute no name.
    for (const QUuid &id : store_->backgroundMapIds()) {
        const QVUXBackgroundMap map = store_->backgroundMap(id);
        if (!map.isNull())
            names << map.name();
    }
    return names;
}

void QVUXBackgroundMapDialog::updateNameLineEditFromCurrentSelection()
{
    QString base = tr("My Background Map");
    if (areParametersValid()) {
        // This map serves only to derive a name and is then dropped. A format "ABC" with the map
        // name "roads" gives the base "ABC: roads"; while the parameters are invalid, the generic
        // name is used instead.
        const QVUXBackgroundMap map = result();
        base = map.format() + ": " + QVUXBackgroundMapUtil::getMapName(map);
    }
    const QString proposed = QVUXFindNewName(base, namesInUse_, kProposedNameLength, "_");
    // The default text follows the selection even after the user has typed a name, so clearing the
    // field falls back on a current proposal.
    nameField_->setDefaultText(proposed);
    if (!nameEditedByUser_)
        nameField_->setText(proposed);
}

void QVUXBackgroundMapDialog::useDefaultNameIfNameIsNotSet()
{
    if (!nameField_->text().isEmpty())
        return;
    nameField_->setText(nameField_->defaultText());
    // The field holds a proposed name again, so later changes of the selection may replace it.
    nameEditedByUser_ = false;
}

void QVUXBackgroundMapDialog::flagNameIsEditedByUser()
{
    nameEditedByUser_ = true;
}

QString QVUXBackgroundMapDialog::name() const
{
    return cutAtCharacterBoundary(nameField_->text(), kMaximumNameLength);
}

QVUXBackgroundMap QVUXBackgroundMapDialog::result() const
{
    QVUXBackgroundMap map;
    // An edited map keeps its id, while a new one gets a fresh id on each call. Two calls for a
    // new map therefore return different ids, and a caller that needs one identity must keep a
    // single result.
    map.setId(initialMap_.isNull() ? QUuid::createUuid() : initialMap_.id());
    map.setName(name());
    map.setFormat(format());
    map.setDataset(dataset());
    map.setDirectives(directives());
    map.setCoordSys(coordSys_);
    map.setCoordSysParams(coordSysParams_);
    return map;
}
