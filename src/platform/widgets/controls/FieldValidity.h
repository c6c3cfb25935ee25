#pragma once

#include "vuxplatform_export.h"

#include <QObject>
#include <QPointer>

class QPainter;
class QRect;
class QWidget;

namespace ui::param::model {
class StringValidator;
class ValidateFields;
} // namespace ui::param::model

/// Tints and outlines @p rect as invalid. Translucent, so that the text stays legible on any
/// palette.
VUXPLATFORM_EXPORT void paintInvalidMark(QPainter &painter, const QRect &rect);

/// What line edits and combo boxes share: it feeds a field's text to its validator and keeps the
/// field's tool tip explaining the verdict.
class FieldValidity : public QObject
{
public:
    explicit FieldValidity(QWidget *field);
    ~FieldValidity() override;

    ui::param::model::StringValidator *validator() const;
    void setValidator(ui::param::model::StringValidator *validator, const QString &text);
    void registerWith(ui::param::model::ValidateFields *fields, const QString &text);
    void check(const QString &text);
    bool isMarked() const;

    void setHint(const QString &hint);
    QString disabledToolTip() const;
    void setDisabledToolTip(const QString &toolTip);

    /// To be called with every event of the field.
    void handleFieldEvent(const QEvent *event);

private:
    void refresh();

    QWidget *field_;
    QPointer<ui::param::model::StringValidator> validator_;
    QString hint_;
    QString disabledToolTip_;
    bool marked_ = false;
    bool settingToolTip_ = false;
};
