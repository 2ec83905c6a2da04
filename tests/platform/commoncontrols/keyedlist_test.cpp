// The addressing rules that the toolbar, the status bar, the tab strip, the
// image combo and the image list share.

#include "platform/controls/keyedlist.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace platform {
namespace {

// The key is what the list looks up; the value lets the tests tell entries with empty keys apart.
struct Entry {
    QString key;
    QString value;
};

using List = KeyedList<Entry>;

// Lists the entries in order, with an empty key shown as an underscore and the value, so the value
// x gives _x.
QStringList keysOf(const List &list)
{
    QStringList keys;
    for (const Entry &e : list)
        keys << (e.key.isEmpty() ? QStringLiteral("_") + e.value : e.key);
    return keys;
}

// One operation on a fresh list of A, B and C, with the error it must report and the keys that
// must be left.
struct Case {
    const char *name;
    std::function<ControlStatus(List &)> operation;
    ControlError error;
    QStringList after;
};

TEST(KeyedListRules, EveryOperationFollowsThem)
{
    const QStringList start{"A", "B", "C"};
    // Positions count from 1. For insert, 0 and count + 1 both append, so with three entries 4 is
    // accepted and 5 refused; for remove, 0 is out of range. Keys differ by case, and an empty key
    // may repeat but can't be used to remove. A refused operation leaves the list as it was.
    const Case cases[] = {
        {"AppendWithZero", [](List &l) { return l.insert(0, {"D", ""}); }, ControlError::None, {"A", "B", "C", "D"}},
        {"AppendAtCountPlusOne", [](List &l) { return l.insert(4, {"D", ""}); }, ControlError::None,
         {"A", "B", "C", "D"}},
        {"InsertFirst", [](List &l) { return l.insert(1, {"D", ""}); }, ControlError::None, {"D", "A", "B", "C"}},
        {"InsertMiddle", [](List &l) { return l.insert(2, {"D", ""}); }, ControlError::None, {"A", "D", "B", "C"}},
        {"InsertPastTheEnd", [](List &l) { return l.insert(5, {"D", ""}); }, ControlError::IndexOutOfRange, start},
        {"InsertNegative", [](List &l) { return l.insert(-1, {"D", ""}); }, ControlError::IndexOutOfRange, start},
        {"RepeatedKey", [](List &l) { return l.insert(0, {"B", ""}); }, ControlError::DuplicateKey, start},
        {"KeyInOtherCase", [](List &l) { return l.insert(0, {"b", ""}); }, ControlError::None, {"A", "B", "C", "b"}},
        {"EmptyKeysNeverCollide",
         [](List &l) {
             // Only the second insert is returned to the loop, so the first has to be checked
             // here.
             EXPECT_TRUE(l.insert(0, {"", "x"}));
             return l.insert(0, {"", "y"});
         },
         ControlError::None, {"A", "B", "C", "_x", "_y"}},
        {"RemoveByPositionRenumbers", [](List &l) { return l.remove(1); }, ControlError::None, {"B", "C"}},
        {"RemoveByKey", [](List &l) { return l.remove(QStringLiteral("C")); }, ControlError::None, {"A", "B"}},
        {"RemoveMissingKey", [](List &l) { return l.remove(QStringLiteral("Z")); }, ControlError::NoSuchKey, start},
        {"RemoveEmptyKey", [](List &l) { return l.remove(QString()); }, ControlError::NoSuchKey, start},
        {"RemovePositionZero", [](List &l) { return l.remove(0); }, ControlError::IndexOutOfRange, start},
        {"RemovePastTheEnd", [](List &l) { return l.remove(4); }, ControlError::IndexOutOfRange, start},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        List list;
        // Position 0 appends, which keeps the starting order. A failure here ends the test, as no
        // later case could be judged.
        for (const QString &key : start)
            ASSERT_TRUE(list.insert(0, {key, ""}));
        const ControlStatus status = c.operation(list);
        EXPECT_EQ(status.error, c.error);
        EXPECT_EQ(status.ok(), c.error == ControlError::None);
        // A message must come with each error and must be missing on success.
        EXPECT_EQ(status.message.isEmpty(), c.error == ControlError::None);
        EXPECT_EQ(keysOf(list), c.after);
        // Looks each key up again after the operation, to catch positions that were not
        // renumbered: once A is removed, B has to be found at 1. Empty keys are passed over
        // because a lookup never finds them.
        for (int i = 1; i <= list.count(); ++i) {
            if (!list.at(i)->key.isEmpty()) {
                EXPECT_EQ(list.indexOf(list.at(i)->key), i);
            }
        }
    }
}

TEST(KeyedListRules, LookupsOutsideTheListFindNothing)
{
    List list;
    EXPECT_TRUE(list.insert(0, {"A", "1"}));
    EXPECT_EQ(list.at(0), nullptr);
    EXPECT_EQ(list.at(2), nullptr);
    EXPECT_EQ(list.find("a"), nullptr);
    // 0 can stand for "not found" because no entry has that position.
    EXPECT_EQ(list.indexOf(""), 0);
    EXPECT_EQ(list.find("A")->value, "1");
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    // Clearing has to drop the keys as well as the entries, or A would still be found.
    EXPECT_FALSE(list.contains("A"));
}

} // namespace
} // namespace platform
