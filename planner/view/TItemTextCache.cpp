/*
 * Keeps parsed item text in the item's view cache so that repaints reuse it. Of finds or makes the
 * cache, Caption and Body share one parse-on-change routine, and RichBody keeps one rich-text
 * document laid out at the last width asked for.
 */
#include "planner/view/TItemTextCache.h"

#include "platform/richtext/RichText.h"

#include <QTextDocument>

TItemTextCache::~TItemTextCache() = default;

TItemTextCache& TItemTextCache::Of(TPlannerItem& item)
{
    // Any other kind of view cache the item held is replaced by a new text cache.
    if (auto* cache = dynamic_cast<TItemTextCache*>(item.ViewCache.get()))
        return *cache;
    auto cache = std::make_unique<TItemTextCache>();
    // Taken before the move, which leaves cache empty.
    TItemTextCache& result = *cache;
    item.ViewCache = std::move(cache);
    return result;
}

const TMarkupText& TItemTextCache::Parsed(TParsed& slot, const QString& text)
{
    if (!slot.Valid || slot.Source != text) {
        slot.Source = text;
        slot.Text = TMarkupText::Parse(text);
        slot.Valid = true;
        ++parses_;
    }
    return slot.Text;
}

const TMarkupText& TItemTextCache::Caption(const QString& text)
{
    return Parsed(caption_, text);
}

const TMarkupText& TItemTextCache::Body(const QString& text)
{
    return Parsed(body_, text);
}

QTextDocument* TItemTextCache::RichBody(const QString& text, int width)
{
    if (!rich_ || richSource_ != text) {
        rich_ = std::make_unique<QTextDocument>();
        // Nothing in item data may make the document fetch files.
        rich_->setUndoRedoEnabled(false);
        richRead_ = ReadRtf(text, *rich_);
        richSource_ = text;
        ++parses_;
    }
    // A failed read is kept: the same text again returns nullptr without being read again.
    if (!richRead_)
        return nullptr;
    if (rich_->textWidth() != width)
        rich_->setTextWidth(width);
    return rich_.get();
}
