// The check box and the label: OnClick, captions and hints as plain text.
#include "platform/dbcontrols/TCheckBox.h"
#include "platform/dbcontrols/TLabel.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

TEST(TCheckBox, AClickTogglesAndFiresOnClick)
{
    QWidget window;
    // Parented to the window, so the window frees it and shows it with window.show().
    auto* box = new TCheckBox(nullptr, &window);
    box->SetCaption("Show filtered");
    box->setGeometry(0, 0, 160, 24);
    window.show();
    QApplication::processEvents();
    std::vector<bool> seen;
    // Checked() is read inside the handler, so each entry is the state after that click's toggle.
    box->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, box);
        seen.push_back(box->Checked());
    };
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // After two clicks the box is already unchecked, so this changes nothing and OnClick stays
    // silent.
    box->SetChecked(false); // no change, no click
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(box->Caption(), "Show filtered");
}

TEST(TCheckBox, TheHintIsShownLiterally)
{
    TCheckBox box;
    box.SetHint("Takes effect at the next load <b>&amp;</b>");
    EXPECT_EQ(box.Hint(), "Takes effect at the next load <b>&amp;</b>");
    // The tooltip escapes the hint: each < and > becomes an entity and & becomes &amp;, so the
    // hint's own &amp; reads &amp;amp;.
    EXPECT_TRUE(box.toolTip().contains("&lt;b&gt;&amp;amp;&lt;/b&gt;")) << box.toolTip().toStdString();
}

TEST(TLabel, TheCaptionIsPlainText)
{
    TLabel label;
    label.SetCaption("<b>Notes :</b>");
    EXPECT_EQ(label.Caption(), "<b>Notes :</b>");
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    QWidget target;
    label.SetFocusControl(&target);
    EXPECT_EQ(label.FocusControl(), &target);
}
