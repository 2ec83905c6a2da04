// Shapes of project files the open once took and a save then lost, changed
// or could not write, and shapes the open once took that no save could
// write: each is now kept and written back, told at the open, or refused at
// the open with the reason the editors give for the same shape. The files
// are the fuzz targets' seeds (tests/fuzz/seeds/project), which every test
// run also takes through open, save, open and save.

#include "tests/simulator/files/project/roundtripfixture.h"
#include "platform/xml/xmldocument.h"
#include "tests/support/projectfixture.h"

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

const QDateTime kWhen(QDate(2026, 12, 18), QTime(8, 0, 0));

QString seed(const char *name) { return projectFixture(u"../../fuzz/seeds/project/"_qs + QLatin1String(name)); }

class FileShapes : public ProjectRoundTrip {
protected:
    FileShapes() : ProjectRoundTrip(u"Shapes"_qs, kWhen) {}
};

// Open, save, open and save: what the open tells (a fragment of its box, or
// nothing), what the first save holds and what it no longer holds; the
// reopen tells nothing more than the first open, and the two saves are the
// same bytes.
TEST_F(FileShapes, WhatTheOpenReadsIsKeptOrTold)
{
    struct Case {
        const char *file;
        const char *told; // empty: the open tells nothing
        std::vector<const char *> saved;
        std::vector<const char *> notSaved;
    } cases[] = {
        // ASCII members of a data type's tag, an array's elements too: the
        // reopen said "is not a number" of each element and the next save
        // wrote 0.
        {"ascii_members.V5X", "",
         {"<Element Index=\"[0]\" Value=\"'$00$00$00A'\"/>", "<Element Index=\"[1]\" Value=\"'ABCD'\"/>",
          "<DataValueMember Name=\"S\" DataType=\"DINT\" Radix=\"ASCII\" Value=\"'$00$00$00B'\"/>"},
         {}},
        // A tag's attributes the tag database has no column for, and an
        // array whose data is given as L5K text beside its decorated data
        // (it was saved without its elements, and every save refused).
        {"tag_attributes.V5X", "",
         {"PLCMappingFile=\"7\" PLC2Mapping=\"true\" ProgrammaticallySendEventTrigger=\"false\" Unicast=\"true\" "
          "UnicastPermitted=\"false\"",
          "<Element Index=\"[2]\" Value=\"3\"/>"},
         {}},
        // Tags of a data type without data: their members, and the Comments
        // of the array's elements and members.
        {"box_without_data.V5X", "",
         {"<Tag Name=\"B1\" TagType=\"Base\" DataType=\"Box\">\r\n<Data>00 00 00 00 00 00 00 00</Data>",
          "<Element Index=\"[2]\">\r\n<Structure DataType=\"Box\">\r\n<DataValueMember Name=\"W\"",
          "<Comment Operand=\"[1]\">", "<![CDATA[second box]]>", "<Comment Operand=\"[2].W\">",
          "<![CDATA[third width]]>"},
         {}},
        // An INT[2] whose data is one value: every save said its elements
        // had no rows.
        {"int_array_datavalue.V5X", "its data is one value, but the tag is an array of the dimensions 2",
         {"<Element Index=\"[0]\" Value=\"0\"/>", "<Element Index=\"[1]\" Value=\"0\"/>"},
         {}},
        // A BOOL[32] whose element [2] is given twice, 1e400 and 0: every
        // save refused its "?".
        {"bool_twice.V5X", "Tag 'B[2]' (line 8, column 1): its data gives it twice; the later value stands.",
         {"<Element Index=\"[2]\" Value=\"0\"/>"},
         {}},
        // Data an instance's decorated data gives its local tag: saved as
        // one of three elements, beside an image that held none of it.
        {"instance_local_members.V5X", "Counts is no parameter of Cnt that holds data",
         {"<DataValueMember Name=\"EnableIn\" DataType=\"BOOL\" Value=\"1\"/>"},
         {"<ArrayMember Name=\"Counts\""}},
        // EnableIn's own default is kept; its and EnableOut's descriptions
        // are the system's whatever the file gave them.
        {"enable_descriptions.V5X", "",
         {"<![CDATA[Enable Input - System Defined Parameter]]>", "<![CDATA[Enable Output - System Defined Parameter]]>",
          "<DataValue DataType=\"BOOL\" Radix=\"Decimal\" Value=\"0\"/>"},
         {"My own enable", "My own out"}},
        // A parameter's ASCII default: saved as Decimal 65.
        {"parameter_ascii_default.V5X", "",
         {"<DataValue DataType=\"DINT\" Radix=\"ASCII\" Value=\"'$00$00$00A'\"/>"},
         {"Value=\"65\""}},
        // A local TIMER array's image with a status bit its decorated values
        // leave clear, and a rung's open timer operands: saved as
        // TON(Tmr,300,0).
        {"local_timer_image_bits.V5X", "LocalTag 'Tm' (line 12, column 1): its default's data image holds other bytes",
         {"<![CDATA[TON(Tmr,?,?);]]>"},
         {"TON(Tmr,300,0)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        RoundTripProject first;
        {
            testsupport::ScriptedDialogs told;
            if (*c.told)
                told.expectBoxContaining(u"Varnholt"_qs, QString::fromUtf8(c.told));
            open(first, seed(c.file));
        }
        const QByteArray one = save(first, u"one.V5X"_qs);
        for (const char *fragment : c.saved)
            EXPECT_TRUE(one.contains(fragment)) << fragment << "\n" << one.toStdString();
        for (const char *fragment : c.notSaved)
            EXPECT_FALSE(one.contains(fragment)) << fragment << "\n" << one.toStdString();
        RoundTripProject again;
        {
            testsupport::ScriptedDialogs nothingTold; // the saved file holds what the project held
            open(again, folder.filePath(u"one.V5X"_qs));
        }
        EXPECT_TRUE(save(again, u"two.V5X"_qs) == one) << "the second save differs";
    }
}

// Shapes the open took and no save could write: each is refused at the open
// with the reason every editor gives for the same shape (projectrule.h),
// and nothing of the file stays.
TEST_F(FileShapes, WhatNoSaveCouldWriteIsRefusedAtTheOpen)
{
    struct Case {
        const char *file;
        QString reason;
    } cases[] = {
        // A member without a type: every Ctrl+S crashed the program.
        {"member_without_type.V5X",
         "The Add-On Instruction 'Holder' cannot be saved: its local tag Deep: its member N has no data type."},
        {"nameless_member.V5X", "The data type 'Anon' has a member without a name"},
        // 1,024,000 bytes of tag data in arrays of structures of SINT: the
        // open counts 40,146,466 bytes for every save.
        {"structure_arrays_past_the_cap.V5X", "Saved, this project would take at least 40146466 bytes"},
        // A local SINT[32767,17] and one instance.
        {"local_array_past_the_cap.V5X",
         u"(the tag 'B1' brings it past "_qs + QString::number(platform::xml::kMaxFileBytes) + u')'},
        {"tag_five_levels_deep.V5X", "The tag 'P' of the controller holds P.M[0].Arr[0].X, 5 levels below its name"},
        {"local_tag_five_levels_deep.V5X",
         "The local tag 'L' of the Add-On Instruction 'Blk' holds L.M[0].Arr[0].X, 5 levels below its name"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBoxContaining(u"Varnholt"_qs, c.reason);
        RoundTripProject p;
        const ReadStatus status = ReadProjectSections(p.ctx, seed(c.file));
        EXPECT_FALSE(status.ok);
        EXPECT_TRUE(status.error.contains(c.reason)) << status.error.toStdString();
        EXPECT_EQ(p.sim.TagStaging.size(), 1u) << "nothing of the file stays";
    }
}

} // namespace
} // namespace varnholt::testing
