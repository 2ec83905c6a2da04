/*
 * Checks the translation between the stored text of a rung and the flat list of elements it is
 * held as, in both directions. SplitRung makes elements of a text; JoinElements makes a text of
 * elements and also returns them in tidied form, and joining those again must change nothing more.
 * Branches stand in the list as numbered marks, BST to open, NXB between legs and BND to close.
 * The later tests cover the readers for single elements, the check of one typed operand, and the
 * walk that finds positions in a stored text.
 */
#include "simulator/ladder/model/rungtext.h"

#include "ladderfixture.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace varnholt;

namespace {

// Elements contain commas themselves, so another separator is needed to see where one ends.
QString joined(const QStringList &elements)
{
    return elements.join(QStringLiteral(" | "));
}

// Rung texts, the elements they load as, and the text a rebuild of those
// elements gives.
TEST(SplitRung, RungTextsToElementsAndBack)
{
    const struct {
        const char *name;
        // A branch holds at most two legs once split, so further legs are nested. In
        // [XIC(Start),XIC(Jog),XIC(Hold)] the first comma gives NXB,1 and the second leg then
        // opens BST,2 for Jog and Hold. Four legs make three branches in the same way.
        const char *text;
        // An instruction without operands keeps its comma here, as in "AFI,". An empty or blank
        // text becomes the single element "ZQH,", so a rung that splits has at least one element.
        const char *elements;
        // Differs from the first text where the split tidied it: blanks and line breaks are gone
        // except for one blank between words, a missing semicolon is added, legs are nested, and
        // the empty rung is written ZQH().
        const char *rebuilt;
    } cases[] = {
        {"series", "XIC(Start)OTE(Motor);", "XIC,Start | OTE,Motor", "XIC(Start)OTE(Motor);"},
        {"two legs", "XIC(Start)[XIO(Stop),XIC(Jog)]OTE(Motor);",
         "XIC,Start | BST,1 | XIO,Stop | NXB,1 | XIC,Jog | BND,1 | OTE,Motor",
         "XIC(Start)[XIO(Stop),XIC(Jog)]OTE(Motor);"},
        {"three legs", "[XIC(Start),XIC(Jog),XIC(Hold)]OTE(Motor);",
         "BST,1 | XIC,Start | NXB,1 | BST,2 | XIC,Jog | NXB,2 | XIC,Hold | BND,2 | BND,1 | OTE,Motor",
         "[XIC(Start),[XIC(Jog),XIC(Hold)]]OTE(Motor);"},
        {"four legs", "[XIC(a),XIC(b),XIC(c),XIC(d)];",
         "BST,1 | XIC,a | NXB,1 | BST,2 | XIC,b | NXB,2 | BST,3 | XIC,c | NXB,3 | XIC,d | BND,3 | BND,2 | BND,1",
         "[XIC(a),[XIC(b),[XIC(c),XIC(d)]]];"},
        {"three legs inside a leg", "[[XIC(a),XIC(b),XIC(c)],XIC(d)];",
         "BST,1 | BST,2 | XIC,a | NXB,2 | BST,3 | XIC,b | NXB,3 | XIC,c | BND,3 | BND,2 | NXB,1 | XIC,d | BND,1",
         "[[XIC(a),[XIC(b),XIC(c)]],XIC(d)];"},
        {"empty first leg", "[,XIC(Jog)]OTE(Lamp);", "BST,1 | NXB,1 | XIC,Jog | BND,1 | OTE,Lamp",
         "[,XIC(Jog)]OTE(Lamp);"},
        {"one leg", "[XIC(Start)];", "BST,1 | XIC,Start | BND,1", "[XIC(Start)];"},
        {"nested", "[[XIC(Start),XIC(Jog)],XIC(Hold)];",
         "BST,1 | BST,2 | XIC,Start | NXB,2 | XIC,Jog | BND,2 | NXB,1 | XIC,Hold | BND,1",
         "[[XIC(Start),XIC(Jog)],XIC(Hold)];"},
        {"subscript with a blank", "MOV(Arr[1, 2],Dest);", "MOV,Arr[1,2],Dest", "MOV(Arr[1,2],Dest);"},
        {"blanks in an expression", "CPT(Dest, Level + Offset);", "CPT,Dest,Level+Offset", "CPT(Dest,Level+Offset);"},
        {"parentheses in an operand", "CPT(Dest,(Level + Offset) * 2);", "CPT,Dest,(Level+Offset)*2",
         "CPT(Dest,(Level+Offset)*2);"},
        {"function in an operand", "CPT(Dest,ABS(Level)*2);", "CPT,Dest,ABS(Level)*2", "CPT(Dest,ABS(Level)*2);"},
        {"words of an expression keep one blank", "CPT(Result, A  AND B);", "CPT,Result,A AND B",
         "CPT(Result,A AND B);"},
        {"no operands", "AFI()OTE(Lamp);", "AFI, | OTE,Lamp", "AFI()OTE(Lamp);"},
        {"trailing NOP", "XIC(a)NOP();", "XIC,a | NOP,", "XIC(a)NOP();"},
        {"empty rung", ";", "ZQH,", "ZQH();"},
        {"blank rung", "  ", "ZQH,", "ZQH();"},
        {"AOI named like a branch mark", "BSTX(Inst1,?)NXB_1(Inst2);", "BSTX,Inst1,? | NXB_1,Inst2",
         "BSTX(Inst1,?)NXB_1(Inst2);"},
        {"blanks between items", " XIC( Start ) [ XIO(Stop) , XIC(Jog) ] ;",
         "XIC,Start | BST,1 | XIO,Stop | NXB,1 | XIC,Jog | BND,1", "XIC(Start)[XIO(Stop),XIC(Jog)];"},
        {"line breaks in a long rung", "XIC(a)\r\nOTE(b);", "XIC,a | OTE,b", "XIC(a)OTE(b);"},
        {"no closing semicolon", "XIC(a)", "XIC,a", "XIC(a);"},
        {"controller-scope mark", "XIC(Pump(C))OTE(b);", "XIC,Pump(C) | OTE,b", "XIC(Pump(C))OTE(b);"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SplitResult split = SplitRung(QString::fromUtf8(c.text));
        ASSERT_EQ(split.fault, SplitFault::None);
        EXPECT_EQ(joined(split.elements), QString::fromUtf8(c.elements));
        // The join returns a ZQH or a closing NOP without its comma, which the split puts back.
        // That is why the comparison of elements below takes the commas out of both sides.
        const SplitResult rebuilt = JoinElements(split.elements);
        ASSERT_EQ(rebuilt.fault, SplitFault::None);
        EXPECT_EQ(rebuilt.text, QString::fromUtf8(c.rebuilt));
        // A rebuilt rung splits into the elements it was rebuilt as.
        EXPECT_EQ(joined(SplitRung(rebuilt.text).elements).replace(QStringLiteral(","), QString()),
                  joined(rebuilt.elements).replace(QStringLiteral(","), QString()));
        // One pass is enough to settle the form: joining the returned elements again gives the
        // same text.
        EXPECT_EQ(JoinElements(rebuilt.elements).text, rebuilt.text);
    }
}

TEST(JoinElements, ElementRules)
{
    const struct {
        const char *name;
        // The lists are as an edit may leave them, with empty cells, wrong depths, placeholder
        // marks or a third leg in a branch.
        QStringList elements;
        const char *text;
        // The join hands back elements too, because it may have to change them. Depths are counted
        // afresh, so BST,7, NXB,3 and BND,9 all come back with 1, and a third leg gets a branch of
        // its own.
        const char *elementsAfter;
    } cases[] = {
        {"nothing joined is the empty rung", {}, "ZQH();", "ZQH"},
        {"empty-rung element", {"ZQH,"}, "ZQH();", "ZQH"},
        {"final NOP loses its comma", {"XIC,a", "NOP,"}, "XIC(a)NOP();", "XIC,a | NOP"},
        {"NOP in the middle keeps it", {"NOP,", "OTE,b"}, "NOP()OTE(b);", "NOP, | OTE,b"},
        {"operands of MCR dropped", {"MCR,Zone"}, "MCR();", "MCR"},
        {"stale depths renumbered", {"BST,7", "XIC,a", "NXB,3", "XIC,b", "BND,9"}, "[XIC(a),XIC(b)];",
         "BST,1 | XIC,a | NXB,1 | XIC,b | BND,1"},
        {"new-branch placeholders", {"XIC,a", "[[[", "XIC,b", ",,,", "XIC,c", "]]]"}, "XIC(a)[XIC(b),XIC(c)];",
         "XIC,a | BST,1 | XIC,b | NXB,1 | XIC,c | BND,1"},
        {"empty cells and END skipped", {"XIC,a", "", "END", "OTE,b"}, "XIC(a)OTE(b);", "XIC,a | OTE,b"},
        {"three legs from an edit", {"BST,1", "XIC,a", "NXB,1", "XIC,b", "NXB,1", "XIC,c", "BND,1"},
         "[XIC(a),[XIC(b),XIC(c)]];",
         "BST,1 | XIC,a | NXB,1 | BST,2 | XIC,b | NXB,2 | XIC,c | BND,2 | BND,1"},
        {"instruction without comma", {"OTE"}, "OTE();", "OTE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SplitResult r = JoinElements(c.elements);
        ASSERT_EQ(r.fault, SplitFault::None);
        EXPECT_EQ(r.text, QString::fromUtf8(c.text));
        EXPECT_EQ(joined(r.elements), QString::fromUtf8(c.elementsAfter));
    }
}

TEST(SplitRung, MalformedTextsAreFaultsNotGuesses)
{
    // Among them are brackets left open or closed too often, a comma outside a branch, operands
    // without a mnemonic, a mnemonic without parentheses, and text after the semicolon.
    const char *texts[] = {
        "XIC(a;",           "XIC(a))OTE(b);", "XIC(a)]OTE(b);", "[XIC(a)OTE(b);", "XIC(a),OTE(b);",
        "(a)OTE(b);",       "XIC(a)OTE;",     "XIC(a);OTE(b);", ")(",             "[[[,]]",
        "XIC(a)[XIC(b),];]",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const SplitResult r = SplitRung(QString::fromUtf8(text));
        EXPECT_EQ(r.fault, SplitFault::Malformed);
        // A fault leaves no elements at all, so the part read before it cannot be mistaken for the
        // whole rung.
        EXPECT_TRUE(r.elements.isEmpty());
    }
    // The two ends of a branch are treated differently: one left open is a fault, while a BND with
    // no branch open is written out as a closing bracket.
    EXPECT_EQ(JoinElements({"BST,1", "XIC,a"}).fault, SplitFault::Malformed);
    EXPECT_EQ(JoinElements({"XIC,a", "BND,1"}).text, QStringLiteral("XIC(a)];"));
}

TEST(SplitRung, BranchLimit)
{
    // The branches stand side by side and not inside each other, so the limit is shown to count
    // those of the whole rung and not their depth.
    auto branches = [](int n) {
        QString text;
        for (int i = 0; i < n; ++i)
            text += QStringLiteral("[XIC(a),XIC(b)]");
        return text + u';';
    };
    const SplitResult most = SplitRung(branches(kMostBranchesPerRung));
    EXPECT_EQ(most.fault, SplitFault::None);
    // The limit itself is still allowed: 999 branches split, and one more is refused.
    EXPECT_EQ(most.branchCount, 999);
    EXPECT_EQ(SplitRung(branches(kMostBranchesPerRung + 1)).fault, SplitFault::TooManyBranches);
    // Normalisation counts: one branch of 1001 legs is 1000 branches.
    QString legs = QStringLiteral("[XIC(a)");
    // The text already has one leg, and these make it 1001; nested two by two they need 1000
    // branches, one over the limit.
    for (int i = 0; i < 1000; ++i)
        legs += QStringLiteral(",XIC(a)");
    EXPECT_EQ(SplitRung(legs + QStringLiteral("];")).fault, SplitFault::TooManyBranches);
}

// Random texts of rung characters and deep nestings end with a defined result.
TEST(SplitRung, RandomTextsTerminate)
{
    // Six of the thirteen characters are brackets, parentheses, comma and semicolon, so the
    // structure of a rung is hit often, and the letters leave room for a mnemonic now and then.
    const QString alphabet = QStringLiteral("[],();XIC ab?");
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    QRandomGenerator rng(17);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        // Lengths run from 0 to 39, so the empty text can be drawn as well.
        const int length = int(rng.bounded(40));
        for (int i = 0; i < length; ++i)
            text += alphabet[int(rng.bounded(int(alphabet.size())))];
        const SplitResult r = SplitRung(text);
        if (r.fault == SplitFault::None) {
            // What splits, rebuilds, and the rebuild is stable.
            const SplitResult again = JoinElements(r.elements);
            ASSERT_EQ(again.fault, SplitFault::None) << qPrintable(text);
            EXPECT_EQ(JoinElements(again.elements).text, again.text) << qPrintable(text);
        }
        (void)JoinElements(text.split(u'|')); // any pieces: only that nothing breaks is checked
    }
    // Nesting this deep must end in a fault and not use up the stack. The square brackets balance,
    // so it is the number of branches that refuses them; the parentheses are never closed and
    // count as malformed.
    EXPECT_EQ(SplitRung(QString(40000, u'[') + QString(40000, u']')).fault, SplitFault::TooManyBranches);
    EXPECT_EQ(SplitRung(QString(40000, u'(')).fault, SplitFault::Malformed);
}

TEST(ElementReaders, MnemonicAndOperands)
{
    EXPECT_EQ(elementMnemonic(QStringLiteral("ZQH,")), QStringLiteral("ZQH"));
    EXPECT_EQ(elementMnemonic(QStringLiteral("END")), QStringLiteral("END"));
    // Commas within brackets or parentheses do not part operands: three come out here, where a
    // plain split at commas would give five.
    EXPECT_EQ(splitOperands(QStringLiteral("Arr[1,2],MAX(a,b),?")),
              (QStringList{"Arr[1,2]", "MAX(a,b)", "?"}));
    // An empty list has no operands, not one empty operand.
    EXPECT_TRUE(splitOperands(QString()).isEmpty());
    // A mark has to be the whole mnemonic, so BSTX is an ordinary instruction, while the
    // placeholder ",,," counts as the mark between legs.
    EXPECT_EQ(branchMark(QStringLiteral("BSTX,a")), BranchMark::None);
    EXPECT_EQ(branchMark(QStringLiteral("BND,2")), BranchMark::End);
    EXPECT_EQ(branchMark(QStringLiteral(",,,")), BranchMark::Leg);
}

// What the operand entry lets into a rung: every text accepted as one
// operand reads back from the rung text as exactly that operand.
TEST(ElementReaders, OneOperand)
{
    // The refused texts would be read back as something else. "a)OTE(Zap);XIC(b" would close its
    // instruction early and bring others into the rung, and "Arr]1[" shows that equal numbers of
    // brackets are not enough, as their order counts too. A tab, a null character and half a
    // surrogate pair are refused as well.
    const struct {
        QString text;
        bool one;
    } cases[] = {
        {"Local:1:I.Data.0", true},
        {"Arr[1,2].ACC", true},
        {"Tbl[Idx[3]]", true},
        {"Pump(C)", true},
        {"A AND (B OR C)", true},
        {"16#FF", true},
        {"-2.5", true},
        {QStringLiteral(u"Pumpe_läuft"), true},
        {"a)OTE(Zap);XIC(b", false},
        {"a,b", false},
        {"a;", false},
        {"Arr[1", false},
        {"Arr]1[", false},
        {"(a", false},
        {"", false},
        {"a\tb", false},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
        {QStringLiteral("a") + QChar(char16_t(0xD800)), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(isOneOperand(c.text), c.one);
        if (!c.one)
            continue;
        // The operand is put in front of a second one, so a comma let through would show as a
        // third operand.
        const SplitResult r = SplitRung(QStringLiteral("MOV(%1,Dest);").arg(c.text));
        ASSERT_EQ(r.fault, SplitFault::None);
        ASSERT_EQ(r.elements.size(), 1);
        const QStringList ops = splitOperands(elementOperandList(r.elements[0]));
        ASSERT_EQ(ops.size(), 2);
        // Compared without blanks, since the split may drop some of those that were typed.
        EXPECT_EQ(QString(ops[0]).remove(u' '), QString(c.text).remove(u' '));
    }
    EXPECT_TRUE(isInstructionName("XIO"));
    // Empty, or with a comma, parenthesis or blank in it, a name could not be read back as one
    // mnemonic.
    for (const char *bad : {"", "XIO,", "X(1)", "a b"})
        EXPECT_FALSE(isInstructionName(bad)) << bad;
}

TEST(WalkInstructions, PositionsInStoredText)
{
    const QString text = QStringLiteral("XIC(a) [TON( Delay[1, 2] ,1000, 0),JSR(Sub1)];");
    // Positions count in the text as it is stored. The range of an operand leaves out the blanks
    // around it but keeps those inside, as in "Delay[1, 2]".
    const auto found = walkInstructions(text);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(text.mid(found[1].mnemonicStart, found[1].mnemonicLength), QStringLiteral("TON"));
    ASSERT_EQ(found[1].operands.size(), 3u);
    EXPECT_EQ(text.mid(found[1].operands[0].first, found[1].operands[0].second), QStringLiteral("Delay[1, 2]"));
    EXPECT_EQ(text.mid(found[1].operands[2].first, found[1].operands[2].second), QStringLiteral("0"));
    // Both edits are given by their place in the unchanged text, so the caller need not allow for
    // one edit moving the next. The 0 grows to 120, and the blanks around the operands stay.
    EXPECT_EQ(applyEdits(text, {{found[1].operands[1].first, found[1].operands[1].second, "2500"},
                                {found[1].operands[2].first, found[1].operands[2].second, "120"}}),
              QStringLiteral("XIC(a) [TON( Delay[1, 2] ,2500, 120),JSR(Sub1)];"));
    // OTE has no closing parenthesis, so only XIC is found. Where SplitRung returns nothing for
    // such a text, the walk keeps what it read before the break.
    EXPECT_EQ(walkInstructions(QStringLiteral("XIC(a)OTE(b")).size(), 1u);
}

} // namespace
