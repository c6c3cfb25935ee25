#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "vuxprompter_export.h"

/// A whole reader or writer as one parameter of a form, edited in an embedded QVUXFormatPrompt.
/// The value is a comma list in which all but the format is encoded:
///
///     METAFILE,format,DATASET,datasets,COORDSYS,name,RUNTIME_MACROS,settings,IDLIST,ids
class VUXPROMPTER_EXPORT QVUXParameterFormatPrompt : public QVUXParameter
{
    Q_OBJECT

public:
    QVUXParameterFormatPrompt(ui::param::model::Parameter &parameter, QWidget *parent);
    ~QVUXParameterFormatPrompt() override;

    QVUXFormatPrompt *formatPrompt() const { return prompt_; }

    virtual QString format() const;
    virtual QString dataset() const;
    virtual QStringList directives() const;
    /// False for a format without settings.
    virtual bool isSettingBoxValid() const;

    void retranslateUi() override {}

public slots:
    void changeParameterValue();
    void synchValidator();

protected:
    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
    ui::param::model::SingleStringValidator *createLiteralValidator() override;
    void updateFromLiteralParameterValue() override;
    void updateFromUserInputLiteralValue(const QString &text) override;

    /// Whether the parameter names neither a format nor a dataset.
    bool emptyValue() const;
    QString valueInFormatPrompt() const;

private:
    void createPrompt();
    void applyOptions();
    void connectSignals();
    void disconnectSignals();

    QHash<QString, QString> valueParts() const;
    bool isDatasetEncoded() const;
    void clearPrompt();
    void loadPrompt(const QHash<QString, QString> &parts);
    void loadDataset(const QString &encoded);
    void loadIdList(const QStringList &ids);

    const bool isWriter_;
    const ui::param::def::FormatPromptSettings options_;
    QVUXFormatPrompt *prompt_ = nullptr;
};
