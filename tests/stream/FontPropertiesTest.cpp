/*
 * Tests how fonts owned by a component are written to JSON and read back through a property table
 * with two font entries. One entry is compared against a plain TFont and the other against the
 * caption defaults passed in through FontProperties. The tests check four things: fonts at their
 * starting values write an empty object, a font writes Height instead of Size and still
 * round-trips, Height wins over Size when both are read, and read errors begin with the dotted
 * path to the bad value.
 */
#include "platform/core/Exceptions.h"
#include "platform/stream/ComponentStreaming.h"
#include "platform/stream/FontProperties.h"

#include <gtest/gtest.h>

namespace {

// Two owned fonts: one starting as TFont(), one starting white, bold and
// 10 points, as a caption font does.
class TFontOwner : public TComponent {
public:
    // The caption font starts at CaptionDefaults, the same values its table entry is given as
    // defaults, so an unchanged caption font writes nothing.
    TFontOwner() { caption_ = CaptionDefaults(); }
    // The getter is const but returns a mutable pointer, because the stream code reads values into
    // the owned font in place.
    TFont* Font() const { return const_cast<TFont*>(&font_); }
    TFont* CaptionFont() const { return const_cast<TFont*>(&caption_); }

    static TFont CaptionDefaults()
    {
        TFont f;
        f.SetColor(clWhite);
        f.SetSize(10);
        f.SetStyle({fsBold});
        return f;
    }
    static const TPropertyTable<TFontOwner>& PublishedProperties()
    {
        // The table is built once, as a function-local static. The CaptionFont entry measures
        // changes against white, bold, 10 point, not against a plain TFont.
        static const auto table = TPropertyTable<TFontOwner>()
                                      .Object("Font", &TFontOwner::Font)
                                      .Object("CaptionFont", &TFontOwner::CaptionFont, FontProperties(CaptionDefaults()));
        return table;
    }

private:
    TFont font_;
    TFont caption_;
};

TEST(FontProperties, FontsAtTheirStartingValuesAreNotWritten)
{
    TFontOwner owner;
    EXPECT_EQ(WriteComponent(owner), TJson::object());

    // The caption font set to what a plain font holds is a change for it.
    owner.CaptionFont()->Assign(TFont());
    owner.Font()->SetStyle({fsItalic, fsUnderline});
    // Each font writes only the keys that differ from its own defaults. Font differs only in
    // Style. CaptionFont was reset to a plain TFont, so it differs from the caption defaults in
    // Height, Style and Color.
    EXPECT_EQ(WriteComponent(owner), TJson::parse(R"({
        "Font": {"Style": ["fsItalic", "fsUnderline"]},
        "CaptionFont": {"Height": -11, "Style": [], "Color": "clWindowText"}})"));
}

TEST(FontProperties, FontsRoundTripWithHeightNotSize)
{
    TFontOwner source;
    source.Font()->SetName(QStringLiteral("Courier New"));
    source.Font()->SetSize(12);
    source.Font()->SetColor(0x123456);
    source.CaptionFont()->SetStyle({fsBold, fsStrikeOut});
    const TJson doc = WriteComponent(source);
    // Size never appears in the written object; the 12-point font is expected to come out as
    // Height -16.
    EXPECT_FALSE(doc["Font"].contains("Size"));
    EXPECT_EQ(doc["Font"]["Height"], -16);

    TFontOwner target;
    ReadComponent(target, doc);
    EXPECT_TRUE(target.Font()->SameAs(*source.Font()));
    EXPECT_TRUE(target.CaptionFont()->SameAs(*source.CaptionFont()));
}

TEST(FontProperties, SizeIsReadAndHeightWinsOverIt)
{
    TFontOwner owner;
    ReadComponent(owner, TJson::parse(R"({"Font":{"Size":14}})"));
    EXPECT_EQ(owner.Font()->Size(), 14);
    // The second document carries both keys, and the font ends with Height -20, so Height decides
    // over Size.
    ReadComponent(owner, TJson::parse(R"({"Font":{"Height":-20,"Size":9}})"));
    EXPECT_EQ(owner.Font()->Height(), -20);
}

TEST(FontProperties, BadFontValuesNameTheFontProperty)
{
    TFontOwner owner;
    // Each case pairs a bad document with the expected start of the error message, which names the
    // path down to the value, with array positions in brackets.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"CaptionFont":{"Style":["fsHeavy"]}})", "CaptionFont.Style[0]: unknown value \"fsHeavy\""},
        {R"({"Font":{"Size":"big"}})", "Font.Size: expected an integer, found a string"},
        {R"({"Font":{"Pitch":1}})", "Font.Pitch: unknown property"},
        {R"({"Font":"Arial"})", "Font: expected an object, found a string"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ReadComponentFromText(owner, QString::fromUtf8(text));
            ADD_FAILURE() << "no error for " << text;
        } catch (const EStreamError& e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(message))) << e.what();
        }
    }
    // After the four failed reads the owner must still write an empty object, so none of those
    // reads may leave a changed value behind.
    EXPECT_EQ(WriteComponent(owner), TJson::object());
}

} // namespace
