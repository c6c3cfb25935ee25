#pragma once

#include "vuxprompter_export.h"

#include <QFont>
#include <QWidget>

class QLabel;
class QToolButton;

/// Shows a font by its name and size, in itself, and lets the user pick another. Its currentFont
/// property can be bound to a setting.
class VUXPROMPTER_EXPORT QVUXOptionsFontWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QFont currentFont READ currentFont WRITE setCurrentFont NOTIFY fontChanged USER true)

public:
    /// What the picker offers besides the family.
    enum EditOption { FamilyOnly = 0, SizeAndStyle = 1 };

    QVUXOptionsFontWidget(const QFont &font, int editOptions, QWidget *parent = nullptr);

    QFont currentFont() const { return font_; }
    void setCurrentFont(const QFont &font);

    /// The font of the translation log when the user has chosen none: the system's fixed-width
    /// font.
    static QFont defaultLogFont();

signals:
    void fontChanged(const QFont &font);

private:
    void choose();
    void showFont();

    QFont font_;
    int editOptions_;
    QLabel *sample_;
    QToolButton *browse_;
};
