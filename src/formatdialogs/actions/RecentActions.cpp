#include "formatdialogs/actions/RecentActions.h"

#include "platform/core/Paths.h"

namespace {

QString menuText(int index, const QString &path)
{
    constexpr int kLastIndexWithAccelerator = 10;
    constexpr int kLongestPath = 100;

    QString number = QString::number(index);
    if (index <= kLastIndexWithAccelerator)
        number.insert(number.size() - 1, '&');
    return number + ' ' + QVUXShortenFilePath(path, kLongestPath).replace('&', "&&");
}

} // namespace

RecentFileAction::RecentFileAction(QObject *parent, const QVUXRecentFileManager &manager,
                                   unsigned index)
    : QVUXAbstractTriggeredAction({}, {}, parent)
    , manager_(manager)
    , index_(index)
{
    RecentFileAction::refresh();
}

void RecentFileAction::onTriggered()
{
    // Copies, as the receiver will open the file and so refresh this action.
    emit executed(QString(fileName_), QString(formatName_));
}

void RecentFileAction::refresh()
{
    manager_.getRecentFile(index_, formatName_, fileName_);
    setText(menuText(int(index_), fileName_));
    setStatusTip(tr("Open: %1").arg(fileName_));
}

RecentTemplateAction::RecentTemplateAction(QObject *parent,
                                           const QVUXRecentTemplateManager &manager, int index)
    : QVUXAbstractTriggeredAction({}, {}, parent)
    , manager_(manager)
    , index_(index)
{
    RecentTemplateAction::refresh();
}

void RecentTemplateAction::onTriggered()
{
    emit triggered(ui::hub::TemplateInfo(template_));
}

void RecentTemplateAction::refresh()
{
    template_ = manager_.recentTemplate(index_);
    const bool fromHub = template_.kind == ui::hub::TemplateInfo::Kind::Hub;
    setText(menuText(index_, template_.item));
    setTips(
        (fromHub ? tr("Open VUX Hub Template: %1") : tr("Open Template: %1")).arg(template_.item));
}
