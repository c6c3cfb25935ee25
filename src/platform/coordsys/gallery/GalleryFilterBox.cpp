#include "platform/coordsys/gallery/GalleryFilterBox.h"

#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTableView>

namespace {
constexpr int kColumnCharacters = 7;
constexpr int kMinimumTextWidth = 110;
} // namespace

GalleryFilterBox::GalleryFilterBox(const QString &title, QTableView *view, QWidget *parent)
    : QGroupBox(title, parent)
    , view_(view)
    , column_(new QVUXComboBox("Column", this))
    , filter_(new QVUXLineEdit("Filter", this))
{
    column_->addItem(tr("Any Column"));
    for (int column = 0; column < view->model()->columnCount(); ++column)
        column_->addItem(view->model()->headerData(column, Qt::Horizontal).toString());
    // The text needs the room more than the longest heading does.
    column_->setMinimumContentsLength(kColumnCharacters);
    column_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    filter_->setMinimumWidth(kMinimumTextWidth);

    auto *where = new QVUXLabel("Where", tr("Where"), this);
    where->setBuddy(column_);
    auto *contains = new QVUXLabel("Contains", tr("contains"), this);
    contains->setBuddy(filter_);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(where);
    layout->addWidget(column_);
    layout->addWidget(contains);
    layout->addWidget(filter_, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusProxy(filter_);
    // Tab meets the column, then the box, which hands the focus on to the text.
    autoTabOrder(this);

    filter_->installEventFilter(this);
    connect(column_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &GalleryFilterBox::columnChanged);
    connect(filter_, &QLineEdit::textChanged, this, &GalleryFilterBox::textChanged);
}

int GalleryFilterBox::column() const
{
    return column_->currentIndex() - 1;
}

QString GalleryFilterBox::text() const
{
    return filter_->text();
}

void GalleryFilterBox::clear()
{
    filter_->clear();
}

bool GalleryFilterBox::eventFilter(QObject *watched, QEvent *event)
{
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event)->key() : 0;
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return QGroupBox::eventFilter(watched, event);

    const int row = view_->currentIndex().row() + (key == Qt::Key_Up ? -1 : 1);
    if (const QModelIndex next = view_->model()->index(row, 0); next.isValid())
        view_->setCurrentIndex(next);
    return true;
}
