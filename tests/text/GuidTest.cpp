/*
 * Checks that CreateGuidString gives 38-character text, braced upper-case hex in groups of
 * 8-4-4-4-12, and that a thousand calls give a thousand different values.
 */
#include "platform/text/Guid.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace {

TEST(Guid, HasTheBracedUpperCaseFormAndDoesNotRepeat)
{
    const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString guid = CreateGuidString();
        ASSERT_EQ(guid.size(), 38);
        ASSERT_TRUE(form.match(guid).hasMatch()) << guid.toStdString();
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 1000);
}

} // namespace
