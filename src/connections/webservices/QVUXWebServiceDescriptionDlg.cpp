/*
 * Builds the editing dialog in two steps: setService supplies the name for the title, then setupUi
 * makes the widgets and picks the mode. From then on the check box alone holds the mode, and
 * isMarkdown reads it back.
 */
#include "connections/webservices/QVUXWebServiceDescriptionDlg.h"

#include "platform/connections/objects/IVUXWebService.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXRichEdit.h"

#include <QGroupBox>
#include <QVBoxLayout>

QVUXWebServiceDescriptionDlg::QVUXWebServiceDescriptionDlg(QWidget *parent)
    : QVUXDialog("lmh_options_web_services", parent)
{}

void QVUXWebServiceDescriptionDlg::setService(const IVUXWebService &service)
{
    // setupUi reads this name when it sets the title, so a later call leaves the title as it is.
    serviceName_ = service.getDisplayName();
}

void QVUXWebServiceDescriptionDlg::setupUi(const QString &richText, const QString &markdown,
                                           const QString &groupTitle)
{
    markdown_ = new QVUXCheckBox("markdown", tr("Use Markdown (Recommended for Vux Hub)"), this);
    editor_ = new QVUXRichEdit(this);
    auto *group = new QGroupBox(this);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(editor_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(markdown_);
    layout->addWidget(group, 1);
    addButtonRow(layout);

    // Markdown wins when both texts are given, and richText is then ignored.
    const bool useMarkdown = !markdown.isEmpty();
    if (useMarkdown) {
        editor_->setUseMarkdownEditor(true);
        editor_->setPlainText(markdown);
    } else {
        editor_->setHtml(richText);
    }
    markdown_->setChecked(useMarkdown);
    // Connected after the box gets its first state, so that only later toggles switch the editor.
    connect(markdown_, &QCheckBox::toggled, editor_, &QVUXRichEdit::setUseMarkdownEditor);
    setWindowTitle(QString("%1 %2").arg(serviceName_, groupTitle));
    editor_->setFocus();
}

bool QVUXWebServiceDescriptionDlg::isMarkdown() const
{
    // False before setupUi has made the box.
    return markdown_ && markdown_->isChecked();
}
