#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

class QLabel;
class BoundedReply;

/// "Software Update": asks the version service for the latest build, as soon as it is constructed,
/// and tells the user whether that is newer than the installed one. The answer is read within a
/// size and a time, so that no server can hold the dialog or fill the memory.
class VUXPROMPTER_EXPORT QVUXUpdateChecker : public QVUXDialog
{
    Q_OBJECT

public:
    explicit QVUXUpdateChecker(QWidget *parent = nullptr);

    /// False until a reply has named a newer build.
    bool isUpdateAvailable() const { return updateAvailable_; }

private slots:
    void replyFinished(BoundedReply *reply);

private:
    void setupUi();
    void sendRequest();
    static QString newBuildMessage();

    QLabel *latestBuild_ = nullptr;
    QLabel *status_ = nullptr;
    bool updateAvailable_ = false;
};
