#pragma once

#include "settings/backgroundmaps/QVUXBackgroundMap.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QVUXBackgroundMapSettings;
class QVUXComboBox;

/// A compact combo box for a host's tool bar: the stored background maps between an entry that
/// turns the map off and two entries that ask to add or manage maps. A pick is remembered in the
/// store as the last map and reported by a signal; the two command entries only send signals and
/// never stay selected. Over an empty store the picker shows nothing.
class VUXPROMPTER_EXPORT QVUXBackgroundMapPicker : public QWidget
{
    Q_OBJECT

public:
    /// The entries whose texts can be changed.
    enum PickerItemType { OffItem = 0, AddItem = 1, ManageItem = 2 };

    /// \a store may be null, and must otherwise outlive the picker or be deleted as a QObject.
    explicit QVUXBackgroundMapPicker(QVUXBackgroundMapSettings *store, QWidget *parent = nullptr);
    ~QVUXBackgroundMapPicker() override;

    /// Shows \a map as chosen, without storing it or sending a signal.
    void setCurrentBackgroundMap(const QVUXBackgroundMap &map);
    QVUXBackgroundMap currentBackgroundMap() const { return currentMap_; }

    void setText(PickerItemType type, const QString &text);
    QString text(PickerItemType type) const { return texts_.value(type); }

    /// Shows the map that the store remembers as chosen last.
    void setToLastBackgroundMap();

signals:
    void noBackgroundMapPicked();
    void backgroundMapPicked(const QVUXBackgroundMap &map);
    void addBackgroundMapPicked();
    void manageBackgroundMapsPicked();

private:
    void refill();
    void onPickerCurrentIndexChanged(int index);
    void selectQuietly(int index);
    QString elidedName(const QString &name) const;
    void fitComboToCurrentItem();
    int iconWidth() const;
    int arrowWidth() const;

    QPointer<QVUXComboBox> combo_;
    QPointer<QVUXBackgroundMapSettings> store_;
    QVUXBackgroundMap currentMap_;
    int lastIndex_ = -1;
    int addIndex_ = -1;
    int manageIndex_ = -1;
    QHash<PickerItemType, QString> texts_;
    QMetaObject::Connection indexConnection_;
};
