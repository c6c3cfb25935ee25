// Carrying the edited feature type's changes over to other feature types.

#include "featuretypes/properties/FeatureTypeProperties.h"
#include "featuretypes/properties/GeneralTabDestination.h"
#include "featuretypes/properties/GeneralTabSource.h"
#include "featuretypes/tabs/FormatAttributesTab.h"
#include "featuretypes/tabs/UserAttributesTab.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/core/Lists.h"
#include "platform/core/Names.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXSchema.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>

namespace model = ui::param::model;
using Flag = ui::param::def::guitype::Flag;

namespace {

// These names tie the building of the form in applyToAll() to the reading of its answers, so both
// have to use the same constant.
constexpr char kFeatureTypes[] = "FEAT_TYPES";
constexpr char kWriterChoice[] = "DATASET";
constexpr char kGeometryChoice[] = "GEOM";
constexpr char kQualifierChoice[] = "DB_USER";
constexpr char kMergeChoice[] = "MERGE";
constexpr char kAttributesToAdd[] = "ATTRIBUTES";
constexpr char kAttributesToDelete[] = "DELETE_ATTRIBUTES";
constexpr char kFormatAttributesToExpose[] = "FORMAT_ATTRIBUTES";
constexpr char kFormatAttributesToRemove[] = "DELETE_FORMAT_ATTRIBUTES";
constexpr char kParameters[] = "PARAMETERS";
constexpr char kDynamicSettings[] = "DYNAMIC_SETTINGS";

QString yes()
{
    return QCoreApplication::translate("FeatureTypeProperties", "Yes");
}

QString no()
{
    return QCoreApplication::translate("FeatureTypeProperties", "No");
}

// Quotes the items one by one and joins them with "%", the separator between the choices of a form
// parameter.
QString quotedItems(const QStringList &items)
{
    QStringList quoted;
    for (const QString &item : items)
        quoted << QVUXQuotifyString(item);
    return quoted.join(u'%');
}

void addChoice(model::Form &form, const QString &name, const QString &prompt)
{
    form.addParameter("CHOICE", name, prompt,
                      QVUXQuotifyString(yes()) + "%" + QVUXQuotifyString(no()));
    // Starting at No means that a choice the user leaves alone adds nothing to applyMask_.
    form.setDefaultValue(name, no());
}

// The encoded flag selects the parameter type and the encoding of the items together. The answer
// has to be read to match: encodedListItems() for an encoded list, listItems() for a plain one.
void addList(model::Form &form, const QString &name, const QString &prompt,
             const QStringList &items, bool sorted = true, bool encoded = false)
{
    const ui::param::def::guitype::Flags flags =
        sorted ? Flag::Optional : Flag::Optional | Flag::NoSort;
    QStringList offered = items;
    if (encoded) {
        for (QString &item : offered)
            item = QVUXQaptEncode(item);
    }
    form.addParameter(encoded ? QStringLiteral("LISTBOX_ENCODED") : QStringLiteral("LISTBOX"), name,
                      prompt, quotedItems(offered), flags);
    // Nothing is selected at first; a caller that wants a selection sets the value afterwards, as
    // is done for the feature types.
    form.setDefaultValue(name, {});
}

/// The items of an encoded list value: no part holds a blank, "%" or "+" of its own.
QStringList encodedListItems(const QString &value)
{
    static const QRegularExpression separators(R"([%\s+])");
    QStringList items;
    // Undoes addList() in reverse: there the items are encoded and then quoted, so here the quotes
    // come off before the decoding.
    for (const QString &part : value.split(separators, Qt::SkipEmptyParts))
        items << QVUXQaptDecode(QVUXDeQuotifyString(part));
    return items;
}

/// The items of a list value, whatever blanks, "%" or "+" they hold.
QStringList listItems(const QString &value)
{
    QStringList items;
    // The tokenizer is told to keep the quotes, which leaves their removal to
    // QVUXDeQuotifyString(), the counterpart of the quoting in quotedItems().
    for (const QString &token : QVUXTokenizeLine(value, QVUXTokenQuotes::Keep))
        items << QVUXDeQuotifyString(token);
    return items;
}

// A parameter that the form does not have counts as No, so applyToAll() can ask for every choice
// without repeating the conditions under which it was offered. The comparison is with the
// translated word, the same one that addChoice() offers.
bool chosen(const model::Form &form, const QString &name)
{
    const model::Parameter *parameter = form.parameterByName(name);
    return parameter && parameter->value() == yes();
}

} // namespace

// Asks in one form which changes to carry over and to which feature types, and keeps the answers
// in the apply members. The changes are collected later by applyChanges(), which reads those
// members.
void FeatureTypeProperties::applyToAll()
{
    // Everything from an earlier run is dropped before the validity check. If that check fails,
    // applyFeatureTypes_ is empty and applyChanges() stops before it touches another feature type.
    applyMask_ = 0;
    applyAttrsToAdd_.clear();
    applyAttrsToDelete_.clear();
    applyFormatAttrsToExpose_.clear();
    applyFormatAttrsToRemove_.clear();
    applyParameters_.clear();
    applyFeatureTypes_.clear();
    if (!valid())
        return;

    model::Form form;
    form.setTitle(tr("Change Multiple Feature Types"));
    QStringList descriptions;
    for (const VUXSchema *other : std::as_const(otherSchemas_))
        descriptions << other->getDescription();
    addList(form, kFeatureTypes, tr("Feature Types to Change"), descriptions);
    // All other feature types start out selected, so the user takes out the ones to leave alone.
    // They are identified by description here and again in applyChanges().
    form.parameterByName(kFeatureTypes)->setValue(QVUXListToString(descriptions, " "));

    if (!isReader_) {
        addChoice(form, kWriterChoice, tr("Change Writer"));
        addChoice(form, kGeometryChoice, tr("Change Geometry"));
    }
    if (format_ && format_->isDatabase())
        addChoice(form, kQualifierChoice, tr("Change Table Qualifier"));
    if (isReader_)
        addChoice(form, kMergeChoice, tr("Change Merge Parameters"));

    if (hasUserAttrs_ && userAttrsTab_) {
        // Until the dialog closes, the two lists hold what is offered, not what is chosen. With a,
        // b and c in the schema and a, c and d in the tab, the form offers a, c and d to add and b
        // to delete.
        applyAttrsToAdd_ = userAttrsTab_->userAttributes();
        if (schema_) {
            for (const QString &name : schema_->getAttrList(true, false)) {
                if (!applyAttrsToAdd_.contains(name))
                    applyAttrsToDelete_ << name;
            }
        }
    }
    // A reader is offered neither list, so both come back empty when the answers are read below.
    if (!isReader_ && !applyAttrsToAdd_.isEmpty())
        addList(form, kAttributesToAdd, tr("Attributes to Add"), applyAttrsToAdd_, false, true);
    if (!isReader_ && !applyAttrsToDelete_.isEmpty())
        addList(form, kAttributesToDelete, tr("Attributes to Delete"), applyAttrsToDelete_, true,
                true);

    // The same split as for the user attributes: what is exposed now can be exposed elsewhere, and
    // what the schema lists but is no longer exposed can be removed elsewhere.
    applyFormatAttrsToExpose_ = formatAttributes();
    if (schema_) {
        for (const QString &name : schema_->getAttrList(false, true)) {
            if (!applyFormatAttrsToExpose_.contains(name))
                applyFormatAttrsToRemove_ << name;
        }
    }
    if (!applyFormatAttrsToExpose_.isEmpty())
        addList(form, kFormatAttributesToExpose, tr("Format Attributes to Expose"),
                applyFormatAttrsToExpose_);
    if (!applyFormatAttrsToRemove_.isEmpty())
        addList(form, kFormatAttributesToRemove, tr("Format Attributes to Remove"),
                applyFormatAttrsToRemove_);

    // The list shows labels, while applyParameters_ takes parameter names, so this maps the chosen
    // labels back.
    QHash<QString, QString> parameterByLabel;
    if (hasParameters_ && generalTab() && generalTab()->parameterQuery()) {
        const model::Form *parameters = generalTab()->parameterQuery();
        const model::Form::Values values = parameters->toDict();
        QStringList labels;
        for (const model::Parameter *parameter : parameters->parameters()) {
            // Leaves out parameters without a value in the form's dictionary, disabled ones and
            // disclosure groups.
            if (!values.contains(parameter->name()) || !parameter->enabled()
                || parameter->type().startsWith("DISCLOSUREGROUP"))
                continue;
            labels << parameter->rawLabel();
            parameterByLabel.insert(parameter->rawLabel(), parameter->name());
        }
        form.addParameter("LISTBOX", kParameters, tr("Parameters to change:"), quotedItems(labels),
                          Flag::Optional | Flag::NoSort);
    }
    if (!isReader_)
        addChoice(form, kDynamicSettings, tr("Change Dynamic Schema Settings"));

    QPointer<FeatureTypeProperties> self(this);
    QVUXQueryDialog dialog(form, this);
    dialog.setHelpContext("lmh_ftprops_apply_all");
    const int result = dialog.exec();
    if (!self)
        return;
    if (result != QDialog::Accepted) {
        // The lists still hold all that was offered, and keeping them would make a cancelled
        // dialog look like a full selection. The mask, the parameters and the feature types need
        // no clearing, since they are filled only after acceptance.
        applyAttrsToAdd_.clear();
        applyAttrsToDelete_.clear();
        applyFormatAttrsToExpose_.clear();
        applyFormatAttrsToRemove_.clear();
        return;
    }

    if (chosen(form, kWriterChoice))
        applyMask_ |= int(FeatureTypeProperty::Writer);
    if (chosen(form, kGeometryChoice))
        applyMask_ |= int(FeatureTypeProperty::Geometry);
    if (chosen(form, kQualifierChoice))
        applyMask_ |= int(FeatureTypeProperty::Qualifier);
    if (chosen(form, kMergeChoice))
        applyMask_ |= int(FeatureTypeProperty::Merge);
    if (chosen(form, kDynamicSettings))
        applyMask_ |= kDynamicSettingsProperties;

    // Gives an empty string for a parameter that was never added, which the list readers turn into
    // an empty list.
    const auto value = [&form](const char *name) {
        const model::Parameter *parameter = form.parameterByName(QString::fromLatin1(name));
        return parameter ? parameter->value() : QString();
    };
    // From here on the lists hold the user's selection instead of what was offered.
    applyAttrsToAdd_ = encodedListItems(value(kAttributesToAdd));
    applyAttrsToDelete_ = encodedListItems(value(kAttributesToDelete));
    applyFormatAttrsToExpose_ = listItems(value(kFormatAttributesToExpose));
    applyFormatAttrsToRemove_ = listItems(value(kFormatAttributesToRemove));
    applyFeatureTypes_ = QVUXTokenizeLine(value(kFeatureTypes));
    for (const QString &label : QVUXTokenizeLine(value(kParameters))) {
        if (parameterByLabel.contains(label))
            applyParameters_.insert(parameterByLabel.value(label));
    }
}

// Gathers the edited feature type's own changes, then appends one record to changes_ for each
// other feature type that was chosen in applyToAll() and confirmed here.
void FeatureTypeProperties::applyChanges()
{
    // Comes before the early returns, so it also runs when no other feature type is chosen or the
    // question is answered with No.
    gather(nullptr);
    if (applyFeatureTypes_.isEmpty())
        return;
    if (!QVUXMessageBox::showQuestion(
            this, tr("Apply property changes to %1 other feature types as well?")
                      .arg(applyFeatureTypes_.size())))
        return;

    for (VUXSchema *other : std::as_const(otherSchemas_)) {
        if (!applyFeatureTypes_.contains(other->getDescription()))
            continue;
        auto record = std::make_shared<FeatureTypePropsInfo>();
        // One kind of general information is recorded, with the source tab taking precedence. The
        // tab fills the object through a raw pointer, so it is moved into the record only after
        // that call.
        if (sourceTab_) {
            auto general = std::make_unique<FeatureTypeGeneralSourceInfo>();
            sourceTab_->applyChanges(other, applyMask_, general.get());
            record->generalInfo = std::move(general);
        } else if (destTab_) {
            auto general = std::make_unique<FeatureTypeGeneralDestInfo>();
            destTab_->applyChanges(other, applyMask_, general.get());
            record->generalInfo = std::move(general);
        }
        if (hasParameters_ && generalTab()) {
            record->parameterChanges = std::make_unique<QList<FeatureTypeParamInfo>>();
            record->parametersToCreate = std::make_unique<PromptReturn>();
            // The set of names chosen in the form goes along, so the tab knows which parameters to
            // carry over.
            generalTab()->collectParameterChanges(other, &applyParameters_,
                                                  record->parameterChanges.get(),
                                                  record->parametersToCreate.get());
            other->setDeflineParmsEdited(true);
        }
        if (userAttrsTab_) {
            record->userAttrInfo = std::make_unique<FeatureTypeUserAttrInfo>();
            userAttrsTab_->applyChanges(other, &applyAttrsToAdd_, &applyAttrsToDelete_,
                                        record->userAttrInfo.get());
        }
        // Created even without a format attributes tab, whereas userAttrInfo and the two parameter
        // members are set only under their conditions above. Code that reads a record has to allow
        // for those being null.
        record->formatAttrInfo = std::make_unique<FeatureTypeFormatAttrInfo>();
        if (formatAttrsTab_)
            formatAttrsTab_->applyChanges(other, &applyFormatAttrsToExpose_,
                                          &applyFormatAttrsToRemove_, record->formatAttrInfo.get());
        record->schema = other;
        // Appended last, once the record is filled and points to its schema.
        changes_.append(record);
    }
}
