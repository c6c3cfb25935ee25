// The parameters of each choice of the background-map dialog, and how they become a map's
// dataset and directives.

#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/prompt/QVUXFormatPromptValidator.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramform/view/QVUXQueryViewValidator.h"
#include "paramform/view/VUXSettingsBoxUtils.h"
#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "settings/backgroundmaps/QVUXBackgroundMapDialog.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettings.h"
#include "settings/backgroundmaps/QVUXBackgroundMapUtil.h"
#include "util/QuotedLists.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace def = ui::param::def;

namespace {

// Both directions use this name: extractDirectivesFromParametersQuery() stores the form's values
// under it and queryValues() reads them back. If the two differed, a saved map would open without
// its values.
constexpr char kRuntimeMacros[] = "RUNTIME_MACROS";
constexpr char kNetworkAuthentication[] = "NETWORK_AUTHENTICATION";

// The comparison is exact and case-sensitive. createFormatView() adds the authentication parameter
// for just these two formats.
bool signsInToService(const QString &format)
{
    return format == "WMS" || format == "WMTS";
}

} // namespace

// An empty result stands for the Others choice, and also for a combo that does not exist or has
// nothing selected. format(), dataset(), directives() and areParametersValid() all branch on it.
QString QVUXBackgroundMapDialog::currentFormatComboBoxItemData() const
{
    return formatCombo_ ? formatCombo_->currentData().toString() : QString();
}

QWidget *QVUXBackgroundMapDialog::parametersWidget(const QString &format)
{
    // The subscript creates an empty record on first use, and the create functions fill its form
    // and validator in place through this reference. Later calls return the stored widget, so
    // switching back to a format keeps what the user typed.
    FormatRecord &record = formatRecords_[format];
    if (record.widget)
        return record.widget;
    record.widget =
        format.isEmpty() ? createOthersWidget(record) : createFormatView(format, record);
    if (parametersLayout_)
        parametersLayout_->addWidget(record.widget);
    return record.widget;
}

// Leaves record.form null, because the prompt holds the parameters itself. That is why the getters
// below ask othersFormatPrompt_ instead of a form when the combo data is empty.
QWidget *QVUXBackgroundMapDialog::createOthersWidget(FormatRecord &record)
{
    auto *box = new QGroupBox;
    auto *layout = new QVBoxLayout(box);
    QVUXFormatPrompt *prompt = othersFormatPrompt();
    layout->addWidget(prompt);
    // othersFormatPrompt() hides the prompt explicitly, and a widget hidden that way stays hidden
    // when its new parent is shown, so it has to be shown here.
    prompt->show();

    auto validator = std::make_shared<QVUXFormatPromptValidator>();
    validator->setFormatPrompt(prompt);
    validator->validate();
    record.validator = validator;

    // An edited map of a reader that the combo lacks shows as it is; a new one starts from the
    // most recent map of a reader.
    QVUXBackgroundMap start;
    // For a visible reader, a null initial map that names a format brings up the latest map of
    // that format, and a stored map brings up itself. With no format, or a hidden one, the latest
    // map of a visible format is used.
    const QString initialFormat = initialMap_.format();
    if (!initialFormat.isEmpty() && QVUXBackgroundMapUtil::isFormatVisible(initialFormat))
        start = initialMap_.isNull() ? store_->recent(initialFormat) : initialMap_;
    else
        start = store_->recent(store_->recentVisibleFormat());
    prompt->setFormat(start.format());
    prompt->setDirectives(start.directives());
    // The prompt takes a list of datasets; the map holds one path, whatever it contains.
    prompt->setDatasets(QVUXPathJoiner({start.dataset()}));
    return box;
}

QWidget *QVUXBackgroundMapDialog::createFormatView(const QString &format, FormatRecord &record)
{
    std::unique_ptr<Form> form = VUXSettingsBoxUtils::getSettingsBoxQuery(format, true, nullptr);
    // A format without a settings box gets an empty form, since the view below needs a form to
    // refer to.
    if (!form)
        form = std::make_unique<Form>(QStringList());
    // The parameter joins the form before the stored values are applied, so a saved authentication
    // choice can be restored together with the rest.
    if (signsInToService(format)) {
        const QString title = tr("Use Network Authentication");
        form->addParameter("AUTHENTICATOR", kNetworkAuthentication, title,
                           "CONTAINER%ACTIVEDISCLOSUREGROUP%CONTAINER_TITLE%" + title
                               + "%PROMPT_TYPE%NETWORK",
                           def::guitype::Flag::Optional);
    }
    form->setDefaultValue("_FORMAT_OVERRIDE_", format);

    // The map being edited fills only the form of its own format. If a WMS map is edited and the
    // user switches to WMTS, that form starts from the latest WMTS map, or from its defaults if
    // there is none.
    if (!initialMap_.isNull() && initialMap_.format() == format)
        form->setValues(queryValues(initialMap_));
    else if (const QVUXBackgroundMap recent = store_->recent(format); !recent.isNull())
        form->setValues(queryValues(recent));
    // The view is built on the form that the record owns, so the form must move there first. The
    // local pointer is null from here on.
    record.form = std::move(form);

    auto *view = new QVUXQueryView(*record.form);
    view->setObjectName("BackgroundMapFormatWidget");
    view->setVerticalScroll(Qt::ScrollBarAlwaysOff);
    view->updateLimitHeight();
    connect(view->validator(), &Validator::validChanged, validatedFields(),
            &ui::param::model::ValidateFields::revalidate);
    // The form was filled before the view existed, so loading the stored values does not reach
    // onModify() through this connection.
    connect(view, &QVUXQueryView::parameterChanged, this, &QVUXBackgroundMapDialog::onModify);

    auto validator = std::make_shared<QVUXQueryViewValidator>();
    validator->setQueryView(view);
    // Run once now, so that areParametersValid() has an answer before the user changes a
    // parameter.
    validator->validate();
    record.validator = validator;
    return view;
}

ui::param::model::Validator *QVUXBackgroundMapDialog::parametersValidator(const QString &format)
{
    // Asking for the widget first builds the record; without that the validator would still be
    // null. The record keeps ownership of the returned pointer.
    return parametersWidget(format) ? formatRecords_[format].validator.get() : nullptr;
}

QVUXFormatPrompt *QVUXBackgroundMapDialog::othersFormatPrompt()
{
    if (othersFormatPrompt_)
        return othersFormatPrompt_;
    // The dialog owns it until the Others box takes it in.
    othersFormatPrompt_ =
        new QVUXFormatPrompt({}, {}, {}, true, tr("Background Map"), this, nullptr, false,
                             QVUXFormatPrompt::DatasetValidationType::Optional, nullptr, {});
    // Until the Others box adopts it, the prompt is a plain child of the dialog and would
    // otherwise appear on top of the other controls.
    othersFormatPrompt_->hide();
    othersFormatPrompt_->setGroupBoxVisible(false);
    othersFormatPrompt_->setShowSettingsBoxOnly(true);
    // These four signals do for the prompt what parameterChanged does for a format view: each
    // change ends in onModify().
    connect(othersFormatPrompt_, &QVUXFormatPrompt::datasetChanged, this,
            &QVUXBackgroundMapDialog::onModify);
    connect(othersFormatPrompt_, &QVUXFormatPrompt::formatTypeChanged, this,
            &QVUXBackgroundMapDialog::onModify);
    connect(othersFormatPrompt_, &QVUXFormatPrompt::coordSysChanged, this,
            &QVUXBackgroundMapDialog::onModify);
    connect(othersFormatPrompt_, &QVUXFormatPrompt::settingBoxAccepted, this,
            &QVUXBackgroundMapDialog::onModify);
    return othersFormatPrompt_;
}

QString QVUXBackgroundMapDialog::format() const
{
    const QString data = currentFormatComboBoxItemData();
    if (data.isEmpty())
        return othersFormatPrompt_ ? othersFormatPrompt_->format() : QString();
    // A choice whose record has not been built yields an empty format, and likewise an empty
    // dataset and no directives, so the three getters agree with each other.
    return formatRecords_.contains(data) ? data : QString();
}

QString QVUXBackgroundMapDialog::dataset() const
{
    const QString data = currentFormatComboBoxItemData();
    if (data.isEmpty())
        return othersFormatPrompt_ ? othersFormatPrompt_->dataset() : QString();
    const auto record = formatRecords_.find(data);
    if (record == formatRecords_.end() || !record->form)
        return {};
    return record->form->toDict().value("DATASET");
}

QStringList QVUXBackgroundMapDialog::directives() const
{
    const QString data = currentFormatComboBoxItemData();
    if (data.isEmpty())
        return othersFormatPrompt_ ? othersFormatPrompt_->directives() : QStringList();
    return formatRecords_.contains(data) ? extractDirectivesFromParametersQuery(data)
                                         : QStringList();
}

// Turns the form into name and value pairs. For the format WMS and the values DATASET, a, LAYER,
// b, the result is RUNTIME_MACROS with all four items plus _MERGE_SCHEMAS and YES, META_MACROS
// with SourceLAYER and b, and METAFILE with WMS.
QStringList
QVUXBackgroundMapDialog::extractDirectivesFromParametersQuery(const QString &format) const
{
    const auto record = formatRecords_.find(format);
    if (record == formatRecords_.end() || !record->form)
        return {};
    const QStringList values = record->form->toStringList();
    QStringList directives{kRuntimeMacros,
                           QVUXJoinQuotedList(values + QStringList{"_MERGE_SCHEMAS", "YES"})};
    if (!values.isEmpty()) {
        QStringList meta;
        bool atName = true;
        // Names and values alternate, so the flag flips on every item and only names get the
        // prefix. An empty name stays empty but still counts as a name, which keeps the pairs in
        // step.
        for (const QString &item : values) {
            meta << (atName && !item.isEmpty() ? "Source" + item : item);
            atName = !atName;
        }
        // The names already carry the prefix here, so they are removed in that form. Both values
        // remain in RUNTIME_MACROS, from which the form is filled again.
        QVUXRemoveDirectiveNameAndValue(meta, "SourceDATASET");
        QVUXRemoveDirectiveNameAndValue(meta, "SourceTABLELIST");
        directives << "META_MACROS" << QVUXJoinQuotedList(meta);
    }
    // A METAFILE value from the form wins; otherwise the format's own name is used.
    const QString metafile = QVUXGetDirectiveValue(values, "METAFILE");
    directives << "METAFILE" << (metafile.isEmpty() ? format : metafile);
    return directives;
}

// Reverses the RUNTIME_MACROS step of extractDirectivesFromParametersQuery(). The _MERGE_SCHEMAS
// pair added there comes back among the values too.
QHash<QString, QString> QVUXBackgroundMapDialog::queryValues(const QVUXBackgroundMap &map)
{
    return QVUXNameValuePairStringListToDict(
        QVUXSplitQuotedList(QVUXGetDirectiveValue(map.directives(), kRuntimeMacros)));
}

bool QVUXBackgroundMapDialog::areParametersValid() const
{
    const QString data = currentFormatComboBoxItemData();
    if (data.isEmpty()) {
        // The prompt reports its reason through this argument; only the yes or no is used here.
        QString message;
        return othersFormatPrompt_ && othersFormatPrompt_->isValid(message, true, false);
    }
    const auto record = formatRecords_.find(data);
    // A choice whose widget was never built, or has been destroyed, counts as invalid. The widget
    // is tested before the validator because the validator works on the view.
    return record != formatRecords_.end() && record->widget && record->validator
           && record->validator->isValid();
}
