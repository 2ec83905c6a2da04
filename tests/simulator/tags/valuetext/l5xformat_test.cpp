#include "simulator/tags/valuetext/l5xformat.h"

#include <gtest/gtest.h>

using varnholt::L5XFormat;
using varnholt::L5XFormatError;

namespace {

struct Case {
    const char *given;
    const char *returned;
};

void checkTable(const Case *begin, const Case *end)
{
    for (const Case *c = begin; c != end; ++c) {
        SCOPED_TRACE(c->given);
        const auto r = L5XFormat(QString::fromUtf8(c->given));
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.text, QString::fromUtf8(c->returned));
    }
}

TEST(L5XFormat, WorkedExamples)
{
    const Case cases[] = {
        {"XIC,B3:0/5", "XIC,B3[0].5"},
        {"XIO,T4:0/DN", "XIO,T4[0].DN"},
        {"XIC,N7:2/05", "XIC,N7[2].5"},
        {"MOV,T4:0.ACC,N7:5", "MOV,T4[0].ACC,N7[5]"},
        {"COP,#N7:0,#N7:10,5", "COP,N7[0],N7[10],5"},
        {"XIC,B3/16", "XIC,B3.16"},
        {"OTE,Local:2:O.Data.3", "OTE,Local:2:O.Data.3"},
        {"XIC,ZZFIRSTwwSCANXX", "XIC,S:FS"},
        {"TON,T4:0,0.01,500,0", "TON,T4[0],5000,0"},
        {"TOF,T4:1,0.1,25,0", "TOF,T4[1],2500,0"},
        {"RTO,T4:2,0.001,2500,0", "RTO,T4[2],2500,0"},
        {"TON,T4:5,50", "TON,T4[5],5000,0"},
        {"CTU,C5:0,10,0", "CTU,C5[0],10,0"},
        {"CTD,C5:1,5,0,0", "CTD,C5[1],5,0"},
        {"SQO,#B3:0,00FFh,Local:2:O.Data,R6:0,4,0,1", "SQO,B3[0],16#00FF,Local:2:O.Data,R6[0],4,0"},
        {"FFL,N7:0,#N7:10,R6:1,10,0,9", "FFL,N7[0],N7[10],R6[1],10,0"},
        {"AND,N7:0,0f0fh,N7:1", "AND,N7[0],16#0F0F,N7[1]"},
        {"MEQ,N7:0,00FFh,0F0Fh", "MEQ,N7[0],16#00FF,0F0Fh"},
        {"MOV,0FFFFh,N7:0", "MOV,0FFFFh,N7[0]"},
        {"MOV,40000,N7:1", "MOV,-25536,N7[1]"},
        {"ADD,N7:0,,N7:2", "ADD,N7[0],N7[2]"},
        {"END,0", "END,0"},
        {"BST", "BST"},
    };
    checkTable(std::begin(cases), std::end(cases));
}

TEST(L5XFormat, Edges)
{
    const Case cases[] = {
        {"N7:3", "N7[3]"},
        {"N7:3 ", "N7[3]"},
        {"T4:0.ACC ", "T4[0].ACC "},
        {"N7 ", "N7 "},
        {"XIC,?", "XIC,?"},
        {"MOV,?,?", "MOV,?,?"},
        {"XIC,local:1:I.Data", "XIC,local[1].Data"},
        {"XIC,S:FS", "XIC,S[0]"},
        {"CTU,C5:2,10", "CTU,C5[2],10,0"},
        {"CTU,C5:2,10,0,0", "CTU,C5[2],10,0"},
        {"TON,T4:0,0.01,500,0,9", "TON,T4[0],5000,0"},
        {"MOV,32767,N7:0", "MOV,32767,N7[0]"},
        {"MOV,32768,N7:0", "MOV,-32768,N7[0]"},
        {"MOV,65535,N7:0", "MOV,-1,N7[0]"},
        {"MOV,007,N7:0", "MOV,007,N7[0]"},
        {"XIC,B3:02/007", "XIC,B3[2].7"},
        {"ADD,1,2,3,4,5,6,N7:1,N7:2", "ADD,1,2,3,4,5,6,N7[1]"},
        {"MOV,N7:0,N7:1,00FFh", "MOV,N7[0],N7[1],00FFh"},
        {"MOV,00FFH,N7:1", "MOV,00FFH,N7[1]"},
        {"MOV,ABCDh,N7:1", "MOV,16#ABCD,N7[1]"},
        {"XIC,A/B:1.X", "XIC,A.B:1.X"},
        {"XIC,B3:0/1.2/3", "XIC,B3[0].2.1.2/3"},
        {"XIC,,B3:1", "XIC,B3[1]"},
        {"XIC,", "XIC"},
        {"", ""},
    };
    checkTable(std::begin(cases), std::end(cases));
}

TEST(L5XFormat, TimerPresetsAreMillisecondsInRange)
{
    const Case cases[] = {
        {"TON,T4:0,0.01,5000,0", "TON,T4[0],50000,0"},
        {"TON,T4:0,1,5,0", "TON,T4[0],5000,0"},
        {"TON,T4:0,1.0,5,0", "TON,T4[0],5000,0"},
        {"TON,T4:0,.1,5,0", "TON,T4[0],500,0"},
        {"TON,T4:0,0.10,5,0", "TON,T4[0],500,0"},
        {"TON,T4:0,0.5,5,0", "TON,T4[0],500,0"},
        {"TON,T4:0,0.1,1.5,0", "TON,T4[0],150,0"},
        {"TON,T4:0,0.01,32767,0", "TON,T4[0],327670,0"},
        {"TON,T4:0,1,99999999,0", "TON,T4[0],2147483647,0"},
        {"TON,T4:0,0.01,N7:1,0", "TON,T4[0],N7[1],0"},
        {"TON,T4:0,0.01,?,0", "TON,T4[0],?,0"},
        {"TON,T4:6", "TON,T4[6],0,0"},
        {"TOF,T4:1,400", "TOF,T4[1],40000,0"},
        {"CTU,C5:0,40000", "CTU,C5[0],-25536,0"},
    };
    checkTable(std::begin(cases), std::end(cases));
}

// A timer's accumulator counts ticks of its time base as its preset does, so
// both come over in milliseconds; a counter's is a count.
TEST(L5XFormat, TimersAndCountersKeepTheirAccumulators)
{
    const Case cases[] = {
        {"RTO,T4:2,0.01,500,12", "RTO,T4[2],5000,120"},
        {"RTO,T4:2,1.0,30,12", "RTO,T4[2],30000,12000"},
        {"TON,T4:3,0.001,250,250", "TON,T4[3],250,250"},
        {"TON,T4:5,30,2", "TON,T4[5],3000,200"},
        {"TOF,T4:1,0.01,40000,35000", "TOF,T4[1],400000,350000"},
        {"RTO,T4:2,0.01,500,N7:3", "RTO,T4[2],5000,N7[3]"},
        {"CTU,C5:0,10,3", "CTU,C5[0],10,3"},
        {"CTD,C5:1,5", "CTD,C5[1],5,0"},
    };
    checkTable(std::begin(cases), std::end(cases));
}

TEST(L5XFormat, TwoOperandShapesAreTypedErrors)
{
    const struct {
        const char *given;
        L5XFormatError error;
        const char *operand;
    } cases[] = {
        {"XIC,N7:#0", L5XFormatError::HashAfterColon, "N7:#0"},
        {"COP,N7:0,N7:#10,5", L5XFormatError::HashAfterColon, "N7:#10"},
        {"XIC,B3:0/1.2", L5XFormatError::SlashBeforeMemberOnly, "B3:0/1.2"},
        {"MOV,T4:0/x.ACC,N7:0", L5XFormatError::SlashBeforeMemberOnly, "T4:0/x.ACC"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        const auto r = L5XFormat(QString::fromUtf8(c.given));
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.badOperand, QString::fromUtf8(c.operand));
        EXPECT_TRUE(r.text.isEmpty());
    }
}

TEST(L5XFormat, LeavesItsArgumentUnchanged)
{
    const QString given = QStringLiteral("TON,T4:0,0.01,500,0");
    (void)L5XFormat(given); // only what it does to its argument is checked here
    EXPECT_EQ(given, QStringLiteral("TON,T4:0,0.01,500,0"));
}

} // namespace
