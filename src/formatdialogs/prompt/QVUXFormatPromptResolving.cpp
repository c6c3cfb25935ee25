// Concrete values in place of references, for whoever has to read the data now.

#include "formatdialogs/prompt/QVUXFormatPrompt.h"

#include "formatdialogs/prompt/logic/SettingNames.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "util/QuotedLists.h"

#include <QPointer>

using namespace ui::param;
using SettingName::kDataset;

namespace {

using Values = QVUXFormatPrompt::Values;

// Replaces references in the dataset and the macros by concrete values, and asks the user for what
// cannot be worked out. One resolveDirectives collects the prompt's directives and calls the
// other, which unpacks both macro lists and hands their names to resolveParameters. That method
// looks the values up and opens a dialog if expressions remain among the names asked for. Values
// return to the lists by name, and the answers stay in resolvedValues_ to fill in the next dialog.
// Cancelling, or losing the prompt while the dialog runs, gives false.
void unpackValues(QStringList &macros, const model::Form &form)
{
    for (int i = 1; i < macros.size(); i += 2)
        macros[i] = form.unpackValue(macros[i]);
}

// Takes the even positions, so A, 1, B, 2 gives A and B.
QStringList namesOf(const QStringList &macros)
{
    QStringList names;
    for (int i = 0; i < macros.size(); i += 2)
        names.append(macros[i]);
    return names;
}

/// \a values go by the macros' names without \a prefix.
void replaceValues(QStringList &macros, const Values &values, const QString &prefix = {})
{
    for (int i = 0; i + 1 < macros.size(); i += 2) {
        // With the prefix Source, SourceX is looked up as X. A name without an entry in values
        // keeps its present value, and an empty prefix matches every name.
        if (macros[i].startsWith(prefix))
            macros[i + 1] = values.value(macros[i].mid(prefix.size()), macros[i + 1]);
    }
}

/// The form that asks for values. \a dataset may be null.
void addQuestions(model::Form &form, const QString &message, const model::Parameter *dataset,
                  const QList<const model::Parameter *> &settings)
{
    if (!message.isEmpty())
        form.addParameter("MESSAGE", "FORMAT_PROMPT_RESOLVE_MESSAGE", message);

    QStringList names;
    if (dataset) {
        def::guitype::Type type = dataset->guiType();
        // The question keeps the type and lookups of the dataset field but goes by the fixed name,
        // under which resolveDirectives later looks for the answer.
        type.setName(kDataset);
        type.setDescription(QVUXFormatPrompt::tr("Dataset:"));
        form.addFromGuiType(type)->setLookups(dataset->lookups());
        names.append(kDataset);
    }
    for (const model::Parameter *setting : settings) {
        // Emptied so that the unresolved expression is not offered as an answer; earlier answers
        // are filled in afterwards by resolveParameters.
        form.addParameter(*setting)->setValue({});
        names.append(setting->name());
    }
    // The group refers to its members by name, joined with a percent sign: A and B give A%B.
    form.addParameter("GROUP", {}, QVUXFormatPrompt::tr("Parameters"), names.join(u'%'));
}

} // namespace

bool QVUXFormatPrompt::resolveDirectives(QString &dataset, QStringList &directives, QWidget *parent)
{
    // Both outputs are filled before anything is resolved, so after a false return they hold the
    // unresolved values.
    dataset = this->dataset();
    directives = this->directives();

    // Left empty on purpose: the call below then fetches the prompt's own macros.
    QStringList runtime;
    QStringList meta;
    if (!resolveDirectives(dataset, runtime, meta,
                           tr("Could not resolve some parameter values. Please provide values for "
                              "following parameter to continue."),
                           tr("Resolve parameter values"), parent))
        return false;
    // Only these two entries change; the other directives, such as METAFILE, go out as they were.
    replaceValues(directives, {{"RUNTIME_MACROS", QVUXJoinQuotedList(runtime)},
                               {"META_MACROS", QVUXJoinQuotedList(meta)}});
    return true;
}

bool QVUXFormatPrompt::resolveDirectives(QString &dataset, QStringList &runtimeMacros,
                                         QStringList &metaMacros, const QString &message,
                                         const QString &title, QWidget *parent)
{
    // A caller may bring its own lists. An empty runtime list means that both are taken from the
    // prompt, whatever metaMacros held.
    if (runtimeMacros.isEmpty()) {
        runtimeMacros = QVUXSplitQuotedList(this->runtimeMacros());
        metaMacros = QVUXSplitQuotedList(this->metaMacros());
    }
    unpackValues(runtimeMacros, *datasetForm_);
    unpackValues(metaMacros, *datasetForm_);
    // The further datasets are worked out again below from the resolved text, so the old entry has
    // to go first.
    QVUXRemoveDirectiveNameAndValue(runtimeMacros, kExtraDatasetsMacro);

    Values values;
    if (!resolveParameters(namesOf(runtimeMacros), values, false, message, title, parent))
        return false;
    replaceValues(runtimeMacros, values);
    // The values go by plain names, so the prefix is cut off for the lookup.
    replaceValues(metaMacros, values, metaMacroPrefix());

    // The looked-up or answered dataset wins; without one, the prompt's own is unpacked and
    // decoded.
    const QStringList resolved = splitDatasets(
        values.value(kDataset, QVUXQaptDecode(datasetForm_->unpackValue(datasets()))));
    // For a, b and c, the dataset becomes a, while b and c go into the macro for further datasets.
    dataset = resolved.value(0);
    if (resolved.size() > 1)
        runtimeMacros << kExtraDatasetsMacro << QVUXJoinQuotedList(resolved.mid(1))
                      << SettingName::kMergeSchemas << "YES";
    return true;
}

bool QVUXFormatPrompt::resolveParameters(const QStringList &names, Values &values,
                                         bool datasetFromSettings, const QString &message,
                                         const QString &title, QWidget *parent)
{
    const auto standsForDataset = [this](const QString &name) {
        return name == kDataset || name == connectionName_;
    };
    const bool datasetIsSetting = datasetFromSettings && setting(kDataset);
    const Values settings = settingsForm_ ? settingsForm_->toDict() : Values();
    for (const QString &name : names) {
        // Unless the form has a dataset setting and the caller wants that one, the dataset and the
        // connection both take their value from the dataset field.
        if (!datasetIsSetting && standsForDataset(name))
            values[name] = datasetForm_->unpackValue(datasets());
        else if (settings.contains(name))
            values[name] = datasetForm_->unpackValue(settings[name]);
    }

    const Parameter *dataset = nullptr;
    QList<const Parameter *> unresolved;
    getUnresolvableParameters(dataset, unresolved);
    // The dataset field is not asked about when the caller takes the dataset from the settings.
    if (datasetFromSettings)
        dataset = nullptr;
    // Leaves out settings that the caller did not name, and those standing for the dataset, which
    // has a question of its own.
    const auto isNotAsked = [&](const Parameter *parameter) {
        return !names.contains(parameter->name())
               || (!datasetFromSettings && standsForDataset(parameter->name()));
    };
    unresolved.erase(std::remove_if(unresolved.begin(), unresolved.end(), isNotAsked),
                     unresolved.end());
    if (!dataset && unresolved.isEmpty())
        return true;

    Form questions;
    questions.setTitle(title);
    addQuestions(questions, message, dataset, unresolved);
    questions.setValues(resolvedValues_);

    // The dialog runs its own event loop, in which this prompt or the dialog's parent may be
    // destroyed. Both pointers turn null in that case, and members may be used again only after
    // the check.
    const QPointer self(this);
    const QPointer dialog(new QVUXQueryDialog(questions, parent));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    delete dialog;
    if (!accepted || !self)
        return false;

    // The answers replace the values looked up above. In resolveDirectives, macros that were not
    // asked about then keep the values already unpacked in the lists.
    values = resolvedValues_ = questions.toDict();
    // On a saved connection the dataset's answer also has to reach the macro named after the
    // connection.
    if (dataset && isOnSavedConnection())
        values.insert(connectionName_, values.value(kDataset));
    return true;
}

void QVUXFormatPrompt::getUnresolvableParameters(const Parameter *&datasetParameter,
                                                 QList<const Parameter *> &parameters) const
{
    // Set to null when the field holds no variable expression, so the caller's old value does not
    // matter. Settings, by contrast, are appended to whatever the list holds.
    datasetParameter =
        currentDatasetParameter()->isVariableExpression(true) ? currentDatasetParameter() : nullptr;
    if (!settingsForm_)
        return;
    for (const Parameter *parameter : settingsForm_->parameters()) {
        if (parameter->isVariableExpression(true))
            parameters.append(parameter);
    }
}
