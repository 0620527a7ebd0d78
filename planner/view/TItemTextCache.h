#pragma once
// What the view keeps of one item between paints, in the item's view
// cache: the parsed caption and body markup and the rich-text document
// (each parsed again only when its source text differs from the one it was
// parsed from, so a repaint without a data change parses nothing), and
// where the last paint drew the item's parts, for the mouse.
#include "markup/TMarkupText.h"
#include "planner/view/ItemZones.h"
#include "planner/model/TPlannerItem.h"

#include <QString>
#include <memory>

class QTextDocument;

class TItemTextCache : public TItemViewCache {
public:
    ~TItemTextCache() override;

    // The cache of an item, made on first use.
    static TItemTextCache& Of(TPlannerItem& item);

    const TMarkupText& Caption(const QString& text);
    const TMarkupText& Body(const QString& text);
    // Rich text laid out for a width; nullptr when the text cannot be read.
    QTextDocument* RichBody(const QString& text, int width);

    // Where the grid last drew the item's parts.
    TItemZones Zones;

    // How many texts all caches have parsed, for tests.
    static long long Parses() { return parses_; }

private:
    struct TParsed {
        QString Source;
        TMarkupText Text;
        bool Valid = false;
    };
    const TMarkupText& Parsed(TParsed& slot, const QString& text);

    TParsed caption_;
    TParsed body_;
    QString richSource_;
    std::unique_ptr<QTextDocument> rich_;
    bool richRead_ = false;
    static inline long long parses_ = 0;
};
