#pragma once
// A data-bound planner on the demo table, wired as the demo wires it (a day
// source over three days, the colour, image and caption fields mapped,
// every planner purged after a delete), for the tests and for their peer
// process.
#include "dezevorar/TDBDaySource.h"
#include "dezevorar/TDEZevorar.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TFields.h"
#include "tools/makedemodb/DemoTable.h"

#include <QString>
#include <memory>

class BoundPlanner {
public:
    BoundPlanner(const QString& where, TDateTime day)
        : table(demotable::PlannerTable(where))
    {
        data.SetDataSet(table.get());
        source.SetStartTimeField(QStringLiteral("STARTTIME"));
        source.SetEndTimeField(QStringLiteral("ENDTIME"));
        source.SetKeyField(QStringLiteral("PLANNERKEY"));
        source.SetSubjectField(QStringLiteral("SUBJECT"));
        source.SetNotesField(QStringLiteral("NOTES"));
        source.OnFieldsToItem = [](TObject*, TFields* fields, TPlannerItem* item) {
            item->SetColor(fields->FieldByName(QStringLiteral("COLOR"))->AsInteger());
        };
        source.OnItemToFields = [](TObject*, TFields* fields, TPlannerItem* item) {
            fields->FieldByName(QStringLiteral("COLOR"))->SetAsInteger(item->Color());
        };
        source.SetDataSource(&data);
        source.SetDay(day);
        planner.resize(500, 450);
        planner.SetItemSource(&source);
        table->AfterDelete = [this](TDataSet*) { source.PurgeItems(); };
        table->Open();
    }
    ~BoundPlanner()
    {
        planner.SetItemSource(nullptr);
        table->Close();
    }

    TPlannerItem* Item(const QString& key) const { return planner.Items()->FindKey(key); }
    // Moves the item as the grid does after a drag: new place, then the hook.
    void Move(const QString& key, int begin, int pos)
    {
        TPlannerItem* item = Item(key);
        const int fromBegin = item->ItemBegin(), fromEnd = item->ItemEnd(), fromPos = item->ItemPos();
        const int end = begin + (fromEnd - fromBegin);
        item->SetItemPos(pos);
        item->SetItemBegin(begin);
        item->SetItemEnd(end);
        planner.Items()->SetSelectedItem(item);
        planner.DoItemMoved(fromBegin, fromEnd, fromPos, begin, end, pos);
    }

    std::unique_ptr<TDataSet> table;
    TDataSource data;
    TDBDaySource source;
    TDEZevorar planner;
};
