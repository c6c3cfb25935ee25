#pragma once

#include "editors/xquery/XsdSampler.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QStringList>

/// What one pass of the sample generator gives.
struct XmlSampleResult
{
    enum Outcome { Generated = 0, Failed = 1, FurtherInput = 2 };

    /// 1 when the user accepted the generator's form.
    int accepted = 0;
    int outcome = Failed;
    QString sampleText;
    /// With FurtherInput: the elements to choose from, and the path of each.
    QStringList elementNames;
    QStringList elementPaths;
    QString errorCode;
    /// The form's values, to show it again with.
    QHash<QString, QString> parameterValues;
};

/// The "Generate..." button of a code dialog: it asks for an XML schema and options, and
/// replaces the dialog's text with a sample document of that schema.
class VUXPROMPTER_EXPORT XmlSampleGeneratorButton : public QVUXPushButton
{
    Q_OBJECT

public:
    using Values = QHash<QString, QString>;
    /// What makes the sample on the worker thread, XsdSampler::generate unless set otherwise.
    using Sampler = std::function<XmlSample(const XmlSampleOptions &, const XsdSampler::Fetch &,
                                            const XsdSampler::Stop &)>;

    explicit XmlSampleGeneratorButton(QWidget *parent = nullptr);

    /// One pass: the form, then the sample. `remembered` fills the form.
    static XmlSampleResult generateSample(QWidget *codeDialog, const Values &remembered,
                                          const QString &elementPath);
    static void buildParameterLines(const Values &remembered, const QString &elementPath,
                                    QStringList &lines);
    /// The path of the element that the user chooses; empty when none is chosen.
    static QString choosePath(QWidget *parent, const QString &errorCode, const QStringList &names,
                              const QStringList &paths);
    static QString chooseElement(QWidget *parent, const QString &errorCode,
                                 const QStringList &names);
    /// Puts `sampler` in the place of XsdSampler::generate, or puts that back when it is empty;
    /// for a test that needs work that lasts until it is cancelled.
    static void setSampler(Sampler sampler);

protected slots:
    void onClicked();

private:
    Values rememberedValues_;
};
