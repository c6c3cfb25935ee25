/*
 * Ties a line edit to a modal browser dialog for web files. updateFromParameterConfig splits the
 * browser's arguments into fixed values and linked parameters, and browserConfig hands both to the
 * dialog when doEditDialog builds it. The dialog is kept between openings; new settings, a changed
 * sidecar choice or disabling the widget delete it, and the next opening builds another. On
 * acceptance the picked addresses go to the line edit and the dialog's values back to the linked
 * parameters.
 */
#include "paramwidgets/connections/QVUXParameterWebSelect.h"

#include "connections/browser/QVUXWebSelectBrowserDlg.h"

#include "paramform/view/QVUXQueryView.h"
#include "platform/core/QVUXLocalizer.h"
#include "platform/paramdef/IUIContext.h"
#include "platform/paramdef/settings/ChoiceSettings.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/StdParameterFactory.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QEvent>

using namespace ui::param;
using Kind = def::DynamicObjectBrowserSettings::SelectableKind;

const QList<QVUXFileFilter> QVUXParameterWebSelect::kDefaultFilterPieces = {
    {{"*"}, QStringLiteral("All Files")}};

namespace {

const model::StdParameterFactory<QVUXParameterWebSelect> webFileFactory("WEBFILE");
const model::StdParameterFactory<QVUXParameterWebSelect> webSelectFactory("WEB_SELECT");

} // namespace

QVUXParameterWebSelect::QVUXParameterWebSelect(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
    , itemTypeName_(tr("File"))
{
    // The default filter has to be set first, as the configuration may replace it with the folder
    // filter.
    setFilter(kDefaultFilterPieces);
    updateFromParameterConfig();
    setupUi();
}

QVUXParameterWebSelect::~QVUXParameterWebSelect()
{
    deleteBrowser();
}

// The QPointer turns null with the deletion, so a repeated call deletes null, which does nothing,
// and doEditDialog sees that it must build a new browser.
void QVUXParameterWebSelect::deleteBrowser()
{
    delete browser_;
}

void QVUXParameterWebSelect::setFilter(const QList<QVUXFileFilter> &filters)
{
    QList<QVUXFileFilter> localized = filters.isEmpty() ? kDefaultFilterPieces : filters;
    for (QVUXFileFilter &filter : localized)
        filter.description = QVUXLocalizer::localize(filter.description);
    filters_ = localized;
}

void QVUXParameterWebSelect::setDownloadSidecars(bool download)
{
    deleteBrowser();
    downloadSidecars_ = download;
}

void QVUXParameterWebSelect::updateFromParameterConfig()
{
    deleteBrowser();
    linkedParameters_.clear();
    const auto *settings = definition().choiceSettings.getIf<def::DynamicObjectBrowserSettings>();
    if (settings) {
        using Argument = def::DynamicObjectBrowserSettings::Argument;
        for (const Argument &argument : settings->browserArguments) {
            if (argument.kind == Argument::Kind::Fixed) {
                fixedValues_.insert(argument.name, argument.value);
                continue;
            }
            model::Parameter *linked = parameter()->query()
                                           ? parameter()->query()->parameterByName(argument.name)
                                           : nullptr;
            // One argument that names no parameter of the form, or the lack of a form, takes away
            // the browse button and the edit dialog.
            if (linked)
                linkedParameters_.append(linked);
            else
                browse_ = false;
        }
        if (settings->selectableKinds.testFlag(Kind::Folder)) {
            if (settings->selectableKinds.testFlag(Kind::File)) {
                itemTypeName_ = tr("File or Folder");
            } else {
                itemTypeName_ = tr("Folder");
                // The filter has no patterns, but the list itself is not empty, so setFilter does
                // not fall back to the default.
                setFilter({{{}, tr("Folders")}});
            }
        }
    }
    QVUXParameter::updateFromParameterConfig();
}

WebSelectParameterConfig QVUXParameterWebSelect::browserConfig() const
{
    const model::Form *form = parameter()->query();
    return {linkedParameters_, filters_,      def::getBaseDir(form ? form->uiContext() : nullptr),
            fixedValues_,      itemTypeName_, downloadSidecars_};
}

bool QVUXParameterWebSelect::doEditDialog(QWidget *parent)
{
    Q_UNUSED(parent);
    if (browser_) {
        // A kept browser may still hold values of its last run, so those that differ from the form
        // are passed on before it is shown.
        for (model::Parameter *linked : std::as_const(linkedParameters_)) {
            if (linked->value() != browser_->getParamVal(linked->name()))
                browser_->setParamVal(linked->name(), linked->value());
        }
    } else {
        browser_ = new QVUXWebSelectBrowserDlg(parameter(), browserConfig(), this);
    }

    // exec runs an event loop in which the widget can be deleted, or disabled, whereupon
    // changeEvent deletes the browser. Both pointers are checked before either object is used
    // again.
    QPointer<QVUXParameterWebSelect> self(this);
    QPointer<QVUXWebSelectBrowserDlg> browser(browser_);
    const int result = browser->exec();
    if (!self || !browser)
        return true;
    if (result != QDialog::Accepted) {
        browser->resetBrowser();
        return true;
    }
    lineEdit()->setText(browser->generateSelectionUrls().join(' '));
    for (model::Parameter *linked : std::as_const(linkedParameters_)) {
        const QString value = browser->getParamVal(linked->name());
        if (linked->value() == value)
            continue;
        // This changes the model; where a view shows the linked parameter, its widget is then
        // refreshed explicitly.
        linked->setValue(value);
        if (QVUXQueryView *view = QVUXQueryView::viewForQuery(linked->query())) {
            if (QVUXParameter *widget = view->parameterNamed(linked->name()))
                widget->updateFromParameter();
        }
    }
    return true;
}

void QVUXParameterWebSelect::changeEvent(QEvent *event)
{
    // Qt sends EnabledChange after the state has changed, so this acts on disabling and not on
    // enabling.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        deleteBrowser();
    QVUXParameter::changeEvent(event);
}

QSize QVUXParameterWebSelect::sizeHint() const
{
    const QSize hint = QVUXParameter::sizeHint();
    const QVUXQueryView *view = QVUXQueryView::viewForQuery(parameter()->query());
    if (view && view->getConserveHorizontalSpace())
        return hint;
    return hint.expandedTo(getFilenameLineEditMinWidth(lineEdit()));
}
