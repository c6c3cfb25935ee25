#pragma once

#include "editors/QVUXParameterTextEdit.h"
#include "platform/paramdef/settings/TextSettings.h"
#include "vuxprompter_export.h"

#include <QMap>
#include <QPointer>

#include <optional>

class QPushButton;
class SqlTableAccordionItem;

/// The widget of SQL parameters. Its code editor lists the database's tables and the format's SQL
/// functions beside the query, and can run the query against the database.
///
///     GUI TEXT_EDIT_SQL_CFG QUERY FORMAT,SQLITE3;DATASET,city.sqlite SQL Statement:
class VUXPROMPTER_EXPORT TextEditSql : public QVUXParameterTextEdit
{
    Q_OBJECT

public:
    TextEditSql(ui::param::model::Parameter &parameter, QWidget *parent);

    /// Holds over the format of the parameter's settings, even when empty.
    void setFormat(const QString &format);
    /// Tables and their columns to list in place of the database's.
    void setTableDefs(const QMap<QString, QStringList> &tableDefs);
    void hideFilter(bool hide);

    void getAccordionItems(QList<QVUXAccordionItem *> &items) override;
    void getHelpLinks(HelpLinks &links) override;
    bool populateHelpLinks(const QDir &folder, QFile &file, HelpLinks &links) override;
    QList<QAbstractButton *> customEditorButtons() const override;

protected slots:
    void onRunButtonClicked();

protected:
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;

private:
    using Source = ui::param::def::SqlTableSource;

    Source sqlSettings() const;
    QString getFormat() const;
    bool editorHasRunButton() const;
    void setRunButtonLabel() const;
    void createSqlQueryAccordionItems(QList<QVUXAccordionItem *> &items, const QString &format);
    SqlTableAccordionItem *createPanelFromPrompt();

    bool passesRunChecks(const QString &query) const;
    bool confirmDataLoss(const QString &query);
    void execute(const QString &query);

    QString dataLossSentence_;
    QString runLabel_;
    QString runLabelWithEllipsis_;
    QMap<QString, QStringList> tableDefs_;
    bool hideFilter_ = false;
    QPointer<SqlTableAccordionItem> tablePanel_;
    mutable QPointer<QPushButton> runButton_;
    QStringList helpFiles_;
    bool helpIncluded_ = false;
    std::optional<QString> formatOverride_;
};
