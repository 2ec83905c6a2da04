// The reference scanner on stored rung texts: which instructions name a
// tag (by the operand's root, trimmed, inside expressions too, or as the
// member after an operand's first "."), whether they write it, and rungs
// whose operand lists do not close.

#include "simulator/editing/crossref/refscan.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace varnholt::crossref {
namespace {

// "XIC Run N|OTE Run Y" for the hits of a rung; "unreadable" for none.
std::string scan(const char *rung, const char *tag)
{
    // The optional keeps two outcomes apart: a rung that can be read but does not name the tag
    // gives an empty list and so an empty string, as ";" does, while "XIC(Run;" gives no list at
    // all.
    const auto hits = scanRung(QString::fromLatin1(rung), QString::fromLatin1(tag));
    if (!hits)
        return "unreadable";
    QStringList out;
    for (const RungHit &h : *hits)
        out << QStringLiteral("%1 %2 %3").arg(h.mnemonic, h.operand, h.destructive ? u"Y" : u"N");
    return out.join(u'|').toStdString();
}

TEST(RefScan, RungsGiveOneHitPerInstructionNamingTheTag)
{
    // An instruction gives one hit however often it names the tag, and a written operand wins over
    // a read one: MOV(Run,Run) reports Y. Matching ignores case and takes the operand's root or
    // leading members, or what follows its first dot, so Pump.Delay answers to Delay but
    // Tank.Pump.Delay does not answer to Pump.Delay. An operand list or an index left open makes
    // the rung unreadable; a stray branch bracket between instructions does not.
    const struct {
        const char *rung, *tag, *hits;
    } cases[] = {
        {"XIC(Run)OTE(Run);", "Run", "XIC Run N|OTE Run Y"},
        {"MOV(Run,Run);", "Run", "MOV Run Y"},
        {"MOV(Run,Dest);", "Run", "MOV Run N"},
        {"MOV(Delay2.PRE,Delay);", "Delay", "MOV Delay Y"},
        {"MOV(Delay2.PRE,Delay);", "Delay2", "MOV Delay2.PRE N"},
        {"[XIC(Run) ,XIC(Stop) ]OTE(Lamp);", "Stop", "XIC Stop N"},
        {"[XIC(A),XIO(B)[XIC(C),XIC(A)]]OTE(D);", "A", "XIC A N|XIC A N"},
        {";", "Run", ""},
        {"CPT(X,(A+B)*C);", "A", "CPT (A+B)*C N"},
        {"CPT(X,(A+B)*C);", "X", "CPT X Y"},
        {"CPT(X,(A+B)*C);", "C", "CPT (A+B)*C N"},
        {"XIC(Run;", "Run", "unreadable"},
        {"XIC(Run))OTE(Run);", "Run", "unreadable"},
        {"MOV(Levels[2],Out);", "Levels", "MOV Levels[2] N"},
        {"MOV(Pump.Delay,Out);", "Delay", "MOV Pump.Delay N"},
        {"MOV(Out,Pump.delay);", "Delay", "MOV Pump.delay Y"},
        {"XIC(Pump.Delay.DN);", "Delay", ""},
        {"XIC(Pump.Delayed);", "Delay", ""},
        {"XIC(Pump.Delay);", "Pump.Delay", "XIC Pump.Delay N"},
        {"XIC(Tank.Pump.Delay);", "Pump.Delay", ""},
        {"XIC(Line.Levels[2]);", "Levels[2]", "XIC Line.Levels[2] N"},
        {"[XIC(Run),XIC(Stop)OTE(Lamp);", "Run", "XIC Run N"},
        {"XIC(Run)]OTE(Lamp);", "Lamp", "OTE Lamp Y"},
        {"MOV(Levels[2,Out);", "Out", "unreadable"},
        {"MOV(Levels[2)],Out);", "Out", "unreadable"},
        {"MOV(Pump.Delay,Out);", "Pump", "MOV Pump.Delay N"},
        {"XIC(Delay.DN)OTE(Lamp);", "Delay", "XIC Delay.DN N"},
        {"XIC(run)OTE(RUN);", "Run", "XIC run N|OTE RUN Y"},
        {"ADD( Count , 1 , Count );", "Count", "ADD Count Y"},
        {"TON(T1,?,?);", "T1", "TON T1 Y"},
        {"EQU(Runner,Run);", "Run", "EQU Run N"},
        {"XIC(Mid1.I.L.V)OTE(Mid1.I.L.W);", "Mid1.I.L.V", "XIC Mid1.I.L.V N"},
        {"MOV(T1.PRE,T1.ACC);", "T1.ACC", "MOV T1.ACC Y"},
        {"XIC(Pump.Run.0)OTE(Pump.Running);", "Pump.Run", "XIC Pump.Run.0 N"},
        {"MOV(Levels[2].PRE,Out);", "Levels[2]", "MOV Levels[2].PRE N"},
        {"MOV(Levels[3],Out);", "Levels[2]", ""},
        {"XIC(mid1.i.l.v);", "Mid1.I.L.V", "XIC mid1.i.l.v N"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scan(c.rung, c.tag), c.hits) << c.rung << " for " << c.tag;
}

// Positions count from 1. Mnemonics are matched with their case, and one that is not known counts
// as writing, which is why Pump_Ctl and lowercase xic expect true where XIC expects false.
TEST(RefScan, DestructiveByMnemonicAndPosition)
{
    const struct {
        const char *mnemonic;
        int position;
        bool written;
    } cases[] = {
        {"XIC", 1, false}, {"LIM", 2, false}, {"JSR", 1, false},  {"BSL", 1, true},  {"BSL", 2, false},
        {"MOV", 1, false}, {"MOV", 2, true},  {"ADD", 2, false},  {"ADD", 3, true},  {"TON", 1, true},
        {"TON", 2, false}, {"TON", 3, true},  {"OTE", 1, true},   {"Pump_Ctl", 2, true}, {"CPT", 2, false},
        {"xic", 1, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isDestructive(QString::fromLatin1(c.mnemonic), c.position), c.written) << c.mnemonic << ' ' << c.position;
    // The root is the trimmed text up to the first dot or bracket, so a member and an array
    // element both lead back to the tag that holds them.
    EXPECT_EQ(tagRoot(u" Pump.Delay "), u"Pump");
    EXPECT_EQ(tagRoot(u"Levels[2].PRE"), u"Levels");
}

} // namespace
} // namespace varnholt::crossref
