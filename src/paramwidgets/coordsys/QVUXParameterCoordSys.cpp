/*
 * Edits a coordinate system in a combo box built around the parameter widget's line edit, backed
 * by a recent list, a catalogue completer and a gallery dialog. Entered text reaches
 * updateFromUserInputLiteralValue, which opens a dialog for the command entries and otherwise
 * hands valueOf's result to the base class; updateFromLiteralParameterValue does the reverse. In
 * Proj mode the shown text and the stored value can differ, so the two must be converted and not
 * mixed. The completer is built at the user's first edit and the gallery at its first opening.
 */
#include "paramwidgets/coordsys/QVUXParameterCoordSys.h"

#include "editors/QVUXParameterEditor.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/coordsys/QVUXCoordSysPickerProxyModel.h"
#include "platform/coordsys/ProjCoordsysCompleterModel.h"
#include "platform/coordsys/QVUXCoordSysUtils.h"
#include "platform/coordsys/gallery/QVUXCoordSysGallery.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/parammodel/StdParameterFactory.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/completion/QVUXCompleter.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "util/Icons.h"

#include <QMenu>
#include <QTimer>

using namespace ui::param;
using model::ProjCoordsysTableModel;

namespace {

constexpr int kListedSystems = 10;
// 10 listed entries, the separator and the two bold entries of Proj mode make 13, so the popup
// shows them without scrolling.
constexpr int kVisibleEntries = 13;
/// Hosts leave this in the recent list when no system was chosen.
constexpr char kReadFromFeature[] = "Read from feature";

const model::StdParameterFactory<QVUXParameterCoordSys> coordSysFactory("COORDSYS");
const model::StdParameterFactory<QVUXParameterCoordSys> csMapFactory("CSMAP_COORDSYS");
const model::StdParameterFactory<QVUXParameterCoordSys> projFactory("PROJ_COORDSYS");

} // namespace

QVUXParameterCoordSys::QVUXParameterCoordSys(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    updateDefaultText();
    setupUi();
}

QString QVUXParameterCoordSys::defineText()
{
    return tr("Define Coordinate System...");
}

def::CoordinateSystemSettings QVUXParameterCoordSys::settings() const
{
    const auto *settings = definition().choiceSettings.getIf<def::CoordinateSystemSettings>();
    return settings ? *settings : def::CoordinateSystemSettings{};
}

// The mode comes from the settings, not from which of the three type names created the widget.
bool QVUXParameterCoordSys::isProjMode() const
{
    return settings().kind == def::CoordinateSystemSettings::Kind::Proj;
}

QString QVUXParameterCoordSys::valueOf(const QString &shownText) const
{
    return isProjMode() ? ProjCoordsysTableModel::displayStringToValue(shownText) : shownText;
}

QWidget *QVUXParameterCoordSys::getCustomValueEntryWidget(bool &hostsLineEdit)
{
    hostsLineEdit = true;
    comboBox_ = new QVUXComboBox(parameter()->name(), this);
    comboBox_->setMaxVisibleItems(kVisibleEntries);
    // The line edit goes in before the completer is cleared: the box takes ownership of it, and
    // setCompleter acts on the line edit in place.
    comboBox_->setLineEdit(lineEdit());
    // The box's own completer would turn a typed "M" into the entry that opens the gallery.
    comboBox_->setCompleter(nullptr);
    comboBox_->setHandlesLineEditKeys(false);
    updateRecentList();
    comboBox_->setVUXValidator(getNamedStringValidator());
    // Waits for the user's first edit; setText does not emit textEdited, so filling in a value
    // does not build the catalogue.
    connect(lineEdit(), &QLineEdit::textEdited, this, &QVUXParameterCoordSys::completerInit);
    return comboBox_;
}

void QVUXParameterCoordSys::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (!menu)
        return;
    menu->addAction(getIcon(":/images/select_coordinate_system.png"),
                    tr("Select Coordinate System..."), this, &QVUXParameterCoordSys::showDialog);
    if (isProjMode()) {
        menu->addAction(icon(Icon::TextEditor), tr("Edit Coordinate System Definition..."), this,
                        &QVUXParameterCoordSys::doStringEditDialog);
    }
}

QString QVUXParameterCoordSys::recentGroup() const
{
    return isProjMode() ? QString(QVUXCore::kRecentProjCoordSysRegKey)
                        : QString(QVUXCore::kRecentCoordSysRegKey);
}

void QVUXParameterCoordSys::addToRecentList(const QString &coordSysName)
{
    setVUXRecent(recentGroup(), coordSysName);
}

// Recent systems come first, then the defaults; a duplicate keeps its first place. Outside Proj
// mode, recent entries "NAD27-48.LL" and "" give "NAD27-48.LL", "LL84", "LL-WGS84" and "EPSG4326",
// before the cut to limit.
QStringList QVUXParameterCoordSys::listedSystems(int limit) const
{
    QStringList systems = getVUXRecent(recentGroup());
    systems.removeAll({});
    systems.removeAll(kReadFromFeature);
    systems += isProjMode() ? QStringList{"EPSG:4326"}
                            : QStringList{"LL84", "NAD27-48.LL", "LL-WGS84", "EPSG4326"};
    systems.removeDuplicates();
    return systems.mid(0, limit);
}

void QVUXParameterCoordSys::updateRecentList()
{
    // Filling the box writes into its line edit, which must not reach the parameter.
    const QSignalBlocker boxBlocker(comboBox_);
    const QSignalBlocker editBlocker(lineEdit());
    const QString shown = lineEdit()->text();

    comboBox_->clear();
    if (parameter()->optional())
        comboBox_->addItem({});
    // The blank entry of an optional parameter counts towards the 10, which leaves 9 for systems.
    comboBox_->addItems(listedSystems(kListedSystems - comboBox_->count()));
    comboBox_->insertSeparator(comboBox_->count());
    addBoldEntry(QVUXCoordSysPickerProxyModel::moreText());
    if (isProjMode())
        addBoldEntry(defineText());
    comboBox_->recomputeMinimumPopupWidth();

    lineEdit()->setText(shown);
}

void QVUXParameterCoordSys::addBoldEntry(const QString &text)
{
    QFont bold = comboBox_->font();
    bold.setBold(true);
    comboBox_->addItem(text);
    comboBox_->setItemData(comboBox_->count() - 1, bold, Qt::FontRole);
}

void QVUXParameterCoordSys::completerInit()
{
    // Runs once: without this, each further edit would build another pair of completers.
    disconnect(lineEdit(), &QLineEdit::textEdited, this, &QVUXParameterCoordSys::completerInit);
    // An idle completer keeps the base class from opening its own popup on top of the catalogue's.
    lineEdit()->setCompleter(new QCompleter(lineEdit()));

    auto *completer = new QVUXCompleter(lineEdit());
    auto *catalogue = new QVUXCoordSysPickerProxyModel(completer);
    if (isProjMode()) {
        catalogue->setSourceModel(new model::ProjCoordsysCompleterModel(catalogue));
        completer->setCompletions(catalogue);
        completer->setLearningDictionary(QVUXCompleter::LearningDictionary::ProjCoordSys);
    } else {
        // This model comes from a shared instance, so unlike the one above it is given no parent
        // here.
        catalogue->setSourceModel(QVUXCoordSysUtils::instance()->getCoordSysModel());
        completer->setCompletions(catalogue, ItemRole::SearchText);
        completer->setLearningDictionary(QVUXCompleter::LearningDictionary::CoordSys);
    }
    completer->setupLineEdit(lineEdit());
    connect(completer, qOverload<const QString &>(&QCompleter::activated), this,
            &QVUXParameterCoordSys::setCoordSysFromCompleter);
}

void QVUXParameterCoordSys::setCoordSysFromCompleter(const QString &text)
{
    if (text == QVUXCoordSysPickerProxyModel::moreText()) {
        // Deferred so that the completer's signal has been handled before the dialog opens its
        // event loop.
        QTimer::singleShot(0, this, &QVUXParameterCoordSys::showDialog);
        return;
    }
    lineEdit()->setText(text);
    addToRecentList(text);
}

void QVUXParameterCoordSys::showDialog()
{
    doCoordSysDialog(this);
}

// In Proj mode a shown text that differs from the value, as when updateFromLiteralParameterValue
// shows a converted one, opens the definition as text; the remaining cases open the gallery.
bool QVUXParameterCoordSys::doEditDialog(QWidget *parent)
{
    const QString shown = lineEdit()->text();
    if (isProjMode() && !shown.isEmpty() && shown != parameter()->displayValueString())
        return doStringEditDialog();
    return doCoordSysDialog(parent);
}

bool QVUXParameterCoordSys::doStringEditDialog()
{
    return QVUXParameterEditor::launchParameterEditor(
        this, QVUXParameterEditor::ContentsType::Expression);
}

bool QVUXParameterCoordSys::doCoordSysDialog(QWidget *parent)
{
    using Mode = QVUXCoordSysGallery::Mode;
    if (!gallery_) {
        gallery_ = new QVUXCoordSysGallery(isProjMode() ? Mode::Proj : Mode::Pick, parent);
        // The gallery is created with the parent passed at the first opening, which may outlive
        // this widget, so it is told to go when the widget does.
        connect(this, &QObject::destroyed, gallery_, &QObject::deleteLater);
    }
    // For a value that is no literal there is no name to preselect, so the gallery keeps its
    // current system.
    if (parameter()->displayValueType() == ValueType::Literal)
        gallery_->setCurrentCoordSys(parameter()->displayValueString());

    // The widget can be deleted while exec runs; self is tested after it and before a member is
    // used again.
    const QPointer self(this);
    if (gallery_->exec() != QDialog::Accepted || !self)
        return false;

    const QString selected = gallery_->selectedCoordSys();
    // The parameter gets the converted value, the recent list the gallery's own text, which
    // valueOf converts again when it is picked there.
    setToDisplayValue(valueOf(selected));
    addToRecentList(selected);
    updateRecentList();
    return true;
}

void QVUXParameterCoordSys::updateFromUserInputLiteralValue(const QString &text)
{
    const bool wantsGallery = text == QVUXCoordSysPickerProxyModel::moreText();
    if (wantsGallery || text == defineText()) {
        // The entry's text is no value: the real one comes back whatever becomes of the dialog.
        updateFromParameter();
        // Not from within the combo box's signal: the form may be gone when the dialog closes.
        QTimer::singleShot(0, this, [this, wantsGallery] {
            // The widget is also the timer's context, so the call is dropped if the widget is
            // deleted first and the captured pointer is not used.
            if (wantsGallery)
                doCoordSysDialog(this);
            else
                doStringEditDialog();
        });
        return;
    }

    const QString value = valueOf(text);
    if (value != text)
        lineEdit()->setReadOnly(false);
    QVUXParameter::updateFromUserInputLiteralValue(value);
}

void QVUXParameterCoordSys::updateFromLiteralParameterValue()
{
    const QString value = parameter()->displayValueString();
    const QString shown = isProjMode() && !value.isEmpty()
                              ? ProjCoordsysTableModel::valueToDisplayString(value)
                              : value;
    if (shown == value) {
        QVUXParameter::updateFromLiteralParameterValue();
    } else if (shown != lineEdit()->text()) {
        // The base class is bypassed, so the line edit is filled and the signal sent here, with
        // the value and not the shown text. An unchanged text sends nothing.
        setLineEdit(shown);
        emit valueChanged(value);
    }
}

void QVUXParameterCoordSys::updateFromParameterConfig()
{
    updateDefaultText();
    QVUXParameter::updateFromParameterConfig();
}

void QVUXParameterCoordSys::updateDefaultText()
{
    lineEdit()->setDefaultText(settings().readFromFeature ? tr("<Read from feature>") : QString());
}

void QVUXParameterCoordSys::retranslateUi()
{
    setLineEditTooltip(tr("Select a coordinate system"), {});
    setWhatsThis(tr(
        "Start entering an coordinate system by its name, description, ellipsoid, or datum.  Press "
        "the button to choose from a list of coordinate systems or to see their properties."));
}

QSize QVUXParameterCoordSys::sizeHint() const
{
    QSize size = QVUXParameter::sizeHint();
    const QVUXQueryView *view = QVUXQueryView::viewForQuery(parameter()->query());
    if (!view || !view->getConserveHorizontalSpace()) {
        // The width is that of a sample sentence, which a translation may lengthen or shorten; the
        // height stays the base class's. Without a view the wide form is used.
        size.setWidth(getTextWidthForWidget(tr("Read from source plus some buffer space",
                                               "This text is used to determine the default width "
                                               "of the coordinate system text box."),
                                            comboBox_));
    }
    return size;
}
