#include "formatdialogs/prompt/QVUXXlatePromptHelper.h"

#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/prompt/logic/DatasetPages.h"
#include "platform/core/Lists.h"

#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>

namespace {

/// Sees through links and other spellings of a path.
bool containsPath(const QStringList &paths, const QString &path)
{
    const QFileInfo file(path);
    return std::ranges::any_of(paths, [&](const QString &other) {
        return other.compare(path, Qt::CaseInsensitive) == 0
               || (file.exists() && file == QFileInfo(other));
    });
}

} // namespace

QVUXXlatePromptHelper::QVUXXlatePromptHelper(QVUXFormatPrompt *source,
                                             QVUXFormatPrompt *destination, QWidget *parent)
    : QWidget(parent)
    , source_(source)
    , destination_(destination)
{
    hide();
}

void QVUXXlatePromptHelper::acceptIfValid()
{
    QString message;
    if (source_->isValid(message) && destination_->isValid(message)) {
        message = overwriteMessage();
        auto *dialog = qobject_cast<QDialog *>(window());
        if (message.isEmpty() && dialog)
            dialog->accept();
    }
    if (!message.isEmpty())
        QMessageBox::warning(parentWidget(), window()->windowTitle(), message, QMessageBox::Ok);
}

QString QVUXXlatePromptHelper::overwriteMessage() const
{
    QString page = DatasetPage::forFormat(source_->format(), true);
    if (page == DatasetPage::kFileOrUrl)
        page = DatasetPage::kFile;
    if (page != DatasetPage::forFormat(destination_->format(), false)
        || !containsPath(QVUXPathSplitter(source_->datasets()), destination_->dataset()))
        return {};

    if (page == DatasetPage::kDir && source_->format() == destination_->format())
        return tr("The writer folder cannot be the same as the reader folder.");
    return page == DatasetPage::kFile ? tr("The writer and reader cannot be the same.") : QString();
}
