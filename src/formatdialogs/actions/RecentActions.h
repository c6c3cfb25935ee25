#pragma once

#include "platform/core/RecentItems.h"
#include "platform/widgets/actions/QVUXAbstractTriggeredAction.h"
#include "vuxprompter_export.h"

/// \file
/// Menu entries for the recent files and templates. Each shows and reports its manager's entry as
/// of the last refresh(). The manager must outlive its actions.

class VUXPROMPTER_EXPORT RecentFileAction : public QVUXAbstractTriggeredAction
{
    Q_OBJECT

public:
    RecentFileAction(QObject *parent, const QVUXRecentFileManager &manager, unsigned index);

    void onTriggered() override;
    virtual void refresh();

signals:
    void executed(const QString &fileName, const QString &formatName);

private:
    const QVUXRecentFileManager &manager_;
    unsigned index_;
    QString formatName_;
    QString fileName_;
};

class VUXPROMPTER_EXPORT RecentTemplateAction : public QVUXAbstractTriggeredAction
{
    Q_OBJECT

public:
    RecentTemplateAction(QObject *parent, const QVUXRecentTemplateManager &manager, int index);

    void onTriggered() override;
    virtual void refresh();

signals:
    void triggered(const ui::hub::TemplateInfo &tInfo);

private:
    const QVUXRecentTemplateManager &manager_;
    int index_;
    ui::hub::TemplateInfo template_;
};
