/*
 * Drives the three dimension fields of the Select Data Type dialog and checks the type text they
 * build, together with each field's box, spin, enabling, selection and focus request. Edits,
 * clicks, keys and list choices go in through the dialog and its DimensionFields, which rewrite
 * the bracket part and open or close the fields above. Dim 0 is the last number in the brackets
 * and Dim 2 the first, so "DINT[3,4]" means Dim 0 is 4 and Dim 1 is 3. A field opens only once the
 * one below it is above zero.
 */
#include "platform/forms/keycodes.h"
#include "simulator/tags/datatypes/datatypecatalog.h"
#include "simulator/tags/datatypes/selectdatatype.h"

#include <gtest/gtest.h>

#include <memory>

using namespace varnholt;

namespace {

using Field = DimensionFields::Field;

// The Select Data Type dialog as an opener leaves it: fields set up, the
// type text and its numbers written, on screen.
class DimFields : public ::testing::Test {
protected:
    // Each call builds a new dialog, so a test can call it again to start from a clean state. The
    // focus request left over from opening is taken and dropped last; otherwise the first check of
    // a focus request would see that one instead of the one its own step made.
    void openWith(const QString &type, TypeUsage usage = TypeUsage::Other)
    {
        dialog = std::make_unique<SelectDataType>(builtInDataTypes(), usage, nullptr);
        dialog->open(type);
        fields().setOnScreen(true);
        fields().takeFocusRequest();
    }
    DimensionFields &fields() { return dialog->fields(); }
    const Field &dim(int n) { return fields().field(n); }
    // Passes the caret position behind the last character, where it stands after typing.
    void type(int n, const QString &text) { fields().boxEdited(n, text, int(text.size())); }

    // Enabled and greyed are separate states: a box can be greyed and still take a click, so all
    // three flags are needed to call a field open.
    bool isOpen(int n) { return dim(n).boxEnabled && dim(n).spinEnabled && !dim(n).greyed; }
    void expectClosed(int n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(dim(n).text, "0");
        EXPECT_EQ(dim(n).spin, 0);
        EXPECT_FALSE(dim(n).boxEnabled);
        EXPECT_FALSE(dim(n).spinEnabled);
        EXPECT_TRUE(dim(n).greyed);
    }

    // Null until openWith or the test itself creates the dialog; fields() and dim() dereference it
    // without a check.
    std::unique_ptr<SelectDataType> dialog;
};

TEST_F(DimFields, SpinsBuildTheBracketPartAndOpenTheFieldsAbove)
{
    openWith("DINT");
    expectClosed(1);
    expectClosed(2);

    fields().spinUp(0);
    EXPECT_EQ(fields().typeText(), "DINT[1]");
    EXPECT_TRUE(isOpen(1));
    expectClosed(2);
    EXPECT_EQ(dim(0).text, "1");
    EXPECT_EQ(dim(0).selStart, 0);
    EXPECT_EQ(dim(0).selLength, 1) << "the whole number is selected";
    EXPECT_EQ(fields().takeFocusRequest(), 0);

    fields().spinUp(1);
    EXPECT_EQ(fields().typeText(), "DINT[1,1]");
    EXPECT_TRUE(isOpen(2));
    EXPECT_EQ(fields().takeFocusRequest(), 1);

    // Dim 2 is written in front: its two steps turn [1,1] into [2,1,1], not [1,1,2].
    fields().spinUp(2);
    fields().spinUp(2);
    EXPECT_EQ(fields().typeText(), "DINT[2,1,1]");

    // Dim 0 going from 1 to 0 removes the whole bracket part, including the 2 and 1 of the fields
    // above, and closes both of them.
    fields().spinDown(0);
    EXPECT_EQ(fields().typeText(), "DINT");
    expectClosed(1);
    expectClosed(2);
    EXPECT_EQ(fields().takeFocusRequest(), 0) << "closing Dim 1 on the way does not take the focus";
}

TEST_F(DimFields, TypingIntoDim0)
{
    openWith("DINT");
    struct Step {
        const char *typed;
        const char *box;
        const char *typeText;
        int spin;
        int selStart;
        int selLength;
    };
    // The steps run on one dialog, so each starts from what the previous one left. A text that is
    // not a number from 0 to 32767 stays in the box but changes neither spin nor type text: "12a"
    // and "-3" leave 12 standing, and 32768 leaves 5. Only a text that differs from its number,
    // such as "05", is rewritten.
    const Step steps[] = {
        {"", "", "DINT", 0, 0, 0},
        {"1", "1", "DINT[1]", 1, 1, 0}, // caret stays behind the digit
        {"12", "12", "DINT[12]", 12, 2, 0},
        {"12a", "12a", "DINT[12]", 12, 3, 0}, // ignored while typed
        {"-3", "-3", "DINT[12]", 12, 2, 0},
        {"05", "5", "DINT[5]", 5, 0, 1}, // rewritten, whole number selected
        {"32768", "32768", "DINT[5]", 5, 5, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.typed);
        type(0, QString::fromUtf8(s.typed));
        EXPECT_EQ(dim(0).text, s.box);
        EXPECT_EQ(fields().typeText(), s.typeText);
        EXPECT_EQ(dim(0).spin, s.spin);
        EXPECT_EQ(dim(0).selStart, s.selStart);
        EXPECT_EQ(dim(0).selLength, s.selLength);
    }
}

TEST_F(DimFields, FractionsRoundHalfToEven)
{
    // Both values are needed: 3.5 goes to 4 under plain rounding up as well, and only 2.5 going to
    // 2 shows that halves go to the even neighbour.
    for (const auto &[typed, box, typeText] : {std::tuple{"2.5", "2", "DINT[2]"}, {"3.5", "4", "DINT[4]"}}) {
        SCOPED_TRACE(typed);
        openWith("DINT");
        type(0, "");
        type(0, QString::fromUtf8(typed));
        EXPECT_EQ(dim(0).text, box);
        EXPECT_EQ(fields().typeText(), typeText);
    }
}

// An erased box and a typed 0 are handled differently depending on the field. Emptying Dim 0 drops
// the bracket part and closes both fields above, whereas emptying Dim 1 leaves "DINT[3,4]" as it
// is, keeps Dim 1 open and closes only Dim 2.
TEST_F(DimFields, ErasingAndZeroing)
{
    openWith("DINT[3,4]");
    type(0, "");
    EXPECT_EQ(fields().typeText(), "DINT");
    expectClosed(1);
    expectClosed(2);
    EXPECT_EQ(dim(0).spin, 4) << "the spin keeps its last value";

    openWith("DINT[3,4]");
    type(1, "");
    EXPECT_EQ(fields().typeText(), "DINT[3,4]");
    expectClosed(2);
    EXPECT_TRUE(isOpen(1));

    openWith("DINT[3,4]");
    type(0, "0");
    EXPECT_EQ(fields().typeText(), "DINT");
    expectClosed(1);
    expectClosed(2);
}

// Dim 2 opens although the text has no third number, because Dim 1 is above zero; its 0 is not
// written into the type text.
TEST_F(DimFields, OpeningWithTwoDimensionsOpensAllThree)
{
    openWith("DINT[3,4]");
    EXPECT_EQ(dim(0).text, "4");
    EXPECT_EQ(dim(1).text, "3");
    EXPECT_EQ(dim(2).text, "0");
    EXPECT_EQ(dim(0).spin, 4);
    EXPECT_EQ(dim(1).spin, 3);
    EXPECT_EQ(dim(2).spin, 0);
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(isOpen(n)) << n;
    EXPECT_EQ(fields().typeText(), "DINT[3,4]");
}

TEST_F(DimFields, AnIgnoredBoxCountsAsEmptyForTheOtherRules)
{
    // An unusable text in Dim 1 must never reach the type text. The 3 already there stays in its
    // place when Dim 0 is edited, so 5 replaces only the 4.
    openWith("DINT[3,4]");
    type(1, "abc");
    EXPECT_EQ(fields().typeText(), "DINT[3,4]");
    type(0, "5");
    EXPECT_EQ(fields().typeText(), "DINT[3,5]") << "never DINT[abc,5]";
    EXPECT_EQ(dim(1).text, "abc");

    openWith("DINT[3,4]");
    // 40000 is a number but lies above 32767, so it is ignored just like "abc" and the spin stays
    // at 3.
    type(1, "40000");
    type(0, "6");
    EXPECT_EQ(fields().typeText(), "DINT[3,6]");
    EXPECT_EQ(dim(1).spin, 3);

    // An opener that greys the Dim 1 box without disabling it.
    openWith("DINT");
    dialog->open("DINT", false);
    type(0, "x");
    fields().clickBox(1);
    EXPECT_FALSE(dim(1).spinEnabled) << "a click into Dim 1 needs a Dim 0 above 0";
}

TEST_F(DimFields, ClickIntoAGreyedBoxOpensItWhenTheFieldBelowIsAboveZero)
{
    // BOOL locks Dim 0, so Dim 1 stays greyed (not disabled) while Dim 0 is set.
    dialog = std::make_unique<SelectDataType>(builtInDataTypes(), TypeUsage::Other, nullptr);
    dialog->open("BOOL", false);
    type(0, "0.5");
    // Writing DINT over BOOL takes away the base type that keeps Dim 1 closed, so the click
    // depends only on Dim 0's number. That number is tested unrounded: 0.5 opens Dim 1 although
    // Dim 0's spin shows 0.
    fields().setTypeText("DINT[0.5]");
    fields().clickBox(1);
    EXPECT_TRUE(isOpen(1)) << "0.5 counts as above 0 before rounding";
    EXPECT_FALSE(isOpen(2));
    EXPECT_EQ(dim(0).spin, 0);
}

// Two separate reasons limit a type to one dimension: the base type BOOL, and the usage as a local
// tag whatever the base type. In both cases Dim 0 still counts freely and Dim 1 stays closed.
TEST_F(DimFields, Dim0LockForBoolAndForALocalTag)
{
    openWith("BOOL");
    for (int i = 0; i < 5; ++i)
        fields().spinUp(0);
    EXPECT_EQ(fields().typeText(), "BOOL[5]");
    expectClosed(1);

    openWith("DINT", TypeUsage::LocalTag);
    for (int i = 0; i < 5; ++i)
        fields().spinUp(0);
    EXPECT_EQ(fields().typeText(), "DINT[5]");
    expectClosed(1);
    type(0, "7");
    EXPECT_EQ(fields().typeText(), "DINT[7]");
    expectClosed(1);
}

// The usage alone closes Dim 0 here, so such a parameter can't be made an array. InOut parameters
// are not restricted and open like the other usages.
TEST_F(DimFields, InputAndOutputParametersStartWithDim0Closed)
{
    for (TypeUsage usage : {TypeUsage::InputParameter, TypeUsage::OutputParameter}) {
        openWith("DINT", usage);
        EXPECT_FALSE(dim(0).boxEnabled);
        EXPECT_FALSE(dim(0).spinEnabled);
        EXPECT_TRUE(dim(0).greyed);
        fields().spinUp(0);
        EXPECT_EQ(fields().typeText(), "DINT") << "a closed spin takes no clicks";
    }
    for (TypeUsage usage : {TypeUsage::Other, TypeUsage::LocalTag, TypeUsage::InOutParameter}) {
        openWith("DINT", usage);
        EXPECT_TRUE(isOpen(0));
    }
}

TEST_F(DimFields, EmptyTypeTextGetsABracketPartAlone)
{
    openWith("");
    fields().spinUp(0);
    EXPECT_EQ(fields().typeText(), "[1]");
}

// The spin runs from 0 to 32767 and does not wrap at either end. Keys other than Up and Down leave
// it alone.
TEST_F(DimFields, ArrowKeysStopAtTheEndsOfTheRange)
{
    openWith("DINT");
    fields().keyDown(0, platform::keys::Down);
    EXPECT_EQ(dim(0).spin, 0);
    EXPECT_EQ(fields().typeText(), "DINT");

    type(0, "32767");
    fields().keyDown(0, platform::keys::Up);
    EXPECT_EQ(dim(0).spin, 32767);
    EXPECT_EQ(fields().typeText(), "DINT[32767]");
    fields().keyDown(0, platform::keys::Down);
    EXPECT_EQ(fields().typeText(), "DINT[32766]");
    fields().keyDown(0, platform::keys::Left);
    EXPECT_EQ(dim(0).spin, 32766);
}

TEST_F(DimFields, HandEditedTypeTextIsTakenByTheNextRule)
{
    // The new text has no bracket part, so the numbers come from the fields: Dim 1 steps from 1 to
    // 2 and Dim 0 still holds 2, giving REAL[2,2].
    openWith("DINT[1,2]");
    fields().setTypeText("REAL");
    fields().spinUp(1);
    EXPECT_EQ(fields().typeText(), "REAL[2,2]");
}

TEST_F(DimFields, ListRuleKeepsTheBracketPartAndBoolClosesTheFieldsAbove)
{
    openWith("DINT[5]");
    // selectItem takes a position in the catalog, so the name is looked up first; a name missing
    // from the catalog would pass -1.
    const auto select = [this](const char *name) { dialog->selectItem(int(dialog->catalog().indexOf(name))); };
    select("TIMER");
    EXPECT_EQ(fields().typeText(), "TIMER[5]");
    EXPECT_TRUE(isOpen(1)) << "other types leave the fields alone";

    openWith("DINT");
    select("TIMER");
    EXPECT_EQ(fields().typeText(), "TIMER");

    // BOOL allows one dimension, so the 3 of Dim 1 is dropped and the 2 of Dim 0 stays. Going back
    // to DINT does not bring Dim 1 back or open it; that takes a click into Dim 0.
    openWith("DINT[3,2]");
    select("BOOL");
    EXPECT_EQ(fields().typeText(), "BOOL[2]");
    EXPECT_EQ(fields().takeFocusRequest(), DimensionFields::kNoBox) << "the list keeps the focus";
    expectClosed(1);
    expectClosed(2);
    select("DINT");
    EXPECT_EQ(fields().typeText(), "DINT[2]");
    expectClosed(1);
    fields().clickBox(0);
    EXPECT_TRUE(isOpen(1)) << "a click into Dim 0 tests it again";
}

// The type text's base is compared with regard to case, so "timer" selects nothing and the index
// stays at -1.
TEST_F(DimFields, SelectCurrentTypeMatchesTheExactSpelling)
{
    openWith("TIMER[3]");
    ASSERT_TRUE(dialog->selectCurrentType());
    EXPECT_EQ(dialog->catalog().at(dialog->selectedIndex()), "TIMER");
    EXPECT_EQ(fields().typeText(), "TIMER[3]");

    openWith("timer[3]");
    EXPECT_FALSE(dialog->selectCurrentType());
    EXPECT_EQ(dialog->selectedIndex(), -1);
}

// The numbers are handed out from the last one backwards. With four of them, Dim 0 gets 4, Dim 1
// gets 3 and Dim 2 the undivided rest "1,2". Brackets that are unclosed or in the wrong order
// count as no dimensions.
TEST_F(DimFields, SetTheIncomingDims)
{
    const struct {
        const char *incoming;
        const char *d0, *d1, *d2;
    } cases[] = {
        {"DINT[7]", "7", "0", "0"},
        {"DINT[2,3]", "3", "2", "0"},
        {" DINT[1,2,3] ", "3", "2", "1"},
        {"DINT[1,2,3,4]", "4", "3", "1,2"},
        {"DINT", "0", "0", "0"},
        {"DINT[5", "0", "0", "0"},
        {"DINT]5[", "0", "0", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.incoming);
        openWith("DINT");
        QString incoming = QString::fromUtf8(c.incoming);
        dialog->SetTheIncomingDims(incoming);
        // The text is passed by reference and trimmed in place, so the caller's copy has lost its
        // outer blanks after the call.
        EXPECT_EQ(incoming, incoming.trimmed());
        EXPECT_EQ(dim(0).text, c.d0);
        EXPECT_EQ(dim(1).text, c.d1);
        EXPECT_EQ(dim(2).text, c.d2);
    }
}

} // namespace
