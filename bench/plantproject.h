#pragma once
// Project files of a plant-like ladder for the benchmarks that read a
// project as File > Open reads it: controller-scope BOOL, DINT and TIMER
// tags and one program "MainProgram" scheduled in the continuous task.
// Rung i uses tags of its own (Start<i>, Run<i>, Timer<i> ...).

#include <QByteArray>

#include <functional>
#include <tuple>
#include <vector>

namespace benchplant {

// The text of rung i, its comment (empty for none).
struct PlantRung {
    QByteArray text;
    QByteArray comment;
};
using RungMaker = std::function<PlantRung(int)>;

// The mix of the ladder view benchmarks: contacts and coils, branches,
// timers, moves and maths, a comment on every fifth rung.
inline PlantRung drawingRung(int i)
{
    const QByteArray n = QByteArray::number(i);
    QByteArray text;
    switch (i % 4) {
    case 0:
        text = "[XIC(Start" + n + "),XIC(Run" + n + ")]XIO(Stop" + n + ")OTE(Run" + n + ");";
        break;
    case 1:
        text = "XIC(Run" + n + ")TON(Timer" + n + ",5000,0);";
        break;
    case 2:
        text = "XIC(Timer" + n + ".DN)MOV(Count" + n + ",Shown" + n + ")ADD(Count" + n + ",1,Count" + n + ");";
        break;
    default:
        text = "GRT(Level" + n + ",80)[OTE(Alarm" + n + "),OTL(Horn" + n + ")];";
    }
    return {text, i % 5 == 0 ? "Station " + n + ": start, run and alarm" : QByteArray()};
}

// The same mix kept moving while the controller runs: every timer restarts
// when it is done and every counter counts each pass, so the values of the
// boxes change on every pass. Rungs 0 and 1 blink output point 0 of slot 2
// once a pass, for a watcher to see the scan run.
inline PlantRung runningRung(int i)
{
    if (i == 0)
        return {"XIO(Blink)OTE(Blink);", "Blinks once a pass"};
    if (i == 1)
        return {"XIC(Blink)OTE(Local:2:O.Data.0);", QByteArray()};
    const QByteArray n = QByteArray::number(i);
    PlantRung rung = drawingRung(i);
    if (i % 4 == 1)
        rung.text = "XIC(Run" + n + ")XIO(Timer" + n + ".DN)TON(Timer" + n + ",5000,0);";
    else if (i % 4 == 2)
        rung.text = "XIC(Run" + n + ")MOV(Count" + n + ",Shown" + n + ")ADD(Count" + n + ",1,Count" + n + ");";
    return rung;
}

inline QByteArray tagXml(const QByteArray &name, const QByteArray &type, const QByteArray &value)
{
    const QByteArray radix = "Decimal";
    return "<Tag Name=\"" + name + "\" TagType=\"Base\" DataType=\"" + type + "\" Radix=\"" + radix
         + "\"><Data Format=\"Decorated\"><DataValue DataType=\"" + type + "\" Radix=\"" + radix + "\" Value=\""
         + value + "\"/></Data></Tag>\r\n";
}

inline QByteArray timerXml(const QByteArray &name)
{
    return "<Tag Name=\"" + name + "\" TagType=\"Base\" DataType=\"TIMER\"><Data Format=\"Decorated\">"
           "<Structure DataType=\"TIMER\">"
           "<DataValueMember Name=\"PRE\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"5000\"/>"
           "<DataValueMember Name=\"ACC\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"0\"/>"
           "<DataValueMember Name=\"EN\" DataType=\"BOOL\" Value=\"0\"/>"
           "<DataValueMember Name=\"TT\" DataType=\"BOOL\" Value=\"0\"/>"
           "<DataValueMember Name=\"DN\" DataType=\"BOOL\" Value=\"1\"/>"
           "</Structure></Data></Tag>\r\n";
}

struct PlantRoutine {
    const char *name;
    int rungs;
};

inline QByteArray routineXml(const PlantRoutine &routine, const RungMaker &make)
{
    QByteArray x = QByteArray("<Routine Name=\"") + routine.name + "\" Type=\"RLL\">\r\n<RLLContent>\r\n";
    for (int i = 0; i < routine.rungs; ++i) {
        const PlantRung rung = make(i);
        const QByteArray n = QByteArray::number(i);
        x += "<Rung Number=\"" + n + "\" Type=\"N\">";
        if (!rung.comment.isEmpty())
            x += "<Comment><![CDATA[" + rung.comment + "]]></Comment>";
        x += "<Text><![CDATA[" + rung.text + "]]></Text></Rung>\r\n";
    }
    return x + "</RLLContent>\r\n</Routine>\r\n";
}

// tagSets: the rung numbers that get their tags (the largest routine's
// count); the first routine is the program's main routine. Stop<i> is 0,
// every other BOOL 1.
inline QByteArray plantProjectXml(int tagSets, const std::vector<PlantRoutine> &routines, const RungMaker &make)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                   "<REZuzer5000Content SchemaRevision=\"1.0\" SoftwareRevision=\"17.00\" TargetName=\"Plant\" "
                   "TargetType=\"Controller\" ContainsContext=\"false\" Owner=\"Bench\">\r\n"
                   "<Controller Use=\"Target\" Name=\"Plant\" ProcessorType=\"5120-L63\">\r\n<Tags>\r\n";
    x += tagXml("Blink", "BOOL", "0");
    for (int i = 0; i < tagSets; ++i) {
        const QByteArray n = QByteArray::number(i);
        for (const char *b : {"Start", "Run", "Alarm", "Horn"})
            x += tagXml(b + n, "BOOL", "1");
        x += tagXml("Stop" + n, "BOOL", "0");
        for (const char *d : {"Count", "Shown", "Level"})
            x += tagXml(d + n, "DINT", QByteArray::number(i * 7));
        x += timerXml("Timer" + n);
    }
    x += "</Tags>\r\n<Programs>\r\n<Program Name=\"MainProgram\" TestEdits=\"false\" MainRoutineName=\"";
    x += routines.front().name;
    x += "\" Disabled=\"false\">\r\n<Tags>\r\n</Tags>\r\n<Routines>\r\n";
    for (const PlantRoutine &r : routines)
        x += routineXml(r, make);
    x += "</Routines>\r\n</Program>\r\n</Programs>\r\n<Tasks>\r\n<Task Name=\"MainTask\" Type=\"CONTINUOUS\" "
         "Priority=\"10\" Watchdog=\"500\"><ScheduledPrograms><ScheduledProgram Name=\"MainProgram\"/>"
         "</ScheduledPrograms></Task>\r\n</Tasks>\r\n</Controller>\r\n</REZuzer5000Content>\r\n";
    return x;
}

} // namespace benchplant

namespace benchplant {

// The densest project the open took under the old bound: the running
// plant of `rungs` rungs and, beside it, arrays the file gives no data for
// (the open makes every element's rows), to just under the 131,072 bytes
// of tag data a project could hold then: SINT[65536] (the type with the most rows per byte), DINT[8192],
// TIMER[2048] and 500 elements of a data type of a DINT, an INT and a SINT.
inline QByteArray densestProjectXml(int rungs)
{
    QByteArray x = plantProjectXml(rungs, {{"MainRoutine", rungs}}, runningRung);
    const QByteArray types = "<DataTypes>\r\n<DataType Name=\"Cell\" Family=\"NoFamily\" Class=\"User\">\r\n<Members>\r\n"
                             "<Member Name=\"A\" DataType=\"DINT\" Dimension=\"0\" Radix=\"Decimal\" Hidden=\"false\"/>\r\n"
                             "<Member Name=\"B\" DataType=\"INT\" Dimension=\"0\" Radix=\"Decimal\" Hidden=\"false\"/>\r\n"
                             "<Member Name=\"C\" DataType=\"SINT\" Dimension=\"0\" Radix=\"Decimal\" Hidden=\"false\"/>\r\n"
                             "</Members>\r\n</DataType>\r\n</DataTypes>\r\n";
    QByteArray arrays;
    for (const auto &[name, type, dims] : {std::tuple{"Bytes", "SINT", "65536"}, std::tuple{"Words", "DINT", "8192"},
                                           std::tuple{"Timers", "TIMER", "2048"}, std::tuple{"Cells", "Cell", "500"}})
        arrays += QByteArray("<Tag Name=\"") + name + "\" TagType=\"Base\" DataType=\"" + type + "\" Dimensions=\""
                  + dims + "\"/>\r\n";
    x.replace("<Controller Use=\"Target\" Name=\"Plant\" ProcessorType=\"5120-L63\">\r\n<Tags>\r\n",
              "<Controller Use=\"Target\" Name=\"Plant\" ProcessorType=\"5120-L63\">\r\n" + types + "<Tags>\r\n" + arrays);
    return x;
}

} // namespace benchplant

namespace benchplant {

// A project of about `bytes` bytes of tag data (never more, at most 31
// less) in the mix of a dense lab: the running plant of 100 rungs (BOOL,
// DINT and TIMER tags), REAL tags with values, DINT[10] tags with the data
// of every element, and four large arrays the file gives no data for (the
// open makes every element's rows): DINT 40 % of the rest, REAL 30 %,
// TIMER 20 %, BOOL the remainder (a multiple of 32 elements).
inline QByteArray mixedDataProjectXml(long long bytes)
{
    constexpr int kRungs = 100;
    QByteArray x = plantProjectXml(kRungs, {{"MainRoutine", kRungs}}, runningRung);
    const long long plant = 1 + kRungs * (5 + 3 * 4 + 12);
    const long long reals = bytes / 512;
    const long long lists = bytes / 256;
    long long rest = bytes - plant - 4 * reals - 40 * lists;
    const long long dints = rest * 4 / 10 / 4;
    const long long realArray = rest * 3 / 10 / 4;
    const long long timers = rest * 2 / 10 / 12;
    rest -= 4 * dints + 4 * realArray + 12 * timers;
    const long long bools = rest / 32 * 32;
    QByteArray tags;
    for (long long i = 0; i < reals; ++i)
        tags += tagXml("Reading" + QByteArray::number(i), "REAL", QByteArray::number(double(i) + 0.5));
    for (long long i = 0; i < lists; ++i) {
        tags += "<Tag Name=\"List" + QByteArray::number(i)
                + "\" TagType=\"Base\" DataType=\"DINT\" Dimensions=\"10\" Radix=\"Decimal\"><Data "
                  "Format=\"Decorated\"><Array DataType=\"DINT\" Dimensions=\"10\" Radix=\"Decimal\">";
        for (int e = 0; e < 10; ++e)
            tags += "<Element Index=\"[" + QByteArray::number(e) + "]\" Value=\"" + QByteArray::number(i * 10 + e)
                    + "\"/>";
        tags += "</Array></Data></Tag>\r\n";
    }
    for (const auto &[name, type, count] :
         {std::tuple{"Log", "DINT", dints}, std::tuple{"Trend", "REAL", realArray},
          std::tuple{"Delays", "TIMER", timers}, std::tuple{"Flags", "BOOL", bools}})
        if (count > 0)
            tags += QByteArray("<Tag Name=\"") + name + "\" TagType=\"Base\" DataType=\"" + type + "\" Dimensions=\""
                    + QByteArray::number(count) + "\"/>\r\n";
    x.replace("<Controller Use=\"Target\" Name=\"Plant\" ProcessorType=\"5120-L63\">\r\n<Tags>\r\n",
              "<Controller Use=\"Target\" Name=\"Plant\" ProcessorType=\"5120-L63\">\r\n<Tags>\r\n" + tags);
    return x;
}

} // namespace benchplant

namespace benchplant {

// The plant of the running benchmarks: rungs running rungs, each with its tags.
inline QByteArray runningPlantXml(int rungs)
{
    return plantProjectXml(rungs, {{"MainRoutine", rungs}}, runningRung);
}

// The most rungs whose running plant's file stays within bytes: the file
// grows nearly in proportion to its rungs, so the guess from two plants is
// stepped down until the file fits.
inline int runningPlantRungsWithin(long long bytes)
{
    const long long one = runningPlantXml(1).size();
    const long long per = runningPlantXml(1001).size() - one;
    int rungs = int(1 + (bytes - one) * 1000 / per);
    while (rungs > 1 && runningPlantXml(rungs).size() > bytes)
        --rungs;
    return rungs;
}

} // namespace benchplant
