#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "platform/widgets/controls/QVUXComboBoxModel.h"

class QVUXComboBox;

namespace ui::param::model {
class StringListValidateFunc;
}

/// Picks one value out of a list. Entries show a display text and store a value; they come from
/// the definition's choice list and choice set or, failing those, from getChoices().
///
/// With dropdown settings only an entry can be picked; with any others a value can be typed too.
class VUXPROMPTER_EXPORT QVUXParameterChoice : public QVUXParameter
{
    Q_OBJECT

public:
    using ChoiceElements = QList<ui::param::def::ChoiceElement>;

    struct LookupItem
    {
        QString value;
        QString display;
    };

    /// A subclass passes false for `setUp`, and calls setupUi() when its own members exist.
    QVUXParameterChoice(ui::param::model::Parameter &parameter, QWidget *parent, bool setUp = true);

    QVUXComboBox *comboBox() const { return comboBox_; }
    /// Selects the entry for a value and answers whether there is one.
    bool setIndexByValue(const QString &value);
    /// Replaces the choices; `update` also shows the parameter's value again.
    void setConfigChoices(const QStringList &choices, bool update);
    /// Switch translation off for choices that are data, such as column names.
    void setTranslateChoices(bool translate);

    /// The configuration of a lookup choice. Empty when the lists differ in length.
    static QString createConfigString(const QStringList &values, const QStringList &displayTexts);
    static QString createConfigString(const QList<LookupItem> &items);

    void retranslateUi() override;
    void updateFromParameterConfig() override;
    void setDisabledToolTip(const QString &toolTip) override;
    QIcon currentIcon(ValueTypes types) const override;
    QString localizedDisplayText(const QString &text) const override;

signals:
    void popupAboutToBeShown();

protected:
    /// Fills the combo box anew. An override that adds entries blocks the combo box's signals.
    virtual void loadChoices();
    /// Entries for a widget to which neither the choice list nor the choice set gives any.
    virtual ChoiceElements getChoices(bool &translate);
    /// The user picked an entry.
    virtual void changeParameterValue(int index);

    /// Appends entries, behind a separator if there are some already.
    void addChoiceSet(const ChoiceElements &elements, bool translate, bool &hasEmptyValue);
    bool setIndexByValue(const QString &value, bool silent);
    /// Selects an entry and leaves the model alone; answers whether the selection moved.
    bool selectQuietly(int index);
    void validateShownText();
    /// Has the choice submenu follow the combo box's entries.
    void initializeChoiceMenu();
    /// Opens the text or arithmetic editor.
    bool doEditDialog();
    using QVUXParameter::doEditDialog;

    bool isEditable() const { return editable_; }
    void setCaseSensitive() { caseSensitive_ = true; }
    /// Installs a combo box of another class. Call it before setupUi().
    void setComboBox(QVUXComboBox *comboBox);
    /// The value menu's list of entries, or null.
    QMenu *choiceMenu() const { return choiceMenu_; }
    /// Makes that submenu; the caller places it in the value menu.
    QMenu *createChoiceMenu(const QString &title, QMenu *valueMenu);
    /// The check that accepts the entries' texts, or null.
    ui::param::model::StringListValidateFunc *choiceListValidator() const
    {
        return choiceListValidator_;
    }
    /// Names the check that loadChoices() keeps filled. Takes no ownership.
    void setChoiceListValidator(ui::param::model::StringListValidateFunc *validator);

    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    void addValidationFunctions(ui::param::model::MultiStringValidateFunc *functions) override;
    void updateFromLiteralParameterValue() override;
    void updateFromUserInputLiteralValue(const QString &text) override;

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class EntryKind { Plain, Attribute };

    void appendEntries(const ChoiceElements &elements, bool translate, bool &hasEmptyValue,
                       EntryKind kind);
    void appendAllEntries();
    void appendChoiceSetEntries(bool &hasEmptyValue);
    QVUXComboBoxModel &entries() const;
    /// @p namesAttribute tells whether the entry shows the attribute that @p display refers to.
    QVUXComboBoxModel::Entry makeEntry(const ui::param::def::ChoiceElement &element,
                                       QString display, bool &namesAttribute);
    /// Has the choice-list validator accept the texts of new entries.
    void acceptTexts(const std::vector<QVUXComboBoxModel::Entry> &batch, EntryKind kind);
    int appendUnknownEntry(const QString &value);
    void fillChoiceMenu();
    void pickEntry(const QString &text);
    int findIndex(const QString &text) const;
    const ui::param::def::ChoiceElement *definitionChoice(const QString &value) const;
    QString editorTextAt(int index) const;
    bool showEntry(int index, const QString &value);
    bool showTypedValue(const QString &value);
    bool setEditorText(const QString &text);

    QVUXComboBox *comboBox_ = nullptr;
    QMenu *choiceMenu_ = nullptr;
    ui::param::model::StringListValidateFunc *choiceListValidator_ = nullptr;
    const bool editable_;
    bool caseSensitive_ = false;
    bool translateChoices_ = true;
    bool choiceMenuBuilt_ = false;
    bool showingModelValue_ = false;
};
