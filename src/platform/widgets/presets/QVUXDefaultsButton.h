#pragma once

#include "vuxplatform_export.h"

#include <QPushButton>

class QVUXIDefaultsReceiver;

/// The "Presets" button, whose menu saves, loads and deletes named sets of a receiver's values.
class VUXPLATFORM_EXPORT QVUXDefaultsButton : public QPushButton
{
    Q_OBJECT

public:
    /// @p receiver must live as long as the button is in use.
    explicit QVUXDefaultsButton(QVUXIDefaultsReceiver *receiver, QWidget *parent = nullptr);

private:
    void fillMenu();
    void savePreset();
    void loadPreset(const QString &id);
    void deletePreset(const QString &name, const QString &id);

    QVUXIDefaultsReceiver *receiver_;
};
