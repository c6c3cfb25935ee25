/*
 * Redirects the program to a scratch home folder, builds SQLite files, opens a parameter widget on
 * a form and drives the panels, trees and menus of its code editor. SetUp switches the home before
 * a test body runs, and help or function files have to be written before the code that reads them
 * is called. The form, view and prompt live in members, so the widget that open returns lasts only
 * until the next call of open or the end of the test.
 */
#pragma once

#include "editors/sql/SqlTableAccordionItem.h"
#include "editors/sql/TextEditSql.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/Paths.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/codeeditor/QVUXCodeDialog.h"
#include "support/MenuTestSupport.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeView>

#include <memory>

/// A form with the SQL parameter "P", in a home folder of the test's own that has SQL function
/// and help files, and SQLite databases made for the test.
class SqlFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // Read before VUX_HOME is changed below, while the real home is still the current one.
        const QDir real(QVUXVuxHome());
        const QString home = vuxtest::scratchPath("home/");
        QDir().mkpath(home);
        // Links keep the real files reachable under the scratch home without copying them. A link
        // whose name is already taken is not made, and the existing entry stays.
        for (const QFileInfo &entry : real.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QFile::link(entry.absoluteFilePath(), home + entry.fileName());
        qputenv("VUX_HOME", QFile::encodeName(home));
    }

    static QString writeHomeFile(const QString &name, const QByteArray &contents)
    {
        return vuxtest::writeFile("home/transformers/config/sql/" + name, contents);
    }

    /// Makes an SQLite database by running the statements, one by one.
    static QString writeDatabase(const QString &name, const QStringList &statements)
    {
        const QString path = vuxtest::scratchPath(name);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open());
            for (const QString &statement : statements)
                EXPECT_TRUE(QSqlQuery(db).exec(statement)) << statement;
        }
        // Qt wants no QSqlDatabase or QSqlQuery of a connection left when it is removed, which is
        // why the block above ends first.
        QSqlDatabase::removeDatabase("fixture");
        return path;
    }

    static QStringList tablesOf(const QString &path)
    {
        // Declared outside the block, since the connection object must be gone before
        // removeDatabase but the names are still needed.
        QStringList tables;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open());
            tables = db.tables();
        }
        QSqlDatabase::removeDatabase("check");
        // Sorted so that a test can compare the list without relying on the order the driver
        // reports.
        tables.sort();
        return tables;
    }

    /// Shows a form of the line "GUI <type> P <configuration> Query". With a prompt format, the
    /// widget sits in a reader prompt of that format, which is what gives the editor its Run
    /// button.
    TextEditSql &open(const QString &type, const QString &configuration,
                      const QString &promptFormat = {})
    {
        // The old view was built on the old form, so it has to go before the next assignment
        // destroys that form.
        view.reset();
        form = std::make_unique<ui::param::model::Form>(
            QStringList{"GUI " + type + " P " + configuration + " Query"});
        view = std::make_unique<QVUXQueryView>(*form);
        vuxtest::show(*view);
        // The cast to a reference throws std::bad_cast if the type in the GUI line gives another
        // kind of widget.
        auto &widget = dynamic_cast<TextEditSql &>(*view->parameterNamed("P"));
        if (!promptFormat.isEmpty()) {
            prompt =
                std::make_unique<QVUXFormatPrompt>(promptFormat, QStringList(), QString(), true);
            // The widget gets a plain pointer; the fixture keeps the ownership.
            widget.setFormatPrompt(prompt.get());
        }
        return widget;
    }

    /// Runs `operate` on the code editor dialog that the widget opens, and then closes it.
    static void inEditor(TextEditSql &widget, const std::function<void(QVUXCodeDialog &)> &operate)
    {
        // Set up before the dialog opens, because the call that opens it is the last one here and
        // the handler has to be waiting by then.
        vuxtest::expectModal<QVUXCodeDialog>([&](QVUXCodeDialog &dialog) {
            operate(dialog);
            vuxtest::clickCancel(dialog);
        });
        widget.doEditDialog(nullptr);
    }

    // Looks at the first accordion item only, and gives null if there is none or if it is not a
    // table panel.
    static SqlTableAccordionItem *tablePanel(QVUXCodeDialog &dialog)
    {
        const QList<QVUXAccordionItem *> items = dialog.codeEditor()->accordionItems();
        return items.isEmpty() ? nullptr : qobject_cast<SqlTableAccordionItem *>(items.first());
    }

    static QTreeView &treeOf(SqlTableAccordionItem &panel)
    {
        return *vuxtest::child<QTreeView>(panel, "dbtablesTree");
    }

    static QStringList tableNames(SqlTableAccordionItem &panel)
    {
        QStringList names;
        const QAbstractItemModel *model = treeOf(panel).model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    }

    // Searches the top level only, for the exact name, and returns an invalid index if the filter
    // hides the table or it does not exist.
    static QModelIndex tableIndex(SqlTableAccordionItem &panel, const QString &name)
    {
        const QAbstractItemModel *model = treeOf(panel).model();
        return model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly)
            .value(0);
    }

    static void select(SqlTableAccordionItem &panel, const QModelIndexList &indexes)
    {
        QItemSelectionModel *selection = treeOf(panel).selectionModel();
        selection->clear();
        for (const QModelIndex &index : indexes)
            selection->select(index, QItemSelectionModel::Select);
    }

    /// Opens the panel's context menu, returns its entries and chooses `choice` if it is given.
    static QStringList contextMenu(SqlTableAccordionItem &panel, const QString &choice = {})
    {
        QStringList texts;
        // Queued before the signal is emitted, so that it can run in the menu's event loop while
        // the emit is still in progress. It writes to locals by reference, and texts is returned
        // right after the emit.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            texts = vuxtest::menuTexts(menu);
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                if (!choice.isEmpty() && action->text() == choice)
                    chosen = action;
            }
            if (!chosen) {
                // Without a matching entry the menu still has to close, or it would stay open and
                // hold up the test.
                menu->close();
                return;
            }
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        emit treeOf(panel).customContextMenuRequested(QPoint(2, 2));
        return texts;
    }

    // Declared before view, so it is destroyed after the view that refers to it.
    std::unique_ptr<ui::param::model::Form> form;
    std::unique_ptr<QVUXQueryView> view;
    std::unique_ptr<QVUXFormatPrompt> prompt;
};
