// The observer list: observers that leave or come during a notification.
#include "platform/core/TObserverList.h"

#include <gtest/gtest.h>

namespace {
struct Observer {
    int calls = 0;
};
} // namespace

TEST(TObserverList, ObserversLeavingOrComingDuringANotification)
{
    Observer a, b, c, late;
    TObserverList<Observer> list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&a); // once only
    list.Add(&c);
    list.ForEach([&](Observer* o) {
        ++o->calls;
        if (o == &a) {
            list.Remove(&b);   // not reached any more
            list.Add(&late);   // not reached in this round
            list.Remove(&a);   // itself: harmless
        }
    });
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 0);
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(late.calls, 0);
    EXPECT_FALSE(list.Contains(&a));
    EXPECT_TRUE(list.Contains(&late));
    const std::vector<Observer*> taken = list.TakeAll();
    EXPECT_EQ(taken, (std::vector<Observer*>{&c, &late}));
    EXPECT_TRUE(list.Empty());
}
