/*
 * Offers the transformations that join the configured source and destination systems, in a combo
 * box whose line edit is the parameter's own. A change of configuration drives everything: it
 * fetches new suggestions for the kind in use, then refills the completer's model and the box from
 * them. The gallery receives the same suggestions. For the Vorn kind the fetch also records each
 * name's direction in directions_, which transformDirection() reads, so its answers hold only for
 * the latest configuration.
 */
#include "paramwidgets/coordsys/QVUXParameterTransformation.h"

#include "formatdialogs/galleries/QVUXTransformationGallery.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/coordsys/CoordSysNames.h"
#include "platform/coordsys/QVUXCoordSysUtils.h"
#include "platform/coordsys/VornCatalogue.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/StdParameterFactory.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"
#include "util/Icons.h"

#include <QCompleter>
#include <QMenu>
#include <QStringListModel>

using namespace ui::param;

namespace {

constexpr char kNoTransformation[] = "NULL_VUX";
// Compared with the configured system names, so it is deliberately not translated, unlike the
// "<None>" that noneText() shows for a transformation.
constexpr char kNoCoordSys[] = "<None>";
constexpr int kPreferredWidth = 500;

const model::StdParameterFactory<QVUXParameterTransformation> csmapFactory("XFORMATION");
// Both registrations create the same class. Which behaviour an instance has is decided by the kind
// in its settings, not by the name it was created under.
const model::StdParameterFactory<QVUXParameterTransformation> vornFactory("VORN_XFORMATION");

QString autoText()
{
    return QVUXParameterTransformation::tr("<Auto>");
}

QString noneText()
{
    return QVUXParameterTransformation::tr("<None>");
}

} // namespace

QVUXParameterTransformation::QVUXParameterTransformation(model::Parameter &parameter,
                                                         QWidget *parent)
    : QVUXParameter(parameter, parent)
    , completions_(new QStringListModel(this))
{
    // Pairs the two special entries with what they stand for: "<Auto>" with an empty value and
    // "<None>" with "NULL_VUX".
    if (isCsmap())
        parameter.setLookups({{autoText(), QString()}, {noneText(), kNoTransformation}});
    setupUi();
    // Must follow setupUi(), because listSuggestions() uses comboBox_ without a null check.
    updateFromParameterConfig();
}

def::GeometryTransformationSettings QVUXParameterTransformation::settings() const
{
    const auto *settings = definition().choiceSettings.getIf<def::GeometryTransformationSettings>();
    // A parameter whose definition carries no transformation settings gets default ones, so
    // callers need no null check.
    return settings ? *settings : def::GeometryTransformationSettings{};
}

bool QVUXParameterTransformation::isCsmap() const
{
    return settings().kind == def::GeometryTransformationSettings::Kind::CsMap;
}

QWidget *QVUXParameterTransformation::getCustomValueEntryWidget(bool &hostsLineEdit)
{
    // Tells the base class that the line edit sits inside the returned widget.
    hostsLineEdit = true;
    comboBox_ = new QVUXComboBox(parameter()->name(), this);
    comboBox_->setLineEdit(lineEdit());
    comboBox_->setVUXValidator(getNamedStringValidator());

    // Only the completer goes through the sorting proxy. The box itself keeps the order of the
    // entries, with "<Auto>" and "<None>" at the top for CS-MAP.
    auto *sorted = new QVUXNaturalSortProxyModel(this);
    sorted->setSourceModel(completions_);
    sorted->sort(0);
    auto *completer = new QCompleter(sorted, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    comboBox_->setCompleter(completer);
    return comboBox_;
}

void QVUXParameterTransformation::updateFromParameterConfig()
{
    const auto [kind, source, destination] = settings();
    // Cleared here as well as in the Vorn lookup, since that lookup is skipped when a system is
    // missing and the directions of the previous pair would otherwise remain.
    directions_.clear();
    suggestions_ = source.isEmpty() || destination.isEmpty()
                       ? QStringList()
                       : getSuggestedTransformations(source, destination);
    listSuggestions();
    QVUXParameter::updateFromParameterConfig();
}

void QVUXParameterTransformation::listSuggestions()
{
    const QStringList entries =
        isCsmap() ? QStringList{autoText(), noneText()} + suggestions_ : suggestions_;
    completions_->setStringList(entries);

    // Filling the box writes into its line edit, which must not reach the parameter.
    const QSignalBlocker boxBlocker(comboBox_);
    const QSignalBlocker editBlocker(lineEdit());
    // clear() and the change of index both overwrite the line edit, so the text is saved first and
    // put back last. Text that is not among the entries gives index -1, which selects nothing, yet
    // the text itself survives.
    const QString shown = lineEdit()->text();
    comboBox_->clear();
    comboBox_->addItems(entries);
    comboBox_->setCurrentIndex(entries.indexOf(shown));
    comboBox_->recomputeMinimumPopupWidth();
    lineEdit()->setText(shown);
}

QStringList QVUXParameterTransformation::getSuggestedTransformations(const QString &source,
                                                                     const QString &destination)
{
    return isCsmap() ? getSuggestedCsmapTransformations(source, destination)
                     : getSuggestedVornTransformations(source, destination);
}

QStringList
QVUXParameterTransformation::getSuggestedCsmapTransformations(const QString &source,
                                                              const QString &destination)
{
    // With no coordinate system on one side there is nothing to transform between.
    if (source == kNoCoordSys || destination == kNoCoordSys)
        return {};

    QStringList names;
    for (const DatumTransformation &found :
         QVUXCoordSysUtils::instance()->transformations(source, destination))
        names += found.listedName(found.usedReversed);
    return names;
}

QStringList QVUXParameterTransformation::getSuggestedVornTransformations(const QString &source,
                                                                         const QString &destination)
{
    directions_.clear();
    QStringList names = QVUXGenerateVornTransformations(getVornCoordSysDef(source),
                                                        getVornCoordSysDef(destination));
    // A leading '-' marks a transformation that is to be run backwards. "-Foo" is listed as "Foo"
    // and recorded as Reverse, while plain "Foo" is recorded as Forward. The sign has to be
    // removed before the insertion, because transformDirection() is asked with the bare name. A
    // name that occurs twice keeps the later direction.
    for (QString &name : names) {
        const bool reverse = name.startsWith('-');
        if (reverse)
            name.remove(0, 1);
        directions_.insert(name, reverse ? Direction::Reverse : Direction::Forward);
    }
    return names;
}

QString QVUXParameterTransformation::getVornCoordSysDef(const QString &value)
{
    // The definition is everything from the third '|' field onwards, including any further bars:
    // "a|b|c|d" gives "c|d", which is then decoded. A value with fewer than three fields gives an
    // empty definition.
    return QVUXQaptDecode(VornCoordSysValue::unquoted(value).section('|', 2));
}

QVUXParameterTransformation::Direction
QVUXParameterTransformation::transformDirection(const QString &name) const
{
    // CS-MAP names come out as Unknown, since only the Vorn lookup fills directions_.
    return directions_.value(name, Direction::Unknown);
}

bool QVUXParameterTransformation::includeBrowseButton() const
{
    return isCsmap();
}

void QVUXParameterTransformation::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (menu && isCsmap()) {
        menu->addAction(getIcon(":/images/select_coordinate_system.png"),
                        tr("Select Transformation..."), this,
                        &QVUXParameterTransformation::showDialog);
    }
}

void QVUXParameterTransformation::showDialog()
{
    doEditDialog(this);
}

bool QVUXParameterTransformation::doEditDialog(QWidget *parent)
{
    const QPointer gallery(new QVUXTransformationGallery(QVUXTransformationGallery::Mode::Pick,
                                                         suggestions_, lineEdit()->text(), parent));
    // Either object may be destroyed while the gallery is open, for instance along with its
    // parent. self guards the use of this widget, and a gallery that is already gone leaves a null
    // pointer, which delete ignores.
    const QPointer self(this);
    const bool accepted = gallery->exec() == QDialog::Accepted && self;
    if (accepted)
        setToDisplayValue(gallery->selectedTransformationName());
    delete gallery;
    return accepted;
}

QString QVUXParameterTransformation::getInactiveDisplayText() const
{
    // An empty CS-MAP value means automatic choice, so the inactive widget says so instead of
    // looking blank.
    return isCsmap() ? autoText() : QString();
}

void QVUXParameterTransformation::retranslateUi()
{
    setLineEditTooltip(tr("Select a transformation"), {});
}

QSize QVUXParameterTransformation::sizeHint() const
{
    QSize size = QVUXParameter::sizeHint();
    const QVUXQueryView *view = QVUXQueryView::viewForQuery(parameter()->query());
    // The fixed width also applies when the query has no view. Only a view that conserves
    // horizontal space keeps the base class's width.
    if (!view || !view->getConserveHorizontalSpace())
        size.setWidth(kPreferredWidth);
    return size;
}
