#pragma once

#include "platform/parammodel/validators/Validator.h"
#include "vuxplatform_export.h"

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
/// field's tool tip explaining the verdict. A plain member of its field, which every row of a form
/// has, and it follows the validator without a connection.
class FieldValidity final : private ui::param::model::ValidatorWatcher
{
public:
    explicit FieldValidity(QWidget *field);
    ~FieldValidity();
    FieldValidity(const FieldValidity &) = delete;
    FieldValidity &operator=(const FieldValidity &) = delete;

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
    void watchedVerdictChanged(ui::param::model::Validator *watched) override;
    void watchedDestroyed(ui::param::model::Validator *watched) override;
    void detach();
    void refresh();

    QWidget *field_;
    ui::param::model::StringValidator *validator_ = nullptr;
    QString hint_;
    QString disabledToolTip_;
    bool marked_ = false;
    bool settingToolTip_ = false;
};
