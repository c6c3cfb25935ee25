/*
 * Lets the user choose a reader or writer by typing, from a completer, from a short list or in the
 * gallery dialog. These ways meet in setFormat(), which checks the name, fetches store formats,
 * writes the parameter and updates the widgets with their signals blocked. The filter in filter_
 * decides what is on offer, and setFormatList() rebuilds the gallery model, the completer and the
 * short list from it. The widget may be gone when the gallery or a fetch returns, so the code
 * after them first tests whether it still exists.
 */
#include "formatdialogs/formats/QVUXParameterFormatPick.h"

#include "formatdialogs/formats/QVUXFormatGallery.h"
#include "formatdialogs/formats/QVUXValidateFormat.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXLocalizer.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/formats/FormatUtil.h"
#include "platform/formats/RemoteFormatManager.h"
#include "platform/parammodel/Parameter.h"
#include "platform/parammodel/StdParameterFactory.h"
#include "platform/parammodel/validatefuncs/MultiStringValidateFunc.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/formats/FormatCompleter.h"
#include "platform/widgets/formats/RemoteFormatFetcher.h"
#include "util/Icons.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>

using namespace ui::param;
using model::FormatUtil;

namespace {

// One class serves both names; its constructor tells a writer from a reader by the type of the
// choice settings.
const model::StdParameterFactory<QVUXParameterFormatPick> readerFactory("READERPICK");
const model::StdParameterFactory<QVUXParameterFormatPick> writerFactory("WRITERPICK");

constexpr int kMostListedFormats = 11;
/// With fewer recent formats than this, popular ones fill the list.
constexpr int kEnoughRecentFormats = 10;

model::FormatGalleryMode galleryMode(bool isWriter)
{
    return isWriter ? model::FormatGalleryMode::Writers : model::FormatGalleryMode::Readers;
}

} // namespace

QVUXParameterFormatPick::QVUXParameterFormatPick(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
    , isWriter_(parameter.definition().choiceSettings.is<def::WriterSettings>())
{
    dialogInit();
    setupUi();
    // Fills the combo box and hands a model to the gallery, so both have to exist by now.
    setFormatList(ListMode::None, {});
    connect(lineEdit(), &QLineEdit::editingFinished, this, &QVUXParameterFormatPick::finishTyping);
}

QVUXParameterFormatPick::~QVUXParameterFormatPick()
{
    // The gallery's parent is the window, not this widget, so it would otherwise live on until the
    // window goes.
    delete gallery_;
}

void QVUXParameterFormatPick::dialogInit()
{
    gallery_ = new QVUXFormatGallery(galleryMode(isWriter_),
                                     model::FormatGalleryButtons::CustomFormats, {}, window());
}

QWidget *QVUXParameterFormatPick::getCustomValueEntryWidget(bool &hostsLineEdit)
{
    hostsLineEdit = true;
    comboBox_ = new QVUXComboBox(parameter()->name(), this);
    comboBox_->setLineEdit(lineEdit());
    comboBox_->setMinimumContentsLength(30);
    comboBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    comboBox_->setMaxVisibleItems(13);
    // An editable combo box brings a completer over its own short list. It is dropped here, and
    // setFormatList() adds one that covers the formats on offer.
    lineEdit()->setCompleter(nullptr);
    comboBox_->setVUXValidator(getNamedStringValidator());
    return comboBox_;
}

void QVUXParameterFormatPick::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (menu) {
        selectFormatAction_ =
            menu->addAction(getIcon(":/images/select_format.png"), tr("Select Format..."), this,
                            &QVUXParameterFormatPick::showDialog);
        // forceFormats() hides the action if it exists already; the flag covers a menu that is
        // built afterwards.
        selectFormatAction_->setVisible(!formatForced_);
    }
}

void QVUXParameterFormatPick::addValidationFunctions(model::MultiStringValidateFunc *functions)
{
    functions->addValidator(std::make_unique<QVUXValidateFormat>(*this));
}

void QVUXParameterFormatPick::retranslateUi()
{
    const QString kind = isWriter_ ? tr("writer") : tr("reader");
    setLineEditTooltip(tr("Select a %1").arg(kind), {});
    setWhatsThis(tr("Start entering the name, description, or extension of a %1.  "
                    "Alternatively, click the button to select from the gallery.")
                     .arg(kind));
}

QString QVUXParameterFormatPick::displayName(const QString &format)
{
    return QVUXLocalizer::localize(FormatUtil::instance()->longName(format));
}

QString QVUXParameterFormatPick::localizedDisplayText(const QString &text) const
{
    const QString name = displayName(text);
    return name.isEmpty() ? text : name;
}

// The value

void QVUXParameterFormatPick::setFormat(const QString &name, IfNotOffered ifNotOffered)
{
    const QString old = parameter()->value();
    QString format = name.toUpper();
    // An empty name counts as known, so clearing the field is a valid choice.
    const bool isKnown = format.isEmpty() || FormatUtil::instance()->formatExists(format);
    bool isValid = isKnown;
    // Two cases clear the format. A known format that is not on offer stays valid, so showFormat()
    // empties the field too. An unknown name is invalid: the value becomes empty, but showFormat()
    // is skipped and the validator below receives the name as it was typed.
    if (!isValid || !isOffered(format, ifNotOffered))
        format.clear();

    if (FormatUtil::instance()->isVUXStoreFormat(format)) {
        // The fetch can end with this widget destroyed, so no member may be touched until self has
        // been tested. An empty path means that the fetch failed, and the format is then treated
        // as invalid.
        const QPointer self(this);
        isValid = !fetchRemoteFormat(format).isEmpty();
        if (!self)
            return;
        if (!isValid)
            format.clear();
    }

    parameter()->setDisplayValue(format);
    if (isValid)
        showFormat(format);
    getNamedStringValidator()->setString(isKnown ? format : name);
    // Setting the same format again emits nothing. A change to an invalid name still emits
    // valueChanged, with an empty format, but not the two signals below.
    if (format == old)
        return;

    emit valueChanged(format);
    if (isValid) {
        emit formatPickerTextChanged(!format.isEmpty());
        emit formatChanged(format);
    }
}

bool QVUXParameterFormatPick::isOffered(const QString &format, IfNotOffered ifNotOffered)
{
    if (format.isEmpty() || (galleryModel_ && galleryModel_->isFormatInModel(format)))
        return true;
    if (ifNotOffered == IfNotOffered::Clear)
        return false;

    // A trial model with the format as its extra entry shows whether widening the filter would
    // help, before filter_ is touched. The unique_ptr deletes it on return, although it has a
    // parent.
    const std::unique_ptr<QVUXFormatModel> widened(
        createModel(QVUXFormatModel::Kind::Gallery, {filter_.listMode, filter_.list, format}));
    if (!widened->isFormatInModel(format))
        return false;
    // While the widget is being built there is no filter yet that could need widening.
    if (galleryModel_) {
        // Stored in the filter, so that later calls of setFormatList() keep offering the format.
        filter_.extraFormat = format;
        setFormatList(filter_.listMode, filter_.list);
    }
    return true;
}

void QVUXParameterFormatPick::showFormat(const QString &format)
{
    const QString name = displayName(format);
    const QSignalBlocker boxBlocker(comboBox_);
    const QSignalBlocker editBlocker(lineEdit());
    // The combo box goes first, because a new index rewrites the text of its line edit. A format
    // that is not in the short list gives index -1, and its name is then put in as text below.
    if (comboBox_->currentData().toString() != format)
        comboBox_->setCurrentIndex(comboBox_->findData(format));
    if (lineEdit()->text() != name) {
        lineEdit()->setText(name);
        lineEdit()->setCursorPosition(0);
    }
}

void QVUXParameterFormatPick::updateFromLiteralParameterValue()
{
    // Force lets a value that comes from the parameter widen the filter instead of being cleared.
    setFormat(parameter()->value(), IfNotOffered::Force);
    emit valueChanged(parameter()->value());
}

// While the completer's popup is open, unfinished text is left alone: either
// setFormatFromCompleter() brings a choice or finishTyping() takes the text later. An emptied
// field is taken at once.
void QVUXParameterFormatPick::updateFromUserInputLiteralValue(const QString &newValue)
{
    // Not from within the combo box's signal: the form may be gone when the gallery closes.
    if (newValue == FormatUtil::browseEntryText())
        QTimer::singleShot(0, this, &QVUXParameterFormatPick::showDialog);
    else if (newValue.isEmpty() || !completer_->popup()->isVisible())
        takeTypedText(newValue);
}

void QVUXParameterFormatPick::takeTypedText(const QString &text)
{
    // The text is first compared, ignoring case, with the names in the model's first column.
    // Without a match, value(0) gives an invalid index and the text is tried as a short name, so
    // json reaches setFormat() and becomes JSON.
    const QModelIndex named =
        galleryModel_
            ->match(galleryModel_->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchFixedString)
            .value(0);
    setFormat(named.isValid() ? named.data(QVUXFormatModel::ShortNameRole).toString() : text);
}

void QVUXParameterFormatPick::finishTyping()
{
    // What was typed while the completer was open has not been taken yet.
    const QString text = lineEdit()->text();
    // Text that already matches the current value's name is not taken again, so merely leaving the
    // field changes nothing.
    if (parameter()->enabled() && parameter()->displayValueType() == ValueType::Literal
        && text != displayName(parameter()->value()) && text != FormatUtil::browseEntryText())
        takeTypedText(text);
}

void QVUXParameterFormatPick::setFormatFromCompleter(const QModelIndex &index)
{
    const QString format = index.data(QVUXFormatModel::ShortNameRole).toString();
    if (format == FormatUtil::browseEntryText())
        QTimer::singleShot(0, this, &QVUXParameterFormatPick::showDialog);
    else if (index.isValid())
        setFormat(format);
}

QString QVUXParameterFormatPick::fetchRemoteFormat(const QString &name)
{
    const ui::hub::RemoteFormat remote = ui::hub::RemoteFormatManager::instance()->format(name);
    // A name is fetched at most once by this widget. Later calls get the stored path, which is
    // empty if the fetch failed.
    if (remote.name.isEmpty() || remoteFormatPaths_.contains(name))
        return remoteFormatPaths_.value(name);

    // Entered before the fetch starts, so that a nested call for the same name returns the empty
    // path instead of starting a second fetch.
    remoteFormatPaths_.insert(name, {});
    const QPointer self(this);
    const QString path = ui::hub::fetchRemoteFormat(remote, window());
    QVUXFormatModel::updateFormats();
    if (self)
        remoteFormatPaths_.insert(name, path);
    return path;
}

// The gallery

void QVUXParameterFormatPick::showDialog()
{
    doEditDialog(this);
}

bool QVUXParameterFormatPick::doEditDialog(QWidget *)
{
    if (!gallery_)
        return false;
    // The widget may have moved into another window since it was made.
    if (gallery_->parentWidget() != window())
        gallery_->setParent(window(), gallery_->windowFlags());

    // exec() runs a nested event loop, and this widget may be destroyed in it together with the
    // gallery.
    const QPointer self(this);
    const bool accepted = gallery_->exec() == QDialog::Accepted;
    if (self && accepted)
        setFormat(gallery_->selectedFormatName());
    // Done after a cancel as well, because custom formats may have been imported or deleted while
    // the gallery was open.
    if (self)
        updateRecentList();
    return accepted;
}

void QVUXParameterFormatPick::setAllowNewFormatCreation(bool allow)
{
    if (gallery_)
        gallery_->setAllowNewFormatCreation(allow);
}

void QVUXParameterFormatPick::setFormatGalleryTitle(const QString &title)
{
    if (gallery_)
        gallery_->setWindowTitle(title);
}

// The formats on offer

QVUXFormatModel *QVUXParameterFormatPick::createModel(QVUXFormatModel::Kind kind,
                                                      const FormatFilter &filter)
{
    return QVUXFormatModel::getFilteredFormatModel(galleryMode(isWriter_), kind, filter, this);
}

void QVUXParameterFormatPick::setFormatList(ListMode mode, const QStringList &list)
{
    // The extra format that isOffered() let in is carried over when the list changes.
    filter_ = {mode, list, filter_.extraFormat};
    if (galleryModel_) {
        // Deletion waits for the event loop; by then the gallery and the line edit have been given
        // the new models.
        galleryModel_->deleteLater();
        completerModel_->deleteLater();
        lineEdit()->disconnect(completer_);
    }

    galleryModel_ = createModel(QVUXFormatModel::Kind::Gallery, filter_);
    if (gallery_)
        gallery_->setFormatModel(galleryModel_);
    completerModel_ = createModel(QVUXFormatModel::Kind::Completer, filter_);
    completer_ = addFormatCompleter(lineEdit(), completerModel_);
    connect(completer_, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            &QVUXParameterFormatPick::setFormatFromCompleter);
    updateRecentList();
}

void QVUXParameterFormatPick::updateRecentList()
{
    {
        // The blockers last to the end of this inner scope, so that emptying and refilling the
        // list does not pass for user input.
        const QSignalBlocker boxBlocker(comboBox_);
        const QSignalBlocker editBlocker(lineEdit());
        comboBox_->clear();
        if (filter_.listMode != ListMode::Type) {
            addListEntries(getVUXRecent(isWriter_ ? QString(QVUXCore::kRecentDestFormatsRegKey)
                                                  : QString(QVUXCore::kRecentSrcFormatsRegKey)));
            // With 4 recent formats listed, up to 7 popular ones follow, until the limit of 11 is
            // reached; with 10 recent ones, none do.
            if (comboBox_->count() < kEnoughRecentFormats)
                addListEntries({"XLSXR", "LAS", "TORVEK", "HOLMARD", "DGNV8", "POSTGIS", "CITYGML",
                                "JPEG", "CORVALE", "JSON"});
        }

        QFont bold = comboBox_->font();
        bold.setBold(true);
        comboBox_->insertSeparator(comboBox_->count());
        comboBox_->addItem(FormatUtil::browseEntryText(), FormatUtil::browseEntryText());
        comboBox_->setItemData(comboBox_->count() - 1, bold, Qt::FontRole);
        comboBox_->setCurrentIndex(-1);
    }
    // Clearing the combo box also emptied its line edit, so the parameter's value has to be shown
    // again.
    updateFromParameter();
}

void QVUXParameterFormatPick::addListEntries(const QStringList &formats)
{
    for (const QString &format : formats) {
        const QString name = displayName(format);
        // A format outside the filter is skipped, and so is a name already listed, so a popular
        // format that is also recent appears once, in its recent place.
        if (comboBox_->count() < kMostListedFormats && galleryModel_->isFormatInModel(format)
            && comboBox_->findText(name) < 0)
            comboBox_->addItem(name, format);
    }
}

void QVUXParameterFormatPick::excludeFormats(const QStringList &formats)
{
    setFormatList(ListMode::Exclude, formats);
}

void QVUXParameterFormatPick::forceFormats(const QStringList &formats)
{
    setFormatList(ListMode::Only, formats);
    // Several formats merely narrow the list. A single one leaves no choice, so it is set and
    // locked below.
    if (formats.size() != 1)
        return;

    setFormat(formats.first(), IfNotOffered::Force);
    {
        const QSignalBlocker boxBlocker(comboBox_);
        const QSignalBlocker editBlocker(lineEdit());
        // Removes the browse entry too, so that the list offers no way round the forced format.
        // The text goes with it, and showFormat() puts it back.
        comboBox_->clear();
    }
    showFormat(parameter()->value());
    setLineEditReadOnly(true);
    formatForced_ = true;
    if (selectFormatAction_)
        selectFormatAction_->setVisible(false);
}

void QVUXParameterFormatPick::setFilterByFormatType(const QString &type)
{
    setFormatList(ListMode::Type, {type});
}

void QVUXParameterFormatPick::setForceFormatString(const QString &str)
{
    static const QRegularExpression leadingFlags("^[@$^]*");
    // Splits the flags from the names: "$JPEG|JSON" gives the flag $ and the names JPEG and JSON,
    // which are then excluded. With @ among the flags, or without names, the filter stays as it
    // is.
    const QString flags = leadingFlags.match(str).captured();
    const QStringList named = str.mid(flags.size()).split('|', Qt::SkipEmptyParts);
    if (flags.contains('@') || named.isEmpty())
        return;
    if (flags.contains('$'))
        return excludeFormats(named);

    // Without $ the named formats are the ones to keep, so the list to exclude is all formats
    // minus those. Unlike forceFormats(), this does not lock the field when only one is named.
    QStringList others = FormatUtil::instance()->formatNames();
    for (const QString &format : named)
        others.removeAll(format);
    excludeFormats(others);
}
