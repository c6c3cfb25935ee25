/*
 * Holds one working font that the controls edit and the sample shows, with getFont() as the only
 * public way to create the dialog.
 */
#pragma once

#include "platform/paramdef/Parameter.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxplatform_export.h"

#include <optional>

class QCheckBox;
class QLineEdit;

/// A font dialog that offers only the aspects that a parameter's settings include.
class VUXPLATFORM_EXPORT QVUXFontDialog : public QVUXDialog
{
    Q_OBJECT

public:
    /// Nothing when cancelled.
    static std::optional<QFont>
    getFont(const QFont &initial, const ui::param::def::FontSettings &settings, QWidget *parent);

private:
    // Gives ScopedDialog access to the private constructor.
    template<typename>
    friend class ScopedDialog;

    QVUXFontDialog(const QFont &initial, const ui::param::def::FontSettings &settings,
                   QWidget *parent);

    QWidget *createFamilyBox();
    QWidget *createSizeBox();
    // The last argument is the QFont setter that the box drives, such as &QFont::setBold.
    QCheckBox *createSwitch(const QString &text, bool on, void (QFont::*set)(bool));
    void updateSample();

    // The result once the dialog is accepted.
    QFont font_;
    QLineEdit *sample_;
};
