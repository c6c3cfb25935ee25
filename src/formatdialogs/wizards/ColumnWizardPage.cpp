/*
 * Lays out a wizard page as a column at the top, sizes it for wrapped texts and checks whether
 * files can be written. Widgets go into column_, above a stretch that takes up the spare height.
 * The write checks return a problem as text, empty if there is none, which is the form that
 * passesUnless() takes.
 */
#include "formatdialogs/wizards/ColumnWizardPage.h"

#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/wizards/QVUXWizard.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <QVariant>

namespace {

// A wizard fits itself to each page, however little that holds.
constexpr int kCharacters = 62;
constexpr int kLines = 18;

} // namespace

ColumnWizardPage::ColumnWizardPage(const QString &title, const QString &subTitle)
    : column_(new QVBoxLayout)
{
    setTitle(title);
    setSubTitle(subTitle);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(column_);
    layout->addStretch();
}

QSize ColumnWizardPage::minimumSizeHint() const
{
    // A page that scrolls needs only what the scroll area needs.
    if (property(QVUXWizard::kScrolledProperty).toBool())
        return QVUXBaseWizardPage::minimumSizeHint();
    // A wizard does not ask how high wrapped texts are.
    const int width = qMax(kCharacters * fontMetrics().averageCharWidth(),
                           QVUXBaseWizardPage::minimumSizeHint().width());
    return {width, qMax(kLines * fontMetrics().height(), heightForWidth(width))};
}

void ColumnWizardPage::addWidget(QWidget *widget)
{
    column_->addWidget(widget);
}

QLabel *ColumnWizardPage::addText(const QString &text)
{
    QLabel *label = createText(text);
    addWidget(label);
    return label;
}

QLabel *ColumnWizardPage::createText(const QString &text)
{
    auto *label = new QLabel(text);
    // Wrapping ties the label's height to its width, which minimumSizeHint() allows for.
    label->setWordWrap(true);
    return label;
}

void ColumnWizardPage::warn(const QString &message, const QString &details)
{
    QVUXMessageBox::showWarning(this, message, details, tr("Warning"));
}

void ColumnWizardPage::warnCannotWrite(const QString &fileName)
{
    warn(tr("Unable to write \"%1\". Nothing was saved.").arg(fileName));
}

bool ColumnWizardPage::passesUnless(const QString &problem)
{
    if (!problem.isEmpty())
        warn(problem);
    return problem.isEmpty();
}

QString ColumnWizardPage::folderWriteProblem(const QString &folder)
{
    const QFileInfo info(folder);
    // This stops an empty name too, which QDir would take for the current folder.
    if (!info.isDir())
        return tr("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(folder));
    // Permissions say too little (a read-only mount, an administrator): a file made there tells.
    QTemporaryFile probe(QDir(folder).filePath(".vux-write-test-XXXXXX"));
    // One arg() call fills both places, so a "%2" in the folder's name is left alone. The probe
    // removes its file when it goes out of scope.
    if (!probe.open())
        return tr("Files cannot be written into the folder \"%1\": %2")
            .arg(QDir::toNativeSeparators(folder), probe.errorString());
    return {};
}

QString ColumnWizardPage::fileWriteProblem(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return tr("\"%1\" exists and is not a file.").arg(QDir::toNativeSeparators(path));
    return folderWriteProblem(info.absolutePath());
}
