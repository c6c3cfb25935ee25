/*
 * Runs two authoring dialogs modally and prints what they return: the definition lines of a user
 * parameter, or the names in a list of feature types. A dialog that is not accepted prints nothing
 * and fails.
 */
#include "Command.h"
#include "authoring/userparameters/QVUXPublishedParameterDlg.h"
#include "authoring/userparameters/featuretypelist/QVUXFeatureTypesToReadDlg.h"
#include "platform/core/Lists.h"
#include "platform/paramdef/guitype/Type.h"

using namespace vuxhost;

namespace {

ExitCode defineUserParameter(const QStringList &)
{
    QVUXPublishedParameterDlg dialog(nullptr, true);
    dialog.setInvalidNames({});
    if (dialog.exec() != QDialog::Accepted)
        return Failure;

    for (const QString &line : QVUXPublishedParameterDlg::definitionLines(dialog.values()))
        print(line);
    return Success;
}

ExitCode listFeatureTypes(const QStringList &arguments)
{
    // Indexing the arguments directly relies on both being present, so FORMAT and DATASET must
    // stay without brackets in the usage text.
    QVUXFeatureTypesToReadDlg dialog({.parameterName = "FEATURE_TYPES",
                                      .parameterPrompt = "Feature Types to Read",
                                      .format = arguments[0],
                                      .dataset = QVUXPathJoiner({arguments[1]}),
                                      .dynamic = true});
    if (dialog.exec() != QDialog::Accepted)
        return Failure;

    // A dynamic list has no fixed names, so the command succeeds without printing any. For a fixed
    // list, uniqueKeys() gives each name once even if it has several entries.
    QStringList names = dialog.dynamicList() ? QStringList() : dialog.baseList().uniqueKeys();
    names.sort();
    for (const QString &name : std::as_const(names))
        print(name);
    return Success;
}

const Registration registrations[] = {
    {"user-parameter", {"", "define a user parameter and print its lines", defineUserParameter}},
    {"feature-types",
     {"FORMAT DATASET", "edit a list of feature types and print it, if fixed", listFeatureTypes}},
};

} // namespace
