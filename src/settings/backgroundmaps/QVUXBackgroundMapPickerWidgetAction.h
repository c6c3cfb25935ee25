#pragma once

#include "platform/widgets/actions/QVUXAction.h"
#include "settings/backgroundmaps/QVUXBackgroundMapPicker.h"

#include <QSet>
#include <QWidgetAction>

/// A tool-bar action that puts a background-map picker into each tool bar or menu that holds it
/// and keeps all of them on the same map.
///
///     auto *action = new QVUXBackgroundMapPickerWidgetAction(store, window);
///     toolBar->addAction(action);
///     connect(action, &QVUXBackgroundMapPickerWidgetAction::backgroundMapPicked, ...);
class VUXPROMPTER_EXPORT QVUXBackgroundMapPickerWidgetAction : public QWidgetAction,
                                                               public IVUXUpdatableAction
{
    Q_OBJECT

public:
    /// \a store must not be null.
    QVUXBackgroundMapPickerWidgetAction(QVUXBackgroundMapSettings *store,
                                        QObject *parent = nullptr);
    ~QVUXBackgroundMapPickerWidgetAction() override;

    /// The map that pickers made from now on start on; every picker shows it at once.
    void setCurrentBackgroundMap(const QVUXBackgroundMap &map);
    QVUXBackgroundMap currentBackgroundMap() const { return currentMap_; }

    void setText(QVUXBackgroundMapPicker::PickerItemType type, const QString &text);
    /// The text of one of the pickers; empty while there is none.
    QString text(QVUXBackgroundMapPicker::PickerItemType type) const;

    void updateState() override {}

signals:
    void noBackgroundMapPicked();
    void backgroundMapPicked(const QVUXBackgroundMap &map);
    void addBackgroundMapPicked();
    void manageBackgroundMapsPicked();

protected:
    QWidget *createWidget(QWidget *parent) override;
    void deleteWidget(QWidget *widget) override;

private:
    void showInOtherPickers(const QVUXBackgroundMapPicker *sender, const QVUXBackgroundMap &map);

    QPointer<QVUXBackgroundMapSettings> store_;
    QSet<QVUXBackgroundMapPicker *> pickers_;
    QHash<QVUXBackgroundMapPicker::PickerItemType, QString> texts_;
    QVUXBackgroundMap currentMap_;
};
