#include "platform/coordsys/gallery/GalleryParts.h"

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/tables/QVUXTableView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr QSize kPropertiesMinimumSize(400, 500);
constexpr int kPropertiesSpacing = 10;

QString propertiesHtml(const QString &heading, const CoordSysProperties &properties)
{
    QStringList lines{QString("<b><big>%1</big></b><hr>").arg(heading.toHtmlEscaped())};
    for (const auto &[label, value] : properties)
        lines += QString("<b>%1:</b> %2").arg(label.toHtmlEscaped(), value.toHtmlEscaped());
    return lines.join("<br>");
}

} // namespace

QVUXTableView *createGalleryView(const QString &name, QAbstractItemModel *model, QWidget *parent)
{
    auto *view = new QVUXTableView(name, parent);
    view->setAccessibleName(QCoreApplication::translate("Gallery", "Gallery"));
    view->verticalHeader()->hide();
    view->setModel(model);
    view->setAlternatingRowColors(true);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setTabKeyNavigation(false);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setResizeMode(QVUXTableView::ResizeMode::FitToView);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

void showGalleryRow(QTableView *view, int row)
{
    view->setCurrentIndex(view->model()->index(std::max(row, 0), 0));
    view->scrollTo(view->currentIndex());
}

void showGalleryProperties(QWidget *parent, const QString &name, const QString &heading,
                           const CoordSysProperties &properties)
{
    const ScopedDialog<QVUXDialog> dialog(parent);
    dialog->setWindowTitle(QCoreApplication::translate("Gallery", "%1 Properties").arg(name));
    dialog->setMinimumSize(kPropertiesMinimumSize);

    auto *text = new QTextEdit(dialog.get());
    text->setReadOnly(true);
    text->setHtml(propertiesHtml(heading, properties));

    auto *layout = new QVBoxLayout(dialog.get());
    layout->addWidget(text);
    layout->addSpacing(kPropertiesSpacing);
    dialog->addButtonRow(layout, QDialogButtonBox::Close);
    dialog->exec();
}
