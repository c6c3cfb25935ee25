#include "settings/toolbar/QVUXEditToolBarWidget.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/widgets/WidgetUtils.h"
#include "settings/toolbar/IEditToolBarDelegate.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <memory>

namespace {

constexpr int kNameRole = Qt::UserRole;

/// The action's text as a list shows it: without mnemonics or a trailing ellipsis.
QString plainText(const QAction *action)
{
    QString text = action->text();
    text.replace("&&", QChar(QChar::ObjectReplacementCharacter));
    text.remove('&');
    text.replace(QChar(QChar::ObjectReplacementCharacter), "&");
    if (text.endsWith("..."))
        text.chop(3);
    return text;
}

QListWidget *createList(const QString &name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

QVUXEditToolBarWidget::QVUXEditToolBarWidget(QWidget *parent)
    : QWidget(parent)
    , available_(createList("AvailableActions", this))
    , layout_(createList("ToolBarActions", this))
    , add_(new QPushButton(QVUXResourceManager::getIcon(":/images/add.png"), tr("&Add"), this))
    , remove_(
          new QPushButton(QVUXResourceManager::getIcon(":/images/remove.png"), tr("Re&move"), this))
    , up_(new QPushButton(QVUXResourceManager::getIcon(":/images/move_up.png"), tr("Move &Up"),
                          this))
    , down_(new QPushButton(QVUXResourceManager::getIcon(":/images/move_down.png"),
                            tr("Move Do&wn"), this))
    , separator_(new QPushButton(tr("Add &Separator"), this))
    , textStyle_(new QComboBox(this))
{
    textStyle_->setObjectName("ToolButtonText");
    ignoreWheelUnlessFocused(textStyle_);
    textStyle_->addItems({tr("Icons only"), tr("Text beside icons"), tr("Text under icons")});
    textStyle_->setCurrentIndex(kDefaultTextStyle);

    auto *availableLabel = new QLabel(tr("A&vailable actions:"), this);
    availableLabel->setBuddy(available_);
    auto *layoutLabel = new QLabel(tr("&Tool bar:"), this);
    layoutLabel->setBuddy(layout_);
    auto *styleLabel = new QLabel(tr("Tool button te&xt:"), this);
    styleLabel->setBuddy(textStyle_);

    auto *buttons = new QVBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {add_, remove_, up_, down_, separator_})
        buttons->addWidget(button);
    buttons->addStretch(1);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->addWidget(availableLabel, 0, 0);
    grid->addWidget(layoutLabel, 0, 2);
    grid->addWidget(available_, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(layout_, 1, 2);
    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(styleLabel);
    styleRow->addWidget(textStyle_);
    styleRow->addStretch(1);
    grid->addLayout(styleRow, 2, 0, 1, 3);

    connect(add_, &QPushButton::clicked, this, &QVUXEditToolBarWidget::addCurrent);
    connect(remove_, &QPushButton::clicked, this, &QVUXEditToolBarWidget::removeCurrent);
    connect(up_, &QPushButton::clicked, this, [this] { moveCurrent(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveCurrent(1); });
    connect(separator_, &QPushButton::clicked, this, &QVUXEditToolBarWidget::addSeparator);
    connect(available_, &QListWidget::itemDoubleClicked, this, &QVUXEditToolBarWidget::addCurrent);
    connect(available_, &QListWidget::currentRowChanged, this,
            &QVUXEditToolBarWidget::updateButtons);
    connect(layout_, &QListWidget::currentRowChanged, this, &QVUXEditToolBarWidget::updateButtons);
    updateButtons();
}

void QVUXEditToolBarWidget::setDelegate(IEditToolBarDelegate *delegate)
{
    delegate_ = delegate;
    setToolBarLayout(delegate ? delegate->toolBarLayout() : QStringList());
}

QStringList QVUXEditToolBarWidget::toolBarLayout() const
{
    QStringList names;
    for (int row = 0; row < layout_->count(); ++row)
        names.append(layout_->item(row)->data(kNameRole).toString());
    return names;
}

void QVUXEditToolBarWidget::setToolBarLayout(const QStringList &names)
{
    layout_->clear();
    for (const QString &name : names) {
        if (QListWidgetItem *item = itemFor(name))
            layout_->addItem(item);
    }
    refillAvailable();
    updateButtons();
}

Qt::ToolButtonStyle QVUXEditToolBarWidget::toolButtonStyle(int textStyle)
{
    switch (textStyle) {
    case IconOnly:
        return Qt::ToolButtonIconOnly;
    case TextUnderIcon:
        return Qt::ToolButtonTextUnderIcon;
    default:
        return Qt::ToolButtonTextBesideIcon;
    }
}

void QVUXEditToolBarWidget::apply()
{
    if (delegate_)
        delegate_->applyToolBarLayout(toolBarLayout(), textStyle_->currentIndex());
}

QListWidgetItem *QVUXEditToolBarWidget::itemFor(const QString &name) const
{
    if (name == IEditToolBarDelegate::kToolBarSeparator) {
        auto *item = new QListWidgetItem(tr("Separator"));
        item->setData(kNameRole, name);
        QFont font = item->font();
        font.setItalic(true);
        item->setFont(font);
        return item;
    }
    if (!delegate_)
        return nullptr;
    for (QAction *action : delegate_->toolBarActions()) {
        if (action->objectName() == name) {
            auto *item = new QListWidgetItem(action->icon(), plainText(action));
            item->setData(kNameRole, name);
            return item;
        }
    }
    return nullptr;
}

void QVUXEditToolBarWidget::refillAvailable()
{
    available_->clear();
    if (!delegate_)
        return;
    const QStringList used = toolBarLayout();
    for (QAction *action : delegate_->toolBarActions()) {
        if (!used.contains(action->objectName()))
            available_->addItem(itemFor(action->objectName()));
    }
}

void QVUXEditToolBarWidget::addCurrent()
{
    QListWidgetItem *item = available_->takeItem(available_->currentRow());
    if (!item)
        return;
    layout_->insertItem(layout_->currentRow() + 1, item);
    layout_->setCurrentItem(item);
    changed();
}

void QVUXEditToolBarWidget::removeCurrent()
{
    std::unique_ptr<QListWidgetItem> item(layout_->takeItem(layout_->currentRow()));
    if (!item)
        return;
    refillAvailable();
    changed();
}

void QVUXEditToolBarWidget::moveCurrent(int step)
{
    const int row = layout_->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= layout_->count())
        return;
    QListWidgetItem *item = layout_->takeItem(row);
    layout_->insertItem(target, item);
    layout_->setCurrentItem(item);
    changed();
}

void QVUXEditToolBarWidget::addSeparator()
{
    QListWidgetItem *item = itemFor(IEditToolBarDelegate::kToolBarSeparator);
    layout_->insertItem(layout_->currentRow() + 1, item);
    layout_->setCurrentItem(item);
    changed();
}

void QVUXEditToolBarWidget::updateButtons()
{
    const int row = layout_->currentRow();
    add_->setEnabled(available_->currentRow() >= 0);
    remove_->setEnabled(row >= 0);
    up_->setEnabled(row > 0);
    down_->setEnabled(row >= 0 && row < layout_->count() - 1);
}

void QVUXEditToolBarWidget::changed()
{
    updateButtons();
    emit modified();
}
