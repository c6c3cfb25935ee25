/*
 * Shows an icon, a bold headline and an optional detail above a read-only view of a log file. The
 * log is read once, in the constructor, so what is written to the file later does not appear. The
 * headline stays empty until setErrorMessage() sets it and, with it, the icon; an icon given
 * through setIcon() wins, whichever of the two is called first.
 */
#include "platform/widgets/dialogs/QVUXLogDialog.h"

#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>

namespace {

constexpr qint64 kLongestLog = 2 * 1024 * 1024;
constexpr QSize kInitialSize(680, 440);

/// The end of the file, which is where a log says what went wrong.
QString readLog(const QString &fileName)
{
    QFile file(fileName);
    // Without a readable file the text is empty, and the view shows its placeholder instead.
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    if (file.size() <= kLongestLog)
        return QString::fromUtf8(file.readAll());
    // The jump may land inside a line, or even inside a UTF-8 character, so the rest of that line
    // is read and dropped. Of a 5 MiB log, the text starts after the first line break past 3 MiB,
    // below a "..." that marks the cut.
    file.seek(file.size() - kLongestLog);
    file.readLine();
    return "...\n" + QString::fromUtf8(file.readAll());
}

QStyle::StandardPixmap standardPixmap(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Critical:
        return QStyle::SP_MessageBoxCritical;
    case QMessageBox::Warning:
        return QStyle::SP_MessageBoxWarning;
    // Question and NoIcon end up here too.
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

} // namespace

QVUXLogDialog::QVUXLogDialog(const QString &logFileName, QWidget *parent)
    : QVUXDialog(parent)
    , icon_(new QLabel(this))
    , message_(new QLabel(this))
    , detail_(new QLabel(this))
    , log_(new QPlainTextEdit(readLog(logFileName), this))
{
    QFont bold = font();
    bold.setBold(true);
    message_->setFont(bold);
    message_->setWordWrap(true);
    detail_->setWordWrap(true);
    detail_->hide();

    log_->setAccessibleName(tr("Log"));
    log_->setPlaceholderText(tr("Nothing was logged."));
    log_->setReadOnly(true);
    log_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    log_->moveCursor(QTextCursor::End);

    auto *outcome = new QGridLayout;
    outcome->addWidget(icon_, 0, 0, 2, 1, Qt::AlignTop);
    outcome->addWidget(message_, 0, 1);
    outcome->addWidget(detail_, 1, 1);
    outcome->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(outcome);
    layout->addWidget(log_, 1);
    addButtonRow(layout, QDialogButtonBox::Ok)->setFocus();
    // This counts as an explicit size, so the base class cuts it down on a screen too small for
    // it.
    resize(kInitialSize);
}

void QVUXLogDialog::setErrorMessage(const QString &failure, const QString &success,
                                    const QString &detail)
{
    message_->setText(success.isEmpty() ? failure : success);
    detail_->setText(detail);
    detail_->setVisible(!detail.isEmpty());
    // With the texts "Run failed" and "Run finished", the second shows with the information icon;
    // with the first alone, the critical one.
    if (!hasOwnIcon_)
        showIcon(success.isEmpty() ? QMessageBox::Critical : QMessageBox::Information);
}

void QVUXLogDialog::setIcon(QMessageBox::Icon icon)
{
    hasOwnIcon_ = true;
    showIcon(icon);
}

QString QVUXLogDialog::message() const
{
    return message_->text();
}

QString QVUXLogDialog::logText() const
{
    return log_->toPlainText();
}

void QVUXLogDialog::showIcon(QMessageBox::Icon icon)
{
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon_->setPixmap(style()->standardIcon(standardPixmap(icon)).pixmap(size));
}
