/*
 * Splits a destination template into folder, recreate flag and suffix, lets the user edit them in
 * a dialog, and puts them together again. The text passes through fromTemplate() into the struct,
 * from there into the parameters of a temporary form, and after acceptance back into the struct
 * and through toTemplate(). The parameter names tie the steps together, since the form is filled,
 * read and searched by them.
 */
#include "paramwidgets/paths/SeparateDestination.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

#include <QCheckBox>

using namespace ui::param;

namespace {

constexpr char kBaseName[] = "<basename>";
constexpr char kSourceTree[] = "**";

constexpr char kFolder[] = "DEST_DIR";
constexpr char kRecreate[] = "RECREATE_SOURCE_TREE";
constexpr char kSuffix[] = "SUFFIX";

/// ".shp" for "*.shp"; nothing for a pattern that leaves the extension open.
QString firstExtension(const QList<QVUXFileFilter> &filters)
{
    // Takes all that follows the first dot: "*.tar.gz" gives ".tar.gz", while "*.*" leaves a
    // wildcard and gives nothing, as does an empty filter list.
    const QString extension = filters.value(0).patterns.value(0).section('.', 1);
    return extension.isEmpty() || QVUXHasWildCards(extension) ? QString() : '.' + extension;
}

void addParameters(model::Form &form, const SeparateDestination &destination, bool forFolders)
{
    form.addParameter("GROUP", {}, SeparateDestination::tr("Destination Parameters"),
                      "DEST_DIR%RECREATE_SOURCE_TREE%SUFFIX");
    form.addParameter("DIRNAME", kFolder, SeparateDestination::tr("Folder"));
    form.addParameter(forFolders ? QString("ACTIVECHECK") : QString("CHECKBOX"), kRecreate,
                      SeparateDestination::tr("Recreate source folder structure"),
                      forFolders ? QString("yes%no,SUFFIX") : QString("yes%no"));
    form.addParameter("TEXT", kSuffix, SeparateDestination::tr("Dataset Suffix"), {},
                      def::guitype::Flag::Optional);

    if (!destination.folder.isEmpty())
        form.setDefaultValue(kFolder, QVUXPathJoiner({destination.folder}));
    form.setDefaultValue(kRecreate,
                         destination.recreateSourceTree ? QString("yes") : QString("no"));
    form.setDefaultValue(kSuffix, destination.suffix);
}

} // namespace

SeparateDestination SeparateDestination::fromTemplate(const QString &text)
{
    if (!text.contains(kBaseName))
        return {};

    const QString head = text.section(kBaseName, 0, 0);
    QString folder = head.section(kSourceTree, 0, 0);
    if (folder.size() > 1 && (folder.endsWith('/') || folder.endsWith('\\')))
        folder.chop(1);
    return {folder, head.contains(kSourceTree), text.section(kBaseName, -1)};
}

QString SeparateDestination::toTemplate() const
{
    QString text = folder.endsWith('/') ? folder : folder + '/';
    if (recreateSourceTree)
        text += QString(kSourceTree) + '/';
    return text + kBaseName + suffix;
}

QString SeparateDestination::edit(const QString &text, const def::FileSettings &settings,
                                  bool allowRecreate, QWidget *parent)
{
    const bool forFolders = settings.kind != def::FileSettings::Kind::File;
    SeparateDestination destination = fromTemplate(text);
    // An open extension is empty, and every suffix ends with the empty text, so nothing is added.
    // With ".shp", "_v2" becomes "_v2.shp" and "_v2.shp" stays.
    if (const QString extension = firstExtension(settings.filters);
        !forFolders && !destination.suffix.endsWith(extension))
        destination.suffix += extension;

    // Declared before the dialog so that it outlives it; the accepted folder is read from it
    // below.
    model::Form form;
    addParameters(form, destination, forFolders);

    const ScopedDialog<QVUXQueryDialog> dialog(form, parent);
    dialog->setWindowTitle(tr("Set Translation Destination Parameters"));
    dialog->setHelpContext("vuxprompter_TranslatePrompt_batch");
    dialog->setMinimumWidth(parent->width());

    // Found by type alone, which relies on the form having a single check box.
    auto *recreate = dialog->findChild<QCheckBox *>();
    recreate->setEnabled(allowRecreate);
    const QVUXParameter *suffix = dialog->parameterNamed(kSuffix);
    // Windows allows none of these characters in a file name.
    for (const QChar forbidden : QString(R"(\/:*?"<>|)"))
        suffix->lineEdit()->setAutoCorrect(forbidden, '_');

    if (!dialog.accepted())
        return {};

    destination.folder = QVUXDeQuotifyString(form.parameterByName(kFolder)->value());
    destination.recreateSourceTree = allowRecreate && recreate->isChecked();
    destination.suffix = suffix->isEnabled() ? suffix->parameter()->value() : QString();
    return destination.toTemplate();
}
