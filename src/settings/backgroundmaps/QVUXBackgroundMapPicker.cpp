/*
 * Rebuilds a combo box from the store and turns the user's selection into a stored choice and a
 * signal. Each change of map or text goes through refill(), which recreates the entries while the
 * selection handler is disconnected and records the positions that the handler compares against.
 * For a pick, the handler updates the current map and the store, refills, and only then emits, so
 * listeners find the picker up to date. The two command entries put the previous selection back
 * before their signal goes out.
 */
#include "settings/backgroundmaps/QVUXBackgroundMapPicker.h"

#include "platform/core/QVUXResourceManager.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettings.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

constexpr QSize kIconSize(32, 32);
constexpr int kFallbackArrowWidth = 34;
constexpr int kComboPadding = 10;
/// The longest name shown in full is as wide as this many digits.
constexpr int kNameWidthInDigits = 50;

// The mode is baked into the pixmap, so the entry that turns the map off can show a greyed icon
// while remaining selectable.
QIcon pixmapIcon(const QString &name, QIcon::Mode mode)
{
    return QIcon(QVUXResourceManager::getIcon(name).pixmap(kIconSize, mode, QIcon::Off));
}

QFont styledFont(const QFont &font, bool italic, bool bold)
{
    QFont styled = font;
    styled.setItalic(italic);
    styled.setBold(bold);
    return styled;
}

} // namespace

QVUXBackgroundMapPicker::QVUXBackgroundMapPicker(QVUXBackgroundMapSettings *store, QWidget *parent)
    : QWidget(parent)
    , store_(store)
{
    // The texts must be in place before setToLastBackgroundMap(), which fills the combo from them.
    texts_ = {{OffItem, tr("Background map off")},
              {AddItem, tr("Add new background map...")},
              {ManageItem, tr("Manage background maps...")}};

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 0);
    // Makes the picker itself follow the minimum and maximum sizes that fitComboToCurrentItem()
    // sets on the combo.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    combo_ = new QVUXComboBox(this);
    combo_->setObjectName("BackgroundMapPicker_ComboBoxPicker");
    combo_->setAccessibleName(tr("Background map"));
    combo_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(combo_);

    setToLastBackgroundMap();
    // Without a store setToLastBackgroundMap() returns early, so the entries are filled in here.
    if (!store_)
        refill();
}

QVUXBackgroundMapPicker::~QVUXBackgroundMapPicker() = default;

void QVUXBackgroundMapPicker::setCurrentBackgroundMap(const QVUXBackgroundMap &map)
{
    // If the store has no map with this id, refill() finds no match and selects the entry at index
    // 0.
    currentMap_ = map;
    refill();
}

void QVUXBackgroundMapPicker::setText(PickerItemType type, const QString &text)
{
    texts_[type] = text;
    refill();
}

void QVUXBackgroundMapPicker::setToLastBackgroundMap()
{
    if (!store_)
        return;
    currentMap_ = store_->backgroundMap(store_->lastBackgroundMap());
    refill();
}

void QVUXBackgroundMapPicker::refill()
{
    setUpdatesEnabled(false);
    // Clearing and filling the combo changes its index, which would otherwise call the handler as
    // if the user had picked something.
    disconnect(indexConnection_);

    const int count = store_ ? store_->numBackgroundMaps() : 0;
    combo_->clear();
    combo_->addItem(pixmapIcon(":/images/background_map_off.png", QIcon::Disabled),
                    texts_.value(OffItem));
    combo_->setItemData(0, styledFont(combo_->font(), true, false), Qt::FontRole);
    int selected = 0;

    if (store_) {
        const QIcon mapIcon = pixmapIcon(":/images/background_map.png", QIcon::Normal);
        for (const QVUXBackgroundMap &map : store_->sortedBackgroundMaps()) {
            const bool isCurrent = !currentMap_.isNull() && map.id() == currentMap_.id();
            if (isCurrent) {
                currentMap_.setName(map.name());
                // The count before the map is added is the index it is about to get. The name is
                // copied as well, so a map renamed in the store shows its new name.
                selected = combo_->count();
            }
            combo_->addItem(mapIcon, elidedName(map.name()), map.id());
            combo_->setItemData(combo_->count() - 1, map.name(), Qt::ToolTipRole);
        }
    }

    combo_->insertSeparator(combo_->count());
    // The separator occupies an index too. With two maps the off entry is 0, the maps are 1 and 2,
    // the separator is 3, and the commands are 4 and 5.
    addIndex_ = combo_->count();
    combo_->addItem(texts_.value(AddItem));
    combo_->setItemData(addIndex_, styledFont(combo_->font(), false, true), Qt::FontRole);
    manageIndex_ = combo_->count();
    combo_->addItem(texts_.value(ManageItem));
    combo_->setItemData(manageIndex_, styledFont(combo_->font(), false, true), Qt::FontRole);

    if (combo_->currentIndex() != selected)
        combo_->setCurrentIndex(selected);
    lastIndex_ = combo_->currentIndex();

    // Runs after the selection is set, because the width follows the current text.
    fitComboToCurrentItem();
    combo_->recomputeMinimumPopupWidth();
    indexConnection_ = connect(combo_, qOverload<int>(&QComboBox::currentIndexChanged), this,
                               &QVUXBackgroundMapPicker::onPickerCurrentIndexChanged);
    combo_->setVisible(count >= 1);
    setUpdatesEnabled(true);
}

void QVUXBackgroundMapPicker::onPickerCurrentIndexChanged(int index)
{
    // The index is -1 when the combo has no selection.
    if (index < 0)
        return;
    if (index == 0) {
        lastIndex_ = 0;
        currentMap_.setId({});
        if (store_)
            store_->setLastBackgroundMap({});
        refill();
        emit noBackgroundMapPicked();
    } else if (index == addIndex_ || index == manageIndex_) {
        // The earlier choice returns before the signal, so a listener that opens a dialog does not
        // leave a command entry selected behind it.
        selectQuietly(lastIndex_);
        if (index == addIndex_)
            emit addBackgroundMapPicked();
        else
            emit manageBackgroundMapsPicked();
    } else if (store_) {
        lastIndex_ = index;
        const QVUXBackgroundMap map = store_->backgroundMap(combo_->itemData(index).toUuid());
        // The store may have dropped the map since the last refill; then nothing is remembered and
        // no signal is sent.
        if (map.isNull())
            return;
        currentMap_ = map;
        store_->setLastBackgroundMap(map.id());
        refill();
        emit backgroundMapPicked(currentMap_);
    }
}

void QVUXBackgroundMapPicker::selectQuietly(int index)
{
    const QSignalBlocker blocker(combo_);
    if (index >= 0 && index < combo_->count())
        combo_->setCurrentIndex(index);
}

QString QVUXBackgroundMapPicker::elidedName(const QString &name) const
{
    const QFontMetrics metrics(combo_->font());
    const int fullWidth = metrics.horizontalAdvance(QString(kNameWidthInDigits, '5'));
    // The icon and arrow share the width. If 50 digits take 400 pixels, the icon 32 and the arrow
    // 20, a name wider than 348 pixels is shortened in the middle; refill() keeps the full name as
    // tool tip.
    return metrics.elidedText(name, Qt::ElideMiddle, fullWidth - iconWidth() - arrowWidth());
}

void QVUXBackgroundMapPicker::fitComboToCurrentItem()
{
    const int textWidth = QFontMetrics(combo_->font()).horizontalAdvance(combo_->currentText());
    const int height = std::max(combo_->sizeHint().height(), 0);
    // With an arrow of 20 and an icon of 32 pixels the frame is 62. A text of 100 pixels then
    // allows widths from 62 to 162, so a narrow tool bar can squeeze the text away, while the
    // height is fixed.
    const int frame = arrowWidth() + kComboPadding + iconWidth();
    combo_->setMinimumSize(frame, height);
    combo_->setMaximumSize(frame + textWidth, height);
}

int QVUXBackgroundMapPicker::iconWidth() const
{
    return pixmapIcon(":/images/background_map.png", QIcon::Normal)
        .actualSize(kIconSize, QIcon::Normal, QIcon::Off)
        .width();
}

int QVUXBackgroundMapPicker::arrowWidth() const
{
    if (!combo_->style())
        return kFallbackArrowWidth;
    QStyleOptionComboBox option;
    option.initFrom(combo_);
    const QRect arrow = combo_->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                        QStyle::SC_ComboBoxArrow, combo_);
    // A style may report no arrow rectangle; the fallback keeps room for one.
    return arrow.isNull() ? kFallbackArrowWidth : arrow.width();
}
