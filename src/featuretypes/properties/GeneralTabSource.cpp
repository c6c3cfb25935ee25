/*
 * Builds the reader's general form, with name, qualifier, reader and geometry above a checkable
 * merge group, and moves values between it and the schema. The constructor lays out the widgets,
 * then loads the schema's values, in an order that matters because change signals are already
 * connected by then. Edits stay in the widgets until applyChanges() puts old and new values side
 * by side into a record; the schema itself is only read here. Format, schema and owner may each be
 * null, and the steps that need them are then skipped or get an empty value.
 */
#include "featuretypes/properties/GeneralTabSource.h"

#include "featuretypes/properties/FeatureTypeProperties.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/formats/FormatUtil.h"
#include "platform/parammodel/validatefuncs/StringValidateFunc.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXSchema.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/formats/FormatHelp.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace model = ui::param::model;
using HelpType = model::FormatUtil::HelpContentType;

namespace {

/// Accepts what compiles as a regular expression.
class QVUXValidateRegularExpressionString : public model::StringValidateFunc
{
public:
    // Compiling the text is the whole test: "road.*" passes, while "road[" is refused with the
    // expression's own error text in the message.
    bool operator()(const QString &text, QString &message) const override
    {
        const QRegularExpression expression(text);
        if (expression.isValid())
            return true;
        return model::refuse(message, QCoreApplication::translate("GeneralTabSource",
                                                                  "Invalid regular expression - %1")
                                          .arg(expression.errorString()));
    }
};

// The buddy link lets a mnemonic in the text, such as the Q in "Table &Qualifier:", move the focus
// to the field.
QVUXLabel *caption(const QString &name, const QString &text, QWidget *buddy)
{
    auto *label = new QVUXLabel(name, text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(buddy);
    return label;
}

// A null format gives an empty name, so the help calls can be made without checking the format
// first.
QString shortName(const VUXFormat *format)
{
    return format ? format->format() : QString();
}

} // namespace

// The widgets are created without a parent. setupUi() must put each of them into a layout, which
// hands them to the page; one left out would have no owner.
GeneralTabSource::GeneralTabSource(VUXFormat *format, VUXSchema *schema,
                                   ui::param::def::IUIContext *context, QWidget *parent)
    : GeneralTab(format, schema, context, parent)
    , caseLabel_(new QVUXLabel("MergeFilterCaseSensitive", tr("Case-sensitive Filter:")))
    , nameEdit_(new QVUXLineEdit("FeatureTypeName"))
    , geometryEdit_(new QVUXLineEdit("GeometryType"))
    , readerEdit_(new QVUXLineEdit("Reader"))
    , readerHelpButton_(new QVUXPushButton("ReaderHelpButton", QString()))
    , qualifierEdit_(new QVUXLineEdit("DatabaseUserName"))
    , mergeBox_(new QVUXDisclosureGroupBox(tr("Merge Feature Type")))
    , filterEdit_(new QVUXLineEdit("MergeFilter"))
    , filterTypeCombo_(new QVUXComboBox("MergeFilterType"))
    , caseSensitiveCheck_(new QVUXCheckBox("MergeFilterCaseSensitive", QString()))
    , regexValidator_(new model::SingleStringValidator(this))
{
    regexValidator_->setFunction(std::make_unique<QVUXValidateRegularExpressionString>());
    regexValidator_->setOption(model::SingleStringValidator::AllowEmpty);
    setupUi();

    connect(nameEdit_, &QLineEdit::editingFinished, this,
            &GeneralTabSource::validateFeatureTypeName);
    connect(readerHelpButton_, &QPushButton::clicked, this, &GeneralTabSource::onDetails);
    readerHelpButton_->setEnabled(formatHasHelp(shortName(format_), HelpType::ReaderOverview));
    // The display-only fields are not validated: an empty geometry must not lock the dialog.
    nameEdit_->registerValidator(validateFields_);
    filterTypeCombo_->registerValidator(validateFields_);

    loadValues();
    // This must be set before the combo box is connected. A change to a type other than regular
    // expression puts savedValidator_ back on the filter field, so it has to hold the field's own
    // validator by then.
    savedValidator_ = filterEdit_->getVUXValidator();
    connect(filterTypeCombo_, &QComboBox::currentIndexChanged, this,
            &GeneralTabSource::setMergeFilter);

    // The filter text is set before the type, because selecting the regular expression type runs
    // setMergeFilter(), which hands the field's current text to the validator. In the other order
    // it would be given the text from before loading.
    if (schema_) {
        mergeBox_->setChecked(schema_->getMerge());
        mergeBox_->setIsOpen(schema_->getMerge());
        filterEdit_->setText(schema_->getMergeFilter());
        filterTypeCombo_->setCurrentIndex(
            filterTypeCombo_->findData(int(schema_->getMergeFilterType())));
        // An empty wildcard filter is shown as "*", which matches any name.
        if (schema_->getMergeFilter().isEmpty()
            && schema_->getMergeFilterType() == MergeFilterType::Wildcard)
            filterEdit_->setText("*");
        caseSensitiveCheck_->setChecked(schema_->getMergeFilterCaseSensitive());
    }
}

void GeneralTabSource::setupUi()
{
    // Without a format both flags are false, so the name is locked and the qualifier row is
    // hidden.
    const bool editable = format_ && format_->allowReaderFeatureTypeEditing();
    const bool database = format_ && format_->isDatabase();

    auto *generalBox = new QGroupBox(tr("General"));
    generalLayout_ = new QFormLayout(generalBox);
    generalLayout_->setRowWrapPolicy(QFormLayout::DontWrapRows);
    generalLayout_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *name = new QLabel;
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    name->setBuddy(nameEdit_);
    // The label gets no text here. It is kept in nameLabel_ and must be in place before
    // updateLabels() runs further down.
    nameLabel_ = name;
    nameEdit_->setEnabled(editable);
    generalLayout_->addRow(nameLabel_, nameEdit_);

    qualifierLabel_ = caption("DatabaseUserLabel", tr("Table &Qualifier:"), qualifierEdit_);
    generalLayout_->addRow(qualifierLabel_, qualifierEdit_);
    qualifierLabel_->setVisible(database);
    qualifierEdit_->setVisible(database);
    qualifierEdit_->setEnabled(editable);

    readerHelpButton_->setIcon(QVUXResourceManager::getIcon(":/images/info.png"));
    readerHelpButton_->setAccessibleName(tr("Reader Help"));
    readerEdit_->setEnabled(false);
    auto *readerRow = new QHBoxLayout;
    readerRow->addWidget(readerEdit_);
    readerRow->addWidget(readerHelpButton_);
    generalLayout_->addRow(caption("ReaderTypeLabel", tr("&Reader:"), readerEdit_), readerRow);

    geometryEdit_->setEnabled(false);
    generalLayout_->addRow(caption("GeometryTypeLabel", tr("Allowed Geometries:"), geometryEdit_),
                           geometryEdit_);
    generalLayout_->addRow(mergeBox_);
    updateLabels();

    mergeBox_->setCheckable(true);
    mergeBox_->setChecked(true);
    mergeLayout_ = new QFormLayout;
    mergeLayout_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mergeLayout_->addRow(caption("MergeFilterLabel", tr("Merge Filter:"), filterEdit_),
                         filterEdit_);
    // Each entry carries its enum value as data. Loading and applying go by that data rather than
    // by position, so the entries can be reordered or translated freely.
    filterTypeCombo_->addItem(tr("Exact Match"), int(MergeFilterType::Exact));
    filterTypeCombo_->addItem(tr("Regular Expression"), int(MergeFilterType::RegularExpression));
    filterTypeCombo_->addItem(tr("Wildcard"), int(MergeFilterType::Wildcard));
    mergeLayout_->addRow(caption("MergeFilterTypeLabel", tr("Filter Type:"), filterTypeCombo_),
                         filterTypeCombo_);
    // The case row is a nested grid that spans the form, so the form's label alignment and
    // wrapping do not reach its label. That is why the label is aligned by hand here and again in
    // conserveHorizontalSpace().
    auto *caseGrid = new QGridLayout;
    caseLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caseLabel_->setBuddy(caseSensitiveCheck_);
    caseSensitiveCheck_->setAccessibleName(caseLabel_->text());
    caseGrid->addWidget(caseLabel_, 0, 0);
    caseGrid->addWidget(caseSensitiveCheck_, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    caseGrid->setColumnStretch(1, 1);
    mergeLayout_->addRow(caseGrid);
    mergeBox_->setLayout(mergeLayout_);

    auto *page = new QVBoxLayout(this);
    page->addWidget(generalBox);
    page->addWidget(stack_);
    page->addStretch();

    // textChanged also fires when code sets a text, so loading values emits parameterChanged too,
    // not only typing. The merge box was checked above, before its connection, and so emits
    // nothing for that.
    for (QVUXLineEdit *edit : {nameEdit_, geometryEdit_, readerEdit_, qualifierEdit_, filterEdit_})
        connect(edit, &QLineEdit::textChanged, this, &GeneralTab::parameterChanged);
    connect(mergeBox_, &QGroupBox::toggled, this, &GeneralTab::parameterChanged);
    connect(filterTypeCombo_, &QComboBox::currentTextChanged, this, &GeneralTab::parameterChanged);
    connect(caseSensitiveCheck_, &QCheckBox::stateChanged, this, &GeneralTab::parameterChanged);
    // The owner is looked up when the box is toggled, not when the connection is made, so one that
    // is set after construction is still told.
    connect(mergeBox_, &QGroupBox::toggled, this, [this](bool on) {
        if (owner_)
            owner_->notifyMergeEnabled(on);
    });
}

void GeneralTabSource::loadValues()
{
    if (!schema_)
        return;
    nameEdit_->setText(schema_->getName());
    updateGeometry();
    if (format_) {
        readerEdit_->setText(format_->description());
        readerEdit_->setToolTip(model::FormatUtil::instance()->longName(format_->format()));
    }
    if (format_ && format_->isDatabase()) {
        nameEdit_->setText(schema_->getName());
        // A database format has its own qualifier field, so name and qualifier are shown apart.
        qualifierEdit_->setText(schema_->getNameQualifier());
    } else if (!qualifierEdit_->text().isEmpty()) {
        // Without a database the qualifier field is hidden, so a qualifier left in it is moved
        // into the name: "dbo" and "roads" become "dbo.roads". Clearing the field afterwards keeps
        // qualifiedName() from adding the prefix a second time.
        nameEdit_->setText(qualifierEdit_->text() + "." + schema_->getName());
        qualifierEdit_->clear();
    }
}

void GeneralTabSource::updateGeometry()
{
    if (schema_)
        geometryEdit_->setText(schema_->getGeometryType());
}

// Swaps the filter's validator to suit the chosen type. The regular expression validator belongs
// to validateFields_ only while that type is selected; otherwise a filter such as "*", fine as a
// wildcard but invalid as an expression, would still count as an error.
void GeneralTabSource::setMergeFilter()
{
    if (filterTypeCombo_->currentData().toInt() == int(MergeFilterType::RegularExpression)) {
        // The combo box signals only real index changes and has one regular expression entry, so
        // this branch does not run twice in a row and cannot save regexValidator_ as the validator
        // to restore.
        savedValidator_ = filterEdit_->getVUXValidator();
        filterEdit_->setVUXValidator(regexValidator_);
        regexValidator_->setString(filterEdit_->text());
        validateFields_->add(regexValidator_);
    } else {
        validateFields_->remove(regexValidator_);
        filterEdit_->setVUXValidator(savedValidator_);
    }
}

QString GeneralTabSource::qualifiedName() const
{
    const QString qualifier = qualifierEdit_->text();
    // The dot is added only when there is a qualifier: "dbo" and "roads" give "dbo.roads", while
    // "roads" alone stays as it is.
    return qualifier.isEmpty() ? nameEdit_->text() : qualifier + "." + nameEdit_->text();
}

void GeneralTabSource::applyChanges(VUXSchema *schema, int whichProperties,
                                    FeatureTypeGeneralInfo *record)
{
    // A record of another kind, or a null one, fails the cast and is left untouched.
    auto *info = dynamic_cast<FeatureTypeGeneralSourceInfo *>(record);
    if (!info || !schema)
        return;
    info->whichProperties = whichProperties;
    if (format_ && format_->isDatabase()) {
        info->oldQualifier = schema->getNameQualifier();
        // For a database both qualifiers are filled even when the property is not flagged; the new
        // one then repeats the old, so comparing them shows no change.
        info->newQualifier =
            info->has(FeatureTypeProperty::Qualifier) ? qualifierEdit_->text() : info->oldQualifier;
    }
    if (info->has(FeatureTypeProperty::Name)) {
        info->oldName = schema->getName();
        info->newName = nameEdit_->text();
    }
    // Merge is a single property: one flag covers the switch, the filter, its type and its case
    // setting, and they are recorded together.
    if (info->has(FeatureTypeProperty::Merge)) {
        info->oldMerge = schema->getMerge();
        info->oldFilter = schema->getMergeFilter();
        info->oldFilterType = int(schema->getMergeFilterType());
        info->oldCaseSensitive = schema->getMergeFilterCaseSensitive();
        info->newMerge = mergeBox_->isChecked();
        info->newFilter = filterEdit_->text();
        info->newFilterType = filterTypeCombo_->currentData().toInt();
        info->newCaseSensitive = caseSensitiveCheck_->isChecked();
    }
}

void GeneralTabSource::validateFeatureTypeName()
{
    if (!owner_)
        return;
    const QString legal = owner_->validateFeatureTypeName(format_, nameEdit_->text());
    // The text is replaced only if the owner corrected it, since setting it would move the cursor
    // and clear the undo history. Setting it does not emit editingFinished, so this slot is not
    // started again.
    if (legal != nameEdit_->text())
        nameEdit_->setText(legal);
}

void GeneralTabSource::onDetails()
{
    showFormatHelp(shortName(format_), HelpType::ReaderOverview, this);
}

void GeneralTabSource::conserveHorizontalSpace()
{
    GeneralTab::conserveHorizontalSpace();
    generalLayout_->setRowWrapPolicy(QFormLayout::WrapAllRows);
    mergeLayout_->setRowWrapPolicy(QFormLayout::WrapAllRows);
    caseLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void GeneralTabSource::showEvent(QShowEvent *event)
{
    GeneralTab::showEvent(event);
    // With space conserved, the labels stand above their fields, so lining them up in a column is
    // skipped.
    if (!conserveSpace_)
        QVUXLabel::alignLabels(this);
    autoTabOrder(this);
    // A disabled name field cannot take the focus, so it is left alone even when it is the
    // parameter asked for. Selecting the text lets typing replace the name at once.
    if (nameEdit_->isEnabled() && focusParameter_ == "ftp_feature_type_name") {
        nameEdit_->setFocus();
        nameEdit_->selectAll();
    }
}
