#pragma once
// Shared fixture of the data-aware control tests: a real table in a
// temporary SQLite file (the data tests' TempTable), a data source on it,
// a shown and active window to put controls in, and the messages that the
// controls showed, answered by a handler instead of a dialog.
#include "tests/data/DataTestSupport.h"

#include "platform/controls/MessageBox.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TTable.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace dbtest {

using datatest::QuerySql;
using datatest::TempTable;

class DbFixture : public ::testing::Test {
public:
    // Three records a, b, c with subjects one, two, three and colours 1, 2, 3.
    void SetUp() override
    {
        table.AddRow(QStringLiteral("a"), 46001.5, QStringLiteral("one"), 1);
        table.AddRow(QStringLiteral("b"), 46002.5, QStringLiteral("two"), 2);
        table.AddRow(QStringLiteral("c"), 46003.5, QStringLiteral("three"), 3);
        t = table.Table();
        source.SetDataSet(t.get());
        window.resize(600, 400);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
    }
    void TearDown() override
    {
        // Controls go before the data source and the table they link to.
        qDeleteAll(window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    }

    // Lets queued work (reported errors, reopened editors) run.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // A value of the stored record KEY, read from the file itself.
    QString Stored(const QString& field, const QString& key) const
    {
        return QuerySql(table.Path(), QStringLiteral("SELECT %1 FROM plandb WHERE PLANNERKEY = '%2'").arg(field, key));
    }
    int StoredCount() const { return QuerySql(table.Path(), QStringLiteral("SELECT COUNT(*) FROM plandb")).toInt(); }
    TField* F(const char* name) const { return t->FieldByName(QString::fromLatin1(name)); }
    QString Key() const { return F("PLANNERKEY")->AsString(); }

    TempTable table;
    std::unique_ptr<TTable> t;
    TDataSource source;
    QWidget window;
    // Every message box the controls opened, answered with `answer`.
    std::vector<TMessageRequest> messages;
    int answer = mrOk;
    TScopedMessageHandler handler{[this](const TMessageRequest& r) {
        messages.push_back(r);
        return answer;
    }};
};

} // namespace dbtest
