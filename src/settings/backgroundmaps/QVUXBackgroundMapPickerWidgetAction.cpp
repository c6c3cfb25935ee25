/*
 * Makes one picker for each host widget and passes picks and texts between them. A pick in one
 * picker is first shown in the others through setCurrentBackgroundMap(), which emits nothing and
 * so cannot loop back, and is then reported by the action's own signal. The set of live pickers
 * holds plain pointers, so a picker must leave it as soon as it is deleted or handed over for
 * deletion.
 */
#include "settings/backgroundmaps/QVUXBackgroundMapPickerWidgetAction.h"

#include "settings/backgroundmaps/QVUXBackgroundMapSettings.h"

QVUXBackgroundMapPickerWidgetAction::QVUXBackgroundMapPickerWidgetAction(
    QVUXBackgroundMapSettings *store, QObject *parent)
    : QWidgetAction(parent)
    , store_(store)
    , currentMap_(store->backgroundMap(store->lastBackgroundMap()))
{
    // The qualification is needed because the two-argument setText() of this class hides the one
    // inherited from QAction.
    QAction::setText(tr("Background Map Picker"));
    setObjectName("Background Map Picker Widget Action");
}

// Without the disconnect, each dying picker's destroyed signal would run the lambda from
// createWidget() on a pickers_ set that no longer exists.
QVUXBackgroundMapPickerWidgetAction::~QVUXBackgroundMapPickerWidgetAction()
{
    // The base deletes the pickers after this class's members are gone.
    for (QVUXBackgroundMapPicker *picker : qAsConst(pickers_))
        disconnect(picker, nullptr, this, nullptr);
}

void QVUXBackgroundMapPickerWidgetAction::setCurrentBackgroundMap(const QVUXBackgroundMap &map)
{
    currentMap_ = map;
    for (QVUXBackgroundMapPicker *picker : qAsConst(pickers_))
        picker->setCurrentBackgroundMap(map);
}

void QVUXBackgroundMapPickerWidgetAction::setText(QVUXBackgroundMapPicker::PickerItemType type,
                                                  const QString &text)
{
    // Kept as well as passed on, so that pickers created later get the text too.
    texts_[type] = text;
    for (QVUXBackgroundMapPicker *picker : qAsConst(pickers_))
        picker->setText(type, text);
}

QString
QVUXBackgroundMapPickerWidgetAction::text(QVUXBackgroundMapPicker::PickerItemType type) const
{
    // Which picker answers does not matter, since setText() gives all of them the same text.
    return pickers_.isEmpty() ? QString() : (*pickers_.begin())->text(type);
}

QWidget *QVUXBackgroundMapPickerWidgetAction::createWidget(QWidget *parent)
{
    auto *picker = new QVUXBackgroundMapPicker(store_, parent);
    pickers_.insert(picker);
    picker->setCurrentBackgroundMap(currentMap_);
    // Only texts that were changed are in the hash; the other entries keep the picker's own
    // defaults.
    for (auto it = texts_.begin(); it != texts_.end(); ++it)
        picker->setText(it.key(), it.value());

    connect(picker, &QVUXBackgroundMapPicker::backgroundMapPicked, this,
            [this, picker](const QVUXBackgroundMap &map) {
                showInOtherPickers(picker, map);
                emit backgroundMapPicked(map);
            });
    connect(picker, &QVUXBackgroundMapPicker::noBackgroundMapPicked, this, [this, picker] {
        // A null map makes the other pickers select their off entry.
        showInOtherPickers(picker, {});
        emit noBackgroundMapPicked();
    });
    connect(picker, &QVUXBackgroundMapPicker::addBackgroundMapPicked, this,
            &QVUXBackgroundMapPickerWidgetAction::addBackgroundMapPicked);
    connect(picker, &QVUXBackgroundMapPicker::manageBackgroundMapsPicked, this,
            &QVUXBackgroundMapPickerWidgetAction::manageBackgroundMapsPicked);
    // A tool bar may delete its widget without asking the action.
    connect(picker, &QObject::destroyed, this, [this, picker] { pickers_.remove(picker); });
    return picker;
}

void QVUXBackgroundMapPickerWidgetAction::deleteWidget(QWidget *widget)
{
    // The base class hides the widget and deletes it later, so it leaves the set now and gets no
    // more updates. The destroyed handler then finds nothing to remove.
    pickers_.remove(static_cast<QVUXBackgroundMapPicker *>(widget));
    QWidgetAction::deleteWidget(widget);
}

void QVUXBackgroundMapPickerWidgetAction::showInOtherPickers(const QVUXBackgroundMapPicker *sender,
                                                             const QVUXBackgroundMap &map)
{
    for (QVUXBackgroundMapPicker *picker : qAsConst(pickers_)) {
        // The sender has already updated itself and the store before emitting.
        if (picker != sender)
            picker->setCurrentBackgroundMap(map);
    }
}
