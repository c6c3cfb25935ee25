#pragma once

#include "platform/paramdef/PublishedParameter.h"
#include "platform/paramdef/ValueTypes.h"
#include "platform/widgets/delegates/QVUXStyledItemDelegate.h"
#include "vuxprompter_export.h"

#include <QPersistentModelIndex>
#include <QPointer>

#include <memory>

class QKeyEvent;
class QVUXParameter;

namespace ui::param::def {
class IUIContext;
struct Parameter;
} // namespace ui::param::def
namespace ui::param::model {
class Form;
class Parameter;
} // namespace ui::param::model

/// Shows and edits the cells of a column as values of one parameter. A cell holds the stored value
/// in its edit role; the delegate keeps ItemRole::ValueKind and ItemRole::Valid up to date.
///
///     table->setItemDelegateForColumn(1, QVUXParameterDelegate::createParameterDelegate(
///         context, "GUI INT WIDTH Width", SupportedValueType::UserParameter, table));
class VUXPROMPTER_EXPORT QVUXParameterDelegate : public QVUXStyledItemDelegate
{
    Q_OBJECT

public:
    /// What the cells of a GUI line accept on top of what the line and the context offer.
    struct Options
    {
        ui::param::def::SupportedValueTypes valueTypes = {};
        bool conditionals = false;
        bool abort = false;
        /// False takes the creation of user parameters out of the value menu.
        bool allowCreate = true;
    };

    /// Works on a copy of the parameter. The context may be null.
    QVUXParameterDelegate(ui::param::def::IUIContext *context,
                          const ui::param::model::Parameter &parameter, QObject *parent);
    ~QVUXParameterDelegate() override;

    /// A QVUXMultiParameterDelegate for a multi-parameter.
    static QVUXParameterDelegate *
    createParameterDelegate(ui::param::def::IUIContext *context,
                            const ui::param::def::Parameter &definition, bool allowCreate,
                            QObject *parent);
    static QVUXParameterDelegate *
    createParameterDelegate(ui::param::def::IUIContext *context, const QString &guiLine,
                            ui::param::def::SupportedValueTypes valueTypes, QObject *parent);
    static QVUXParameterDelegate *createParameterDelegate(ui::param::def::IUIContext *context,
                                                          const QString &guiLine,
                                                          const Options &options, QObject *parent);

    /// The delegate's own form, in cell mode.
    ui::param::model::Form *query() const { return form_.get(); }
    /// The hidden widget that decides how cells look, and of whose parameter each editor gets a
    /// copy. Null when the definition did not parse or has no widget; the cells are then plain
    /// text.
    QVUXParameter *parameter() const { return template_.get(); }
    /// The same, made ready for one cell.
    virtual QVUXParameter *parameter(const QModelIndex &index) const;
    /// The user parameters that were created from the editors.
    const QList<ui::param::def::PublishedParameter> &getCreatedParameters() const;

    virtual void refreshCellValidity(QAbstractItemModel *model, const QModelIndex &index) const;

    void setIncludeNoOpInMainMenu(bool include) { includeNoOpInMainMenu_ = include; }
    /// On at first: a check box parameter is a centred box that toggles without an editor.
    void setCheckboxesAlwaysVisibleCenteredNoText(bool on) { centredCheckBoxes_ = on; }
    bool isShowCheckboxOnly() const;
    /// On at first: a disabled cell reads "<Unused>".
    void showUnusedOnDisabled(bool on) { showUnusedOnDisabled_ = on; }
    /// While on, null reads "<Null Or Missing>".
    void setOldAttributeMapper(bool on) { oldAttributeMapper_ = on; }
    void setShowCellIcon(bool on);
    void doNotShowCellIcon(ui::param::def::ValueTypes kinds) { iconKinds_ &= ~kinds; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    using QVUXStyledItemDelegate::setModelData;

protected:
    QVUXParameterDelegate(ui::param::def::IUIContext *context,
                          const ui::param::def::Parameter &definition, bool allowCreate,
                          QObject *parent);
    QVUXParameterDelegate(ui::param::def::IUIContext *context, const QString &guiLine,
                          const Options &options, QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    /// Makes the cell look like the value that the widget shows.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index,
                         const QVUXParameter &widget) const;

    /// A widget for a parameter of the delegate's form.
    QVUXParameter *createQParam(ui::param::model::Parameter &parameter, QWidget *parent) const;
    static void applyCellLook(QVUXParameter &editor);

    bool isBeingEdited(const QModelIndex &index) const { return editor_ && editedCell_ == index; }
    void editEnded() const;
    void forceEditCommit();

private:
    QVUXParameterDelegate(std::shared_ptr<ui::param::model::Form> form, QObject *parent);
    void initialize(ui::param::model::Parameter *parameter);

    bool filterEditorKey(const QWidget *receiver, const QKeyEvent &key);
    void commitAndClose(EndEditHint hint);

    void initDisabledCell(QStyleOptionViewItem &option, const QVUXParameter &widget) const;
    QString cellText(const QVUXParameter &widget, bool withIcon) const;
    void paintCheckBox(QPainter &painter, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const;

    /// Shared with the editors, which their view may delete after the delegate.
    std::shared_ptr<ui::param::model::Form> form_;
    std::unique_ptr<QVUXParameter> template_;
    ui::param::def::ValueTypes iconKinds_;
    bool includeNoOpInMainMenu_ = true;
    bool centredCheckBoxes_ = true;
    bool showUnusedOnDisabled_ = true;
    bool oldAttributeMapper_ = false;

    // Only a QWidget while it is being destroyed, when its events are still filtered.
    mutable QPointer<QWidget> editor_;
    mutable QPersistentModelIndex editedCell_;
    mutable bool editorDataSet_ = false;
};
