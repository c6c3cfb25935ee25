/*
 * Lets the user walk through folders of icons and pick one. The list of folder names below the
 * root, folders_, is the shared state: openFolder() sets it together with the picker's content and
 * the location links, and selectedIcon() joins it with the selected name.
 */
#include "paramwidgets/appearance/QVUXIconDialog.h"

#include "paramwidgets/appearance/QVUXIconPicker.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Item = QVUXIconListWidgetItem;

QVUXIconDialog::QVUXIconDialog(const QString &rootFolder, const QString &currentIcon,
                               bool allowNone, QWidget *parent)
    : QVUXDialog(parent)
    , root_(rootFolder)
    , location_(new QLabel(this))
    , picker_(new QVUXIconPicker(allowNone, this))
{
    setWindowTitle(tr("Pick an icon"));
    location_->setTextFormat(Qt::RichText);
    location_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(location_, &QLabel::linkActivated, this, &QVUXIconDialog::onLinkActivated);
    connect(picker_, &QListWidget::itemDoubleClicked, this, &QVUXIconDialog::changeAndAccept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(location_);
    layout->addWidget(picker_);
    addButtonRow(layout)->button(QDialogButtonBox::Ok)->setDefault(true);

    setCurrentIcon(currentIcon);
    picker_->setFocus();
}

QString QVUXIconDialog::selectedIcon() const
{
    const QListWidgetItem *item = picker_->selectedItems().value(0);
    // With folders_ holding "arrows" and the item "up" selected, this gives "arrows/up". A folder
    // or the entry for no icon gives an empty string.
    return item && item->type() == Item::IconItem ? (folders_ + QStringList{item->text()}).join('/')
                                                  : QString();
}

void QVUXIconDialog::setCurrentIcon(const QString &value)
{
    const QStringList parts = QString(value).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    openFolder(parts.mid(0, parts.size() - 1));
    if (!parts.isEmpty())
        picker_->selectItem(parts.last());
    // Hidden only at a root without listed folders, where there is nowhere to go.
    location_->setHidden(!picker_->hasFolders() && folders_.isEmpty());
}

void QVUXIconDialog::changeAndAccept(QListWidgetItem *item)
{
    if (item->type() == Item::FolderItem)
        openFolder(folders_ + QStringList{item->text()});
    else
        accept();
}

void QVUXIconDialog::onLinkActivated(const QString &link)
{
    // The number of slashes is the depth: "Root/0" keeps one folder, and "Root" keeps none and so
    // leads to the root.
    openFolder(folders_.mid(0, link.count('/')));
}

void QVUXIconDialog::openFolder(const QStringList &folders)
{
    const QString anchor = "<a href=\"%1\">%2</a>";
    QString link = "Root";
    // Names are escaped because the label shows rich text. The links carry only depth numbers, so
    // no folder name has to be encoded in them: for "arrows" and "big" they are "Root", "Root/0"
    // and "Root/0/1".
    QStringList crumbs = {anchor.arg(link, root_.dirName().toHtmlEscaped())};
    for (int depth = 0; depth < folders.size(); ++depth) {
        link += '/' + QString::number(depth);
        crumbs << anchor.arg(link, folders.at(depth).toHtmlEscaped());
    }

    folders_ = folders;
    picker_->setFolder((QStringList{root_.absolutePath()} + folders).join('/'));
    location_->setText(tr("Location: ") + crumbs.join(" &gt; "));
}
