#pragma once

#include "formatdialogs/actions/QVUXCommandBasedAction.h"
#include "platform/widgets/actions/QVUXAbstractTriggeredAction.h"

/// \file
/// Ready-made entries for a host's menus. Each brings its texts, shortcut and icon.
///
///     helpMenu->addAction(new QVUXAboutAction(window, "Viewer"));

/// A command that cannot be undone, and that tells when it has run.
class VUXPROMPTER_EXPORT QVUXOneWayAction : public QVUXCommandBasedAction
{
    Q_OBJECT

public:
    bool undoable() const override { return false; }
    void execute() override;

signals:
    /// Follows every execution, however its dialog was closed.
    void executed();

protected:
    explicit QVUXOneWayAction(QObject *parent);

    /// Sets both the status tip and the tool tip.
    void setTips(const QString &tip);

private:
    virtual void run() = 0;
};

/// Opens the coordinate system gallery.
class VUXPROMPTER_EXPORT BrowseCoordSysAction : public QVUXOneWayAction
{
    Q_OBJECT

public:
    explicit BrowseCoordSysAction(QObject *parent);

private:
    void run() override;
};

/// Opens the gallery of readers and writers.
class VUXPROMPTER_EXPORT BrowseFormatsAction : public QVUXOneWayAction
{
    Q_OBJECT

public:
    explicit BrowseFormatsAction(QObject *parent);

private:
    void run() override;
};

/// Opens the gallery of geographic transformations.
class VUXPROMPTER_EXPORT BrowseTransformationsAction : public QVUXOneWayAction
{
    Q_OBJECT

public:
    explicit BrowseTransformationsAction(QObject *parent);

private:
    void run() override;
};

/// Runs removeTempObjects().
class VUXPROMPTER_EXPORT PurgeTempFilesAction : public QVUXOneWayAction
{
    Q_OBJECT

public:
    explicit PurgeTempFilesAction(QObject *parent);

private:
    void run() override;
};

/// Opens the about dialog.
class VUXPROMPTER_EXPORT QVUXAboutAction : public QVUXOneWayAction
{
    Q_OBJECT

public:
    QVUXAboutAction(QObject *parent, const QString &applicationName);

private:
    void run() override;

    QString applicationName_;
};

/// Opens the update check.
class VUXPROMPTER_EXPORT QVUXCheckForUpdatesAction : public QVUXOneWayAction
{
    Q_OBJECT

public:
    explicit QVUXCheckForUpdatesAction(QObject *parent = nullptr);

private:
    void run() override;
};

/// Opens the support request page in the browser.
class VUXPROMPTER_EXPORT QVUXContactDorvaneSupportAction : public QVUXOneWayAction
{
    Q_OBJECT

public:
    QVUXContactDorvaneSupportAction(QObject *parent, const QString &applicationName);

private:
    void run() override;

    QString applicationName_;
};

/// Opens the training page in the browser.
class VUXPROMPTER_EXPORT QVUXGoToTrainingResourcesAction : public QVUXOneWayAction
{
    Q_OBJECT

public:
    explicit QVUXGoToTrainingResourcesAction(QObject *parent);

private:
    void run() override;
};

/// Opens the community forum in the browser.
class VUXPROMPTER_EXPORT QVUXGoToWendloreAction : public QVUXAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit QVUXGoToWendloreAction(QObject *parent);

    void onTriggered() override;
};

/// "Exit", with its shortcut. The host connects the trigger to whatever ends it.
class VUXPROMPTER_EXPORT QVUXExitAction : public QVUXAction
{
    Q_OBJECT

public:
    explicit QVUXExitAction(QObject *parent);
};
