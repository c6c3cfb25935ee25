#include "formatdialogs/actions/QVUXDisplaySourcePromptAction.h"

#include "platform/core/IVUXDialog.h"
#include "platform/core/Passwords.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXNativeWidget.h"
#include "platform/core/QVUXString.h"
#include "platform/core/Session.h"
#include "util/Icons.h"

#include <QPointer>

namespace {

QString quotedDataset(const QString &dataset)
{
    return dataset.isEmpty() || dataset.startsWith(u'"') ? dataset : '"' + dataset + '"';
}

/// Has the reader tell each feature's type, unless it was asked for attributes of its own.
void requestFeatureTypeAttribute(QStringList &directives)
{
    for (int i = 0; i + 1 < directives.size(); i += 2) {
        QString &macros = directives[i + 1];
        if (directives[i] != "RUNTIME_MACROS" || macros.contains("READER_META_ATTRIBUTES,"))
            continue;
        if (!macros.isEmpty())
            macros += u',';
        macros += "READER_META_ATTRIBUTES,vux_feature_type";
    }
}

} // namespace

QVUXDisplaySourcePromptAction::QVUXDisplaySourcePromptAction(QObject *parent)
    : QVUXAbstractTriggeredAction({}, {}, parent)
{}

QVUXDisplaySourcePromptAction::~QVUXDisplaySourcePromptAction()
{
    if (dialog_)
        QVUXGetSession()->destroyDialog(dialog_);
}

void QVUXDisplaySourcePromptAction::setDefault(const QString &format, const QString &dataset)
{
    defaultFormat_ = format;
    defaultDataset_ = dataset;
}

bool QVUXDisplaySourcePromptAction::createDialog()
{
    if (QVUXGetSession()->createDialog(dialog_) != VUX_Success) {
        dialog_ = nullptr;
        qWarning(
            "%s",
            qPrintable(
                tr("Failed to create a VUX dialog in the current session",
                   "IVUXSession::createDialog returns a message number other than VUX_SUCCESS.")));
        return false;
    }
    dialog_->setParentWindow(QVUXApplicationEffectiveWindowId());
    return true;
}

void QVUXDisplaySourcePromptAction::onTriggered()
{
    if (!dialog_ && !createDialog())
        return;

    const QPointer alive(this);
    QVUXString chosenFormat;
    QVUXString chosenDataset;
    QVUXStringArray answer(defaultDirectives_ + QStringList{"TITLE", title_, "HELP", help_});
    const int result = dialog_->sourcePrompt(QVUXString(defaultFormat_),
                                             QVUXString(quotedDataset(defaultDataset_)),
                                             chosenFormat, chosenDataset, answer);
    if (result != 1 || !alive)
        return;

    const QString format = chosenFormat.toQString();
    const QString dataset = chosenDataset.toQString();
    QStringList directives = answer.toQStringList();
    requestFeatureTypeAttribute(directives);
    emit resultReady(format, dataset, directives);
    report(format, dataset, directives);
    if (!alive)
        return;
    setDefault(format, dataset);
    defaultDirectives_.clear();
}

void QVUXDisplaySourcePromptAction::report(const QString &format, const QString &dataset,
                                           QStringList directives)
{
    QVUXLogManager *log = QVUXLogManager::instance();
    if (!log->isDebugEnabled())
        return;
    if (const int skip = directives.indexOf("SKIP_PROMPT_IF_VALID"); skip >= 0)
        directives = directives.mid(0, skip) + directives.mid(skip + 2);

    const auto write = [log](const QString &line) { log->log(QVUXLogLevel::Debug, line); };
    write(tr("Prompt Format: %1").arg(format));
    write(tr("Prompt Dataset: %1").arg(dataset));
    write(tr("User Directives: %1").arg(directives.size()));
    for (int i = 0; i < directives.size(); i += 2) {
        QString line = log->indentation() + directives[i];
        if (i + 1 < directives.size())
            line += " = " + QVUXHideVUXDecrypt(directives[i + 1]);
        write(line);
    }
}

QVUXAddDatasetAction::QVUXAddDatasetAction(QObject *parent)
    : QVUXDisplaySourcePromptAction(parent)
{
    setText(tr("&Add Dataset..."));
    setShortcut(QKeySequence(tr("Ctrl+D"), QKeySequence::NativeText));
    setIcon(getIcon(":/images/add_dataset.png"));
    setIconText(tr("Add Dataset"));
    setTips(tr("Add a dataset to the current view"));
    setHelp("sg_add_dataset");
}

QVUXOpenDatasetAction::QVUXOpenDatasetAction(QObject *parent)
    : QVUXDisplaySourcePromptAction(parent)
{
    setText(tr("&Open Dataset..."));
    setShortcut(QKeySequence::Open);
    setIcon(getIcon(":/images/open.png"));
    setIconText(tr("Open Dataset"));
    setTips(tr("Open a dataset in a new view"));
    setHelp("sg_open_dataset");
}
