#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "vuxprompter_export.h"

#include <QPointer>

#include <optional>

class QGridLayout;
class QVUXCheckBox;
class QVUXDisclosureGroupBox;

namespace ui::param::model {
class ValidateFields;
}

/// A titled box around other parameters of the form. It is plain, opens and closes, or has a check
/// box that switches its children on and off. A closed box shows when something inside it is
/// invalid.
class VUXPROMPTER_EXPORT QVUXParameterGroup : public QVUXParameter
{
    Q_OBJECT

public:
    /// The values of a disclosure group.
    static constexpr auto &sVuxGroupOpen = ui::param::def::kDisclosureOpen;
    static constexpr auto &sVuxGroupClosed = ui::param::def::kDisclosureClosed;
    /// Groups deeper than this are laid out inside the group at this depth: deeper nesting would
    /// exhaust the stack in Qt's size hints and grows slow long before.
    static constexpr int kDeepestNesting = 32;

    QVUXParameterGroup(ui::param::model::Parameter &parameter, QWidget *parent);

    QVUXDisclosureGroupBox *groupBox() const { return box_; }
    /// The grid of the children, to which callers may add widgets of their own.
    QGridLayout &getGroupLayout() const { return *grid_; }

    QStringList groupedParameters() const override;
    QStringList visibleGroupedParameters() const;
    /// The children that have a widget in the view; never the group itself, nor one around it.
    QList<QVUXParameter *> childWidgets() const;

    /// Shows the box even when it has no visible child.
    void forceGroupVisible();
    /// Shows the box, and fixes whether it takes spare height whatever its children say.
    void forceExpandable(bool expandable);
    /// The validator may be null and is not owned.
    void injectWidget(QWidget *widget, int row, int column, bool expandable,
                      ui::param::model::Validator *validator);

    /// A child that was hidden no longer makes the group invalid.
    void ignoreValidityOf(const QVUXParameter &child);

    void retranslateUi() override;
    void updateFromParameter() override;
    void updateFromParameterConfig() override;
    QString getCurrentGuiState() const override;
    void setCurrentGuiState(const QString &value, const QString &state) override;
    QString getDefaultGuiState() const override;
    void conserveHorizontalSpace() override;
    void enableParameter(bool enable, const QString &disabledToolTip) override;
    bool isVerticallyExpandable() const override;
    void layoutParameters() override;

    /// Leaves alone the children that an active parameter controls.
    virtual void enableChildren(bool enable);

public slots:
    void setValue(bool checked);
    void updateDisclosureValidity(bool isValid);
    void onDisclosureToggled(bool opened);
    void updateOpenCloseState();

protected:
    void setupUi() override;

    const ui::param::def::GroupSettings &settings() const;

private:
    void applyInitialOpenState();
    void applyDisclosureToken();
    void applyDynamicProperties();
    void updateValidators();
    void refitEnclosingViews();
    QString guiState(bool open) const;

    ui::param::model::ValidateFields *childValidators_;
    QVUXDisclosureGroupBox *box_;
    QGridLayout *grid_;
    /// Stands in for the box of an active group that has no visible child.
    QVUXCheckBox *separateCheckBox_ = nullptr;
    /// The members of childValidators_ that belong to children, as opposed to injected widgets.
    QList<QPointer<ui::param::model::Validator>> watchedValidators_;
    std::optional<bool> forcedExpandable_;
    bool forcedVisible_ = false;
    bool lastEnabled_ = true;
    bool defaultOpen_ = false;
};
